// The button reader through the platform seam: scripted joystick button
// events and keys, a clock the test moves. Each read is one pass
// (input_pass), which takes every pending event.
#include <gtest/gtest.h>

#include "frontend/app.h"
#include "frontend/audio.h"
#include "frontend/buttons.h"
#include "input_script.h"

namespace {

class ButtonReader : public InputTest {
protected:
    ButtonSample read_once() {
        ButtonSample sample = {0xDEAD, 0};
        input_pass(app, INPUT_NO_WAIT);
        input_read_buttons(app, &sample);
        return sample;
    }
    int32_t volume() const { return audio_get_volume(&app->audio); }
};

// The mask each SDL button number gives alone, as wired on the handheld.
struct SdlButtonRow {
    int sdl_button;
    ButtonMask mask;
    const char *name;
};

const SdlButtonRow SDL_BUTTON_ROWS[] = {
    {0, 0x0001, "UP"},
    {1, 0x0009, "UP_LEFT: up and left"},
    {2, 0x0008, "LEFT"},
    {3, 0x000C, "DOWN_LEFT: down and left"},
    {4, 0x0004, "DOWN"},
    {5, 0x0006, "DOWN_RIGHT: right and down"},
    {6, 0x0002, "RIGHT"},
    {7, 0x0003, "UP_RIGHT: up and right"},
    {8, 0x0100, "SELECT"},
    {9, 0x0200, "START"},
    {10, 0x0400, "LTRIGGER"},
    {11, 0x0800, "RTRIGGER"},
    {12, 0x0080, "A"},
    {13, 0x0020, "B"},
    {14, 0x0040, "X"},
    {15, 0x0010, "Y"},
    {16, 0x2000, "VOL_UP"},
    {17, 0x4000, "VOL_DOWN"},
    {18, 0x1000, "JOY_FIRE"},
    {19, 0x0000, "19 and up are ignored"},
    {20, 0x0000, "20"},
    {255, 0x0000, "255"},
};

TEST_F(ButtonReader, EachSdlButtonGivesItsMaskAndItsReleaseClearsIt) {
    for (const SdlButtonRow &row : SDL_BUTTON_ROWS) {
        SCOPED_TRACE(row.name);
        script_button(row.sdl_button, true);
        EXPECT_EQ(read_once().mask, row.mask);
        script_button(row.sdl_button, false);
        EXPECT_EQ(read_once().mask, 0u);
    }
}

TEST_F(ButtonReader, DiagonalsAddDirectionsWithoutHoldingThem) {
    // Up-left alone: 0x9; its release clears both though neither was pressed.
    script_button(1, true);
    EXPECT_EQ(read_once().mask, 0x9u);
    script_button(1, false);
    EXPECT_EQ(read_once().mask, 0x0u);
    // Up held through an up-right press and release keeps its own bit.
    script_button(0, true);
    EXPECT_EQ(read_once().mask, 0x1u);
    script_button(7, true);
    EXPECT_EQ(read_once().mask, 0x3u);
    script_button(7, false);
    EXPECT_EQ(read_once().mask, 0x1u);
    // Two diagonals together.
    script_button(3, true);
    EXPECT_EQ(read_once().mask, 0x1u | 0xCu);
    script_button(5, true);
    EXPECT_EQ(read_once().mask, 0x1u | 0xEu);
}

// One pass takes every pending event (those the program does not use, a
// mouse motion, are passed over) and keeps each press in order with the
// buttons held right after it; its time is the clock's when it was taken.
TEST_F(ButtonReader, APassTakesEveryPendingEventWithItsPressesInOrder) {
    script_button(14, true);
    script_other_event();
    script_button(12, true);
    script_button(15, true);
    input_script.now_ms = 2000;
    ButtonSample sample = read_once();
    EXPECT_EQ(sample.mask, 0xD0u);
    EXPECT_EQ(sample.time_us, 2000000u);
    EXPECT_EQ(script_pending(), 0u);
    const InputFrame &frame = app->input.frame;
    ASSERT_EQ(frame.press_count, 3);
    EXPECT_EQ(frame.presses[0].down, BUTTON_X);
    EXPECT_EQ(frame.presses[1].down, BUTTON_A);
    EXPECT_EQ(frame.presses[1].held, BUTTON_X | BUTTON_A);
    EXPECT_EQ(frame.presses[2].held, 0xD0u);
    input_script.now_ms = 2002;
    sample = read_once();                      // nothing pending
    EXPECT_EQ(sample.mask, 0xD0u);
    EXPECT_EQ(sample.time_us, 2002000u);
    EXPECT_EQ(app->input.frame.press_count, 0);
}

// A press and its release within one pass: not held at the end, but the
// sample shows it, so the game sees the tap for one pass.
TEST_F(ButtonReader, ATapWithinOnePassIsSeenForThatPass) {
    script_button(PAD_B, true);
    script_button(PAD_B, false);
    EXPECT_EQ(read_once().mask, BUTTON_B);
    EXPECT_EQ(app->input.frame.held, 0u);
    EXPECT_EQ(read_once().mask, 0u);
}

// Every joystick but the second, which is player 2's (tests/input/kbd_ports_test.cpp).
TEST_F(ButtonReader, ButtonsOfEveryJoystickNumberCount) {
    for (Uint8 joystick : {Uint8{0}, Uint8{7}}) {
        SCOPED_TRACE(static_cast<int>(joystick));
        script_button(12, true);
        input_script.events.back().jbutton.which = joystick;
        EXPECT_EQ(read_once().mask, BUTTON_A);
        script_button(12, false);
        input_script.events.back().jbutton.which = joystick;
        EXPECT_EQ(read_once().mask, 0u);
    }
}

TEST_F(ButtonReader, TimeIsTicksTimesAThousandWrappingAt32Bits) {
    input_script.now_ms = 4294968;             // 4294968000 wraps past 2^32
    EXPECT_EQ(read_once().time_us, 4294968000u - 4294967296u);
}

// Keyboard play: every key of the desktop layout and the button it plays.
struct KeyRow {
    TestKey key;
    ButtonMask mask;
    const char *plays;
};

const KeyRow KEY_ROWS[] = {
    {SDLK_UP, BUTTON_UP, "d-pad up"},
    {SDLK_RIGHT, BUTTON_RIGHT, "d-pad right"},
    {SDLK_DOWN, BUTTON_DOWN, "d-pad down"},
    {SDLK_LEFT, BUTTON_LEFT, "d-pad left"},
    {SDLK_s, BUTTON_Y, "Y"},
    {SDLK_z, BUTTON_B, "B"},
    {SDLK_x, BUTTON_X, "X"},
    {SDLK_a, BUTTON_A, "A"},
    {SDLK_TAB, BUTTON_SELECT, "SELECT"},
    {SDLK_RETURN, BUTTON_START, "START"},
    {SDLK_KP_ENTER, BUTTON_START, "START"},
    {SDLK_q, BUTTON_LTRIGGER, "left shoulder"},
    {SDLK_w, BUTTON_RTRIGGER, "right shoulder"},
    {SDLK_SPACE, BUTTON_JOY_FIRE, "JOY_FIRE"},
    {SDLK_PLUS, BUTTON_VOL_UP, "volume up"},
    {SDLK_EQUALS, BUTTON_VOL_UP, "volume up"},
    {SDLK_KP_PLUS, BUTTON_VOL_UP, "volume up"},
    {SDLK_MINUS, BUTTON_VOL_DOWN, "volume down"},
    {SDLK_KP_MINUS, BUTTON_VOL_DOWN, "volume down"},
    {SDLK_b, 0, "nothing"},
    {SDLK_F1, 0, "nothing"},
    {SDLK_LSHIFT, 0, "nothing"},
};

TEST_F(ButtonReader, KeysPlayTheHandheldsButtons) {
    for (const KeyRow &row : KEY_ROWS) {
        SCOPED_TRACE(SDL_GetKeyName(row.key));
        script_key(row.key, true);
        EXPECT_EQ(read_once().mask, row.mask) << row.plays;
        script_key(row.key, false);
        EXPECT_EQ(read_once().mask, 0u);
    }
}

TEST_F(ButtonReader, TwoArrowKeysGiveTheDiagonalAndMixWithTheGamepad) {
    script_key(SDLK_UP, true);
    script_key(SDLK_LEFT, true);
    read_once();
    EXPECT_EQ(read_once().mask, 0x9u);
    script_button(14, true);                  // gamepad X while the arrows are held
    EXPECT_EQ(read_once().mask, 0x49u);
    script_key(SDLK_UP, false);
    EXPECT_EQ(read_once().mask, 0x48u);
}

// Leaving: the press of Escape and the desktop window's close button ask
// for it (the App's quit flag); the held buttons stay as they were.
struct LeaveRow {
    void (*queue)();
    bool leaves;
    const char *what;
};

const LeaveRow LEAVE_ROWS[] = {
    {[] { script_key(SDLK_ESCAPE, true); }, true, "Escape pressed"},
    {[] { script_key(SDLK_ESCAPE, false); }, false, "Escape let go"},
    {[] { script_window_close(); }, true, "the window's close button"},
    {[] { script_other_event(); }, false, "any other event"},
};

TEST_F(ButtonReader, EscapeAndTheWindowsCloseButtonAskToLeave) {
    for (const LeaveRow &row : LEAVE_ROWS) {
        SCOPED_TRACE(row.what);
        app->quit = false;
        script_button(PAD_X, true);
        read_once();
        row.queue();
        EXPECT_EQ(read_once().mask, BUTTON_X);
        EXPECT_EQ(app->quit, row.leaves);
        script_button(PAD_X, false);
        read_once();
    }
}

// Escape in the game: the loop's pass ends the program, with status 0.
TEST_F(ButtonReader, EscapeLeavesTheProgram) {
    script_key(SDLK_ESCAPE, true);
    EXPECT_FALSE(app_frame(app));
    EXPECT_TRUE(app->quit);
    EXPECT_EQ(app->exit_status, 0);
}

// Volume keys, reading every millisecond: a step at once, the second one
// just over 300 ms later, then one just over every 100 ms.
TEST_F(ButtonReader, HeldVolumeKeyRepeatsAfterStrictThresholds) {
    struct Row {
        uint32_t ms_after_press;
        int32_t volume;
    } rows[] = {
        {0, 48},   {1, 48},   {300, 48}, {301, 46}, {400, 46}, {401, 46},
        {402, 44}, {502, 44}, {503, 42}, {603, 42}, {604, 40},
    };
    const uint32_t pressed_at = 50000;
    input_script.now_ms = pressed_at;
    script_button(17, true);
    for (const Row &row : rows) {
        input_script.now_ms = pressed_at + row.ms_after_press;
        read_once();
        EXPECT_EQ(volume(), row.volume) << "at " << row.ms_after_press << " ms";
    }
}

TEST_F(ButtonReader, VolumeRepeatWorksAcrossTheClockWrap) {
    input_script.now_ms = 4294967;             // 4294967000 us, 296 ms before the wrap
    script_button(16, true);
    read_once();
    EXPECT_EQ(volume(), 52);
    input_script.now_ms = 4294968;             // wrapped to 703 us
    read_once();
    EXPECT_EQ(volume(), 52);
    input_script.now_ms = 4294967 + 301;
    read_once();
    EXPECT_EQ(volume(), 54);
}

TEST_F(ButtonReader, ReleasedVolumeKeyStartsAfreshAndBothKeysGoDown) {
    script_button(16, true);
    read_once();
    script_button(16, false);
    read_once();
    script_button(16, true);
    read_once();                               // a new press steps at once
    EXPECT_EQ(volume(), 54);
    script_button(17, true);
    for (int ms = 0; ms < 1000; ms++) {
        input_script.now_ms++;
        read_once();
    }
    EXPECT_EQ(volume(), 54 - 2 * 8);   // at 0, 301, 402, ..., 906 ms
}

TEST_F(ButtonReader, VolumeStaysWithinZeroAndHundred) {
    script_button(17, true);
    for (int ms = 0; ms < 5000; ms++) {
        input_script.now_ms++;
        read_once();
    }
    EXPECT_EQ(volume(), 0);
    script_button(17, false);
    script_button(16, true);
    for (int ms = 0; ms < 7000; ms++) {
        input_script.now_ms++;
        read_once();
    }
    EXPECT_EQ(volume(), AUDIO_VOLUME_MAX);
}

}  // namespace

namespace {

// A screen that sleeps wakes when a held volume key is due to step: just
// over 300 ms after the first step, just over 100 ms after each later one.
TEST_F(ButtonReader, WaitsWakeWhenAHeldVolumeKeyIsDue) {
    EXPECT_EQ(input_volume_wait_ms(app), PLATFORM_WAIT_FOREVER) << "no volume key held";
    input_script.now_ms = 50000;
    script_button(17, true);
    read_once();
    EXPECT_EQ(input_volume_wait_ms(app), 301u);
    input_script.now_ms = 50000 + 301;
    read_once();
    EXPECT_EQ(input_volume_wait_ms(app), 101u);
    input_script.now_ms = 50000 + 301 + 40;
    read_once();
    EXPECT_EQ(input_volume_wait_ms(app), 61u);
    script_button(17, false);
    read_once();
    EXPECT_EQ(input_volume_wait_ms(app), PLATFORM_WAIT_FOREVER);
}

}  // namespace
