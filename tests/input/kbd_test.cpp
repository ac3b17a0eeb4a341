// The control mapping, frame by frame, with scripted buttons and a clock
// the test moves: what the console sees in its two controller words.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/app.h"
#include "frontend/audio.h"
#include "frontend/kbd.h"
#include "frontend/menu_main.h"
#include "frontend/keypad.h"
#include "input_script.h"
#include "test_app.h"
#include "screen_run.h"

namespace {

class ControlMapping : public InputTest {
protected:
    uint16_t word1() const { return app->machine->controller[0]; }
    uint16_t word2() const { return app->machine->controller[1]; }
    // One frame's input step; each step reads one event. Returns what it
    // asks the loop to do.
    AppAction frame() {
        input_script.now_ms += 16;
        return kbd_frame_update(app);
    }
    AppAction press(int sdl) {
        script_button(sdl, true);
        return frame();
    }
    AppAction release(int sdl) {
        script_button(sdl, false);
        return frame();
    }
    // The user's way out of the main menu: nothing held when it opens,
    // then A pressed and let go.
    static void script_leave_menu_with_a() {
        script_idle_event();
        script_button(PAD_A, true);
        script_button(PAD_A, false);
    }
};

TEST_F(ControlMapping, AQuickPressLastsAtLeastOneWholeFrame) {
    script_button(PAD_X, true);
    script_button(PAD_X, false);
    frame();
    EXPECT_EQ(word1(), 0xFFBF) << "the press is applied in the frame it is seen";
    frame();
    EXPECT_EQ(word1(), 0xFFBF) << "the release is seen, but waits";
    frame();
    EXPECT_EQ(word1(), 0xFFFF) << "and is applied at the start of the next step";
}

TEST_F(ControlMapping, ARepressCancelsTheWaitingRelease) {
    press(PAD_B);
    release(PAD_B);
    press(PAD_B);                             // release applied first, then the new press
    EXPECT_EQ(word1(), 0xBFFF);
    frame();
    EXPECT_EQ(word1(), 0xBFFF);
}

// The d-pad with the default maps: with the swap active it drives the
// joystick, without it types keys 0, 2, 1, 3.
struct DpadRow {
    int32_t reverse_analog;
    int sdl;
    uint16_t word;
};

const DpadRow DPAD_ROWS[] = {
    {0, PAD_UP, 0xFEFF},    {0, PAD_RIGHT, 0xFDFF}, {0, PAD_DOWN, 0xFBFF}, {0, PAD_LEFT, 0xF7FF},
    {1, PAD_UP, 0xFFF0},    {1, PAD_RIGHT, 0xFFF2}, {1, PAD_DOWN, 0xFFF1}, {1, PAD_LEFT, 0xFFF3},
};

TEST_F(ControlMapping, DpadThroughTheAnalogCursorSwap) {
    for (const DpadRow &row : DPAD_ROWS) {
        SCOPED_TRACE(testing::Message() << "reverse " << row.reverse_analog << " button " << row.sdl);
        app->options.psp_reverse_analog = row.reverse_analog;
        press(row.sdl);
        EXPECT_EQ(word1(), row.word);
        release(row.sdl);
        frame();
        EXPECT_EQ(word1(), 0xFFFF);
    }
}

TEST_F(ControlMapping, FaceButtonsAndAKeypadKeyReplacedOrKept) {
    press(PAD_Y);                             // "#"
    EXPECT_EQ(word1(), 0xFFFB);
    press(PAD_X);                             // FIRE1
    EXPECT_EQ(word1(), 0xFFBB);
    press(PAD_A);                             // "*" replaces "#"
    EXPECT_EQ(word1(), 0xFFBA);
    release(PAD_Y);                           // "#" is no longer down: nothing
    frame();
    EXPECT_EQ(word1(), 0xFFBA);
    release(PAD_A);
    frame();
    EXPECT_EQ(word1(), 0xFFBF);
}

TEST_F(ControlMapping, YThenXThenReleasingYLeavesNoKeyAndFire1) {
    press(PAD_Y);
    press(PAD_X);
    release(PAD_Y);
    frame();
    EXPECT_EQ(word1(), 0xFFBF);
}

TEST_F(ControlMapping, ShiftLayersAndTheReleaseGoingToTheKeyPressed) {
    press(PAD_R);
    EXPECT_EQ(app->input.r_shift, 1);
    press(PAD_Y);                             // R layer: key 4
    EXPECT_EQ(word1(), 0xFFF4);
    release(PAD_R);
    frame();
    EXPECT_EQ(app->input.r_shift, 0);
    release(PAD_Y);                           // goes to key 4, not to "#"
    frame();
    EXPECT_EQ(word1(), 0xFFFF);

    press(PAD_L);
    press(PAD_UP);                            // swap active: JOY_UP of the L layer, key 0
    EXPECT_EQ(word1(), 0xFFF0);
    EXPECT_EQ(app->input.key_last[KBD_BUTTON_JOY_UP], 0);
    release(PAD_L);
    press(PAD_DOWN);                          // no layer any more: joystick down
    EXPECT_EQ(word1(), 0xFBF0);
    release(PAD_UP);
    frame();
    EXPECT_EQ(word1(), 0xFBFF);
}

TEST_F(ControlMapping, OneShoulderReleasesTheOther) {
    press(PAD_L);
    press(PAD_R);
    EXPECT_EQ(app->input.l_shift, 0);
    EXPECT_EQ(app->input.r_shift, 1);
    press(PAD_A);                             // R layer: key 5
    EXPECT_EQ(word1(), 0xFFF5);
}

TEST_F(ControlMapping, OnlyTheNormalMapMakesAShiftButton) {
    app->keys.keymap[KBD_BUTTON_X] = KBD_KEY_L_SHIFT;
    app->keys.keymap_r[KBD_BUTTON_LTRIGGER] = KBD_KEY_FIRE1;   // never used
    press(PAD_X);
    EXPECT_EQ(app->input.l_shift, 1);
    press(PAD_B);                             // L layer: C_RENDER, not a controller key
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(app->options.cv_render_mode, 1);
}

TEST_F(ControlMapping, SecondControllerTakesEverythingIncludingAutoFire) {
    app->options.active_joystick = 1;
    press(PAD_UP);
    press(PAD_A);
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(word2(), 0xFEFA);
    app->input.auto_fire_mode = 1;
    app->input.auto_fire_phase = 1;
    frame();                                  // long since the last toggle: press
    EXPECT_EQ(word2(), 0xBEFA) << "auto-fire pulses FIRE2 on the second controller";
    EXPECT_EQ(word1(), 0xFFFF);
}

TEST_F(ControlMapping, CodesOutsideTheTableDoNothing) {
    const int32_t codes[] = {KBD_KEY_COUNT, 99, -4, -100, 1 << 30};
    for (int32_t code : codes) {
        SCOPED_TRACE(code);
        app->keys.keymap[KBD_BUTTON_X] = code;
        app->keys.keymap[KBD_BUTTON_B] = code;
        press(PAD_X);
        release(PAD_X);
        frame();
        kbd_console_key(app, code, 1);
        kbd_console_key(app, code, 0);
        EXPECT_EQ(word1(), 0xFFFF);
        EXPECT_EQ(app->input.l_shift, 0);
        EXPECT_EQ(app->input.r_shift, 0);
    }
}

// Console keys on an idle word, pressed then released.
struct ConsoleKeyRow {
    ConsoleKey code;
    uint16_t pressed;
};

const ConsoleKeyRow CONSOLE_KEY_ROWS[] = {
    {0, 0xFFF0},  {7, 0xFFF7},  {9, 0xFFF9},  {10, 0xFFFA}, {11, 0xFFFB},
    {19, 0xFFFC}, {20, 0xFFFD},
    {12, 0xFFBF}, {13, 0xBFFF}, {14, 0xFEFF}, {15, 0xFBFF}, {16, 0xF7FF}, {17, 0xFDFF},
};

TEST_F(ControlMapping, ConsoleKeysOnTheControllerWord) {
    for (const ConsoleKeyRow &row : CONSOLE_KEY_ROWS) {
        SCOPED_TRACE(row.code);
        kbd_console_key(app, row.code, 1);
        EXPECT_EQ(word1(), row.pressed);
        kbd_console_key(app, row.code, 0);
        EXPECT_EQ(word1(), 0xFFFF);
    }
    app->machine->controller[0] = 0x1234;
    kbd_console_key(app, KBD_KEY_RESET, 1);
    EXPECT_EQ(word1(), 0xFFFF);
    app->machine->controller[0] = 0x1234;
    kbd_console_key(app, KBD_KEY_RESET, 0);
    EXPECT_EQ(word1(), 0xFFFF);
}

TEST_F(ControlMapping, HotkeysRunAtMostOnceASecond) {
    press(PAD_L);
    const uint32_t first = input_script.now_ms + 16;
    press(PAD_A);                             // L layer: C_FPS
    EXPECT_EQ(app->options.cv_view_fps, 1);
    release(PAD_A);
    frame();
    input_script.now_ms = first + 1000 - 16;  // exactly one second: ignored
    press(PAD_A);
    EXPECT_EQ(app->options.cv_view_fps, 1);
    release(PAD_A);
    frame();
    input_script.now_ms = first + 1001 - 16;
    press(PAD_A);
    EXPECT_EQ(app->options.cv_view_fps, 0);
    EXPECT_EQ(word1(), 0xFFFF);
}

// Auto-fire at the default period 6 toggles the fire button every
// 1000000 / 7 us: FIRE1 of the first controller, FIRE2 of the second.
TEST_F(ControlMapping, AutoFireTogglesAfterEachIntervalOnEitherController) {
    const struct {
        int32_t active_joystick;
        uint16_t fire_bit;
    } controllers[] = {{0, 0x0040}, {1, 0x4000}};
    const struct {
        uint32_t ms;
        bool fire_pressed;
    } rows[] = {
        {0, false},     // first scan: toggles with phase 0 (release), phase becomes 1
        {142, false},   // 142000 us: not yet
        {143, true},    // 143000 > 142857: press
        {285, true},
        {286, false},
        {429, true},
    };
    for (const auto &controller : controllers) {
        SCOPED_TRACE(testing::Message() << "active joystick " << controller.active_joystick);
        app->options.active_joystick = controller.active_joystick;
        app->input.auto_fire_mode = 1;
        app->input.auto_fire_phase = 0;
        app->options.cv_auto_fire_period = 6;
        app->input.kbd.autofire_last_time = -1;
        const uint32_t start = 20000 + 10000 * controller.active_joystick;
        for (const auto &row : rows) {
            input_script.now_ms = start + row.ms;
            kbd_frame_update(app);
            const uint16_t word = app->machine->controller[controller.active_joystick];
            EXPECT_EQ((word & controller.fire_bit) == 0, row.fire_pressed) << "at " << row.ms << " ms";
            EXPECT_EQ(word | controller.fire_bit, 0xFFFF) << "nothing else changes";
            EXPECT_EQ(app->machine->controller[1 - controller.active_joystick], 0xFFFF);
        }
        kbd_set_auto_fire(app, 0);
    }
}

// The interval for periods from 0 to 19, and for values a file may hold.
struct PeriodRow {
    int32_t period;
    uint32_t interval_us;
};

const PeriodRow PERIOD_ROWS[] = {
    {0, 1000000}, {6, 142857}, {19, 50000},
    {-1, 1000000}, {-5, 1000000}, {INT32_MIN, 1000000},   // below 0 counts as 0
    {999999, 1}, {INT32_MAX, 0},
};

TEST_F(ControlMapping, AutoFireIntervalForEveryPeriod) {
    app->input.auto_fire_mode = 1;
    for (const PeriodRow &row : PERIOD_ROWS) {
        SCOPED_TRACE(row.period);
        app->options.cv_auto_fire_period = row.period;
        input_script.now_ms = 30000;
        app->input.kbd.autofire_last_time = 30000000;
        app->input.auto_fire_phase = 1;
        // At exactly the interval nothing happens; one microsecond later it
        // toggles. The clock moves in milliseconds, so step the last time.
        app->input.kbd.autofire_last_time = static_cast<int32_t>(30000000 - row.interval_us);
        input_pass(app, INPUT_NO_WAIT);
        kbd_scan_buttons(app);
        EXPECT_EQ(app->input.auto_fire_phase, 1);
        app->input.kbd.autofire_last_time--;
        input_pass(app, INPUT_NO_WAIT);
        kbd_scan_buttons(app);
        EXPECT_EQ(app->input.auto_fire_phase, 0);
        kbd_reset_controllers(app);
    }
}

TEST_F(ControlMapping, AutoFireTogglesWhenTheClockRunsBackwards) {
    app->input.auto_fire_mode = 1;
    app->input.kbd.autofire_last_time = 90000000;
    input_script.now_ms = 80000;
    app->input.auto_fire_phase = 1;
    input_pass(app, INPUT_NO_WAIT);
    kbd_scan_buttons(app);
    EXPECT_EQ(app->input.auto_fire_phase, 0);
    EXPECT_EQ(app->input.kbd.autofire_last_time, 80000000);
}

// A press by the generator leaves its phase at 0 (the next toggle
// releases); switching off then must still release the button.
TEST_F(ControlMapping, SwitchingAutoFireOffReleasesTheFireItHeld) {
    app->input.auto_fire_mode = 1;
    app->input.auto_fire_phase = 1;
    frame();
    EXPECT_EQ(word1(), 0xFFBF);
    EXPECT_EQ(app->input.auto_fire_phase, 0);
    frame();                                  // 16 ms later: no toggle
    kbd_set_auto_fire(app, 0);
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(app->input.auto_fire_mode, 0);
    EXPECT_EQ(app->input.auto_fire_phase, 0);
    input_script.now_ms += 2000;
    frame();
    EXPECT_EQ(word1(), 0xFFFF) << "off: no more toggles";
    kbd_set_auto_fire(app, 1);
    frame();                                  // on again: the first toggle releases
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(app->input.auto_fire_phase, 1);
}

// The very first step asks for the main menu and keeps what is held at
// start-up from pressing anything; the input reset the loop runs when the
// menu hands back leaves clean input.
TEST_F(ControlMapping, FirstFrameOpensTheMenuAndReadsNoGameInput) {
    app->input.kbd.first_frame = 1;
    app->machine->controller[0] = 0x1234;
    app->input.l_shift = 1;
    script_button(PAD_X, true);               // held since start-up
    script_button(PAD_B, true);
    const AppAction action = kbd_frame_update(app);
    EXPECT_EQ(action.kind, APP_ACTION_MENU);
    EXPECT_FALSE(action.wait_release);
    EXPECT_EQ(app->input.kbd.first_frame, 0);
    EXPECT_EQ(app->input.kbd.prev_sample.mask, 0x60u) << "what is held is the previous sample";
    kbd_reset_input(app);
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(app->input.l_shift, 0);
    script_button(PAD_A, true);
    frame();                                  // A is new, X and B were held already
    EXPECT_EQ(word1(), 0xFFFA);
}

// The loop forces the cheats before each input step, but not on the very
// first frame, which only opens the menu.
TEST_F(ControlMapping, CheatsAreForcedEveryFrameAlsoWhileTheKeypadIsOpen) {
    ASSERT_TRUE(test_app_open_screen(app)) << "the main menu draws on the screen";
    app->session.cheats[0] = Cheat{CHEAT_ENABLED, 0x7010, 0x5A, "lives", {}};
    app->machine->memory[0x7010] = 0x01;
    app->input.kbd.first_frame = 1;
    script_idle_event();                     // the first frame's two reads
    script_idle_event();
    script_leave_menu_with_a();
    EXPECT_TRUE(app_frame(app));
    EXPECT_EQ(app->machine->memory[0x7010], 0x01) << "the first frame only opens the menu";
    EXPECT_TRUE(app_frame(app));
    EXPECT_EQ(app->machine->memory[0x7010], 0x5A);
    app->machine->memory[0x7010] = 0x01;
    app->input.keypad.active = 1;
    EXPECT_TRUE(app_frame(app));
    EXPECT_EQ(app->machine->memory[0x7010], 0x5A) << "the keypad's frames too";
}

// The main menu pauses the sound while it is open and hands back with the
// sound playing again only when it is switched on; the first frame and
// SELECT ask for it.
TEST_F(ControlMapping, TheMenuPausesTheSoundAndResumesItOnlyWhenItIsOn) {
    ASSERT_TRUE(test_app_open_screen(app)) << "the main menu draws on the screen";
    platform.delay_ms = [](uint32_t) {};
    ASSERT_TRUE(audio_open(&app->audio));
    const struct {
        int32_t snd_enable;
        TestAudioStatus after;
    } rows[] = {{1, SDL_AUDIO_PLAYING}, {0, SDL_AUDIO_PAUSED}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.snd_enable);
        app->options.cv_snd_enable = row.snd_enable;
        audio_set_enabled(&app->audio, row.snd_enable);
        SDL_PauseAudio(0);
        app->input.kbd.first_frame = 1;
        AppAction action = kbd_frame_update(app);
        EXPECT_EQ(action.kind, APP_ACTION_MENU) << "first frame";
        script_leave_menu_with_a();
        EXPECT_EQ(run_main_menu(app).kind, APP_ACTION_NONE);   // the menu the action opens
        EXPECT_EQ(SDL_GetAudioStatus(), row.after) << "first frame";
        SDL_PauseAudio(0);
        action = press(PAD_SELECT);
        EXPECT_EQ(action.kind, APP_ACTION_MENU) << "SELECT";
        script_button(PAD_SELECT, false);   // the menu opens once SELECT is let go
        script_leave_menu_with_a();
        EXPECT_EQ(run_main_menu(app).kind, APP_ACTION_NONE);   // the menu the action opens
        EXPECT_EQ(SDL_GetAudioStatus(), row.after) << "SELECT";
        release(PAD_SELECT);
        frame();
    }
    audio_close(&app->audio);
}

TEST_F(ControlMapping, SelectOpensTheMenuAndHandsBackCleanInput) {
    ASSERT_TRUE(test_app_open_screen(app)) << "the main menu draws on the screen";
    press(PAD_L);
    const AppAction save = press(PAD_X);      // L layer X: C_SAVE, no controller key
    EXPECT_EQ(save.kind, APP_ACTION_SAVE_SLOT);
    EXPECT_EQ(save.slot, 0);
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(press(PAD_B).kind, APP_ACTION_NONE) << "C_RENDER within a second of C_SAVE";
    const AppAction menu = press(PAD_SELECT);
    EXPECT_EQ(menu.kind, APP_ACTION_MENU);
    EXPECT_FALSE(menu.wait_release);
    for (int held : {PAD_L, PAD_X, PAD_B, PAD_SELECT}) {
        script_button(held, false);          // the menu opens once they are let go
    }
    script_leave_menu_with_a();
    EXPECT_EQ(run_main_menu(app).kind, APP_ACTION_NONE);   // the menu the action opens
    EXPECT_EQ(script_pending(), 0u);
    EXPECT_EQ(app->input.l_shift, 0);
    EXPECT_EQ(word1(), 0xFFFF);
    EXPECT_EQ(word2(), 0xFFFF);
}

// A press that asks for an action ends the step: the up-left switch
// presses up and left in one scan, and with up on C_RESET the left waits
// for the next step.
TEST_F(ControlMapping, APressThatAsksForAnActionEndsTheStep) {
    app->keys.keymap[KBD_BUTTON_JOY_UP] = KBD_KEY_C_RESET;   // the d-pad plays the JOY_ entries
    script_button(1, true);
    EXPECT_EQ(frame().kind, APP_ACTION_RESET);
    EXPECT_EQ(word1(), 0xFFFF) << "left not looked at yet";
    EXPECT_EQ(frame().kind, APP_ACTION_NONE);
    EXPECT_EQ(word1(), 0xF7FF) << "left pressed in the next step";
}

TEST_F(ControlMapping, ResetsOfMapsHotkeysAndJoystick) {
    for (int i = 0; i < KBD_MAP_SIZE; i++) {
        app->keys.keymap[i] = app->keys.keymap_l[i] = app->keys.keymap_r[i] = 5;
    }
    kbd_reset_hotkeys(app);
    const int32_t l_expected[KBD_MAP_SIZE] = {5, 5, 5, 5, 24, 23, 25, 21, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    const int32_t r_expected[KBD_MAP_SIZE] = {5, 5, 5, 5, 5, 33, 27, 5, 5, 5, 5, 5, 5, 5, 28, 34, 29};
    EXPECT_EQ(0, std::memcmp(app->keys.keymap_l, l_expected, sizeof l_expected));
    EXPECT_EQ(0, std::memcmp(app->keys.keymap_r, r_expected, sizeof r_expected));
    for (int i = 0; i < KBD_MAP_SIZE; i++) {
        EXPECT_EQ(app->keys.keymap[i], 5) << "the normal map holds no hotkey";
    }
    kbd_reset_maps(app);
    EXPECT_EQ(0, std::memcmp(app->keys.keymap, kbd_default_map, sizeof app->keys.keymap));
    EXPECT_EQ(0, std::memcmp(app->keys.keymap_l, kbd_default_map_l, sizeof app->keys.keymap_l));
    EXPECT_EQ(0, std::memcmp(app->keys.keymap_r, kbd_default_map_r, sizeof app->keys.keymap_r));

    app->options.active_joystick = 1;
    app->options.cv_auto_fire_period = 3;
    app->input.auto_fire_mode = 1;
    app->input.auto_fire_phase = 1;
    app->options.psp_reverse_analog = 1;
    joy_reset_defaults(app);
    EXPECT_EQ(app->options.active_joystick, 0);
    EXPECT_EQ(app->options.cv_auto_fire_period, 10);
    EXPECT_EQ(app->input.auto_fire_mode, 0);
    EXPECT_EQ(app->input.auto_fire_phase, 0);
    EXPECT_EQ(app->options.psp_reverse_analog, 0);
}

TEST(KbdNames, ShiftLayerNamesAreTheNormalNamesPrefixed) {
    for (int i = 0; i < KBD_MAP_SIZE; i++) {
        EXPECT_EQ(std::string("L_") + kbd_button_names[i], kbd_button_names_l[i]);
        EXPECT_EQ(std::string("R_") + kbd_button_names[i], kbd_button_names_r[i]);
    }
    for (int code = 0; code < KBD_KEY_COUNT; code++) {
        EXPECT_EQ(kbd_key_names[code].code, code);
    }
    EXPECT_STREQ(kbd_key_names[KBD_KEY_POUND].name, "POUND");
    EXPECT_STREQ(kbd_key_names[KBD_KEY_C_SCREEN].name, "C_SCREEN");
}

TEST(KbdKeypadChars, DigitsStarAndDollarTypeConsoleKeys) {
    const struct {
        int ch;
        ConsoleKey key;
    } rows[] = {
        {'0', 0}, {'1', 1}, {'5', 5}, {'9', 9}, {'*', KBD_KEY_STAR}, {'$', KBD_KEY_POUND},
        {'#', -1}, {'a', -1}, {'A', -1}, {' ', -1}, {0x09, -1}, {0, -1}, {-1, -1}, {0x130, -1},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(kbd_keypad_char_to_key(row.ch), row.key) << "character " << row.ch;
    }
}

}  // namespace

namespace {

// The devices' extra buttons through the key maps: USER1 and USER2 are the
// Super Action's purple and blue (keypad codes 12 and 13 of the word), and
// C2_FIRE1/C2_FIRE2 press controller 2's fires (the roller's right two
// buttons) while the maps play controller 1.
TEST_F(ControlMapping, DevicesExtraButtonsThroughTheMaps) {
    const struct {
        ConsoleKey key;
        uint16_t word1, word2;   // while the key is down
    } rows[] = {
        {KBD_KEY_USER1, static_cast<uint16_t>(0xFFF0 | CONTROLLER_KEY_PURPLE), 0xFFFF},
        {KBD_KEY_USER2, static_cast<uint16_t>(0xFFF0 | CONTROLLER_KEY_BLUE), 0xFFFF},
        {KBD_KEY_C2_FIRE1, 0xFFFF, 0xFFBF},
        {KBD_KEY_C2_FIRE2, 0xFFFF, 0xBFFF},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(kbd_key_names[row.key].name);
        app->keys.keymap[KBD_BUTTON_A] = row.key;
        press(PAD_A);
        EXPECT_EQ(word1(), row.word1);
        EXPECT_EQ(word2(), row.word2);
        release(PAD_A);
        frame();
        EXPECT_EQ(word1(), 0xFFFF);
        EXPECT_EQ(word2(), 0xFFFF);
    }
}

}  // namespace
