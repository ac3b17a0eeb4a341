// The joystick menu with scripted buttons: the four options' steps and
// ranges, when auto-fire is switched, leaving with and without applying,
// saving, the joystick reset and RTRIGGER's settings reset.
#include <gtest/gtest.h>

#include <cstdio>

#include <iterator>

#include "frontend/app.h"
#include "frontend/menu_joy.h"
#include "menu_test_support.h"
#include "screen_run.h"

namespace {

class JoyMenu : public MenuTest {
protected:
    void run(int item) { run_menu(SCREEN_JOYSTICK, &app->menus.joy_cursor, item); }
    std::string shown_value(const FrameRgb &picture, int y) { return picture_text(picture, 140, y, 10, ink_cyan(app)); }
};

enum JoyField { ACTIVE, SWAP, PERIOD, AUTO_FIRE };

int32_t *field_of(App *app, JoyField field) {
    switch (field) {
    case ACTIVE: return &app->options.active_joystick;
    case SWAP: return &app->options.psp_reverse_analog;
    case PERIOD: return &app->options.cv_auto_fire_period;
    case AUTO_FIRE: return &app->input.auto_fire_mode;
    }
    return nullptr;
}

int32_t *joy_field(App *app, int item) { return field_of(app, static_cast<JoyField>(item)); }

const int ITEM_Y[] = {5, 15, 25, 35};

// The period shows one more than its value: 1 to 20.
const OptionStepRow STEP_ROWS[] = {
    {ACTIVE, 0, PAD_RIGHT, 1, "player 2"}, {ACTIVE, 1, PAD_B, 0, "player 1"},
    {ACTIVE, 5, PAD_LEFT, 0, "player 1"},  {SWAP, 0, PAD_X, 1, "yes"},
    {SWAP, 1, PAD_RIGHT, 0, "no"},         {PERIOD, 18, PAD_RIGHT, 19, "20"},
    {PERIOD, 19, PAD_RIGHT, 19, "20"},     {PERIOD, 0, PAD_LEFT, 0, "1"},
    {PERIOD, 1, PAD_B, 0, "1"},            {PERIOD, 9, PAD_X, 8, "9"},
    {AUTO_FIRE, 0, PAD_RIGHT, 1, "yes"},   {AUTO_FIRE, 1, PAD_LEFT, 0, "no"},
};

TEST_F(JoyMenu, EveryOptionStepsWithinItsRange) {
    expect_option_steps(this, STEP_ROWS, std::size(STEP_ROWS), {ITEM_Y, 140, 10, joy_field},
                        SCREEN_JOYSTICK, &app->menus.joy_cursor);
}

TEST_F(JoyMenu, CursorWrapsAndIsKeptBetweenVisits) {
    EXPECT_EQ(app->menus.joy_cursor, 4) << "\"Load joystick\" at start";
    script_taps({PAD_UP, PAD_A});
    run(0);
    EXPECT_EQ(app->menus.joy_cursor, 7);
    script_taps({PAD_DOWN, PAD_A});
    script_from_now();
    run_menu_screen(app, SCREEN_JOYSTICK);
    EXPECT_EQ(app->menus.joy_cursor, 0);
}

// Auto-fire is switched through the control mapping, which releases the
// fire button it may hold; an unchanged mode leaves it alone.
TEST_F(JoyMenu, AutoFireIsSwitchedOnlyWhenItsModeChanged) {
    app->machine->controller[0] = 0xFFBF;   // FIRE1 held by the generator
    script_taps({PAD_RIGHT, PAD_RIGHT, PAD_SELECT});
    run(AUTO_FIRE);
    EXPECT_EQ(app->input.auto_fire_mode, 0);
    EXPECT_EQ(app->machine->controller[0], 0xFFBF) << "mode unchanged: the fire button is not touched";
    script_taps({PAD_RIGHT, PAD_SELECT});
    run(AUTO_FIRE);
    EXPECT_EQ(app->input.auto_fire_mode, 1);
    EXPECT_EQ(app->machine->controller[0], 0xFFFF) << "switched: the fire button released";
}

TEST_F(JoyMenu, LeavingWithAKeepsTheOptions) {
    script_taps({PAD_RIGHT, PAD_DOWN, PAD_RIGHT, PAD_DOWN, PAD_LEFT, PAD_A});
    run(ACTIVE);
    EXPECT_EQ(app->options.active_joystick, 0);
    EXPECT_EQ(app->options.psp_reverse_analog, 0);
    EXPECT_EQ(app->options.cv_auto_fire_period, 10);
    script_snapshot();
    script_tap(PAD_A);
    run(ACTIVE);
    EXPECT_EQ(shown_value(menu_script.snapshots.back(), ITEM_Y[ACTIVE]), "player 1");
}

// "Save joystick" applies, then writes the game's file; A afterwards keeps
// what was applied.
TEST_F(JoyMenu, SaveWritesTheGamesFileAndApplies) {
    script_taps({PAD_RIGHT, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_B, PAD_A});
    run(ACTIVE);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"File saved !", "yellow"}}));
    EXPECT_EQ(app->options.psp_reverse_analog, 0);
    EXPECT_EQ(app->options.active_joystick, 1);
    EXPECT_EQ(read_file("joy/demo.joy"), "psp_reverse_analog=0\ncv_auto_fire_period=10\n");
}

TEST_F(JoyMenu, ResetItemPutsTheJoystickDefaultsBack) {
    app->options.active_joystick = 1;
    app->options.cv_auto_fire_period = 3;
    app->options.psp_reverse_analog = 1;
    app->input.auto_fire_mode = 1;
    script_taps({PAD_X, PAD_A});
    run(6);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"Reset joystick !", "red"}}));
    EXPECT_EQ(app->options.active_joystick, 0);
    EXPECT_EQ(app->options.cv_auto_fire_period, 10);
    EXPECT_EQ(app->options.psp_reverse_analog, 0);
    EXPECT_EQ(app->input.auto_fire_mode, 0);
}

// RTRIGGER runs the settings reset (its screen and message, the settings
// defaults), then applies the joystick copy as it stands and leaves.
TEST_F(JoyMenu, RightTriggerResetsTheSettingsAndKeepsTheJoystickCopy) {
    app->options.cv_speed_limiter = 30;
    app->options.psp_cpu_clock = 500;
    app->options.cv_ntsc = 0;
    app->options.cv_snd_enable = 0;
    app->options.cv_auto_fire_period = 3;
    app->options.psp_reverse_analog = 1;
    script_taps({PAD_RIGHT, PAD_R});   // auto-fire on in the copy
    run(AUTO_FIRE);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"Reset Settings !", "red"}}));
    EXPECT_EQ(app->options.cv_speed_limiter, 60);
    EXPECT_EQ(app->options.psp_cpu_clock, 300);
    EXPECT_EQ(app->options.cv_ntsc, 1);
    EXPECT_EQ(app->options.cv_snd_enable, 1);
    EXPECT_EQ(app->options.cv_auto_fire_period, 3);
    EXPECT_EQ(app->options.psp_reverse_analog, 1);
    EXPECT_EQ(app->input.auto_fire_mode, 1);
}

// A opens the file browser and A cancels it, then A leaves.
TEST_F(JoyMenu, LoadCancelledShowsNothing) {
    script_taps({PAD_B, PAD_A, PAD_A});
    run(4);
    EXPECT_TRUE(menu_script.messages.empty());
}

// A long game name is cut so that the title keeps right of the active
// joystick's value on the first line: "player 1", a space, then "Game: ".
TEST_F(JoyMenu, ALongGameNameLeavesTheFirstValueReadable) {
    std::snprintf(app->session.GameName, sizeof app->session.GameName, "%s", "A Very Long Game Name Indeed");
    script_snapshot();
    script_tap(PAD_A);
    run(ACTIVE);
    ASSERT_EQ(menu_script.snapshots.size(), 1u);
    const FrameRgb &screen = menu_script.snapshots[0];
    EXPECT_EQ(picture_text(screen, 140, 5, 9, ink_cyan(app)), "player 1");
    EXPECT_EQ(picture_text(screen, 140, 5, 9, ink_white(app)), "");
    EXPECT_EQ(picture_text(screen, 198, 5, 17, ink_white(app)), "Game: A Very Long") << "ending at column 300";
}

TEST_F(JoyMenu, Screen) {
    script_snapshot();
    script_tap(PAD_A);
    run(4);
    ASSERT_EQ(menu_script.snapshots.size(), 1u);
    const FrameRgb &screen = menu_script.snapshots[0];
    EXPECT_EQ(picture_text(screen, 10, 55, 20, ink_cyan(app)), "Load joystick");
    EXPECT_EQ(picture_text(screen, 10, 25, 20, ink_gray(app)), "Auto fire period   :");
    EXPECT_EQ(picture_text(screen, 140, 25, 10, ink_gray(app)), "11");
    expect_golden(screen, "joy_menu");
}

}  // namespace
