// The main menu with scripted buttons on the demo cartridge: navigation,
// the exact-button rules and the repeat filter, every item's action with
// the messages it shows, the slot lines and the thumbnail, the exit
// confirmation, the audio pause, and the screen as a whole.
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "frontend/app.h"
#include "frontend/menu_main.h"
#include "frontend/state.h"
#include "frontend/video.h"
#include "menu_test_support.h"
#include "platform/platform_surface.h"
#include "screen_run.h"

namespace {

constexpr int ITEM_Y[17] = {5, 15, 35, 45, 55, 75, 95, 105, 115, 135, 145, 155, 165, 175, 195, 205, 225};
enum { SCREENSHOT, VOLUME, LOAD_SLOT, SAVE_SLOT, DELETE_SLOT, HELP, LOAD_STATE, LOAD_ROM, RECENT, COMMENT, CHEATS,
       KEYBOARD, JOYSTICK, SETTINGS, RESET, BACK, EXIT };

class MainMenu : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    // Runs the menu on `item` to the end of the script.
    AppAction run(int item) {
        app->menus.main_cursor = item;
        script_from_now();
        const AppAction action = run_main_menu(app);
        EXPECT_TRUE(menu_script.steps.empty()) << "the menu left before the script's end";
        return action;
    }
    // The cyan line: the label under the cursor.
    std::string cursor_label(const FrameRgb &picture, int item) {
        return picture_text(picture, 10, ITEM_Y[item], 18, ink_cyan(app));
    }
    std::string slot_file(int slot) { return path("save/sav_demo_" + std::to_string(slot) + ".stz"); }
    // A real save of the demo's picture into a slot, dated `mtime`.
    void save_slot(int slot, time_t mtime) {
        ASSERT_EQ(state_save_slot(app, slot), 0);
        const utimbuf times = {mtime, mtime};
        ASSERT_EQ(utime(slot_file(slot).c_str(), &times), 0);
        game_files_select(app, "demo");
    }
    // The demo's title screen in the game picture the thumbnails are made of.
    void run_demo(int frames) {
        for (int i = 0; i < frames; i++) {
            machine_run_frame(app->machine);
        }
        video_convert_frame(app);
    }
};

TEST_F(MainMenu, OpensOnLoadRomAndReopensOnTheLastItem) {
    EXPECT_EQ(app->menus.main_cursor, 7);
    script_snapshot();
    script_taps({PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_A});
    script_from_now();
    EXPECT_EQ(run_main_menu(app).kind, APP_ACTION_NONE);
    script_snapshot();
    script_tap(PAD_SELECT);
    script_from_now();
    EXPECT_EQ(run_main_menu(app).kind, APP_ACTION_NONE);
    ASSERT_EQ(menu_script.snapshots.size(), 2u);
    EXPECT_EQ(cursor_label(menu_script.snapshots[0], LOAD_ROM), "Load Rom");
    EXPECT_EQ(cursor_label(menu_script.snapshots[1], CHEATS), "Cheats");
}

struct MoveRow {
    int from;
    int button;
    int to;
};

const MoveRow MOVE_ROWS[] = {
    {SCREENSHOT, PAD_UP, EXIT}, {EXIT, PAD_DOWN, SCREENSHOT}, {LOAD_ROM, PAD_UP, LOAD_STATE},
    {LOAD_ROM, PAD_DOWN, RECENT}, {HELP, PAD_UP_LEFT, DELETE_SLOT}, {HELP, PAD_DOWN_RIGHT, LOAD_STATE},
};

// The diagonals hold two directions: UP and DOWN act with anything else held.
TEST_F(MainMenu, CursorMovesWithWrap) {
    for (const MoveRow &row : MOVE_ROWS) {
        SCOPED_TRACE(testing::Message() << row.from << " button " << row.button);
        script_taps({row.button, PAD_A});
        run(row.from);
        EXPECT_EQ(app->menus.main_cursor, row.to);
    }
}

// A held button acts once, then again after more than 150 ms, and so on.
TEST_F(MainMenu, HeldDirectionRepeatsEvery150Milliseconds) {
    const struct {
        uint32_t hold_ms;
        int steps;
    } rows[] = {{100, 1}, {150, 1}, {200, 2}, {400, 3}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.hold_ms);
        script_hold(PAD_DOWN, row.hold_ms);
        script_tap(PAD_A);
        run(SCREENSHOT);
        EXPECT_EQ(app->menus.main_cursor, row.steps);
    }
}

struct SlotStepRow {
    int item;
    int32_t slot;
    int button;
    int32_t slot_after;
};

const SlotStepRow SLOT_STEP_ROWS[] = {
    {DELETE_SLOT, 4, PAD_RIGHT, 0}, {LOAD_SLOT, 0, PAD_LEFT, 4}, {SAVE_SLOT, 2, PAD_RIGHT, 3},
    {SAVE_SLOT, 2, PAD_LEFT, 1},
};

// RIGHT and LEFT on the slot items move the current slot; its line is pink.
TEST_F(MainMenu, SlotItemsStepTheCurrentSlot) {
    for (const SlotStepRow &row : SLOT_STEP_ROWS) {
        SCOPED_TRACE(testing::Message() << "item " << row.item << " slot " << row.slot);
        menu_script.snapshots.clear();
        app->session.current_slot = row.slot;
        script_tap(row.button);
        script_snapshot();
        script_tap(PAD_A);
        run(row.item);
        EXPECT_EQ(app->session.current_slot, row.slot_after);
        EXPECT_TRUE(menu_script.messages.empty());
        for (int slot = 0; slot < 5; slot++) {
            EXPECT_EQ(picture_text(menu_script.snapshots[0], 100, 35 + 10 * slot, 32, ink_pink(app)),
                      slot == row.slot_after ? "- empty" : "")
                << "slot line " << slot;
        }
    }
    for (int step : {1, -1, 0, 2, -2}) {
        app->session.current_slot = 2;
        slot_step(&app->session, step);
        EXPECT_EQ(app->session.current_slot, step == 1 ? 3 : step == -1 ? 1 : 2) << step;
    }
}

// RIGHT with B held acts on nothing: B alone would report the empty slot.
// RIGHT alone, before B comes and after it goes, steps the slot.
TEST_F(MainMenu, ItemsActOnlyOnExactlyOneButton) {
    script_together({PAD_RIGHT, PAD_B}, 400);
    script_tap(PAD_A);
    run(LOAD_SLOT);
    EXPECT_TRUE(menu_script.messages.empty()) << menu_script.messages.size();
    EXPECT_EQ(app->session.current_slot, 2);
}

// Save, load and delete through the menu, each with its message; a load
// that works goes back to the game.
TEST_F(MainMenu, SlotSaveLoadAndDelete) {
    namespace fs = std::filesystem;
    script_taps({PAD_X});                              // save into the empty slot 0
    script_taps({PAD_DOWN, PAD_B, PAD_X});             // delete it, and say yes
    script_taps({PAD_B, PAD_UP, PAD_UP, PAD_B});       // delete again, load: both empty
    script_taps({PAD_DOWN, PAD_B, PAD_UP, PAD_X});     // save, load
    EXPECT_EQ(run(SAVE_SLOT).kind, APP_ACTION_NONE);
    const std::vector<ShownMessage> expected = {
        {"File saved !", "yellow"},    {"File deleted !", "yellow"}, {"Slot is empty !", "yellow"},
        {"Slot is empty !", "yellow"}, {"File saved !", "yellow"},   {"File loaded !", "yellow"},
    };
    EXPECT_EQ(menu_script.messages, expected);
    EXPECT_TRUE(fs::exists(slot_file(0)));
    EXPECT_EQ(app->session.slots[0].used, 1);
    EXPECT_EQ(app->session.slots[0].has_thumb, 1);
}

TEST_F(MainMenu, SlotFailuresAreShownInRed) {
    namespace fs = std::filesystem;
    fs::remove_all(path("save"));
    write_file("save", "a file where the folder should be");
    script_taps({PAD_B, PAD_A});
    run(SAVE_SLOT);
    fs::remove(path("save"));
    fs::create_directories(path("save/sav_demo_1.stz/inside"));   // a slot file that cannot be read or removed
    game_files_select(app, "demo");
    app->session.current_slot = 1;
    script_taps({PAD_B, PAD_DOWN, PAD_DOWN, PAD_B, PAD_X, PAD_A});
    EXPECT_EQ(run(LOAD_SLOT).kind, APP_ACTION_NONE);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"Can't save file !", "red"},
                                                               {"Can't load file !", "red"},
                                                               {"Can't delete file !", "red"}}));
}

// X held on "Save Slot": one save, its message for a second, then another
// save while X is still down.
TEST_F(MainMenu, HeldSaveSavesAgainAfterItsMessage) {
    script_hold(PAD_X, 1500);
    script_tap(PAD_A);
    run(SAVE_SLOT);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"File saved !", "yellow"}, {"File saved !", "yellow"}}));
    EXPECT_EQ(menu_script.slept_ms, 0u) << "the messages hold nothing up";
}

struct LineRow {
    const char *tz;
    bool used;
    int32_t mtime;
    const char *line;
};

const LineRow LINE_ROWS[] = {
    {"UTC0", false, 1700000000, "- empty"},
    {"UTC0", true, 0, "- 01/01 00:00:00"},
    {"UTC0", true, 1700000000, "- 14/11 22:13:20"},
    {"JST-9", true, 1700000000, "- 15/11 07:13:20"},
    {"EST5", true, 1709251199, "- 29/02 18:59:59"},
};

TEST_F(MainMenu, SlotLinesShowTheLocalDate) {
    for (const LineRow &row : LINE_ROWS) {
        SCOPED_TRACE(row.line);
        setenv("TZ", row.tz, 1);
        tzset();
        app->session.slots[3].used = row.used;
        app->session.slots[3].mtime = row.mtime;
        char line[33];
        menu_slot_line(app, 3, line);
        EXPECT_EQ(std::string(line), (std::string(row.line) + std::string(32, ' ')).substr(0, 32));
    }
}

// The picture at (170, 125): the current slot's thumbnail, or the
// placeholder when it has none, or the background when there is no
// placeholder either.
TEST_F(MainMenu, ThumbnailOrPlaceholder) {
    run_demo(150);
    save_slot(1, 1700000000);
    FrameRgb thumb_png;
    ASSERT_TRUE(frame_png_read(path("save/sav_demo_1.png").c_str(), &thumb_png));
    FrameRgb placeholder;
    ASSERT_TRUE(frame_png_read(path("thumb.png").c_str(), &placeholder));
    FrameRgb background;
    ASSERT_TRUE(frame_png_read(path("background.png").c_str(), &background));
    // Every pixel of the 136x104 place against a picture placed at (dx, dy).
    auto differing = [](const FrameRgb &screen, const FrameRgb &picture, int dx, int dy) {
        int count = 0;
        for (int y = 0; y < 104; y++) {
            for (int x = 0; x < 136; x++) {
                const uint8_t *s = &screen.rgb[static_cast<size_t>(((125 + y) * 320 + 170 + x) * 3)];
                const uint8_t *p = &picture.rgb[static_cast<size_t>(((y + dy) * picture.width + x + dx) * 3)];
                // The screen holds 16-bit pixels: each component within its lost low bits.
                count += std::abs(s[0] - p[0]) > 7 || std::abs(s[1] - p[1]) > 3 || std::abs(s[2] - p[2]) > 7;
            }
        }
        return count;
    };
    app->session.current_slot = 1;
    script_snapshot();
    script_tap(PAD_LEFT);
    script_snapshot();
    script_tap(PAD_A);
    run(LOAD_SLOT);
    ASSERT_EQ(menu_script.snapshots.size(), 2u);
    EXPECT_EQ(differing(menu_script.snapshots[0], thumb_png, 0, 0), 0) << "slot 1's thumbnail";
    EXPECT_EQ(differing(menu_script.snapshots[1], placeholder, 0, 0), 0) << "slot 0 has none";
    EXPECT_GT(differing(menu_script.snapshots[0], placeholder, 0, 0), 1000) << "the two pictures differ";
}

TEST_F(MainMenu, WithoutAPlaceholderThePlaceShowsTheBackground) {
    std::filesystem::remove(path("thumb.png"));
    script_snapshot();
    script_tap(PAD_A);
    run(LOAD_ROM);
    FrameRgb background;
    ASSERT_TRUE(frame_png_read(path("background.png").c_str(), &background));
    const FrameRgb &screen = menu_script.snapshots[0];
    int differing = 0;
    for (int y = 125; y < 229; y++) {
        for (int x = 170; x < 306; x++) {
            const size_t i = static_cast<size_t>((y * 320 + x) * 3);
            differing += std::abs(screen.rgb[i] - background.rgb[i]) > 7 || std::abs(screen.rgb[i + 1] - background.rgb[i + 1]) > 3;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The volume item steps by 2 within 0..100; its mask is forgotten, so a
// held RIGHT steps at every redraw. The volume keys act in the menu too,
// and every redraw shows the volume as it is.
TEST_F(MainMenu, VolumeAtEveryRedraw) {
    script_hold(PAD_RIGHT, 100);
    script_snapshot();
    script_hold(PAD_LEFT, 0);                 // pressed and let go before the next redraw
    script_tap(PAD_B);
    script_snapshot();
    script_tap(PAD_VOL_DOWN);
    script_snapshot();
    script_tap(PAD_A);
    run(VOLUME);
    // Held, the volume steps at every pass: many more steps than the
    // 150 ms repeat would give in 100 ms.
    ASSERT_EQ(menu_script.snapshots.size(), 3u);
    const int held = std::stoi(picture_text(menu_script.snapshots[0], 120, 15, 4, ink_cyan(app)));
    EXPECT_GE(held, 50 + 2 * 5);
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 120, 15, 4, ink_cyan(app)), std::to_string(held - 2));
    EXPECT_EQ(picture_text(menu_script.snapshots[2], 120, 15, 4, ink_cyan(app)), std::to_string(held - 4));
    EXPECT_EQ(audio_get_volume(&app->audio), held - 4);
    app->audio.volume = 2;
    script_hold(PAD_LEFT, 100);
    script_tap(PAD_A);
    run(VOLUME);
    EXPECT_EQ(audio_get_volume(&app->audio), 0);
}

// The screenshot item hands a screenshot to the loop, which takes it ten
// presented frames later; the counter shown moves on (past 9 to 10).
TEST_F(MainMenu, ScreenshotItemGoesBackToTheGameForTheShot) {
    app->session.screenshot_counter = 9;
    script_snapshot();
    script_tap(PAD_LEFT);
    const AppAction action = run(SCREENSHOT);
    EXPECT_EQ(action.kind, APP_ACTION_SCREENSHOT);
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 120, 5, 4, ink_cyan(app)), "9");
    EXPECT_TRUE(app_do(app, action));
    for (int frame = 0; frame < 11; frame++) {
        machine_run_frame(app->machine);
        video_frame_end(app);
    }
    EXPECT_TRUE(std::filesystem::exists(path("scr/screenshot_9.png")));
    script_snapshot();
    script_tap(PAD_A);
    run(SCREENSHOT);
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 120, 5, 4, ink_cyan(app)), "10") << "9 is taken: on to 10";
}

// Reset Coleco, RTRIGGER, Back to Coleco, A and SELECT go back to the game
// with both screen pages black; the resets first show their message.
TEST_F(MainMenu, WaysBackToTheGame) {
    const struct {
        const char *why;
        int item;
        int button;
        bool resets;
    } rows[] = {
        {"Reset Coleco", RESET, PAD_B, true}, {"RTRIGGER", LOAD_ROM, PAD_R, true},
        {"Back to Coleco", BACK, PAD_X, false}, {"A", HELP, PAD_A, false}, {"SELECT", EXIT, PAD_SELECT, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        menu_script.messages.clear();
        run_demo(30);
        const uint16_t pc = app->machine->cpu.pc.w;
        script_tap(row.button);
        if (row.button == PAD_R) {
            script_tap(PAD_X);   // yes to the question
        }
        EXPECT_EQ(run(row.item).kind, APP_ACTION_NONE);
        EXPECT_EQ(menu_script.messages.size(), row.resets ? 1u : 0u);
        if (row.resets) {
            EXPECT_EQ(menu_script.messages[0], (ShownMessage{"Reset Coleco !", "red"}));
            EXPECT_EQ(app->machine->cpu.pc.w, 0);
        } else {
            EXPECT_EQ(app->machine->cpu.pc.w, pc);
        }
        const FrameRgb screen = screen_picture(app);
        EXPECT_EQ(std::count(screen.rgb.begin(), screen.rgb.end(), 0), static_cast<long>(screen.rgb.size()));
    }
}

// Delete Slot and the right shoulder's reset ask first: X does it, any
// other button leaves things as they were and the menu stays.
TEST_F(MainMenu, DeleteAndResetAskFirst) {
    namespace fs = std::filesystem;
    const struct {
        const char *what;
        int item;
        int button;   // what asks
        int answer;
        bool done;
    } rows[] = {
        {"delete, X", DELETE_SLOT, PAD_B, PAD_X, true},
        {"delete, B", DELETE_SLOT, PAD_B, PAD_B, false},
        {"delete, A", DELETE_SLOT, PAD_X, PAD_A, false},
        {"reset, X", HELP, PAD_R, PAD_X, true},
        {"reset, A", HELP, PAD_R, PAD_A, false},
        {"reset, R again", HELP, PAD_R, PAD_R, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        menu_script = MenuScript{};
        app->session.current_slot = 0;
        ASSERT_EQ(state_save_slot(app, 0), 0);
        run_demo(30);
        const uint16_t pc = app->machine->cpu.pc.w;
        script_taps({row.button, row.answer, PAD_A});   // A: back to the game
        run(row.item);
        const bool is_delete = row.item == DELETE_SLOT;
        if (is_delete) {
            EXPECT_EQ(fs::exists(slot_file(0)), !row.done);
            EXPECT_EQ(app->session.slots[0].used, row.done ? 0 : 1);
        } else {
            EXPECT_EQ(app->machine->cpu.pc.w == 0, row.done);
            EXPECT_EQ(app->machine->cpu.pc.w == pc, !row.done);
        }
    }
}

// "Exit" asks first: X leaves the program, anything else goes back to the menu.
TEST_F(MainMenu, ExitAsksForX) {
    script_tap(PAD_B);
    script_snapshot();
    script_tap(PAD_B);            // cancels
    script_tap(PAD_X);
    script_tap(PAD_A);            // cancels
    script_tap(PAD_LEFT);
    script_tap(PAD_X);            // confirms
    app->menus.main_cursor = EXIT;
    script_from_now();
    EXPECT_EQ(run_main_menu(app).kind, APP_ACTION_QUIT);
    EXPECT_EQ(menu_script.steps.size(), 1u) << "the program leaves with X still down";
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 90, 110, 21, screen_ink(app, 255, 0, 0)), "press X to confirm !");
    EXPECT_FALSE(app_do(app, AppAction{APP_ACTION_QUIT, 0, false}));
}

TEST_F(MainMenu, TheWindowsCloseButtonLeavesFromEveryScreen) {
    for (int item : {LOAD_ROM, HELP, JOYSTICK, SETTINGS}) {
        SCOPED_TRACE(item);
        app->quit = false;
        if (item != LOAD_ROM) script_tap(PAD_B);
        script_close();
        EXPECT_EQ(run(item).kind, APP_ACTION_QUIT);
        EXPECT_TRUE(app->quit);
    }
}

// The items that open another screen come back to the main menu. The file
// browser lists ".." first (the roms and save folders lie below the
// working directory).
TEST_F(MainMenu, ItemsThatOpenOtherScreens) {
    const struct {
        int item;
        int button;
        int leave;          // what leaves the screen it opens, -1 nothing
        int cyan_x;         // the opened screen's cursor line, -1 none
        int cyan_y;
        const char *cyan;
    } rows[] = {
        {HELP, PAD_LEFT, PAD_SELECT, -1, -1, nullptr},
        {LOAD_STATE, PAD_B, PAD_A, 0, 15, ".."},
        {LOAD_ROM, PAD_RIGHT, PAD_SELECT, 0, 15, ".."},
        {COMMENT, PAD_X, PAD_SELECT, -1, -1, nullptr},
        {CHEATS, PAD_B, PAD_A, 10, 175, "Load cheat"},
        {KEYBOARD, PAD_B, PAD_A, 10, 185, "Load Keyboard"},
        {JOYSTICK, PAD_B, PAD_A, 10, 55, "Load joystick"},
        {SETTINGS, PAD_LEFT, PAD_A, 10, 95, "Load settings"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        menu_script.snapshots.clear();
        script_tap(row.button);
        if (row.leave >= 0) {
            script_snapshot();
            script_tap(row.leave);
        }
        script_snapshot();
        script_tap(PAD_A);
        EXPECT_EQ(run(row.item).kind, APP_ACTION_NONE);
        EXPECT_TRUE(menu_script.messages.empty());
        EXPECT_EQ(cursor_label(menu_script.snapshots.back(), row.item).empty(), false) << "back in the main menu";
        if (row.cyan != nullptr) {
            EXPECT_EQ(picture_text(menu_script.snapshots[0], row.cyan_x, row.cyan_y, 20, ink_cyan(app)), row.cyan);
        }
    }
    EXPECT_GT(app->menus.help.line_count, 24) << "the help viewer read the shipped help";
}

TEST_F(MainMenu, LeftTriggerOpensTheSettingsFromAnyItem) {
    script_tap(PAD_L);
    script_snapshot();
    script_taps({PAD_A, PAD_A});
    run(EXIT);
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 10, 95, 20, ink_cyan(app)), "Load settings");
}

TEST_F(MainMenu, CommentItemIsNamedAfterTheCommentFile) {
    for (const bool exists : {false, true}) {
        menu_script.snapshots.clear();
        app->session.comment_exists = exists;
        script_snapshot();
        script_tap(PAD_A);
        run(COMMENT);
        EXPECT_EQ(cursor_label(menu_script.snapshots[0], COMMENT), exists ? "View comment" : "New comment");
    }
}

TEST_F(MainMenu, TitleIsCutTo29Characters) {
    std::snprintf(app->session.GameName, sizeof app->session.GameName, "%s", std::string(40, 'g').c_str());
    script_snapshot();
    script_tap(PAD_A);
    run(LOAD_ROM);
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 126, 5, 30, ink_white(app)), "Game: " + std::string(23, 'g'));
}

// The output is paused while the menu is open and plays again afterwards
// only with sound enabled.
TEST_F(MainMenu, AudioPausedWhileOpenAndResumedOnlyWithSoundOn) {
    ASSERT_TRUE(audio_open(&app->audio));
    for (const int32_t sound : {1, 0}) {
        SCOPED_TRACE(sound);
        menu_script.audio_at_snapshots.clear();
        app->options.cv_snd_enable = sound;
        audio_set_enabled(&app->audio, sound);
        SDL_PauseAudio(0);
        script_snapshot();
        script_tap(PAD_A);
        run(LOAD_ROM);
        ASSERT_EQ(menu_script.audio_at_snapshots.size(), 1u);
        EXPECT_EQ(menu_script.audio_at_snapshots[0], SDL_AUDIO_PAUSED);
        EXPECT_EQ(SDL_GetAudioStatus(), sound ? SDL_AUDIO_PLAYING : SDL_AUDIO_PAUSED);
    }
    // Switched off in the settings menu on the way.
    SDL_PauseAudio(0);
    app->options.cv_snd_enable = 1;
    audio_set_enabled(&app->audio, 1);
    script_tap(PAD_L);
    script_taps({PAD_B, PAD_SELECT, PAD_A});
    app->menus.settings_cursor = 0;
    run(LOAD_ROM);
    EXPECT_EQ(app->options.cv_snd_enable, 0);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    audio_close(&app->audio);
}

// The whole screen: the menu picture, the items in their colours, the
// volume and screenshot number, five slot lines (slot 1 current, saved,
// with its thumbnail) and the title.
TEST_F(MainMenu, Screen) {
    run_demo(150);
    save_slot(1, 1700000000);
    app->session.current_slot = 1;
    script_snapshot();
    script_tap(PAD_A);
    run(LOAD_ROM);
    const FrameRgb &screen = menu_script.snapshots[0];
    EXPECT_EQ(picture_text(screen, 100, 45, 32, ink_pink(app)), "- 14/11 22:13:20");
    EXPECT_EQ(picture_text(screen, 100, 35, 32, ink_gray(app)), "- empty");
    EXPECT_EQ(picture_text(screen, 10, 75, 10, screen_ink(app, 0, 255, 0)), "Help");
    EXPECT_EQ(picture_text(screen, 10, ITEM_Y[EXIT], 10, screen_ink(app, 255, 0, 0)), "Exit");
    EXPECT_EQ(picture_text(screen, 10, 15, 17, ink_gray(app)), "Volume          :");
    EXPECT_EQ(picture_text(screen, 120, 15, 4, ink_gray(app)), "50");
    expect_golden(screen, "main_menu");
}

}  // namespace
