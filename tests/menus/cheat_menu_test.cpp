// The cheat menu, the RAM search and the import list: each screen's update
// as a table of passes of input and what they give (the step, the action
// and the state), then the whole path on our cartridge ram_lives, whose
// lives and bombs in RAM count down as the fire buttons are pressed: a
// search that finds the lives, the cheat made from it holding them while
// the game plays, the shared list, the ".cht" files and the pictures.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/cheat.h"
#include "frontend/editor_doc.h"
#include "frontend/menu_cheat.h"
#include "screen_run.h"
#include "frontend/screen.h"
#include "menu_test_support.h"
#include "test_app.h"

namespace {

// Where ram_lives keeps its counters; the RAM byte shows at eight addresses.
constexpr uint16_t LIVES = 0x7020;
// This byte tells what the game itself read, not merely what was forced into memory. A life count
// of 9 shows here as 0xFF - 9 = 0xF6.
constexpr uint16_t SEEN = 0x7030;       // LIVES as the game read it through 0x6020, complemented
// A pressed button is a 0 bit: FIRE1 clears bit 6 and FIRE2 clears bit 14. Both together are
// therefore the AND of the two masks, 0xBFBF; an OR would give 0xFFFF, with neither of them down.
constexpr ControllerState FIRE1 = 0xFFBF;
constexpr ControllerState FIRE2 = 0xBFFF;
constexpr ControllerState BOTH_FIRES = FIRE1 & FIRE2;

constexpr ButtonMask QUIT_CHORD = BUTTON_START | BUTTON_LTRIGGER | BUTTON_RTRIGGER;

const ShownMessage yellow(const char *text) { return ShownMessage{text, "yellow"}; }
const ShownMessage red(const char *text) { return ShownMessage{text, "red"}; }

// A cheat as the cheat menu lists it.
std::string cheat_text(const Cheat &cheat) {
    char line[64];
    // An empty slot gives one fixed text, whatever its address, value and name hold. The same
    // format is compared with tables in memory and with lines read back from the picture, so the
    // hex digits are padded capitals: address 0xA12 with value 5 gives "0A12-05".
    if (cheat.state == CHEAT_EMPTY) {
        return "[ ]     -   Empty";
    }
    std::snprintf(line, sizeof line, "[%c] %04X-%02X %s", cheat.state == CHEAT_ENABLED ? 'X' : ' ', cheat.address,
                  cheat.value, cheat.name);
    return line;
}

// What an update handed back, compared as one value.
struct Step {
    // Of the action that comes with a step, the kind alone is kept. A row that compares Steps
    // therefore says nothing about the action's other fields.
    ScreenMove move;
    ScreenId next;
    int32_t arg;
    AppActionKind action;
    bool operator==(const Step &other) const {
        return move == other.move && next == other.next && arg == other.arg && action == other.action;
    }
};

// GoogleTest prints a Step through this operator when a comparison fails; without it the message
// would show raw bytes.
std::ostream &operator<<(std::ostream &out, const Step &step) {
    return out << "{move " << step.move << ", next " << step.next << ", arg " << step.arg << ", action "
               << step.action << "}";
}

const Step STAY = {SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_NONE};
const Step POP = {SCREEN_POP, SCREEN_NONE, 0, APP_ACTION_NONE};
const Step QUIT = {SCREEN_QUIT, SCREEN_NONE, 0, APP_ACTION_NONE};
Step stay_doing(AppActionKind action) { return {SCREEN_STAY, SCREEN_NONE, 0, action}; }

class CheatScreens : public MenuTest {
protected:
    uint32_t serial = 1000;
    uint32_t now_ms = 500000;

    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(test_app_power_on(app, "ram_lives"));
        // The game needs some frames to write its starting values. The tests count from 3 lives (2
        // after one press of FIRE1), so a game that has not reached that state stops the test here
        // and not in some later comparison.
        play(3, CONTROLLER_IDLE);
        ASSERT_EQ(ram(LIVES), 3) << "ram_lives did not start";
    }

    uint8_t ram(uint16_t address) const { return app->machine->memory[address]; }

    // Frames as the program runs them: the frame, then the cheats forced
    // before the input step. Each press is held one frame and let go one.
    void play(int frames, ControllerState pad) {
        // The pad stays down through all `frames` frames, which the game sees as one long press;
        // play(1, FIRE1) is one press and takes two frames. The idle frame after the loop lets the
        // next call count as a new press, and it is also a frame in which the game runs on the
        // values cheat_apply has just forced.
        for (int i = 0; i < frames; i++) {
            app->machine->controller[0] = pad;
            machine_run_frame(app->machine);
            cheat_apply(app);
        }
        app->machine->controller[0] = CONTROLLER_IDLE;
        machine_run_frame(app->machine);
        cheat_apply(app);
    }

    void set(int slot, uint8_t state, uint16_t address, uint8_t value, const char *name) {
        Cheat &cheat = app->session.cheats[slot];
        // The slot is cleared first, so nothing of an earlier cheat stays behind. This writes the
        // game's own cheats and not the menu's working table, which takes them over through
        // cheat_table_from_session or when the menu runs.
        cheat = Cheat{};
        cheat.state = state;
        cheat.address = address;
        cheat.value = value;
        std::snprintf(cheat.name, sizeof cheat.name, "%s", name);
    }

    void clear_cheats() {
        for (Cheat &cheat : app->session.cheats) {
            cheat = Cheat{};
        }
    }

    // ---- synthetic passes, straight into a screen's update

    InputFrame pass(ButtonMask held) {
        InputFrame frame = {};
        // Each pass gets a new serial and a time 200 ms after the last one, so no two passes of a
        // test look like the same input or the same moment.
        frame.serial = ++serial;
        now_ms += 200;
        frame.now_ms = now_ms;
        frame.held = held;
        return frame;
    }

    void enter(ScreenId id, int32_t arg = 0, bool uncovered = false) {
        screen_ops(id)->enter(app, pass(0), arg, uncovered);
    }

    Step update(ScreenId id, InputFrame *frame) {
        const ScreenStep step = screen_ops(id)->update(app, frame);
        return Step{step.move, step.next, step.arg, step.action.kind};
    }

    // `mask` pressed in one pass and let go in the next; what the press gave
    // (the release must give nothing). A press that gives an action or a
    // move is the pass's last: app_do comes before the next.
    Step tap(ScreenId id, ButtonMask mask) {
        const Step step = press(id, mask);
        if (!(step == STAY)) {
            return step;
        }
        InputFrame up = pass(0);
        const Step released = update(id, &up);
        EXPECT_EQ(released, STAY) << "letting go";
        return step;
    }

    // `mask` pressed, the screen gone before it is let go.
    Step press(ScreenId id, ButtonMask mask) {
        InputFrame down = pass(mask);
        // One press has to appear in three places that must agree: the held set, the buttons that
        // went down in this pass, and the ordered list of presses with their times.
        down.pressed = mask;
        down.presses[0] = InputPress{mask, mask, down.now_ms};
        down.press_count = 1;
        return update(id, &down);
    }

    Step taps(ScreenId id, std::initializer_list<ButtonMask> masks) {
        // The last tap's step is what comes back, so a row lists its leading taps just to reach a
        // state. An empty list gives STAY, which lets the rows that merely type go through the
        // same call.
        Step step = STAY;
        for (ButtonMask mask : masks) {
            step = tap(id, mask);
        }
        return step;
    }

    // Characters and editing keys typed in one pass.
    Step type(ScreenId id, std::initializer_list<int32_t> typed) {
        InputFrame frame = pass(0);
        // Characters go in as they are and editing keys as negated INPUT_EDIT_ codes, so both
        // kinds fit in one list in the order they were typed. An empty list makes a quiet pass.
        for (int32_t key : typed) {
            input_take_typed(&frame, key);
        }
        return update(id, &frame);
    }

    // A message that is no longer shown reads as an empty string, even if its text is still
    // stored, so the tables can use "" for no message.
    std::string message() const { return app->menus.message.shown ? app->menus.message.text : ""; }

    // The cheat menu run to its end by the script: the screen from `item`,
    // the taps, a snapshot, then A.
    void run_at(int item, std::initializer_list<int> script) {
        // The cursor is set directly, so a script starts with the button for the item and needs no
        // steps to reach it. The script has to leave the screens it opened by itself, because the
        // final A is meant for the cheat menu. The result must be true (the menu was left, the
        // program goes on) and no step may remain, or the screens took fewer inputs than planned.
        app->menus.cheat.cursor = item;
        script_from_now();
        script_taps(script);
        script_snapshot();
        script_tap(PAD_A);
        EXPECT_TRUE(run_menu_screen(app, SCREEN_CHEATS));
        EXPECT_TRUE(menu_script.steps.empty());
    }

    const FrameRgb &shown() const { return menu_script.snapshots.back(); }
    std::string list_line(int slot) const {
        // The text is read from the pixels by its colour, pink for the current cheat and gray for
        // the others; asking with the wrong ink finds nothing. current_cheat must therefore still
        // be what it was when the picture was taken. Slots are ten lines apart, so slot 3 is read
        // at y = 65 + 30 = 95.
        const Ink ink = slot == app->menus.cheat.current_cheat ? ink_pink(app) : ink_gray(app);
        return picture_text(shown(), 90, 65 + 10 * slot, 36, ink);
    }
    std::vector<ShownMessage> messages() const { return menu_script.messages; }
};

// ---- the cheat menu's update

class CheatMenuUpdate : public CheatScreens {
protected:
    void SetUp() override {
        CheatScreens::SetUp();
        // Slot 2 stays empty on purpose: it is the target of the "Cheat is empty !" rows and the
        // first free slot that the import hands on as its argument. Slot 1 holds FF, so that one
        // step up shows the wrap to 00.
        clear_cheats();
        set(0, CHEAT_ENABLED, 0x7020, 5, "Lives");
        set(1, CHEAT_DISABLED, 0x7021, 0xFF, "Bombs");
        set(3, CHEAT_ENABLED, 0x7022, 1, "Third");
    }
};

TEST_F(CheatMenuUpdate, ButtonsOnEachItem) {
    const char *const UNCHANGED = nullptr;
    const char *const EMPTY = "[ ]     -   Empty";
    // A null first table entry means the row does not look at the table; otherwise all four
    // entries are compared. In the row "all", the current cheat is 5, which is empty, so the
    // choice follows the first enabled cheat, slot 0: slots 0 and 3 go off, slot 1 stays off and
    // slot 2 stays empty.
    const struct {
        const char *name;
        int cursor, current;
        std::initializer_list<ButtonMask> taps;
        Step step;                 // what the last tap gave
        int cursor_after, current_after;
        bool asking_after;
        const char *table[4];      // the working table handed to app_do (TABLE), cheats 0 to 3
        const char *message;
    } rows[] = {
        {"DOWN moves on", CHEAT_ENABLE, 0, {BUTTON_DOWN}, STAY, CHEAT_ALL, 0, false, {UNCHANGED}, ""},
        {"UP from the first item goes round", CHEAT_RAM_SEARCH, 0, {BUTTON_UP}, STAY, CHEAT_BACK, 0, false,
         {UNCHANGED}, ""},
        {"DOWN from the last item goes round", CHEAT_BACK, 0, {BUTTON_DOWN}, STAY, CHEAT_RAM_SEARCH, 0, false,
         {UNCHANGED}, ""},
        {"enable switches off", CHEAT_ENABLE, 0, {BUTTON_B}, stay_doing(APP_ACTION_CHEAT_TABLE), CHEAT_ENABLE, 0,
         false, {"[ ] 7020-05 Lives", "[ ] 7021-FF Bombs", EMPTY, "[X] 7022-01 Third"}, ""},
        {"enable switches on", CHEAT_ENABLE, 1, {BUTTON_X}, stay_doing(APP_ACTION_CHEAT_TABLE), CHEAT_ENABLE, 1,
         false, {"[X] 7020-05 Lives", "[X] 7021-FF Bombs", EMPTY, "[X] 7022-01 Third"}, ""},
        {"RIGHT from 9 goes to 0", CHEAT_ENABLE, 9, {BUTTON_RIGHT}, STAY, CHEAT_ENABLE, 0, false, {UNCHANGED}, ""},
        {"LEFT from 0 goes to 9", CHEAT_VALUE, 0, {BUTTON_LEFT}, STAY, CHEAT_VALUE, 9, false, {UNCHANGED}, ""},
        {"enable on an empty cheat", CHEAT_ENABLE, 2, {BUTTON_B}, STAY, CHEAT_ENABLE, 2, false, {UNCHANGED},
         "Cheat is empty !"},
        {"all: the first enabled disables all", CHEAT_ALL, 5, {BUTTON_B}, stay_doing(APP_ACTION_CHEAT_TABLE),
         CHEAT_ALL, 5, false, {"[ ] 7020-05 Lives", "[ ] 7021-FF Bombs", EMPTY, "[ ] 7022-01 Third"}, ""},
        {"value B on FF gives 00", CHEAT_VALUE, 1, {BUTTON_B}, stay_doing(APP_ACTION_CHEAT_TABLE), CHEAT_VALUE, 1,
         false, {"[X] 7020-05 Lives", "[ ] 7021-00 Bombs", EMPTY, "[X] 7022-01 Third"}, ""},
        {"value X lowers", CHEAT_VALUE, 0, {BUTTON_X}, stay_doing(APP_ACTION_CHEAT_TABLE), CHEAT_VALUE, 0, false,
         {"[X] 7020-04 Lives", "[ ] 7021-FF Bombs", EMPTY, "[X] 7022-01 Third"}, ""},
        {"value on an empty cheat", CHEAT_VALUE, 2, {BUTTON_B}, STAY, CHEAT_VALUE, 2, false, {UNCHANGED},
         "Cheat is empty !"},
        {"delete", CHEAT_DELETE, 0, {BUTTON_B}, stay_doing(APP_ACTION_CHEAT_TABLE), CHEAT_DELETE, 0, false,
         {EMPTY, "[ ] 7021-FF Bombs", EMPTY, "[X] 7022-01 Third"}, ""},
        {"delete on an empty cheat", CHEAT_DELETE, 2, {BUTTON_X}, STAY, CHEAT_DELETE, 2, false, {UNCHANGED},
         "Cheat is empty !"},
        {"reset asks first", CHEAT_RESET, 1, {BUTTON_B}, STAY, CHEAT_RESET, 1, true, {UNCHANGED}, ""},
        {"reset, X to the question", CHEAT_RESET, 1, {BUTTON_B, BUTTON_X}, stay_doing(APP_ACTION_CHEAT_TABLE),
         CHEAT_RESET, 1, false, {EMPTY, EMPTY, EMPTY, EMPTY}, "Reset cheat !"},
        {"reset, B to the question", CHEAT_RESET, 1, {BUTTON_B, BUTTON_B}, STAY, CHEAT_RESET, 1, false, {UNCHANGED},
         ""},
        {"reset, A to the question stays in the menu", CHEAT_RESET, 1, {BUTTON_X, BUTTON_A}, STAY, CHEAT_RESET, 1,
         false, {UNCHANGED}, ""},
        {"R asks too", CHEAT_ENABLE, 0, {BUTTON_RTRIGGER}, STAY, CHEAT_ENABLE, 0, true, {UNCHANGED}, ""},
        {"R, X to the question", CHEAT_ENABLE, 0, {BUTTON_RTRIGGER, BUTTON_X}, stay_doing(APP_ACTION_CHEAT_TABLE),
         CHEAT_ENABLE, 0, false, {EMPTY, EMPTY, EMPTY, EMPTY}, "Reset cheat !"},
        {"import into the first empty cheat", CHEAT_IMPORT, 0, {BUTTON_B},
         {SCREEN_PUSH, SCREEN_CHEAT_IMPORT, 2, APP_ACTION_CHEAT_READ_LIST}, CHEAT_IMPORT, 0, false, {UNCHANGED}, ""},
        {"the RAM search, with the RAM now", CHEAT_RAM_SEARCH, 0, {BUTTON_X},
         {SCREEN_PUSH, SCREEN_RAM_SEARCH, 0, APP_ACTION_CHEAT_READ_RAM}, CHEAT_RAM_SEARCH, 0, false, {UNCHANGED},
         ""},
        {"edit the shared list", CHEAT_EDIT, 0, {BUTTON_B},
         {SCREEN_PUSH, SCREEN_EDITOR, SCREEN_EDITOR_CHEAT_LIST, APP_ACTION_NONE}, CHEAT_EDIT, 0, false, {UNCHANGED},
         ""},
        {"load a file", CHEAT_LOAD, 0, {BUTTON_B}, {SCREEN_PUSH, SCREEN_BROWSER, KIND_CHEAT, APP_ACTION_NONE},
         CHEAT_LOAD, 0, false, {UNCHANGED}, ""},
        {"save the game's file", CHEAT_SAVE, 0, {BUTTON_X}, stay_doing(APP_ACTION_CHEAT_SAVE_FILE), CHEAT_SAVE, 0,
         false, {UNCHANGED}, ""},
        {"L: the keyboard menu, then back", CHEAT_SAVE, 0, {BUTTON_LTRIGGER},
         {SCREEN_REPLACE, SCREEN_KEYBOARD, 0, APP_ACTION_NONE}, CHEAT_SAVE, 0, false, {UNCHANGED}, ""},
        {"back", CHEAT_BACK, 0, {BUTTON_B}, POP, CHEAT_BACK, 0, false, {UNCHANGED}, ""},
        {"A goes back", CHEAT_ENABLE, 0, {BUTTON_A}, POP, CHEAT_ENABLE, 0, false, {UNCHANGED}, ""},
        {"SELECT goes back", CHEAT_ENABLE, 0, {BUTTON_SELECT}, POP, CHEAT_ENABLE, 0, false, {UNCHANGED}, ""},
        {"START alone does nothing", CHEAT_ENABLE, 0, {BUTTON_START}, STAY, CHEAT_ENABLE, 0, false, {UNCHANGED},
         ""},
        {"START with both shoulders ends the program", CHEAT_ENABLE, 0, {QUIT_CHORD}, QUIT, CHEAT_ENABLE, 0, false,
         {UNCHANGED}, ""},
        {"... with the question up too", CHEAT_RESET, 0, {BUTTON_B, QUIT_CHORD}, QUIT, CHEAT_RESET, 0, true,
         {UNCHANGED}, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        app->menus.message.shown = false;
        app->menus.cheat.cursor = row.cursor;
        app->menus.cheat.current_cheat = row.current;
        // The menu edits a copy of the game's cheats. Taking a new copy for each row keeps one
        // row's edits from showing in the next, since no app_do runs here to carry them into the
        // session.
        cheat_table_from_session(app);
        enter(SCREEN_CHEATS);
        EXPECT_EQ(taps(SCREEN_CHEATS, row.taps), row.step);
        EXPECT_EQ(app->menus.cheat.cursor, row.cursor_after);
        EXPECT_EQ(app->menus.cheat.current_cheat, row.current_after);
        EXPECT_EQ(app->menus.cheat.asking_reset, row.asking_after);
        if (row.table[0] != UNCHANGED) {
            for (int slot = 0; slot < 4; slot++) {
                EXPECT_EQ(cheat_text(app->menus.cheat.table[slot]), row.table[slot]) << slot;
            }
        }
        EXPECT_EQ(message(), row.message);
        EXPECT_EQ(cheat_text(app->session.cheats[0]), "[X] 7020-05 Lives") << "only app_do changes the game's";
        // After asking for a load or a save the menu waits for an outcome, and in this test none
        // is delivered. Clearing the wait keeps the next row from starting with it.
        app->menus.cheat.awaiting = APP_ACTION_NONE;
    }
}

// The load or the save of the pass before is told in the next one, which
// comes at once; the buttons held through it are passed over.
TEST_F(CheatMenuUpdate, OutcomesOfLoadAndSave) {
    const struct {
        AppActionKind asked;
        ScreenOutcome outcome;
        const char *message;
        int colour;
    } rows[] = {
        {APP_ACTION_CHEAT_LOAD_FILE, SCREEN_OUTCOME_DONE, "File loaded !", MENU_YELLOW},
        {APP_ACTION_CHEAT_LOAD_FILE, SCREEN_OUTCOME_FAILED, "Can't load file !", MENU_RED},
        {APP_ACTION_CHEAT_LOAD_FILE, SCREEN_OUTCOME_NONE, "", MENU_YELLOW},   // the browser was left
        {APP_ACTION_CHEAT_SAVE_FILE, SCREEN_OUTCOME_DONE, "File saved !", MENU_YELLOW},
        {APP_ACTION_CHEAT_SAVE_FILE, SCREEN_OUTCOME_FAILED, "Can't save file !", MENU_RED},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.message);
        app->menus.message.shown = false;
        // The cursor stands on the very item that was asked for. If the held B got through, it
        // would ask for the file once more and the step would no longer be STAY.
        app->menus.cheat.cursor = row.asked == APP_ACTION_CHEAT_SAVE_FILE ? CHEAT_SAVE : CHEAT_LOAD;
        enter(SCREEN_CHEATS);
        InputFrame before = pass(0);
        EXPECT_EQ(screen_ops(SCREEN_CHEATS)->wait_ms(app, before), PLATFORM_WAIT_FOREVER);
        app->menus.cheat.awaiting = row.asked;
        // While an outcome is awaited the screen must not sleep until the next event, or the
        // message would appear only after another button press.
        EXPECT_EQ(screen_ops(SCREEN_CHEATS)->wait_ms(app, before), INPUT_NO_WAIT);
        // The outcome is set by hand here, as the action would have left it, so both results can
        // be tried without any file.
        app->screen_outcome = row.outcome;
        InputFrame held = pass(BUTTON_B);
        EXPECT_EQ(update(SCREEN_CHEATS, &held), STAY);
        EXPECT_EQ(message(), row.message);
        // The row without an outcome shows no message, so it has neither a colour nor a time limit
        // to check.
        if (*row.message != '\0') {
            EXPECT_EQ(app->menus.message.colour, row.colour);
            EXPECT_EQ(screen_ops(SCREEN_CHEATS)->wait_ms(app, held), MENU_MESSAGE_MS);
        }
        InputFrame still = pass(BUTTON_B);
        // The clock is moved on by twice the message's time, so the text is certain to have run
        // out by this pass, whatever the 200 ms between passes add.
        still.now_ms += 2 * MENU_MESSAGE_MS;
        EXPECT_EQ(update(SCREEN_CHEATS, &still), STAY) << "B held through the load is passed over";
        EXPECT_EQ(message(), "") << "gone after its second";
    }
}

// ---- the RAM search's update

class RamSearchUpdate : public CheatScreens {
protected:
    // The RAM as app_do copies it when the search is opened.
    void read_ram() { ASSERT_TRUE(app_do(app, AppAction{APP_ACTION_CHEAT_READ_RAM, 0, false})); }
    void open() {
        // The copy of the RAM must be there before the screen is entered, as entering works from
        // it. The cheat menu keeps the same order by sending APP_ACTION_CHEAT_READ_RAM along with
        // the push of this screen.
        read_ram();
        enter(SCREEN_RAM_SEARCH);
    }
    CheatMenuState &menu() { return app->menus.cheat; }
};

TEST_F(RamSearchUpdate, NumbersStepAndTakeTypedDigits) {
    // Numbers are bytes and wrap: 3 less ten is -7, which gives 249, and four steps down from 3
    // give 255. Typed digits build a number until it would pass 255: 9, then 99, then 999 is too
    // much, so the last digit stands alone as 9. With Backspace, 1, 12, 1 and 15 follow each
    // other.
    const struct {
        const char *name;
        int cursor;
        std::initializer_list<ButtonMask> taps;
        std::initializer_list<int32_t> typed;
        int cursor_after;
        int compare_after;
        int value_after, old_after, poke_after;
    } rows[] = {
        {"RIGHT on the comparison: the next", RAM_SEARCH_COMPARE, {BUTTON_RIGHT}, {}, RAM_SEARCH_COMPARE,
         RAM_COMPARE_EQUAL, 3, 3, 3},
        {"LEFT on the comparison: the one before", RAM_SEARCH_COMPARE, {BUTTON_LEFT, BUTTON_LEFT, BUTTON_LEFT,
         BUTTON_LEFT}, {}, RAM_SEARCH_COMPARE, RAM_COMPARE_OLD_NEW, 3, 3, 3},
        {"value RIGHT", RAM_SEARCH_VALUE, {BUTTON_RIGHT}, {}, RAM_SEARCH_VALUE, RAM_COMPARE_DECREASED, 4, 3, 3},
        {"value LEFT from 0 gives 255", RAM_SEARCH_VALUE, {BUTTON_LEFT, BUTTON_LEFT, BUTTON_LEFT, BUTTON_LEFT}, {},
         RAM_SEARCH_VALUE, RAM_COMPARE_DECREASED, 255, 3, 3},
        {"value B: ten up", RAM_SEARCH_VALUE, {BUTTON_B, BUTTON_B}, {}, RAM_SEARCH_VALUE, RAM_COMPARE_DECREASED, 23,
         3, 3},
        {"old value X: ten down, round", RAM_SEARCH_OLD_VALUE, {BUTTON_X}, {}, RAM_SEARCH_OLD_VALUE,
         RAM_COMPARE_DECREASED, 3, 249, 3},
        {"120 typed", RAM_SEARCH_VALUE, {}, {'1', '2', '0'}, RAM_SEARCH_VALUE, RAM_COMPARE_DECREASED, 120, 3, 3},
        {"999 typed: past 255 starts anew", RAM_SEARCH_VALUE, {}, {'9', '9', '9'}, RAM_SEARCH_VALUE,
         RAM_COMPARE_DECREASED, 9, 3, 3},
        {"Backspace takes a digit back", RAM_SEARCH_POKE, {}, {'1', '2', -INPUT_EDIT_BACKSPACE, '5'}, RAM_SEARCH_POKE,
         RAM_COMPARE_DECREASED, 3, 3, 15},
        {"Enter ends a number: the next digits give another", RAM_SEARCH_VALUE, {}, {'1', '2', -INPUT_EDIT_ENTER, '4'},
         RAM_SEARCH_VALUE, RAM_COMPARE_DECREASED, 4, 3, 3},
        {"a step, then digits start anew", RAM_SEARCH_OLD_VALUE, {BUTTON_RIGHT}, {'7'}, RAM_SEARCH_OLD_VALUE,
         RAM_COMPARE_DECREASED, 3, 7, 3},
        {"digits on the comparison do nothing", RAM_SEARCH_COMPARE, {}, {'5', 'x'}, RAM_SEARCH_COMPARE,
         RAM_COMPARE_DECREASED, 3, 3, 3},
        {"the arrow keys move and step", RAM_SEARCH_COMPARE, {}, {-INPUT_EDIT_DOWN, -INPUT_EDIT_RIGHT, -INPUT_EDIT_RIGHT},
         RAM_SEARCH_VALUE, RAM_COMPARE_DECREASED, 5, 3, 3},
        {"UP from the first item goes round", RAM_SEARCH_COMPARE, {BUTTON_UP}, {}, RAM_SEARCH_BACK,
         RAM_COMPARE_DECREASED, 3, 3, 3},
        {"DOWN", RAM_SEARCH_RESTART, {BUTTON_DOWN}, {}, RAM_SEARCH_POKE, RAM_COMPARE_DECREASED, 3, 3, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // All four values are put back for each row, since the menu keeps them between visits. The
        // taps run before the typed keys, which the row with a step followed by digits depends on.
        menu().search_cursor = row.cursor;
        menu().ask = RamSearchAsk{RAM_COMPARE_DECREASED, 3, 3};
        menu().poke_value = 3;
        open();
        EXPECT_EQ(taps(SCREEN_RAM_SEARCH, row.taps), STAY);
        EXPECT_EQ(type(SCREEN_RAM_SEARCH, row.typed), STAY);
        EXPECT_EQ(menu().search_cursor, row.cursor_after);
        EXPECT_EQ(menu().ask.compare, row.compare_after);
        EXPECT_EQ(menu().ask.value, row.value_after);
        EXPECT_EQ(menu().ask.old_value, row.old_after);
        // The comparison and "back" are the items without a number that a row here ends on. A new
        // row that ends on another item of that sort would need its name added to this condition.
        EXPECT_EQ(menu().poke_value, row.poke_after);
        EXPECT_EQ(app->input.reader.typing, row.cursor_after != RAM_SEARCH_COMPARE && row.cursor_after != RAM_SEARCH_BACK)
            << "typing is on while the cursor is on a number";
    }
}

// The first opening takes the RAM as the snapshot, every RAM byte a
// candidate; a search compares it with the RAM of the next opening.
TEST_F(RamSearchUpdate, SearchesNarrowTheCandidatesDownToTheLives) {
    menu().search_cursor = RAM_SEARCH_GO;
    open();
    EXPECT_FALSE(menu().searched);
    // The RAM shows at eight addresses between 0x6000 and 0x7FFF, but the candidates cover just
    // 0x7000 to 0x73FF. Otherwise a single find would be listed eight times.
    EXPECT_EQ(menu().candidates.size(), 0x400u) << "the console's 1 KB, each byte once";
    EXPECT_EQ(menu().candidates.front(), 0x7000);

    // The RAM has not changed since the snapshot, so asking for decreased values must empty the
    // list. It also sets `searched`, which tells an empty result from a search not yet made.
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_B), STAY);
    EXPECT_TRUE(menu().searched);
    EXPECT_TRUE(menu().candidates.empty()) << "nothing decreased between two looks at the same RAM";

    // Three steps up and four down end one item below where the cursor began, on the restart. On
    // the way the cursor crosses items that take typed numbers, and none of these moves may give
    // an action or leave the screen.
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_UP), STAY);
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_UP), STAY);
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_UP), STAY);
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_DOWN), STAY);
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_DOWN), STAY);
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_DOWN), STAY);
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_DOWN), STAY);
    ASSERT_EQ(menu().search_cursor, RAM_SEARCH_RESTART);
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_X), STAY);
    EXPECT_EQ(message(), "Ram saved !");
    EXPECT_EQ(menu().candidates.size(), 0x400u);
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_A), POP);

    play(1, FIRE1);   // a life lost
    // Opening again copies the RAM as it is now, while the snapshot still holds the 3 lives from
    // the restart. The comparison is still "decreased", so 3 against 2 matches. The complemented
    // copy at SEEN goes up from 0xFC to 0xFD and drops out.
    open();
    menu().search_cursor = RAM_SEARCH_COMPARE;
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_B), STAY) << "B on the comparison searches";
    EXPECT_EQ(menu().candidates, std::vector<uint16_t>{LIVES}) << "not its seven mirrors, nor the BIOS";
    EXPECT_EQ(menu().ram_snapshot[LIVES], 2) << "the RAM now is the next search's snapshot";

    play(1, FIRE2);   // a bomb lost, the lives kept
    open();
    // Much of the RAM is unchanged, yet one address remains, because a search goes through the
    // candidates left by the one before and not through the whole RAM again.
    menu().ask.compare = RAM_COMPARE_UNCHANGED;
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_B), STAY);
    EXPECT_EQ(menu().candidates, std::vector<uint16_t>{LIVES});
    // This comparison goes by the value asked for and not by the snapshot: 2 lives are not 3, so
    // the last candidate goes too.
    menu().ask = RamSearchAsk{RAM_COMPARE_EQUAL, 3, 0};
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_B), STAY);
    EXPECT_TRUE(menu().candidates.empty()) << "the lives are 2";
}

// The candidates belong to the game they were found in: the RAM search
// of another game starts with every RAM byte.
TEST_F(RamSearchUpdate, AnotherGameStartsTheSearchAnew) {
    menu().search_cursor = RAM_SEARCH_GO;
    open();
    EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_B), STAY);
    ASSERT_TRUE(menu().searched);
    open();
    EXPECT_TRUE(menu().searched) << "the same game";
    // Changing the name is enough to make it another game for the search; the machine and its RAM
    // stay the same. The reopening just before shows that opening by itself does not clear the
    // search.
    std::snprintf(app->session.GameName, sizeof app->session.GameName, "other");
    open();
    EXPECT_FALSE(menu().searched);
    EXPECT_EQ(menu().candidates.size(), 0x400u);
}

TEST_F(RamSearchUpdate, AddCheatMakesOneCheatPerCandidate) {
    const char *const EMPTY = "[ ]     -   Empty";
    // With eight cheats in use, slots 8 and 9 are free: 7020 and 7021 go there, the other two
    // candidates are left out, and the message counts what was added. With all ten in use one
    // candidate is taken, over the current cheat. Unsearched candidates are refused, since they
    // are merely the whole RAM.
    const struct {
        const char *name;
        bool searched;
        std::vector<uint16_t> candidates;
        int used;                  // cheats 0 to used - 1 in use before
        int current;
        Step step;
        const char *table[4];      // cheats current - 1 .. current + 2, or 0 .. 3 when current is 0
        const char *message;
    } rows[] = {
        {"into the empty cheats", true, {0x7020, 0x7021}, 1, 0, stay_doing(APP_ACTION_CHEAT_TABLE),
         {"[ ] 7100-01 kept", "[X] 7020-09 Cheat 7020", "[X] 7021-09 Cheat 7021", EMPTY}, "2 cheats added !"},
        {"as many as are empty", true, {0x7020, 0x7021, 0x7022, 0x7023}, 8, 0, stay_doing(APP_ACTION_CHEAT_TABLE),
         {"[ ] 7100-01 kept", "[ ] 7101-01 kept", "[ ] 7102-01 kept", "[ ] 7103-01 kept"}, "2 cheats added !"},
        {"a full table: the first over the current cheat", true, {0x7020, 0x7021}, 10, 4,
         stay_doing(APP_ACTION_CHEAT_TABLE), {"[ ] 7103-01 kept", "[X] 7020-09 Cheat 7020", "[ ] 7105-01 kept",
         "[ ] 7106-01 kept"}, "1 cheat added !"},
        {"nothing found", true, {}, 1, 0, STAY, {nullptr}, "No address to add !"},
        {"not searched yet", false, {0x7000, 0x7001}, 1, 0, STAY, {nullptr}, "No address to add !"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        clear_cheats();
        for (int slot = 0; slot < row.used; slot++) {
            set(slot, CHEAT_DISABLED, static_cast<uint16_t>(0x7100 + slot), 1, "kept");
        }
        app->menus.message.shown = false;
        menu().current_cheat = row.current;
        menu().search_cursor = RAM_SEARCH_ADD;
        menu().poke_value = 9;
        // Opening may start a new search and fill in its own candidates, so the row's values are
        // written after it.
        open();
        menu().searched = row.searched;
        menu().candidates = row.candidates;
        EXPECT_EQ(tap(SCREEN_RAM_SEARCH, BUTTON_B), row.step);
        EXPECT_EQ(message(), row.message);
        if (row.table[0] != nullptr) {
            // The four compared slots start one before the current cheat, which shows that its
            // neighbours are untouched: with current 4, slots 3 to 6 are compared.
            const int first = row.current > 0 ? row.current - 1 : 0;
            for (int i = 0; i < 4; i++) {
                EXPECT_EQ(cheat_text(menu().table[first + i]), row.table[i]) << first + i;
            }
            // The window of four ends at slot 3, before the places this row fills, so the last
            // added cheat is looked up in slot 9.
            if (row.used == 8) {
                EXPECT_EQ(cheat_text(menu().table[9]), "[X] 7021-09 Cheat 7021");
            }
        }
    }
}

TEST_F(RamSearchUpdate, LeavingAndEnding) {
    const struct {
        const char *name;
        int cursor;
        ButtonMask mask;
        Step step;
    } rows[] = {
        {"back", RAM_SEARCH_BACK, BUTTON_X, POP},
        {"A", RAM_SEARCH_VALUE, BUTTON_A, POP},
        {"SELECT", RAM_SEARCH_GO, BUTTON_SELECT, POP},
        {"START with both shoulders", RAM_SEARCH_VALUE, QUIT_CHORD, QUIT},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        menu().search_cursor = row.cursor;
        open();
        // A plain press is used, since the screen is gone before the button is let go. The two
        // rows on the value are the ones where typing belongs on while the screen is open, so
        // there leaving has something to switch off.
        EXPECT_EQ(press(SCREEN_RAM_SEARCH, row.mask), row.step);
        EXPECT_FALSE(app->input.reader.typing) << "typing goes with the screen";
    }
}

// ---- the import list's update

TEST_F(CheatScreens, ImportListUpdate) {
    // The third line has numbers that are too long: 12345 keeps its low 16 bits and becomes 2345,
    // and 1FF keeps its low 8 and becomes FF. The second has no numbers at all and cannot be
    // taken.
    const std::vector<std::string> lines = {"7020-05 Infinite lives", "Not a cheat", "12345-1FF Test"};
    const struct {
        const char *name;
        int selection;
        std::initializer_list<ButtonMask> taps;
        Step step;
        int selection_after;
        const char *imported;      // cheat 6 in the table handed over; nullptr: none
    } rows[] = {
        {"DOWN", 0, {BUTTON_DOWN}, STAY, 1, nullptr},
        {"DOWN past the last line stays", 2, {BUTTON_DOWN}, STAY, 2, nullptr},
        {"UP from the first stays", 0, {BUTTON_UP}, STAY, 0, nullptr},
        {"RIGHT: a page, or the last line", 0, {BUTTON_RIGHT}, STAY, 2, nullptr},
        {"LEFT: a page back, or the first", 2, {BUTTON_LEFT}, STAY, 0, nullptr},
        {"B takes a cheat line", 0, {BUTTON_B}, {SCREEN_POP, SCREEN_NONE, 0, APP_ACTION_CHEAT_TABLE}, 0,
         "[X] 7020-05 Infinite lives"},
        {"X takes it too, the numbers cut to the address space", 2, {BUTTON_X},
         {SCREEN_POP, SCREEN_NONE, 0, APP_ACTION_CHEAT_TABLE}, 2, "[X] 2345-FF Test"},
        {"a line that is no cheat stays listed", 1, {BUTTON_B}, STAY, 1, nullptr},
        {"SELECT leaves without one", 1, {BUTTON_SELECT}, POP, 1, nullptr},
        {"START with both shoulders", 1, {QUIT_CHORD}, QUIT, 1, nullptr},
    };
    clear_cheats();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The lines are put straight into the menu's state, so the rows need no file. Three lines
        // are fewer than a page, which is why LEFT and RIGHT land on the first and the last of
        // them.
        app->menus.cheat.import_lines = lines;
        app->menus.cheat.import_line_count = 3;
        app->menus.cheat.import_selection = row.selection;
        app->menus.cheat.import_top = 0;
        // A fresh copy makes cheat 6 empty again, so a line taken by one row is not mistaken for
        // the next row's result. The 6 given to enter is the slot that a chosen line goes into.
        cheat_table_from_session(app);
        enter(SCREEN_CHEAT_IMPORT, 6);
        EXPECT_EQ(taps(SCREEN_CHEAT_IMPORT, row.taps), row.step);
        EXPECT_EQ(app->menus.cheat.import_selection, row.selection_after);
        EXPECT_EQ(cheat_text(app->menus.cheat.table[6]), row.imported ? row.imported : "[ ]     -   Empty");
    }
}

// Beside "RAM search", what it found: five addresses a line, and from ten
// on the count after the tenth.
TEST_F(CheatScreens, WhatTheSearchFoundBesideItsItem) {
    const struct {
        const char *name;
        bool searched;
        int count;
        const char *first, *second;
    } rows[] = {
        {"never opened", false, 0, "Not searched yet", ""},
        {"opened, not searched", false, 1024, "Every RAM byte (1024)", ""},
        {"nothing left", true, 0, "No match", ""},
        {"five", true, 5, "7000,7001,7002,7003,7004", ""},
        {"six", true, 6, "7000,7001,7002,7003,7004", "7005"},
        {"ten", true, 10, "7000,7001,7002,7003,7004", "7005,7006,7007,7008,7009 ... (10)"},
        {"eleven", true, 11, "7000,7001,7002,7003,7004", "7005,7006,7007,7008,7009 ... (11)"},
    };
    // The text beside "RAM search" is gray while the cursor is elsewhere and cyan while it is on
    // that item. Keeping the cursor on "back" lets one ink serve for all the rows.
    app->menus.cheat.cursor = CHEAT_BACK;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        app->menus.cheat.searched = row.searched;
        app->menus.cheat.candidates.clear();
        for (int i = 0; i < row.count; i++) {
            app->menus.cheat.candidates.push_back(static_cast<uint16_t>(0x7000 + i));
        }
        screen_ops(SCREEN_CHEATS)->draw(app);
        const FrameRgb picture = screen_picture(app);
        EXPECT_EQ(picture_text(picture, CHEAT_MENU_VALUE_X, 5, CHEAT_MENU_FOUND_WIDTH, ink_gray(app)), row.first);
        EXPECT_EQ(picture_text(picture, CHEAT_MENU_VALUE_X, 15, CHEAT_MENU_FOUND_WIDTH, ink_gray(app)), row.second);
    }
}

// ---- the whole path, through the screens and app_do

// Found by the search, added, and then held while the game plays: every
// press of FIRE1 takes a life, and at the next frame it is back.
TEST_F(CheatScreens, ACheatFoundByTheSearchHoldsItsValueFrameAfterFrame) {
    app->menus.cheat.search_cursor = RAM_SEARCH_GO;
    run_at(CHEAT_RAM_SEARCH, {PAD_B, PAD_A});   // the first look: the snapshot
    // The snapshot from the first look holds 3 lives and the press makes them 2, so the search in
    // the next visit has one decrease to find.
    play(1, FIRE1);
    // Decreased: search; down to the poke value, from 3 to 9 with RIGHT, add.
    run_at(CHEAT_RAM_SEARCH, {PAD_B, PAD_B, PAD_DOWN, PAD_DOWN, PAD_RIGHT, PAD_RIGHT, PAD_RIGHT, PAD_RIGHT,
                              PAD_RIGHT, PAD_RIGHT, PAD_DOWN, PAD_X, PAD_A});
    EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow("1 cheat added !")});
    EXPECT_EQ(list_line(0), "[X] 7020-09 Cheat 7020");
    EXPECT_EQ(picture_text(shown(), 90, 5, 38, ink_cyan(app)), "7020") << "what the search found";
    for (int round = 0; round < 6; round++) {
        SCOPED_TRACE(round);
        // In the frame of the press the game takes a life and 9 is forced again after it. In the
        // idle frame that follows the game reads 9, so SEEN holds 0xF6. All eight addresses,
        // 0x6020 to 0x7C20 in steps of 0x400, must agree, whichever of them the game uses.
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
TEST_F(CheatScreens, ACheatAtOneMirrorIsSeenAtAllOfThem) {
    // 0x7C20 is 0x6020 plus seven times 0x400, the same RAM byte seen at its last address. The
    // first B opens the list and the second takes its one line, which also closes it.
    write_file("cheat.txt", "7C20-07 Lives\n");
    run_at(CHEAT_IMPORT, {PAD_B, PAD_B});
    ASSERT_EQ(list_line(0), "[X] 7C20-07 Lives");
    for (int round = 0; round < 4; round++) {
        play(1, FIRE1);
        EXPECT_EQ(ram(SEEN), 0xFF - 7);
        EXPECT_EQ(ram(0x6020), 7);
    }
}

// The list of "cheat.txt": the line picked with B becomes the first empty
// cheat (or the current one when all ten are used).
TEST_F(CheatScreens, ImportFromTheSharedList) {
    clear_cheats();
    write_file("cheat.txt",
               "\n"
               "7020-05 Infinite lives\r\n"
               "   \n"
               "Not a cheat\n"
               "\t\n"
               "12345-1FF Test\n");
    set(0, CHEAT_DISABLED, 0x7100, 1, "kept");
    script_from_now();
    app->menus.cheat.cursor = CHEAT_IMPORT;
    script_tap(PAD_B);
    script_snapshot();
    script_taps({PAD_DOWN, PAD_B});              // the bad line: nothing happens
    script_taps({PAD_DOWN, PAD_DOWN, PAD_X});    // past the last line stays on it
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_TRUE(run_menu_screen(app, SCREEN_CHEATS));
    // The first snapshot is the list itself; the last one is the cheat menu after the line was
    // taken. Of the six lines in the file the three blank ones are dropped, so the rows on the
    // screen follow each other without gaps.
    const FrameRgb &list = menu_script.snapshots[0];
    EXPECT_EQ(picture_text(list, 0, 5, 52, ink_pink(app)), "7020-05 Infinite lives");
    EXPECT_EQ(picture_text(list, 0, 15, 52, ink_gray(app)), "Not a cheat");
    EXPECT_EQ(picture_text(list, 0, 25, 52, ink_gray(app)), "12345-1FF Test");
    EXPECT_EQ(picture_text(list, 0, 35, 52, ink_gray(app)), "");
    EXPECT_EQ(app->menus.cheat.import_line_count, 3);
    EXPECT_EQ(list_line(0), "[ ] 7100-01 kept");
    // Slot 0 is in use, so the cheat goes into slot 1. Its cut address 2345 is outside the RAM:
    // the cheat is still listed, but the red line below names it as ignored.
    EXPECT_EQ(list_line(1), "[X] 2345-FF Test");
    EXPECT_EQ(picture_text(shown(), 90, CHEAT_MENU_OUTSIDE_Y, 36, screen_ink(app, 255, 0, 0)),
              "Ignored, not RAM: 2345");
    EXPECT_EQ(app->menus.cheat.import_selection, 2) << "kept for the next visit";

    // All used: the current cheat is replaced.
    for (int slot = 2; slot < CHEAT_COUNT; slot++) {
        set(slot, CHEAT_ENABLED, 0x7000, 0, "full");
    }
    app->menus.cheat.current_cheat = 6;
    run_at(CHEAT_IMPORT, {PAD_B, PAD_UP, PAD_UP, PAD_B});
    EXPECT_EQ(list_line(6), "[X] 7020-05 Infinite lives");
    EXPECT_EQ(list_line(1), "[X] 2345-FF Test");
}

TEST_F(CheatScreens, ImportWithoutTheFile) {
    clear_cheats();
    app->menus.cheat.cursor = CHEAT_IMPORT;
    script_from_now();
    script_tap(PAD_B);
    script_snapshot();
    // The notice stands where a line would be, but neither B nor X may take it for a cheat. If one
    // of them closed the list, the remaining taps would land in the cheat menu.
    script_taps({PAD_B, PAD_X, PAD_DOWN, PAD_SELECT});
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_TRUE(run_menu_screen(app, SCREEN_CHEATS));
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 0, 5, 52, ink_pink(app)), "no cheat file found !");
    EXPECT_EQ(list_line(0), "[ ]     -   Empty");
    // A missing file is looked for again: the file written since is seen.
    write_file("cheat.txt", "7021-09 Bombs\n");
    run_at(CHEAT_IMPORT, {PAD_B, PAD_B});
    EXPECT_EQ(list_line(0), "[X] 7021-09 Bombs");
}

// At most 8192 lines; LEFT and RIGHT page by 22 lines.
TEST_F(CheatScreens, ImportListKeepsAtMost8192LinesAndPages) {
    std::ostringstream text;
    for (int i = 0; i < 8200; i++) {
        char line[32];
        std::snprintf(line, sizeof line, "%04X-%02X Line %d\n", 0x6000 + (i & 0x1FFF), i & 0xFF, i);
        text << line;
    }
    write_file("cheat.txt", text.str());
    script_from_now();
    app->menus.cheat.cursor = CHEAT_IMPORT;
    script_taps({PAD_B, PAD_RIGHT, PAD_RIGHT});
    script_snapshot();
    script_taps({PAD_LEFT, PAD_UP});
    script_snapshot();
    script_taps({PAD_SELECT, PAD_A});
    run_menu_screen(app, SCREEN_CHEATS);
    EXPECT_EQ(app->menus.cheat.import_line_count, CHEAT_LIST_MAX_LINES);
    EXPECT_EQ(app->menus.cheat.import_lines.back(), "7FFF-FF Line 8191");
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 0, 5 + 10 * 21, 52, ink_pink(app)), "602C-2C Line 44");
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 0, 5 + 10 * 21, 52, ink_pink(app)), "");
    EXPECT_EQ(app->menus.cheat.import_selection, 21);
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 0, 5, 52, ink_pink(app)), "6015-15 Line 21")
        << "the selection back above the screen's first line is its first line";
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 0, 5 + 10 * 21, 52, ink_gray(app)), "602A-2A Line 42");
}

TEST_F(CheatScreens, SaveResetAndLoadTheGamesCheatFile) {
    clear_cheats();
    set(0, CHEAT_ENABLED, 0x7020, 9, "Lives");
    set(2, CHEAT_DISABLED, 0x7021, 0x1F, "Bombs");
    run_at(CHEAT_SAVE, {PAD_B});
    EXPECT_EQ(messages(), std::vector<ShownMessage>{yellow("File saved !")});
    // The first field is 1 for an enabled cheat and 2 for a disabled one, and the numbers are in
    // lower-case hex. Empty slots are not written, so after loading, "Bombs" comes back in slot 1
    // and not in slot 2, as checked at the end.
    EXPECT_EQ(read_file("cht/demo.cht"), "1,7020,9,Lives\n2,7021,1f,Bombs\n");

    run_at(CHEAT_RESET, {PAD_B, PAD_B});   // B: no to the question
    EXPECT_EQ(list_line(0), "[X] 7020-09 Lives");
    run_at(CHEAT_RESET, {PAD_B, PAD_X});   // X: yes
    EXPECT_EQ(list_line(0), "[ ]     -   Empty");
    // The file is loaded by a direct call into the game's cheats. The visit that follows presses
    // nothing but the closing A and is there to draw the menu from them.
    ASSERT_EQ(cheat_load(app), 0);
    menu_script = MenuScript{};
    run_at(CHEAT_LOAD, {});
    EXPECT_EQ(list_line(0), "[X] 7020-09 Lives");
    EXPECT_EQ(list_line(1), "[ ] 7021-1F Bombs");
}

TEST_F(CheatScreens, SaveThatFailsSaysSo) {
    std::error_code ignored;
    // The folder has to go before a file can take its name. With a plain file in that place
    // nothing can be created under "cht/", whatever rights the user running the test has.
    std::filesystem::remove_all(path("cht"), ignored);
    write_file("cht", "a file where the folder was");
    set(0, CHEAT_ENABLED, 0x7020, 9, "Lives");
    run_at(CHEAT_SAVE, {PAD_X});
    EXPECT_EQ(messages(), std::vector<ShownMessage>{red("Can't save file !")});
}

// "Load cheat" opens the file browser on the cheat folder: a cheat file
// picked there replaces the table, a link to nothing fails and the table
// stays.
TEST_F(CheatScreens, LoadCheatFromTheBrowser) {
    clear_cheats();
    set(0, CHEAT_ENABLED, 0x7021, 1, "Before");
    write_file("cht/a.cht", "1,7020,9,Lives\n");
    // The link has a name the browser lists, but opening it fails because its target does not
    // exist.
    std::filesystem::create_symlink("nowhere.cht", path("cht/b.cht"));
    // The browser lists "..", a.cht and b.cht in that order, so one DOWN picks the file and two
    // pick the link. The failing row has to run first: its check that the old cheat is still there
    // would not hold once the other row has replaced the table.
    const struct {
        const char *name;
        std::initializer_list<int> taps;
        ShownMessage message;
        const char *line0;
    } rows[] = {
        {"a link to nothing", {PAD_B, PAD_DOWN, PAD_DOWN, PAD_B}, red("Can't load file !"), "[X] 7021-01 Before"},
        {"a cheat file", {PAD_B, PAD_DOWN, PAD_B}, yellow("File loaded !"), "[X] 7020-09 Lives"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        menu_script.messages.clear();
        // The browser remembers its selection between visits, so it is put back on the first entry
        // for the taps to count from there.
        app->browsing.selection = 0;
        run_at(CHEAT_LOAD, row.taps);
        EXPECT_EQ(messages(), std::vector<ShownMessage>{row.message});
        EXPECT_EQ(list_line(0), row.line0);
    }
}

TEST_F(CheatScreens, LoadingAFileLikeThisOneShowsTheCheatsOutsideRam) {
    // The file mixes an enabled cheat in the BIOS, a disabled one in an unused area and one in
    // RAM. All are loaded and listed, and the warning names both outside addresses, even the one
    // that is switched off.
    write_file("other.cht", "1,a12,5,In the BIOS\n2,2345,1,Unused area\n1,7020,9,Lives\n");
    ASSERT_EQ(cheat_load_file(app, path("other.cht").c_str()), 0);
    run_at(CHEAT_BACK, {});
    EXPECT_EQ(list_line(0), "[X] 0A12-05 In the BIOS");
    EXPECT_EQ(picture_text(shown(), 90, CHEAT_MENU_OUTSIDE_Y, 36, screen_ink(app, 255, 0, 0)),
              "Ignored, not RAM: 0A12 2345");
    // The byte is noted before the frames run, so the test shows that a cheat outside RAM does not
    // write there, while the RAM cheat of the same table still works: SEEN is 0xF6.
    const uint8_t bios_byte = ram(0x0A12);
    play(2, CONTROLLER_IDLE);
    EXPECT_EQ(ram(0x0A12), bios_byte);
    EXPECT_EQ(ram(SEEN), 0xFF - 9);
}

// R asks (no to it with L, which is no X), L opens the keyboard menu and
// leaves the cheat menu behind it.
TEST_F(CheatScreens, ShouldersAndLeaving) {
    set(0, CHEAT_ENABLED, 0x7020, 9, "Lives");
    app->menus.cheat.cursor = CHEAT_ENABLE;
    script_from_now();
    script_tap(PAD_R);
    script_snapshot();
    // The first L is used up as the answer, and the second one opens the keyboard menu. That menu
    // takes the cheat menu's place, so the single A after it ends the whole run and no step is
    // left.
    script_tap(PAD_L);   // the answer: no
    script_tap(PAD_L);
    script_tap(PAD_A);   // leaves the keyboard menu
    EXPECT_TRUE(run_menu_screen(app, SCREEN_CHEATS));
    EXPECT_EQ(picture_text(menu_script.snapshots[0], CHEAT_MENU_MESSAGE_X, CHEAT_MENU_MESSAGE_Y, 13,
                           screen_ink(app, 255, 0, 0)),
              "reset? X: yes");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(cheat_text(app->session.cheats[0]), "[X] 7020-09 Lives");
    EXPECT_TRUE(menu_script.steps.empty()) << "L went to the keyboard menu and left";
    EXPECT_FALSE(app->quit);

    for (int leave : {PAD_A, PAD_SELECT}) {
        script_tap(leave);
        EXPECT_TRUE(run_menu_screen(app, SCREEN_CHEATS));
        EXPECT_TRUE(menu_script.steps.empty());
    }
    app->menus.cheat.cursor = CHEAT_BACK;
    script_tap(PAD_B);
    EXPECT_TRUE(run_menu_screen(app, SCREEN_CHEATS));
    EXPECT_TRUE(menu_script.steps.empty());
}

// START, then R (the question), then L with both held: the program ends at
// once, the question unanswered.
TEST_F(CheatScreens, StartWithBothShouldersEndsTheProgram) {
    set(0, CHEAT_ENABLED, 0x7020, 9, "Lives");
    script_from_now();
    // The buttons go down one after the other. R comes before L, so the question is already up
    // when the set of three is complete, and ending the program must win over answering it.
    script_together({PAD_START, PAD_R, PAD_L});
    script_tap(PAD_A);   // never read
    EXPECT_FALSE(run_menu_screen(app, SCREEN_CHEATS)) << "leaving the program";
    EXPECT_TRUE(app->quit);
    // Three releases and the press and release of A make five. None of them may be read once the
    // program is ending.
    EXPECT_EQ(menu_script.steps.size(), 5u) << "the three releases and the tap of A are left";
    EXPECT_EQ(cheat_text(app->session.cheats[0]), "[X] 7020-09 Lives");
}

// The list is read once, but what the editor may have changed is read
// again at the next import.
TEST_F(CheatScreens, EditOpensTheSharedListAndTheNextImportReadsItAgain) {
    clear_cheats();
    write_file("cheat.txt", "7020-05 Infinite lives\n");
    run_at(CHEAT_IMPORT, {PAD_B, PAD_SELECT});
    write_file("cheat.txt", "7021-06 Bombs\n");
    // The file has changed, but this visit still takes the line read before. The new text shows up
    // only after the editor has been opened, and its cheat then goes into slot 1, as slot 0 is
    // taken.
    run_at(CHEAT_IMPORT, {PAD_B, PAD_B});
    EXPECT_EQ(list_line(0), "[X] 7020-05 Infinite lives") << "read once";
    run_at(CHEAT_EDIT, {PAD_B, PAD_SELECT});
    ASSERT_NE(app->editor, nullptr);
    EXPECT_EQ(std::string(app->editor->path), "./cheat.txt");
    run_at(CHEAT_IMPORT, {PAD_B, PAD_B});
    EXPECT_EQ(list_line(1), "[X] 7021-06 Bombs");
}

TEST_F(CheatScreens, Pictures) {
    app->menus.cheat.search_cursor = RAM_SEARCH_GO;
    run_at(CHEAT_RAM_SEARCH, {PAD_B, PAD_A});
    // Pressing both buttons changes the lives and the bombs in one go, so the search for changed
    // bytes has several addresses to show in the picture.
    play(1, BOTH_FIRES);
    app->menus.cheat.ask.compare = RAM_COMPARE_CHANGED;
    app->menus.cheat.poke_value = 9;
    app->menus.cheat.cursor = CHEAT_RAM_SEARCH;
    script_from_now();
    script_taps({PAD_B, PAD_B, PAD_DOWN, PAD_DOWN, PAD_DOWN});   // open, search, down to "Add Cheat"
    script_snapshot();
    // The snapshot is taken in the RAM search; the first A leaves that screen and the second the
    // cheat menu, so the picture compared is the search and not the menu.
    script_taps({PAD_A, PAD_A});
    EXPECT_TRUE(run_menu_screen(app, SCREEN_CHEATS));
    expect_golden(shown(), "ram_search");

    clear_cheats();
    set(0, CHEAT_ENABLED, 0x7020, 9, "Infinite lives");
    set(1, CHEAT_DISABLED, 0x7021, 0x63, "Bombs");
    set(2, CHEAT_ENABLED, 0x0A12, 5, "In the BIOS");
    app->menus.cheat.current_cheat = 1;
    // No buttons are pressed before the snapshot, so the picture is the menu as it opens, with an
    // enabled, a disabled and an outside cheat and the second one current.
    run_at(CHEAT_RAM_SEARCH, {});
    expect_golden(shown(), "cheat_menu");
}

}  // namespace
