// The on-screen keypad's input half: cells, layers and pages of the input
// step, and the in-game keypad typing console keys through the frame step
// with scripted buttons and a clock the test moves.
#include <gtest/gtest.h>

#include "frontend/app.h"
#include "frontend/buttons.h"
#include "frontend/kbd.h"
#include "frontend/menu_main.h"
#include "frontend/keypad.h"
#include "input_script.h"
#include "test_app.h"
#include "screen_run.h"

namespace {

class KeypadInput : public InputTest {
protected:
    // Types with the buttons of mask, then lets go of everything.
    int type(ButtonMask mask) {
        const int result = keypad_input(app, mask);
        keypad_input(app, 0);
        return result;
    }
};

struct CellRow {
    ButtonMask mask;
    int col, row;
};

const CellRow CELL_ROWS[] = {
    {0, 1, 1},
    {BUTTON_UP | BUTTON_LEFT, 0, 0},
    {BUTTON_UP, 1, 0},
    {BUTTON_UP | BUTTON_RIGHT, 2, 0},
    {BUTTON_LEFT, 0, 1},
    {BUTTON_DOWN | BUTTON_RIGHT, 2, 2},
    {BUTTON_DOWN, 1, 2},
    {BUTTON_LEFT | BUTTON_RIGHT, 1, 1},
    {BUTTON_UP | BUTTON_DOWN | BUTTON_LEFT, 0, 1},
};

TEST_F(KeypadInput, DpadPicksTheCellAndReleasingItReturnsToTheCentre) {
    for (const CellRow &row : CELL_ROWS) {
        SCOPED_TRACE(testing::Message() << "mask " << row.mask);
        keypad_input(app, row.mask);
        EXPECT_EQ(app->input.keypad.col, row.col);
        EXPECT_EQ(app->input.keypad.row, row.row);
        keypad_input(app, 0);
        EXPECT_EQ(app->input.keypad.col, 1);
        EXPECT_EQ(app->input.keypad.row, 1);
    }
}

// What a face button types on a cell, page and layer.
struct CharRow {
    int page;
    ButtonMask mask;   // cell directions, RTRIGGER, face button
    int ch;
    const char *what;
};

const CharRow CHAR_ROWS[] = {
    {0, BUTTON_Y, 0x09, "centre Y: tab"},
    {0, BUTTON_A, 'm', "centre A"},
    {0, BUTTON_X, ' ', "centre X: space"},
    {0, BUTTON_B, 'n', "centre B"},
    {0, BUTTON_UP | BUTTON_LEFT | BUTTON_A, 'a', "top-left A"},
    {0, BUTTON_DOWN | BUTTON_RIGHT | BUTTON_Y, ')', "bottom-right Y"},
    {0, BUTTON_RTRIGGER | BUTTON_UP | BUTTON_LEFT | BUTTON_A, 'A', "capitals while R is held"},
    {0, BUTTON_RTRIGGER | BUTTON_RIGHT | BUTTON_Y, '"', "capital layer right Y"},
    {1, BUTTON_UP | BUTTON_LEFT | BUTTON_B, '1', "number page top-left B"},
    {1, BUTTON_B, '5', "number page centre B"},
    {1, BUTTON_DOWN | BUTTON_RIGHT | BUTTON_X, '0', "number page bottom-right X"},
    {1, BUTTON_UP | BUTTON_LEFT | BUTTON_A, 0, "an empty entry types nothing"},
    {1, BUTTON_UP | BUTTON_LEFT | BUTTON_Y, 0x03, "control codes reach text entry"},
    {1, BUTTON_RTRIGGER | BUTTON_DOWN | BUTTON_A, '$', "symbol layer bottom A"},
    {1, BUTTON_RTRIGGER | BUTTON_DOWN | BUTTON_LEFT | BUTTON_B, '#', "symbol layer bottom-left B"},
    {0, BUTTON_Y | BUTTON_A | BUTTON_X | BUTTON_B, 0x09, "Y first"},
    {0, BUTTON_A | BUTTON_X | BUTTON_B, 'm', "then A"},
    {0, BUTTON_X | BUTTON_B, ' ', "then X"},
    {0, BUTTON_SELECT, KEYPAD_RESULT_SELECT, "SELECT"},
    {0, BUTTON_START, KEYPAD_RESULT_START, "START"},
    {0, BUTTON_Y | BUTTON_START, 0x09, "a face button before START"},
    {0, BUTTON_JOY_FIRE, KEYPAD_RESULT_NONE, "any other button"},
};

TEST_F(KeypadInput, FaceButtonsTypeTheLayoutOfTheirLayer) {
    for (const CharRow &row : CHAR_ROWS) {
        SCOPED_TRACE(row.what);
        app->input.keypad.page = row.page;
        EXPECT_EQ(type(row.mask), row.ch);
    }
}

TEST_F(KeypadInput, AHeldButtonTypesOnce) {
    EXPECT_EQ(keypad_input(app, BUTTON_A), 'm');
    EXPECT_EQ(keypad_input(app, BUTTON_A), 0);
    EXPECT_EQ(keypad_input(app, BUTTON_A | BUTTON_X), 0);
    EXPECT_EQ(keypad_input(app, 0), 0);
    EXPECT_EQ(keypad_input(app, BUTTON_X), ' ');
}

TEST_F(KeypadInput, DpadAndRightShoulderNeedNoRelease) {
    EXPECT_EQ(keypad_input(app, BUTTON_UP | BUTTON_A), 'd');
    EXPECT_EQ(keypad_input(app, BUTTON_UP | BUTTON_RTRIGGER), 0);
    EXPECT_EQ(keypad_input(app, BUTTON_UP | BUTTON_RTRIGGER | BUTTON_X), 'E');
}

TEST_F(KeypadInput, LeftShoulderFlipsThePageOncePerPress) {
    keypad_input(app, BUTTON_LTRIGGER);
    EXPECT_EQ(app->input.keypad.page, 1);
    keypad_input(app, BUTTON_LTRIGGER);
    EXPECT_EQ(app->input.keypad.page, 1);
    keypad_input(app, 0);
    keypad_input(app, BUTTON_LTRIGGER);
    EXPECT_EQ(app->input.keypad.page, 0);
}

TEST_F(KeypadInput, EveryVisibleChangeMarksThePictureDirty) {
    const struct {
        ButtonMask mask;
        bool dirty;
        const char *what;
    } rows[] = {
        {0, false, "nothing changes"},
        {BUTTON_A, false, "typing does not move anything"},
        {0, false, ""},
        {BUTTON_UP, true, "another cell"},
        {BUTTON_UP, false, "the same cell"},
        {BUTTON_UP | BUTTON_RTRIGGER, true, "the capital layer"},
        {BUTTON_RTRIGGER, true, "back to the centre"},
        {0, true, "R let go"},
        {BUTTON_LTRIGGER, true, "the other page"},
    };
    for (const auto &row : rows) {
        app->input.keypad.dirty = 0;
        keypad_input(app, row.mask);
        EXPECT_EQ(app->input.keypad.dirty != 0, row.dirty) << row.what;
    }
}

class InGameKeypad : public InputTest {
protected:
    uint32_t start_ms = 0;
    void SetUp() override {
        InputTest::SetUp();
        start_ms = input_script.now_ms;
    }
    // The frame's input step at start + ms, after queueing the events;
    // what it asks the loop to do.
    AppAction frame_at(uint32_t ms) {
        input_script.now_ms = start_ms + ms;
        return kbd_frame_update(app);
    }
    uint16_t word1() const { return app->machine->controller[0]; }
    // START pressed and let go, then a poll at 151 ms that sees nothing
    // held, so the next button counts.
    void open_keypad() {
        script_button(PAD_START, true);
        frame_at(0);
        ASSERT_EQ(app->input.keypad.active, 1);
        script_button(PAD_START, false);
        frame_at(16);
        frame_at(151);
    }
};

TEST_F(InGameKeypad, StartOpensItWithCleanControllersAndStaysOpen) {
    app->machine->controller[0] = 0xFEFF;
    app->input.r_shift = 1;
    script_button(PAD_START, true);
    frame_at(0);
    EXPECT_EQ(app->input.keypad.active, 1);
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(app->input.r_shift, 0);
    for (uint32_t ms = 16; ms < 1000; ms += 16) {
        frame_at(ms);
    }
    EXPECT_EQ(app->input.keypad.active, 1) << "the START that opened it does not close it";
}

// Number page, top-left cell, B: "1" pressed on the controller just over
// 300 ms. The keypad polls at most every 150 ms, one event is read per
// frame and two per poll, and a button counts only after a poll saw
// everything released.
TEST_F(InGameKeypad, TypesADigitForThreeHundredMilliseconds) {
    open_keypad();
    script_button(PAD_L, true);
    frame_at(200);
    frame_at(301);                               // exactly 150 ms after the poll: none
    EXPECT_EQ(app->input.keypad.page, 0);
    frame_at(302);
    EXPECT_EQ(app->input.keypad.page, 1);
    script_button(PAD_L, false);
    frame_at(453);
    script_button(PAD_UP, true);
    script_button(PAD_LEFT, true);
    script_button(PAD_B, true);
    frame_at(500);
    frame_at(550);
    EXPECT_EQ(word1(), 0xFFFF);
    frame_at(604);                               // poll: B on the top-left cell
    EXPECT_EQ(word1(), 0xFFF1);
    frame_at(904);                               // exactly 300 ms: still down
    EXPECT_EQ(word1(), 0xFFF1);
    frame_at(905);
    EXPECT_EQ(word1(), 0xFFFF);
    script_button(PAD_B, false);
    frame_at(1000);
    frame_at(1055);                              // 150 ms after the release: no poll
    frame_at(1056);
    script_button(PAD_B, true);
    frame_at(1100);
    frame_at(1206);
    EXPECT_EQ(word1(), 0xFFFF);
    frame_at(1207);
    EXPECT_EQ(word1(), 0xFFF1) << "let go and pressed again, B types again";
}

TEST_F(InGameKeypad, DollarPressesPoundAndHashPressesNothing) {
    open_keypad();
    app->input.keypad.page = 1;
    script_button(PAD_R, true);
    script_button(PAD_DOWN, true);
    script_button(PAD_A, true);                  // symbol layer, bottom middle: "$"
    frame_at(200);
    frame_at(250);
    frame_at(302);
    EXPECT_EQ(word1(), 0xFFFB);
    frame_at(700);
    EXPECT_EQ(word1(), 0xFFFF);
    script_button(PAD_A, false);
    frame_at(851);
    script_button(PAD_LEFT, true);
    script_button(PAD_B, true);                  // symbol layer, bottom left: "#"
    frame_at(900);
    frame_at(1002);
    EXPECT_EQ(app->input.keypad.key_down, 0);
    EXPECT_EQ(word1(), 0xFFFF);
    frame_at(1153);
    EXPECT_EQ(word1(), 0xFFFF);
}

TEST_F(InGameKeypad, TypesOnTheActiveController) {
    app->options.active_joystick = 1;
    open_keypad();
    script_button(PAD_L, true);
    frame_at(302);
    script_button(PAD_L, false);
    frame_at(453);
    script_button(PAD_B, true);                  // number page centre: "5"
    frame_at(604);
    EXPECT_EQ(app->machine->controller[1], 0xFFF5);
    EXPECT_EQ(word1(), 0xFFFF);
}

TEST_F(InGameKeypad, OtherButtonsDoNotReachTheGameWhileItIsOpen) {
    open_keypad();
    script_button(PAD_X, true);                  // FIRE1 in the game, a space here
    for (uint32_t ms = 200; ms < 800; ms += 16) {
        frame_at(ms);
    }
    EXPECT_EQ(word1(), 0xFFFF);
}

// START closes it at once; the buttons held then (START itself) are no
// presses for the game, so its release and a new press of X play on.
TEST_F(InGameKeypad, StartClosesItAndWhatIsHeldIsNoPress) {
    open_keypad();
    script_button(PAD_START, true);
    frame_at(200);
    EXPECT_EQ(frame_at(302).kind, APP_ACTION_NONE);   // poll: START closes, the game goes on
    EXPECT_EQ(app->input.keypad.active, 0);
    EXPECT_EQ(app->input.frame.held, BUTTON_START) << "nothing waits for the release";
    script_button(PAD_START, false);
    script_button(PAD_X, true);
    frame_at(318);                               // back in the game: X is FIRE1
    EXPECT_EQ(word1(), 0xFFBF);
    EXPECT_EQ(app->input.keypad.active, 0) << "START let go opens nothing";
}

TEST_F(InGameKeypad, SelectLeavesToTheMenuAndHandsBackCleanInput) {
    ASSERT_TRUE(test_app_open_screen(app)) << "the main menu draws on the screen";
    open_keypad();
    script_button(PAD_SELECT, true);
    frame_at(200);
    app->input.l_shift = 1;
    app->machine->controller[0] = 0x1234;
    const AppAction action = frame_at(302);   // SELECT still held at the poll
    EXPECT_EQ(app->input.keypad.active, 0);
    EXPECT_EQ(action.kind, APP_ACTION_MENU);
    EXPECT_TRUE(action.wait_release);
    script_button(PAD_SELECT, false);         // the main menu: A leaves it
    script_button(PAD_A, true);
    script_button(PAD_A, false);
    EXPECT_EQ(run_main_menu(app).kind, APP_ACTION_NONE);   // the menu the action opens
    EXPECT_EQ(app->input.l_shift, 0);
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(script_pending(), 0u);
}

}  // namespace
