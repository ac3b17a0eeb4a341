// The screens of the loop as tables: a screen entered, passes of input
// given to its update, and what it hands back (the move, the screen opened
// and the action) and keeps (its cursor, its message). Nothing here runs
// the loop: app_do is never called, so every row also shows that the
// update itself leaves the machine, the slots and the options alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_screen.h"
#include "frontend/menu_kbd.h"
#include "frontend/menu_main.h"
#include "frontend/menu_settings.h"
#include "frontend/screen_confirm.h"
#include "menu_test_support.h"

namespace {

// One pass: a press of `down` (with `held` held right after it) at `at_ms`,
// or, with down 0, only `held` held; `pause` for the pause key.
struct Pass {
    // Becomes both the frame's clock and the time of its press, so a row's passes must run forward
    // in time for the repeat and message timing to mean anything.
    uint32_t at_ms;
    // A mask, not a single button: two bits set here arrive together as one press, as in the main
    // menu's "two buttons" row.
    ButtonMask down;
    // What is still down when the pass ends. A button held on after its press has to be named here
    // as well as in `down`.
    ButtonMask held;
    bool pause = false;
};

// Zeroes the whole frame first, so without a press `pressed` and `press_count` stay 0. With `down`
// set it records exactly one press. For example, Pass{100, BUTTON_X, 0} gives pressed = X, one
// press at 100 ms whose own mask holds X, and frame.held = 0: pressed and let go within one pass.
InputFrame frame_of(const Pass &pass, uint32_t serial) {
    InputFrame frame = {};
    // Tells one pass from another. The pause test gives the same number on purpose to the entry
    // and the first update, and a new one afterwards.
    frame.serial = serial;
    frame.now_ms = pass.at_ms;
    frame.held = pass.held;
    frame.pause = pass.pause;
    if (pass.down != 0) {
        frame.pressed = pass.down;
        // The press's own mask always includes the pressed button, even where frame.held no longer
        // has it because it was released in the same pass.
        frame.presses[0] = InputPress{pass.down, pass.held | pass.down, pass.at_ms};
        frame.press_count = 1;
    }
    return frame;
}

// A press let go within its own pass: `held` is 0, so no later pass can count it as a repeat.
Pass tap(uint32_t at_ms, ButtonMask button) {
    return Pass{at_ms, button, 0};
}

// Drives one screen at a time through its screen_ops entry, without the loop. The order is: set
// the menu state, call enter(), then run() the passes and look at the step and at `app`. The tests
// of the loop's stack further down use app_step() instead.
class ScreenSteps : public MenuTest {
protected:
    // Goes up by one for each frame made by enter() and run(), so an update never gets the number
    // of the frame its screen was entered on. A test that calls enter directly has to see to this
    // itself.
    uint32_t serial = 1000;

    // Enters `id` with nothing held (or `held_on_entry`) at time 0.
    void enter(ScreenId id, int32_t arg = 0, ButtonMask held_on_entry = 0) {
        // `down` is 0, so a button held on entry is seen as held but not as pressed. The rows that
        // expect such a button to be passed over depend on this.
        const InputFrame entry = frame_of(Pass{0, 0, held_on_entry}, serial++);
        app->input.frame = entry;
        // The last argument is false for a screen newly opened. Tests that come back to a screen
        // from one above it call enter themselves with true, after setting app->screen_outcome.
        screen_ops(id)->enter(app, entry, arg, false);
    }
    // The passes through `id`'s update; the step of the last one.
    ScreenStep run(ScreenId id, const std::vector<Pass> &passes) {
        // What an empty list of passes returns, since update is then not called at all.
        ScreenStep step = SCREEN_STEP_STAY;
        for (const Pass &pass : passes) {
            // The frame is left in app->input.frame after the run, and tests hand it on from there
            // to a later enter or wait_ms.
            app->input.frame = frame_of(pass, serial++);
            // Each pass overwrites the step before it, so a push, pop or action handed back by an
            // earlier pass is lost. Put the pass under test last.
            step = screen_ops(id)->update(app, &app->input.frame);
        }
        return step;
    }
    // Gives "" when no message is up, so one string comparison checks both the text and that
    // nothing is shown. The text of a message gone by is not returned.
    std::string message() const { return app->menus.message.shown ? app->menus.message.text : ""; }
};

// The main menu's items in the order of its cursor, from SCREENSHOT = 0 to EXIT = 16. The values
// are compared with app->menus.main_cursor, so an item added to or moved in the menu must be added
// or moved here too, or the rows after it test the wrong item.
enum { SCREENSHOT, VOLUME, LOAD_SLOT, SAVE_SLOT, DELETE_SLOT, HELP, LOAD_STATE, LOAD_ROM, RECENT, COMMENT, CHEATS,
       KEYBOARD, JOYSTICK, SETTINGS, RESET, BACK, EXIT };

// One press on the main menu: the cursor before it, then all that should come of it. The fields
// from `move` on match those of the ScreenStep handed back.
struct MainRow {
    const char *what;
    int cursor;
    ButtonMask button;
    int cursor_after;
    ScreenMove move;
    ScreenId next;
    // Depends on the screen opened: the kind of file for the browser, SCREEN_EDITOR_COMMENT for
    // the editor, otherwise 0.
    int32_t arg;
    AppActionKind action;
    // The slot field of the action, which also carries other numbers: -1 or 1 for a step of the
    // slot or the volume, and APP_MENU_CLOSE_SCREENSHOT for a close that takes a screenshot.
    int32_t slot;
};

//  cursor before, button        cursor after  move          next               arg          action                        slot
const MainRow MAIN_ROWS[] = {
    {"down", LOAD_SLOT, BUTTON_DOWN, SAVE_SLOT, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_NONE, 0},
    {"down wraps", EXIT, BUTTON_DOWN, SCREENSHOT, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_NONE, 0},
    {"up wraps", SCREENSHOT, BUTTON_UP, EXIT, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_NONE, 0},
    {"save", SAVE_SLOT, BUTTON_X, SAVE_SLOT, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_MENU_SAVE_SLOT, 0},
    {"slot back", LOAD_SLOT, BUTTON_LEFT, LOAD_SLOT, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_SLOT_STEP, -1},
    {"slot on", DELETE_SLOT, BUTTON_RIGHT, DELETE_SLOT, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_SLOT_STEP, 1},
    {"volume up", VOLUME, BUTTON_RIGHT, VOLUME, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_VOLUME_STEP, 1},
    {"volume down", VOLUME, BUTTON_LEFT, VOLUME, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_VOLUME_STEP, -1},
    {"load rom", LOAD_ROM, BUTTON_B, LOAD_ROM, SCREEN_PUSH, SCREEN_BROWSER, KIND_CART, APP_ACTION_NONE, 0},
    {"load state", LOAD_STATE, BUTTON_X, LOAD_STATE, SCREEN_PUSH, SCREEN_BROWSER, KIND_STATE, APP_ACTION_NONE, 0},
    {"help", HELP, BUTTON_B, HELP, SCREEN_PUSH, SCREEN_HELP, 0, APP_ACTION_NONE, 0},
    {"comment", COMMENT, BUTTON_X, COMMENT, SCREEN_PUSH, SCREEN_EDITOR, SCREEN_EDITOR_COMMENT, APP_ACTION_NONE, 0},
    {"cheats", CHEATS, BUTTON_RIGHT, CHEATS, SCREEN_PUSH, SCREEN_CHEATS, 0, APP_ACTION_NONE, 0},
    {"keyboard", KEYBOARD, BUTTON_B, KEYBOARD, SCREEN_PUSH, SCREEN_KEYBOARD, 0, APP_ACTION_NONE, 0},
    {"joystick", JOYSTICK, BUTTON_B, JOYSTICK, SCREEN_PUSH, SCREEN_JOYSTICK, 0, APP_ACTION_NONE, 0},
    {"settings", SETTINGS, BUTTON_LEFT, SETTINGS, SCREEN_PUSH, SCREEN_SETTINGS, 0, APP_ACTION_NONE, 0},
    {"L: settings", EXIT, BUTTON_LTRIGGER, EXIT, SCREEN_PUSH, SCREEN_SETTINGS, 0, APP_ACTION_NONE, 0},
    {"R: asks", HELP, BUTTON_RTRIGGER, HELP, SCREEN_PUSH, SCREEN_CONFIRM, 0, APP_ACTION_NONE, 0},
    {"exit asks", EXIT, BUTTON_X, EXIT, SCREEN_PUSH, SCREEN_EXIT_PROMPT, 0, APP_ACTION_NONE, 0},
    {"reset", RESET, BUTTON_B, RESET, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_MENU_RESET, 0},
    {"back", BACK, BUTTON_X, BACK, SCREEN_POP, SCREEN_NONE, 0, APP_ACTION_MENU_CLOSE, 0},
    {"A", HELP, BUTTON_A, HELP, SCREEN_POP, SCREEN_NONE, 0, APP_ACTION_MENU_CLOSE, 0},
    {"SELECT", EXIT, BUTTON_SELECT, EXIT, SCREEN_POP, SCREEN_NONE, 0, APP_ACTION_MENU_CLOSE, 0},
    {"screenshot", SCREENSHOT, BUTTON_B, SCREENSHOT, SCREEN_POP, SCREEN_NONE, 0, APP_ACTION_MENU_CLOSE,
     APP_MENU_CLOSE_SCREENSHOT},
    {"empty slot: a message", LOAD_SLOT, BUTTON_B, LOAD_SLOT, SCREEN_STAY, SCREEN_NONE, 0, APP_ACTION_NONE, 0},
    {"two buttons: nothing", LOAD_SLOT, BUTTON_RIGHT | BUTTON_B, LOAD_SLOT, SCREEN_STAY, SCREEN_NONE, 0,
     APP_ACTION_NONE, 0},
};

// Each row is a fresh entry at time 0 and one press at 100 ms, released in the same pass, so no
// row depends on the one before it.
TEST_F(ScreenSteps, MainMenuButtons) {
    // Read once before the rows and compared after them all. The reset row must only hand back its
    // action and leave the processor where it was.
    const uint16_t pc = app->machine->cpu.pc.w;
    for (const MainRow &row : MAIN_ROWS) {
        SCOPED_TRACE(row.what);
        // Set before the entry, which must keep it: the menu opens on the item where it was left.
        app->menus.main_cursor = row.cursor;
        app->session.current_slot = 0;
        enter(SCREEN_MAIN_MENU);
        const ScreenStep step = run(SCREEN_MAIN_MENU, {Pass{100, row.button, 0}});
        EXPECT_EQ(app->menus.main_cursor, row.cursor_after);
        EXPECT_EQ(step.move, row.move);
        EXPECT_EQ(step.next, row.next);
        EXPECT_EQ(step.arg, row.arg);
        EXPECT_EQ(step.action.kind, row.action);
        EXPECT_EQ(step.action.slot, row.slot);
        EXPECT_EQ(app->session.current_slot, 0) << "only app_do moves the slot";
    }
    EXPECT_EQ(app->machine->cpu.pc.w, pc) << "no update reset the console";
    EXPECT_EQ(audio_get_volume(&app->audio), 50) << "nor changed the volume";
}

// One thing asked from the main menu and how it ended. The same item comes up with several
// outcomes, because the outcome alone decides the message and whether the menu closes.
struct OutcomeRow {
    const char *what;
    int item;
    AppAction action;   // what the item asked (a slot's, or none for a screen pushed)
    ButtonMask button;
    int32_t outcome;
    // An empty text means that no message may come up, which is how a cancelled browser or a
    // question answered no looks.
    const char *message;
    bool back_to_game;  // after the message
};

// Only a load or a reset that succeeded goes back to the game; a save, a delete and every failure
// stay in the menu. The reset rows stand on HELP because there the R button asks the question, not
// the item.
const OutcomeRow OUTCOME_ROWS[] = {
    {"saved", SAVE_SLOT, {}, BUTTON_X, SCREEN_OUTCOME_DONE, "File saved !", false},
    {"not saved", SAVE_SLOT, {}, BUTTON_X, SCREEN_OUTCOME_FAILED, "Can't save file !", false},
    {"loaded", LOAD_SLOT, {}, BUTTON_X, SCREEN_OUTCOME_DONE, "File loaded !", true},
    {"not loaded", LOAD_SLOT, {}, BUTTON_X, SCREEN_OUTCOME_FAILED, "Can't load file !", false},
    {"deleted", DELETE_SLOT, {}, BUTTON_X, SCREEN_OUTCOME_DONE, "File deleted !", false},
    {"not deleted", DELETE_SLOT, {}, BUTTON_X, SCREEN_OUTCOME_FAILED, "Can't delete file !", false},
    {"delete answered no", DELETE_SLOT, {}, BUTTON_X, SCREEN_OUTCOME_NONE, "", false},
    {"rom loaded", LOAD_ROM, {}, BUTTON_X, SCREEN_OUTCOME_DONE, "File loaded !", true},
    {"rom refused", LOAD_ROM, {}, BUTTON_X, SCREEN_OUTCOME_FAILED, "Can't load file !", false},
    {"browser cancelled", LOAD_ROM, {}, BUTTON_X, SCREEN_OUTCOME_NONE, "", false},
    {"state loaded", LOAD_STATE, {}, BUTTON_X, SCREEN_OUTCOME_DONE, "File loaded !", true},
    {"state refused", LOAD_STATE, {}, BUTTON_X, SCREEN_OUTCOME_FAILED, "Can't load file !", false},
    {"reset answered yes", HELP, {}, BUTTON_RTRIGGER, SCREEN_OUTCOME_DONE, "Reset Coleco !", true},
    {"reset answered no", HELP, {}, BUTTON_RTRIGGER, SCREEN_OUTCOME_NONE, "", false},
};

// What the item asked came back as app->screen_outcome: its message at
// the next pass; a load and a reset go back to the game once the message
// is down (or a button comes).
TEST_F(ScreenSteps, MainMenuShowsWhatItsActionsCameTo) {
    // With the slot empty, a load only puts up a message and asks for nothing (see MAIN_ROWS), so
    // the load rows would have no outcome to report.
    app->session.slots[0].used = 1;
    for (const OutcomeRow &row : OUTCOME_ROWS) {
        SCOPED_TRACE(row.what);
        app->menus.main_cursor = row.item;
        app->session.current_slot = 0;
        enter(SCREEN_MAIN_MENU);
        const ScreenStep asked = run(SCREEN_MAIN_MENU, {Pass{100, row.button, 0}});
        // The step tells which way the outcome arrives. A pushed screen is never run here: its
        // outcome is set by hand and the menu entered again as uncovered. Otherwise the menu
        // stayed on top, and the outcome is simply there at its next pass.
        if (asked.move == SCREEN_PUSH) {   // the browser, or a question: uncovered with its outcome
            app->screen_outcome = row.outcome;
            screen_ops(SCREEN_MAIN_MENU)->enter(app, app->input.frame, 0, true);
        } else {
            app->screen_outcome = row.outcome;
        }
        // Even after a load that succeeded the menu stays for this pass, as the message has only
        // just come up.
        EXPECT_EQ(run(SCREEN_MAIN_MENU, {Pass{200, 0, 0}}).move, SCREEN_STAY);
        EXPECT_EQ(message(), row.message);
        // The message came up at 200 ms and lasts 1000 ms, so it is down from 1200 ms and this
        // pass at 1300 ms is past it. No button is needed for the way back to the game.
        const ScreenStep later = run(SCREEN_MAIN_MENU, {Pass{1300, 0, 0}});
        EXPECT_EQ(message(), "") << "a second later";
        EXPECT_EQ(later.move, row.back_to_game ? SCREEN_POP : SCREEN_STAY);
        EXPECT_EQ(later.action.kind, row.back_to_game ? APP_ACTION_MENU_CLOSE : APP_ACTION_NONE);
    }
}

// A button pressed while the message is up goes back at once.
TEST_F(ScreenSteps, MainMenuLeavesEarlyOnAPressDuringItsMessage) {
    // Reset on its own item asks no question: the message is up in the very pass that hands back
    // the action, without waiting for an outcome.
    app->menus.main_cursor = RESET;
    enter(SCREEN_MAIN_MENU);
    EXPECT_EQ(run(SCREEN_MAIN_MENU, {tap(100, BUTTON_B)}).action.kind, APP_ACTION_MENU_RESET);
    EXPECT_EQ(message(), "Reset Coleco !");
    EXPECT_EQ(run(SCREEN_MAIN_MENU, {Pass{500, 0, 0}}).move, SCREEN_STAY);
    // The message came up at 100 ms and lasts 1000 ms, so at 500 ms there are 1100 - 500 = 600 ms
    // left. The wait has to end there, or the menu would close late.
    EXPECT_EQ(screen_ops(SCREEN_MAIN_MENU)->wait_ms(app, app->input.frame), 600u) << "until the message goes";
    // UP would move the cursor in an idle menu. While this message is up the press only closes the
    // menu, well before 1100 ms.
    EXPECT_EQ(run(SCREEN_MAIN_MENU, {tap(600, BUTTON_UP)}).move, SCREEN_POP);
}

// The one repeat rule: a held button acts once, then again after more
// than 150 ms; a release and a new press act at once however quick.
TEST_F(ScreenSteps, MenusRepeatHeldButtonsAndNeverLoseATap) {
    const struct {
        // Also picks how the row is entered: the code below compares this text, so the two must be
        // changed together.
        const char *what;
        std::vector<Pass> passes;
        // The cursor starts at 0, so this is also the number of times the button acted. In the
        // "151 + 151" row it acts at 0, at 151 and at 302, because the wait starts anew at each
        // repeat: 302 - 151 = 151, which is more than 150.
        int cursor_after;
    } rows[] = {
        {"held 100 ms", {Pass{0, BUTTON_DOWN, BUTTON_DOWN}, Pass{100, 0, BUTTON_DOWN}}, 1},
        {"held 150 ms", {Pass{0, BUTTON_DOWN, BUTTON_DOWN}, Pass{150, 0, BUTTON_DOWN}}, 1},
        {"held 151 ms", {Pass{0, BUTTON_DOWN, BUTTON_DOWN}, Pass{151, 0, BUTTON_DOWN}}, 2},
        {"held 151 + 151 ms",
         {Pass{0, BUTTON_DOWN, BUTTON_DOWN}, Pass{151, 0, BUTTON_DOWN}, Pass{302, 0, BUTTON_DOWN}}, 3},
        {"taps 60 ms apart",
         {Pass{0, BUTTON_DOWN, BUTTON_DOWN}, Pass{30, 0, 0}, Pass{60, BUTTON_DOWN, BUTTON_DOWN}, Pass{90, 0, 0},
          Pass{120, BUTTON_DOWN, BUTTON_DOWN}},
         3},
        {"held on entry: passed over", {Pass{10, 0, BUTTON_DOWN}, Pass{400, 0, BUTTON_DOWN}}, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        app->menus.main_cursor = 0;
        // Only this row has DOWN already held as the menu opens. Its pass at 400 ms is far beyond
        // the repeat time, and still the cursor must not move until the button has been let go.
        const bool held_on_entry = std::strcmp(row.what, "held on entry: passed over") == 0;
        enter(SCREEN_MAIN_MENU, 0, held_on_entry ? BUTTON_DOWN : 0);
        run(SCREEN_MAIN_MENU, row.passes);
        EXPECT_EQ(app->menus.main_cursor, row.cursor_after);
    }
}

// One question and its answer. `move` and `action` are what the last pass hands back.
struct ConfirmRow {
    const char *what;
    ButtonMask held_on_entry;
    std::vector<Pass> passes;
    ScreenMove move;
    AppActionKind action;
};

// The button that opened a question may still be down when the question appears. An X held over
// from before must not answer it, so the rows tell a held X from one pressed anew.
TEST_F(ScreenSteps, ConfirmationsAnswerXYesAnythingElseNo) {
    const ConfirmRow rows[] = {
        {"X", 0, {tap(100, BUTTON_X)}, SCREEN_POP, APP_ACTION_MENU_DELETE_SLOT},
        {"B", 0, {tap(100, BUTTON_B)}, SCREEN_POP, APP_ACTION_NONE},
        {"R again", 0, {tap(100, BUTTON_RTRIGGER)}, SCREEN_POP, APP_ACTION_NONE},
        {"X held on entry", BUTTON_X, {Pass{100, 0, BUTTON_X}, Pass{400, 0, BUTTON_X}}, SCREEN_STAY, APP_ACTION_NONE},
        {"X held, then pressed anew", BUTTON_X, {Pass{100, 0, 0}, tap(200, BUTTON_X)}, SCREEN_POP,
         APP_ACTION_MENU_DELETE_SLOT},
    };
    for (const ConfirmRow &row : rows) {
        SCOPED_TRACE(row.what);
        // Keeps the question and the action for yes in the app and returns the push without
        // entering the screen. It has to run before enter(SCREEN_CONFIRM), which gets only an
        // argument of 0 and takes the rest from there.
        const ScreenStep open = screen_confirm(app, menu_main_draw, 90, 110, "delete? X: yes",
                                               AppAction{APP_ACTION_MENU_DELETE_SLOT, 3, false});
        EXPECT_EQ(open.move, SCREEN_PUSH);
        EXPECT_EQ(open.next, SCREEN_CONFIRM);
        enter(SCREEN_CONFIRM, 0, row.held_on_entry);
        // In "X held on entry" the passes at 100 and 400 ms hold X for longer than the repeat
        // time, and the answer is still open. In the row after it X is up at 100 ms, so the press
        // at 200 ms counts as yes.
        const ScreenStep step = run(SCREEN_CONFIRM, row.passes);
        EXPECT_EQ(step.move, row.move);
        EXPECT_EQ(step.action.kind, row.action);
    }
    // The exit prompt sets up its own question on entry, so no screen_confirm call comes first.
    // Its yes quits the loop instead of popping one screen.
    enter(SCREEN_EXIT_PROMPT);
    EXPECT_STREQ(app->menus.confirm.question, "press X to confirm !");
    const ScreenStep yes = run(SCREEN_EXIT_PROMPT, {tap(100, BUTTON_X)});
    EXPECT_EQ(yes.move, SCREEN_QUIT);
    EXPECT_EQ(yes.action.kind, APP_ACTION_MENU_EXIT);
}

// One press on an item of an option menu. Unlike MainRow it names the screen and its cursor, as
// three menus share the table.
struct OptionsRow {
    const char *what;
    ScreenId screen;
    // Points into app->menus, where each menu has a cursor of its own. This is why the table is
    // built inside the test, once `app` exists.
    int32_t *cursor;
    // The item's place in its menu, counted from 0. Items added above it shift the number, and the
    // row would then press another item.
    int item;
    ButtonMask button;
    ScreenMove move;
    ScreenId next;
    int32_t arg;
    AppActionKind action;
};

// The option menus: what each item and button hands back.
TEST_F(ScreenSteps, OptionMenusHandBackTheirActions) {
    MenuState &m = app->menus;
    const OptionsRow rows[] = {
        {"settings: load", SCREEN_SETTINGS, &m.settings_cursor, 8, BUTTON_B, SCREEN_PUSH, SCREEN_BROWSER, KIND_SET,
         APP_ACTION_NONE},
        {"settings: save", SCREEN_SETTINGS, &m.settings_cursor, 9, BUTTON_B, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_SETTINGS_SAVE},
        {"settings: reset", SCREEN_SETTINGS, &m.settings_cursor, 10, BUTTON_X, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_SETTINGS_RESET},
        {"settings: back", SCREEN_SETTINGS, &m.settings_cursor, 11, BUTTON_X, SCREEN_POP, SCREEN_NONE, 0,
         APP_ACTION_SETTINGS_APPLY},
        {"settings: SELECT", SCREEN_SETTINGS, &m.settings_cursor, 0, BUTTON_SELECT, SCREEN_POP, SCREEN_NONE, 0,
         APP_ACTION_SETTINGS_APPLY},
        {"settings: A", SCREEN_SETTINGS, &m.settings_cursor, 0, BUTTON_A, SCREEN_POP, SCREEN_NONE, 0,
         APP_ACTION_NONE},
        {"settings: a value", SCREEN_SETTINGS, &m.settings_cursor, 0, BUTTON_RIGHT, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_NONE},
        {"joystick: load", SCREEN_JOYSTICK, &m.joy_cursor, 4, BUTTON_B, SCREEN_PUSH, SCREEN_BROWSER, KIND_JOY,
         APP_ACTION_NONE},
        {"joystick: save", SCREEN_JOYSTICK, &m.joy_cursor, 5, BUTTON_B, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_JOY_SAVE},
        {"joystick: reset", SCREEN_JOYSTICK, &m.joy_cursor, 6, BUTTON_B, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_JOY_RESET},
        {"joystick: SELECT", SCREEN_JOYSTICK, &m.joy_cursor, 0, BUTTON_SELECT, SCREEN_POP, SCREEN_NONE, 0,
         APP_ACTION_JOY_APPLY},
        {"joystick: R resets the settings", SCREEN_JOYSTICK, &m.joy_cursor, 0, BUTTON_RTRIGGER, SCREEN_STAY,
         SCREEN_NONE, 0, APP_ACTION_SETTINGS_RESET},
        {"keyboard: skin", SCREEN_KEYBOARD, &m.kbd_cursor, 0, BUTTON_RIGHT, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_KBD_SKIN_STEP},
        {"keyboard: load", SCREEN_KEYBOARD, &m.kbd_cursor, KBD_MENU_LOAD, BUTTON_B, SCREEN_PUSH, SCREEN_BROWSER,
         KIND_KBD, APP_ACTION_NONE},
        {"keyboard: save", SCREEN_KEYBOARD, &m.kbd_cursor, 18, BUTTON_B, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_KBD_SAVE},
        {"keyboard: hotkeys", SCREEN_KEYBOARD, &m.kbd_cursor, 19, BUTTON_B, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_KBD_HOTKEYS},
        {"keyboard: reset", SCREEN_KEYBOARD, &m.kbd_cursor, 20, BUTTON_B, SCREEN_STAY, SCREEN_NONE, 0,
         APP_ACTION_KBD_RESET},
        {"keyboard: back", SCREEN_KEYBOARD, &m.kbd_cursor, 21, BUTTON_B, SCREEN_POP, SCREEN_NONE, 0,
         APP_ACTION_KBD_APPLY},
        {"keyboard: A", SCREEN_KEYBOARD, &m.kbd_cursor, 21, BUTTON_A, SCREEN_POP, SCREEN_NONE, 0, APP_ACTION_NONE},
    };
    // A copy from before the rows. The menus edit working copies of their own, so changing a value
    // or asking for a reset must leave the live options equal to this.
    const Options before = app->options;
    for (const OptionsRow &row : rows) {
        SCOPED_TRACE(row.what);
        *row.cursor = row.item;
        enter(row.screen);
        // Back and SELECT pop with an action that applies the working copy. A pops with no action
        // at all, which is how the changes are dropped.
        const ScreenStep step = run(row.screen, {tap(100, row.button)});
        EXPECT_EQ(step.move, row.move);
        EXPECT_EQ(step.next, row.next);
        EXPECT_EQ(step.arg, row.arg);
        EXPECT_EQ(step.action.kind, row.action);
    }
    // Compares the struct as a whole, so a member added to Options later is covered without a
    // change here.
    EXPECT_EQ(std::memcmp(&before, &app->options, sizeof before), 0) << "only app_do touches the options";
}

// How to load one kind of file and see whether its menu took the new values: one function changes
// the live value as the file would, the other reads the menu's working copy.
struct LoadRow {
    const char *what;
    ScreenId screen;
    int item;
    int32_t kind;
    // Plain function pointers, so the lambdas in the table cannot capture anything and get `app`
    // passed in.
    void (*file_sets)(App *app, int32_t value);   // what the file chosen changes in the options
    int32_t (*shown)(const App *app);             // ... and where the working copy shows it
    bool reloaded_on_failure;                     // the keyboard menu shows the live maps again anyway
};

// The order must match `cursors` in the test below, which uses the same index for both.
const LoadRow LOAD_ROWS[] = {
    {"settings", SCREEN_SETTINGS, 8, KIND_SET, [](App *app, int32_t v) { app->options.cv_ntsc = v; },
     [](const App *app) { return app->menus.settings.ntsc; }, false},
    {"joystick", SCREEN_JOYSTICK, 4, KIND_JOY, [](App *app, int32_t v) { app->options.active_joystick = v; },
     [](const App *app) { return app->menus.joy.active_joystick; }, false},
    {"keyboard", SCREEN_KEYBOARD, KBD_MENU_LOAD, KIND_KBD, [](App *app, int32_t v) { app->keys.keymap[0] = v; },
     [](const App *app) { return app->menus.kbd.maps[0][0]; }, true},
};

// Load in the option menus: the browser for the menu's kind; a file loaded
// says so and shows its values, a failed load says so in red and leaves the
// working copy as it was, a cancelled one says nothing.
TEST_F(ScreenSteps, OptionMenusShowWhatTheirLoadCameTo) {
    MenuState &m = app->menus;
    // Kept apart from LOAD_ROWS because the addresses lie in `app`, which does not exist yet when
    // that table is set up.
    int32_t *cursors[] = {&m.settings_cursor, &m.joy_cursor, &m.kbd_cursor};
    for (size_t r = 0; r < sizeof LOAD_ROWS / sizeof LOAD_ROWS[0]; r++) {
        const LoadRow &row = LOAD_ROWS[r];
        for (const int32_t outcome : {SCREEN_OUTCOME_DONE, SCREEN_OUTCOME_FAILED, SCREEN_OUTCOME_NONE}) {
            SCOPED_TRACE(testing::Message() << row.what << " outcome " << outcome);
            // The live value is 1 when the menu opens, so its working copy starts with 1. It is
            // set to 0 while the browser would be on top. At the end, 0 in the working copy means
            // it was read again from the live values, and 1 means it was kept.
            row.file_sets(app, 1);
            *cursors[r] = row.item;
            enter(row.screen);
            const ScreenStep open = run(row.screen, {tap(100, BUTTON_B)});
            ASSERT_EQ(open.next, SCREEN_BROWSER);
            EXPECT_EQ(open.arg, row.kind);
            row.file_sets(app, 0);
            app->screen_outcome = outcome;
            // The last argument true is the return from the browser, which is when the menu can
            // take the outcome set just above.
            screen_ops(row.screen)->enter(app, app->input.frame, 0, true);
            run(row.screen, {Pass{200, 0, 0}});
            EXPECT_EQ(message(), outcome == SCREEN_OUTCOME_DONE     ? "File loaded !"
                                 : outcome == SCREEN_OUTCOME_FAILED ? "Can't load file !"
                                                                    : "");
            // A cancelled load puts up no message, so there is no colour to check.
            if (outcome != SCREEN_OUTCOME_NONE) {
                EXPECT_EQ(app->menus.message.colour, outcome == SCREEN_OUTCOME_FAILED ? MENU_RED : MENU_YELLOW);
            }
            // For the keyboard menu this is true for all three outcomes, the cancelled one
            // included: it reads the live maps again whenever it is uncovered.
            const bool reloaded = outcome == SCREEN_OUTCOME_DONE || row.reloaded_on_failure;
            EXPECT_EQ(row.shown(app), reloaded ? 0 : 1);
            // Taken down by hand because the next round starts again at time 0. The message from
            // 200 ms would still be up there, and would show in the round that expects none.
            app->menus.message.shown = false;
        }
    }
}

// The pause ends only at the pause key of a later pass.
TEST_F(ScreenSteps, PauseEndsAtThePauseKeyAgain) {
    // Built by hand, as enter() cannot give a frame with the pause key down. `serial` is not moved
    // on, so the update below sees the very frame the pause was entered with.
    app->input.frame = frame_of(Pass{0, 0, 0, true}, serial);
    screen_ops(SCREEN_PAUSE)->enter(app, app->input.frame, 0, false);
    EXPECT_EQ(screen_ops(SCREEN_PAUSE)->update(app, &app->input.frame).move, SCREEN_STAY) << "the key that paused";
    // From here each frame has a new number, so the pause key in the last pass counts as a new
    // press and not as the one that began the pause.
    serial++;
    EXPECT_EQ(run(SCREEN_PAUSE, {tap(100, BUTTON_X)}).move, SCREEN_STAY);
    const ScreenStep step = run(SCREEN_PAUSE, {Pass{200, 0, 0, true}});
    EXPECT_EQ(step.move, SCREEN_POP);
    EXPECT_EQ(step.action.kind, APP_ACTION_PAUSE_END);
}

// The state the game's pass starts from, the button it gets, and the step it should hand back.
struct GameRow {
    const char *what;
    bool first_frame;
    bool start_in_game;
    bool pause_asked;
    // The whole combination. The test splits off the L button and presses it in a pass of its own.
    ButtonMask button;
    ScreenMove move;
    ScreenId next;
    AppActionKind action;
};

// The game's pass: the first one opens the main menu unless a game was
// named; SELECT opens it, the pause key the pause; a hotkey's action goes
// to app_do with the game staying on top.
TEST_F(ScreenSteps, TheGamesPassOpensTheMenuThePauseOrHandsBackAHotkey) {
    const GameRow rows[] = {
        {"first pass", true, false, false, 0, SCREEN_PUSH, SCREEN_MAIN_MENU, APP_ACTION_MENU},
        {"first pass, a game named", true, true, false, 0, SCREEN_STAY, SCREEN_NONE, APP_ACTION_NONE},
        {"SELECT", false, false, false, BUTTON_SELECT, SCREEN_PUSH, SCREEN_MAIN_MENU, APP_ACTION_MENU},
        {"the pause key", false, false, true, 0, SCREEN_PUSH, SCREEN_PAUSE, APP_ACTION_PAUSE_BEGIN},
        {"L + X: save", false, false, false, BUTTON_LTRIGGER | BUTTON_X, SCREEN_STAY, SCREEN_NONE,
         APP_ACTION_SAVE_SLOT},
        {"a fire button", false, false, false, BUTTON_X, SCREEN_STAY, SCREEN_NONE, APP_ACTION_NONE},
    };
    for (const GameRow &row : rows) {
        SCOPED_TRACE(row.what);
        kbd_reset_input(app);
        // Every row starts from the same keyboard state, or the shoulder button pressed in one row
        // could still choose the layer in the next.
        app->input.kbd = KBD_STATE_START;
        app->input.kbd.first_frame = row.first_frame;
        app->start_in_game = row.start_in_game;
        // The game learns of the pause key from this flag. The frame's own `pause` stays false in
        // every row here.
        app->pause_asked = row.pause_asked;
        enter(SCREEN_GAME);
        if (row.button & BUTTON_LTRIGGER) {   // the shoulder first, then X on its layer
            run(SCREEN_GAME, {Pass{100, BUTTON_LTRIGGER, BUTTON_LTRIGGER}});
        }
        // Only the other buttons count as pressed, while L stays in the held mask. For "L + X"
        // that is down = X and held = L and X, after a pass that had L alone. For rows without a
        // button both masks are 0.
        const ScreenStep step = run(SCREEN_GAME, {Pass{5000, row.button & ~BUTTON_LTRIGGER, row.button}});
        EXPECT_EQ(step.move, row.move);
        EXPECT_EQ(step.next, row.next);
        EXPECT_EQ(step.action.kind, row.action);
    }
}

// The loop's stack, pass by pass with the real input path: the first pass
// opens the main menu over the game, A goes back, SELECT comes again, L
// opens the settings over it, A leaves them, and the exit prompt's X ends
// the program.
TEST_F(ScreenSteps, TheLoopsStackFromStartToExit) {
    app->input.kbd.first_frame = 1;
    // The menu keeps this cursor while it is closed, opened again and covered by the settings, so
    // the X near the end of the test lands on the exit item.
    app->menus.main_cursor = EXIT;
    // Runs the loop until `top` is the top screen. It gives false when the program ends on the way
    // or 2000 passes were not enough, so a screen that never comes fails the test instead of
    // hanging it. If `top` is there already, no pass is run.
    auto step_until = [this](ScreenId top) {
        for (int pass = 0; pass < 2000 && app_screen_top(app) != top; pass++) {
            if (!app_step(app)) {
                return false;
            }
        }
        return app_screen_top(app) == top;
    };
    // A single pass is enough: the game is put on the stack and, as this is its first frame, opens
    // the main menu over it, which makes a depth of 2.
    EXPECT_TRUE(app_step(app));
    EXPECT_EQ(app->screens.depth, 2);
    EXPECT_EQ(app_screen_top(app), SCREEN_MAIN_MENU);
    script_from_now();
    script_tap(PAD_A);
    EXPECT_TRUE(step_until(SCREEN_GAME));
    script_tap(PAD_SELECT);
    EXPECT_TRUE(step_until(SCREEN_MAIN_MENU));
    script_tap(PAD_L);
    EXPECT_TRUE(step_until(SCREEN_SETTINGS));
    // The game, the main menu and the settings: L pushed a screen and did not replace the menu.
    EXPECT_EQ(app->screens.depth, 3);
    script_tap(PAD_A);
    EXPECT_TRUE(step_until(SCREEN_MAIN_MENU));
    script_tap(PAD_X);
    EXPECT_TRUE(step_until(SCREEN_EXIT_PROMPT));
    script_tap(PAD_X);
    bool going = true;
    for (int pass = 0; pass < 2000 && going; pass++) {
        going = app_step(app);
    }
    EXPECT_FALSE(going) << "X on the question ends the program";
}

// Leaving over comment text kept unsaved (the editor was left with
// "Y leave"): the exit prompt's yes asks first. X saves and leaves, Y
// leaves without saving, any other button stays in the program.
TEST_F(ScreenSteps, LeavingOverUnsavedCommentTextAsksFirst) {
    // The answer for the window's close button. It is checked before the answer goes to
    // script_tap, which therefore never gets it.
    constexpr int CLOSE = -1;
    const struct {
        const char *what;
        int answer;
        bool ends;
        bool saved;
        bool by_close;   // the window's close button instead of the exit prompt
    } rows[] = {
        {"X saves and leaves", PAD_X, true, true, false},
        {"Y drops the text and leaves", PAD_Y, true, false, false},
        {"B stays", PAD_B, false, false, false},
        {"a close asks too; a second one leaves without saving", CLOSE, true, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::string comment = path("txt/demo.txt");
        // A file saved by an earlier row would look like a save by this one, since the check at
        // the end goes by whether the file is there.
        std::remove(comment.c_str());
        // Empties the stack, so that the next app_step starts over with the game and, with
        // first_frame set, opens the main menu again as at the program's start.
        app->screens.depth = 0;
        app->input.kbd.first_frame = 1;
        app->menus.main_cursor = EXIT;
        // Made once and used again by the later rows; editor_doc_new then gives each row an empty
        // text for the same file.
        if (app->editor == nullptr) {
            app->editor = editor_doc_create();
        }
        editor_doc_new(app->editor, comment.c_str());
        // Typed character by character, as the editor would do it, so the text counts as changed
        // and leaving has something to ask about.
        for (const char ch : std::string("hello")) {
            editor_insert_char(app->editor, static_cast<uint8_t>(ch));
        }
        auto step_until = [this](ScreenId top) {
            for (int pass = 0; pass < 2000 && app_screen_top(app) != top; pass++) {
                if (!app_step(app)) {
                    return false;
                }
            }
            return app_screen_top(app) == top;
        };
        ASSERT_TRUE(app_step(app));
        script_from_now();
        // The window's close goes straight to the question about the text, without the exit
        // prompt. Both ways must end in the same question, with the same action for yes.
        if (row.by_close) {
            script_close();
        } else {
            script_tap(PAD_X);
            ASSERT_TRUE(step_until(SCREEN_EXIT_PROMPT));
            script_tap(PAD_X);
        }
        ASSERT_TRUE(step_until(SCREEN_CONFIRM)) << "leaving asks about the text";
        EXPECT_EQ(app->menus.confirm.yes.kind, APP_ACTION_EXIT_SAVE_TEXT);
        if (row.answer == CLOSE) {
            script_close();
        } else {
            script_tap(row.answer);
        }
        bool going = true;
        // Stops as soon as the program ends or the question is gone, whichever comes first. For B
        // the question closes with `going` still true, which is how staying is told from leaving.
        for (int pass = 0; pass < 2000 && going && app_screen_top(app) == SCREEN_CONFIRM; pass++) {
            going = app_step(app);
        }
        EXPECT_EQ(!going, row.ends);
        if (!row.ends) {
            EXPECT_EQ(app_screen_top(app), SCREEN_MAIN_MENU) << "back where leaving was asked";
        }
        FILE *file = std::fopen(comment.c_str(), "rb");
        EXPECT_EQ(file != nullptr, row.saved);
        if (file != nullptr) {
            // Zeroed and read one byte short of its size, so the text always has an end. Only its
            // first five characters are compared, so a line end saved after them would not matter.
            char text[16] = {};
            EXPECT_GT(std::fread(text, 1, sizeof text - 1, file), 0u);
            EXPECT_EQ(std::string(text).substr(0, 5), "hello");
            std::fclose(file);
        }
        // The rows share one app, so the request to quit left by a row that ended the program has
        // to be cleared before the next one runs the loop.
        app->quit = false;
    }
}

// The screens other screens open are pushed on the loop's stack: the
// comment editor on the game's comment file, where closing the window over
// unsaved text asks first and a second close ends the program; and from
// the cheat menu, L replaces it with the keyboard menu, whose A goes back
// to the main menu.
TEST_F(ScreenSteps, TheLoopCarriesTheEditorAndTheCheatMenusKeyboard) {
    // Makes the first pass open the main menu, from which both halves of this test start.
    app->input.kbd.first_frame = 1;
    auto step_until = [this](ScreenId top) {
        for (int pass = 0; pass < 2000 && app_screen_top(app) != top; pass++) {
            if (!app_step(app)) {
                return false;
            }
        }
        return app_screen_top(app) == top;
    };
    EXPECT_TRUE(app_step(app));
    ASSERT_EQ(app_screen_top(app), SCREEN_MAIN_MENU);
    app->menus.main_cursor = CHEATS;
    script_from_now();
    script_tap(PAD_B);
    ASSERT_TRUE(step_until(SCREEN_CHEATS));
    script_tap(PAD_L);
    ASSERT_TRUE(step_until(SCREEN_KEYBOARD));
    // Still 3 and not 4, so leaving the keyboard menu uncovers the main menu and never the cheat
    // menu.
    EXPECT_EQ(app->screens.depth, 3) << "the keyboard menu took the cheat menu's place";
    script_tap(PAD_A);
    ASSERT_TRUE(step_until(SCREEN_MAIN_MENU));

    app->menus.main_cursor = COMMENT;
    script_tap(PAD_B);
    ASSERT_TRUE(step_until(SCREEN_EDITOR));
    EXPECT_EQ(std::string(app->editor->path), "./txt/demo.txt") << "the game's comment";
    // The flag alone is enough for the editor to ask; no text has to be typed for it.
    app->editor->modified = 1;   // as typing leaves it
    script_close();
    // Every pass up to the question must keep the program going, so a close that ended it at once
    // would fail here. The editor asks with a prompt of its own and stays the top screen, unlike
    // the main menu, which pushes SCREEN_CONFIRM.
    for (int pass = 0; pass < 2000 && app->editor_screen->prompt != EDITOR_PROMPT_QUIT; pass++) {
        ASSERT_TRUE(app_step(app)) << "the first close only asks";
    }
    EXPECT_EQ(app_screen_top(app), SCREEN_EDITOR);
    EXPECT_EQ(app->editor_screen->prompt, EDITOR_PROMPT_QUIT);
    script_close();
    // Given many passes because the close need not take effect in the first one; the limit keeps a
    // program that never ends from hanging the test.
    bool going = true;
    for (int pass = 0; pass < 2000 && going; pass++) {
        going = app_step(app);
    }
    EXPECT_FALSE(going) << "the second close ends the program";
}

}  // namespace
