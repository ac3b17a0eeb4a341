// The cheat menu on our cartridge ram_lives, whose lives and bombs in RAM
// count down as the fire buttons are pressed: the RAM search, the cheats
// made from it and from the shared list, the items on the current cheat,
// the ".cht" files, and a cheat holding its value while the game plays.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/cheat.h"
#include "frontend/editor_doc.h"
#include "frontend/menu_cheat.h"
#include "frontend/menu_screens.h"
#include "menu_test_support.h"
#include "test_app.h"

namespace {

enum Item { SCAN_OLD, SCAN_NEW, POKE, ADD, SAVE_RAM, ENABLE, ALL, VALUE, IMPORT, EDIT, DELETE, LOAD, SAVE, RESET, BACK };

// Where ram_lives keeps its counters; the RAM byte shows at eight addresses.
constexpr uint16_t LIVES = 0x7020;
constexpr uint16_t SEEN = 0x7030;       // LIVES as the game read it through 0x6020, complemented
constexpr ControllerState FIRE1 = 0xFFBF;
constexpr ControllerState FIRE2 = 0xBFFF;
constexpr ControllerState BOTH_FIRES = FIRE1 & FIRE2;

class CheatMenu : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(test_app_power_on(app, "ram_lives"));
        play(3, CONTROLLER_IDLE);
        ASSERT_EQ(ram(LIVES), 3) << "ram_lives did not start";
    }

    uint8_t ram(uint16_t address) const { return app->machine->memory[address]; }

    // Frames as the program runs them: the frame, then the cheats forced
    // before the input step. Each press is held one frame and let go one.
    void play(int frames, ControllerState pad) {
        for (int i = 0; i < frames; i++) {
            app->machine->controller[0] = pad;
            machine_run_frame(app->machine);
            cheat_apply(app);
        }
        app->machine->controller[0] = CONTROLLER_IDLE;
        machine_run_frame(app->machine);
        cheat_apply(app);
    }

    // The menu from `item`, the script's taps, a snapshot, then A.
    void run_at(int item, std::initializer_list<int> taps) {
        app->menus.cheat.cursor = item;
        script_from_now();
        script_taps(taps);
        script_snapshot();
        script_tap(PAD_A);
        EXPECT_EQ(cheat_menu(app), 1);
        EXPECT_TRUE(menu_script.steps.empty());
    }

    const FrameRgb &shown() const { return menu_script.snapshots.back(); }
    std::string matches_line(int line, const Ink &ink) const { return picture_text(shown(), 90, 35 + 10 * line, 38, ink); }
    std::string list_line(int slot) const {
        const Ink ink = slot == app->menus.cheat.current_cheat ? ink_pink(app) : ink_gray(app);
        return picture_text(shown(), 90, 65 + 10 * slot, 36, ink);
    }
    std::vector<ShownMessage> messages() const { return menu_script.messages; }

    void set(int slot, uint8_t state, uint16_t address, uint8_t value, const char *name) {
        Cheat &cheat = app->session.cheats[slot];
        cheat = Cheat{};
        cheat.state = state;
        cheat.address = address;
        cheat.value = value;
        std::snprintf(cheat.name, sizeof cheat.name, "%s", name);
    }

    // A snapshot as the first visit takes it, then the game plays on.
    void snapshot_then_play(ControllerState pad) {
        run_at(BACK, {});
        play(1, pad);
        menu_script.snapshots.clear();
    }

    void search(uint8_t old_value, uint8_t new_value) {
        app->menus.cheat.scan_old = old_value;
        app->menus.cheat.scan_new = new_value;
    }
};

const ShownMessage yellow(const char *text) { return ShownMessage{text, "yellow"}; }
const ShownMessage red(const char *text) { return ShownMessage{text, "red"}; }

TEST_F(CheatMenu, FirstVisitTakesTheSnapshotAndEqualValuesFindEveryByteOfThatValue) {
    search(3, 3);
    run_at(ADD, {});
    const uint8_t *memory = app->machine->memory;
    const int threes = static_cast<int>(std::count(memory, memory + CHEAT_SNAPSHOT_SIZE, 3));
    EXPECT_EQ(app->menus.cheat.match_count, threes);
    EXPECT_GE(threes, 16) << "lives and bombs at eight addresses each";
    const uint8_t *first = std::find(memory, memory + CHEAT_SNAPSHOT_SIZE, 3);
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(first - memory));
    EXPECT_EQ(matches_line(0, ink_cyan(app)).substr(0, 4), text);

    search(3, 2);
    run_at(ADD, {});
    EXPECT_EQ(matches_line(0, ink_cyan(app)), "No match") << "nothing changed since the snapshot";
}

TEST_F(CheatMenu, MatchDisplay) {
    const struct {
        const char *name;
        ControllerState pad;
        int unused_bytes;      // bytes of the unused area changed besides (no game can)
        uint8_t old_value, new_value;
        const char *first, *second;
        int count;
    } rows[] = {
        {"lives lost", FIRE1, 0, 3, 2, "6020,6420,6820,6C20,7020", "7420,7820,7C20", 8},
        {"lives and bombs lost", BOTH_FIRES, 0, 3, 2, "6020,6021,6420,6421,6820",
         "6821,6C20,6C21,7020,7021 ... (16)", 16},
        {"five", CONTROLLER_IDLE, 5, 0xFF, 0xA5, "2000,2100,2200,2300,2400", "", 5},
        {"ten", CONTROLLER_IDLE, 10, 0xFF, 0xA5, "2000,2100,2200,2300,2400", "2500,2600,2700,2800,2900 ... (10)", 10},
        {"bombs only, searched as lives", FIRE2, 0, 2, 3, "No match", "", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        snapshot_then_play(row.pad);
        for (int i = 0; i < row.unused_bytes; i++) {
            machine_poke(app->machine, static_cast<uint16_t>(0x2000 + 0x100 * i), 0xA5);
        }
        search(row.old_value, row.new_value);
        run_at(SAVE_RAM, {});
        EXPECT_EQ(app->menus.cheat.match_count, row.count);
        EXPECT_EQ(matches_line(0, ink_gray(app)), row.first);
        EXPECT_EQ(matches_line(1, ink_gray(app)), row.second);
    }
}

// The values step round from 0 to FF and back, and every step searches.
TEST_F(CheatMenu, ScanValuesStepRoundAndSearchAgain) {
    snapshot_then_play(FIRE1);
    search(0, 0);
    app->menus.cheat.poke_value = 0xFF;
    app->menus.cheat.cursor = SCAN_OLD;
    script_from_now();
    script_taps({PAD_LEFT, PAD_RIGHT, PAD_RIGHT, PAD_RIGHT, PAD_RIGHT, PAD_DOWN, PAD_RIGHT, PAD_RIGHT, PAD_DOWN,
                 PAD_RIGHT});
    script_snapshot();
    script_tap(PAD_A);
    cheat_menu(app);
    EXPECT_EQ(app->menus.cheat.scan_old, 3);
    EXPECT_EQ(app->menus.cheat.scan_new, 2);
    EXPECT_EQ(app->menus.cheat.poke_value, 0);
    EXPECT_EQ(picture_text(shown(), 90, 5, 4, ink_gray(app)), "03");
    EXPECT_EQ(picture_text(shown(), 90, 15, 4, ink_gray(app)), "02");
    EXPECT_EQ(picture_text(shown(), 90, 25, 4, ink_cyan(app)), "00");
    EXPECT_EQ(app->menus.cheat.match_count, 8);
}

TEST_F(CheatMenu, SaveRamTakesANewSnapshot) {
    snapshot_then_play(FIRE1);
    search(2, 2);
    run_at(SAVE_RAM, {PAD_B});
    EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow("Ram saved !")});
    const uint8_t *memory = app->machine->memory;
    EXPECT_EQ(app->menus.cheat.match_count, std::count(memory, memory + CHEAT_SNAPSHOT_SIZE, 2));
    search(3, 2);
    cheat_search(app);
    EXPECT_EQ(app->menus.cheat.match_count, 0) << "the lost life is in the new snapshot";
}

TEST_F(CheatMenu, WithoutASnapshotNothingMatches) {
    app->menus.cheat.ram_snapshot.reset();
    search(0xFF, 0xFF);
    cheat_search(app);
    EXPECT_EQ(app->menus.cheat.match_count, 0);
    EXPECT_FALSE(cheat_add_matches(app));
}

TEST_F(CheatMenu, AddCheatFillsTheFreeCheatsOrReplacesTheCurrentOne) {
    snapshot_then_play(FIRE1);
    search(3, 2);
    app->menus.cheat.poke_value = 9;
    for (int slot = 0; slot < 7; slot++) {
        set(slot, CHEAT_DISABLED, static_cast<uint16_t>(0x7100 + slot), 1, "kept");
    }
    run_at(ADD, {PAD_B});
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(list_line(6), "[ ] 7106-01 kept");
    EXPECT_EQ(list_line(7), "[X] 6020-09 Cheat 6020");
    EXPECT_EQ(list_line(8), "[X] 6420-09 Cheat 6420");
    EXPECT_EQ(list_line(9), "[X] 6820-09 Cheat 6820");

    // Full now: the first match replaces the current cheat, nothing else.
    app->menus.cheat.current_cheat = 4;
    app->menus.cheat.poke_value = 5;
    run_at(ADD, {PAD_X});
    EXPECT_EQ(list_line(4), "[X] 6020-05 Cheat 6020");
    EXPECT_EQ(list_line(3), "[ ] 7103-01 kept");
    EXPECT_EQ(list_line(5), "[ ] 7105-01 kept");
    EXPECT_EQ(list_line(9), "[X] 6820-09 Cheat 6820");

    search(0x42, 0x43);
    menu_script.messages.clear();
    run_at(ADD, {PAD_B});
    EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow("No address to add !")});
}

// Found by the search, added, and then held while the game plays: every
// press of FIRE1 takes a life, and at the next frame it is back.
TEST_F(CheatMenu, AnAddedCheatHoldsItsValueFrameAfterFrame) {
    snapshot_then_play(FIRE1);
    search(3, 2);
    app->menus.cheat.poke_value = 9;
    run_at(ADD, {PAD_B});
    for (int round = 0; round < 6; round++) {
        SCOPED_TRACE(round);
        play(1, FIRE1);
        EXPECT_EQ(ram(SEEN), 0xFF - 9);
        for (int k = 0; k < COLECO_RAM_MIRRORS; k++) {
            EXPECT_EQ(ram(static_cast<uint16_t>(0x6020 + k * COLECO_RAM_SIZE)), 9) << k;
        }
    }
    EXPECT_EQ(ram(0x7021), 3) << "the bombs are the game's own";
}

// One cheat at the last mirror: the game reads its lives through the
// first mirror and sees the forced value.
TEST_F(CheatMenu, ACheatAtOneMirrorIsSeenAtAllOfThem) {
    write_file("cheat.txt", "7C20-07 Lives\n");
    run_at(IMPORT, {PAD_B, PAD_B});
    ASSERT_EQ(list_line(0), "[X] 7C20-07 Lives");
    for (int round = 0; round < 4; round++) {
        play(1, FIRE1);
        EXPECT_EQ(ram(SEEN), 0xFF - 7);
        EXPECT_EQ(ram(0x6020), 7);
    }
}

TEST_F(CheatMenu, ItemsOnTheCurrentCheat) {
    const struct {
        const char *name;
        int item;
        int current;
        std::initializer_list<int> taps;
        const char *line0, *line1, *line2;
        int current_after;
        const char *message;
    } rows[] = {
        {"enable switches off", ENABLE, 0, {PAD_B}, "[ ] 7020-05 Lives", "[ ] 7021-FF Bombs", "[ ]     -   Empty", 0,
         nullptr},
        {"enable switches on", ENABLE, 1, {PAD_X}, "[X] 7020-05 Lives", "[X] 7021-FF Bombs", "[ ]     -   Empty", 1,
         nullptr},
        {"RIGHT from 9 goes to 0", ENABLE, 9, {PAD_RIGHT}, "[X] 7020-05 Lives", "[ ] 7021-FF Bombs",
         "[ ]     -   Empty", 0, nullptr},
        {"LEFT from 0 goes to 9", VALUE, 0, {PAD_LEFT}, "[X] 7020-05 Lives", "[ ] 7021-FF Bombs",
         "[ ]     -   Empty", 9, nullptr},
        {"enable on empty", ENABLE, 2, {PAD_B}, "[X] 7020-05 Lives", "[ ] 7021-FF Bombs", "[ ]     -   Empty", 2,
         "Cheat is empty !"},
        {"all: the first enabled disables all", ALL, 5, {PAD_B}, "[ ] 7020-05 Lives", "[ ] 7021-FF Bombs",
         "[ ]     -   Empty", 5, nullptr},
        {"all twice enables all", ALL, 5, {PAD_B, PAD_LEFT}, "[X] 7020-05 Lives", "[X] 7021-FF Bombs",
         "[ ]     -   Empty", 5, nullptr},
        {"value B on FF gives 00", VALUE, 1, {PAD_B}, "[X] 7020-05 Lives", "[ ] 7021-00 Bombs", "[ ]     -   Empty", 1,
         nullptr},
        {"value X lowers", VALUE, 0, {PAD_X, PAD_X}, "[X] 7020-03 Lives", "[ ] 7021-FF Bombs", "[ ]     -   Empty",
         0, nullptr},
        {"value on empty", VALUE, 2, {PAD_B}, "[X] 7020-05 Lives", "[ ] 7021-FF Bombs", "[ ]     -   Empty", 2,
         "Cheat is empty !"},
        {"delete", DELETE, 0, {PAD_B}, "[ ]     -   Empty", "[ ] 7021-FF Bombs", "[ ]     -   Empty", 0, nullptr},
        {"delete on empty", DELETE, 2, {PAD_X}, "[X] 7020-05 Lives", "[ ] 7021-FF Bombs", "[ ]     -   Empty", 2,
         "Cheat is empty !"},
        {"reset, X to the question", RESET, 1, {PAD_B, PAD_X}, "[ ]     -   Empty", "[ ]     -   Empty",
         "[ ]     -   Empty", 1, "Reset cheat !"},
        {"reset, B to the question", RESET, 1, {PAD_B, PAD_B}, "[X] 7020-05 Lives", "[ ] 7021-FF Bombs",
         "[ ]     -   Empty", 1, nullptr},
        {"reset, A to the question", RESET, 1, {PAD_X, PAD_A}, "[X] 7020-05 Lives", "[ ] 7021-FF Bombs",
         "[ ]     -   Empty", 1, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        menu_script = MenuScript{};
        for (int slot = 0; slot < CHEAT_COUNT; slot++) {
            app->session.cheats[slot] = Cheat{};
        }
        set(0, CHEAT_ENABLED, 0x7020, 5, "Lives");
        set(1, CHEAT_DISABLED, 0x7021, 0xFF, "Bombs");
        set(3, CHEAT_ENABLED, 0x7022, 1, "Third");
        app->menus.cheat.current_cheat = row.current;
        run_at(row.item, row.taps);
        EXPECT_EQ(app->menus.cheat.current_cheat, row.current_after);
        EXPECT_EQ(list_line(0), row.line0);
        EXPECT_EQ(list_line(1), row.line1);
        EXPECT_EQ(list_line(2), row.line2);
        if (row.message != nullptr) {
            EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow(row.message)});
        } else {
            EXPECT_TRUE(messages().empty()) << messages().front();
        }
    }
}

TEST_F(CheatMenu, AllWithoutCheatsSaysSo) {
    run_at(ALL, {PAD_B});
    EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow("Cheats are empty !")});
}

// The list of "cheat.txt": the line picked with B becomes the first empty
// cheat (or the current one when all ten are used).
TEST_F(CheatMenu, ImportFromTheSharedList) {
    write_file("cheat.txt",
               "\n"
               "7020-05 Infinite lives\r\n"
               "   \n"
               "Not a cheat\n"
               "\t\n"
               "12345-1FF Test\n");
    set(0, CHEAT_DISABLED, 0x7100, 1, "kept");
    script_from_now();
    app->menus.cheat.cursor = IMPORT;
    script_tap(PAD_B);
    script_snapshot();
    script_taps({PAD_DOWN, PAD_B});              // the bad line: nothing happens
    script_taps({PAD_DOWN, PAD_DOWN, PAD_X});    // past the last line stays on it
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_EQ(cheat_menu(app), 1);
    const FrameRgb &list = menu_script.snapshots[0];
    EXPECT_EQ(picture_text(list, 0, 5, 52, ink_pink(app)), "7020-05 Infinite lives");
    EXPECT_EQ(picture_text(list, 0, 15, 52, ink_gray(app)), "Not a cheat");
    EXPECT_EQ(picture_text(list, 0, 25, 52, ink_gray(app)), "12345-1FF Test");
    EXPECT_EQ(picture_text(list, 0, 35, 52, ink_gray(app)), "");
    EXPECT_EQ(app->menus.cheat.import_line_count, 3);
    EXPECT_EQ(list_line(0), "[ ] 7100-01 kept");
    EXPECT_EQ(list_line(1), "[X] 2345-FF Test");
    EXPECT_EQ(picture_text(shown(), 90, CHEAT_MENU_OUTSIDE_Y, 36, screen_ink(app, 255, 0, 0)),
              "Ignored, not RAM: 2345");
    EXPECT_EQ(app->menus.cheat.import_selection, 2) << "kept for the next visit";

    // All used: the current cheat is replaced.
    for (int slot = 2; slot < CHEAT_COUNT; slot++) {
        set(slot, CHEAT_ENABLED, 0x7000, 0, "full");
    }
    app->menus.cheat.current_cheat = 6;
    run_at(IMPORT, {PAD_B, PAD_UP, PAD_UP, PAD_B});
    EXPECT_EQ(list_line(6), "[X] 7020-05 Infinite lives");
    EXPECT_EQ(list_line(1), "[X] 2345-FF Test");
}

TEST_F(CheatMenu, ImportWithoutTheFile) {
    app->menus.cheat.cursor = IMPORT;
    script_from_now();
    script_tap(PAD_B);
    script_snapshot();
    script_taps({PAD_B, PAD_X, PAD_DOWN, PAD_SELECT});
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_EQ(cheat_menu(app), 1);
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 0, 5, 52, ink_pink(app)), "no cheat file found !");
    EXPECT_EQ(list_line(0), "[ ]     -   Empty");
    // A missing file is looked for again: the file written since is seen.
    write_file("cheat.txt", "7021-09 Bombs\n");
    run_at(IMPORT, {PAD_B, PAD_B});
    EXPECT_EQ(list_line(0), "[X] 7021-09 Bombs");
}

// At most 8192 lines; LEFT and RIGHT page by 22 lines.
TEST_F(CheatMenu, ImportListKeepsAtMost8192LinesAndPages) {
    std::ostringstream text;
    for (int i = 0; i < 8200; i++) {
        char line[32];
        std::snprintf(line, sizeof line, "%04X-%02X Line %d\n", 0x6000 + (i & 0x1FFF), i & 0xFF, i);
        text << line;
    }
    write_file("cheat.txt", text.str());
    script_from_now();
    app->menus.cheat.cursor = IMPORT;
    script_taps({PAD_B, PAD_RIGHT, PAD_RIGHT});
    script_snapshot();
    script_taps({PAD_LEFT, PAD_UP});
    script_snapshot();
    script_taps({PAD_SELECT, PAD_A});
    cheat_menu(app);
    EXPECT_EQ(app->menus.cheat.import_line_count, CHEAT_LIST_MAX_LINES);
    EXPECT_EQ(app->menus.cheat.import_lines.back(), "7FFF-FF Line 8191");
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 0, 5 + 10 * 21, 52, ink_pink(app)), "602C-2C Line 44");
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 0, 5 + 10 * 21, 52, ink_pink(app)), "");
    EXPECT_EQ(app->menus.cheat.import_selection, 21);
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 0, 5, 52, ink_pink(app)), "6015-15 Line 21")
        << "the selection back above the screen's first line is its first line";
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 0, 5 + 10 * 21, 52, ink_gray(app)), "602A-2A Line 42");
}

TEST_F(CheatMenu, SaveAndLoadTheGamesCheatFile) {
    set(0, CHEAT_ENABLED, 0x7020, 9, "Lives");
    set(2, CHEAT_DISABLED, 0x7021, 0x1F, "Bombs");
    run_at(SAVE, {PAD_B});
    EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow("File saved !")});
    std::ifstream file(path("cht/demo.cht"));
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_EQ(saved.str(), "1,7020,9,Lives\n2,7021,1f,Bombs\n");

    run_at(RESET, {PAD_B, PAD_X});   // X: yes to the question
    EXPECT_EQ(list_line(0), "[ ]     -   Empty");
    ASSERT_EQ(cheat_load(app), 0);
    menu_script = MenuScript{};
    run_at(LOAD, {});
    EXPECT_EQ(list_line(0), "[X] 7020-09 Lives");
    EXPECT_EQ(list_line(1), "[ ] 7021-1F Bombs");
}

TEST_F(CheatMenu, SaveThatFailsSaysSo) {
    std::error_code ignored;
    std::filesystem::remove_all(path("cht"), ignored);
    write_file("cht", "a file where the folder was");
    set(0, CHEAT_ENABLED, 0x7020, 9, "Lives");
    run_at(SAVE, {PAD_X});
    EXPECT_EQ(messages(), std::vector<ShownMessage>{red("Can't save file !")});
}

TEST_F(CheatMenu, LoadingAFileLikeThisOneShowsTheCheatsOutsideRam) {
    write_file("other.cht", "1,a12,5,In the BIOS\n2,2345,1,Unused area\n1,7020,9,Lives\n");
    ASSERT_EQ(cheat_load_file(app, path("other.cht").c_str()), 0);
    run_at(BACK, {});
    EXPECT_EQ(list_line(0), "[X] 0A12-05 In the BIOS");
    EXPECT_EQ(picture_text(shown(), 90, CHEAT_MENU_OUTSIDE_Y, 36, screen_ink(app, 255, 0, 0)),
              "Ignored, not RAM: 0A12 2345");
    const uint8_t bios_byte = ram(0x0A12);
    play(2, CONTROLLER_IDLE);
    EXPECT_EQ(ram(0x0A12), bios_byte);
    EXPECT_EQ(ram(SEEN), 0xFF - 9);
}

TEST_F(CheatMenu, ShouldersAndLeaving) {
    set(0, CHEAT_ENABLED, 0x7020, 9, "Lives");
    app->menus.cheat.cursor = ENABLE;
    script_from_now();
    script_tap(PAD_R);
    script_snapshot();
    script_tap(PAD_L);
    script_tap(PAD_A);   // leaves the keyboard menu
    EXPECT_EQ(cheat_menu(app), 1);
    EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow("Reset cheat !")});
    EXPECT_EQ(list_line(0), "[ ]     -   Empty");
    EXPECT_TRUE(menu_script.steps.empty()) << "L went to the keyboard menu and left";
    EXPECT_FALSE(app->quit);

    for (int leave : {PAD_A, PAD_SELECT}) {
        script_tap(leave);
        EXPECT_EQ(cheat_menu(app), 1);
        EXPECT_TRUE(menu_script.steps.empty());
    }
    app->menus.cheat.cursor = BACK;
    script_tap(PAD_B);
    EXPECT_EQ(cheat_menu(app), 1);
    EXPECT_TRUE(menu_script.steps.empty());
}

// Each button acts as it comes: START alone does nothing, with R it resets
// the cheats, and L held with both ends the program without a question.
TEST_F(CheatMenu, StartWithBothShouldersEndsTheProgram) {
    set(0, CHEAT_ENABLED, 0x7020, 9, "Lives");
    script_from_now();
    script_together({PAD_START, PAD_R, PAD_L});
    script_tap(PAD_A);   // never read
    EXPECT_EQ(cheat_menu(app), 1);
    EXPECT_TRUE(app->quit);
    EXPECT_EQ(menu_script.steps.size(), 5u) << "the three releases and the tap of A are left";
    EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow("Reset cheat !")});
}

// The list is read once, but what the editor may have changed is read
// again at the next import.
TEST_F(CheatMenu, EditOpensTheSharedListAndTheNextImportReadsItAgain) {
    write_file("cheat.txt", "7020-05 Infinite lives\n");
    run_at(IMPORT, {PAD_B, PAD_SELECT});
    write_file("cheat.txt", "7021-06 Bombs\n");
    run_at(IMPORT, {PAD_B, PAD_B});
    EXPECT_EQ(list_line(0), "[X] 7020-05 Infinite lives") << "read once";
    run_at(EDIT, {PAD_B, PAD_SELECT});
    ASSERT_NE(app->editor, nullptr);
    EXPECT_EQ(std::string(app->editor->path), "./cheat.txt");
    run_at(IMPORT, {PAD_B, PAD_B});
    EXPECT_EQ(list_line(1), "[X] 7021-06 Bombs");
}

TEST_F(CheatMenu, Screen) {
    snapshot_then_play(BOTH_FIRES);
    search(3, 2);
    app->menus.cheat.poke_value = 9;
    set(0, CHEAT_ENABLED, 0x7020, 9, "Infinite lives");
    set(1, CHEAT_DISABLED, 0x7021, 0x63, "Bombs");
    set(2, CHEAT_ENABLED, 0x0A12, 5, "In the BIOS");
    app->menus.cheat.current_cheat = 1;
    run_at(ADD, {});
    expect_golden(shown(), "cheat_menu");
}

}  // namespace
