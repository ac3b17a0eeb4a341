// The settings menu with scripted buttons: every option's steps and
// ranges as the options and the screen show them, the rules for leaving
// with and without applying, saving and the reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/app.h"
#include "frontend/menu_settings.h"
#include "menu_test_support.h"
#include "screen_run.h"

namespace {

class SettingsMenu : public MenuTest {
protected:
    // Runs the menu on `item` to the end of the script.
    void run(int item) { run_menu(SCREEN_SETTINGS, &app->menus.settings_cursor, item); }
    // The value the snapshot shows on the item's line, in cyan (the cursor's).
    std::string shown_value(const FrameRgb &picture, int y) { return picture_text(picture, 140, y, 13, ink_cyan(app)); }
};

enum Field { SOUND, FPS, LIMITER, SKIP, RENDER, VIDEO, VSYNC, CLOCK };

int32_t *field_of(Options *options, Field field) {
    switch (field) {
    case SOUND: return &options->cv_snd_enable;
    case FPS: return &options->cv_view_fps;
    case LIMITER: return &options->cv_speed_limiter;
    case SKIP: return &options->psp_skip_max_frame;
    case RENDER: return &options->cv_render_mode;
    case VIDEO: return &options->cv_ntsc;
    case VSYNC: return &options->cv_vsync;
    case CLOCK: return &options->psp_cpu_clock;
    }
    return nullptr;
}

int32_t *settings_field(App *app, int item) { return field_of(&app->options, static_cast<Field>(item)); }

const int ITEM_Y[] = {5, 15, 25, 35, 45, 55, 65, 75};

const OptionStepRow STEP_ROWS[] = {
    {SOUND, 1, PAD_B, 0, "no"},          {SOUND, 0, PAD_X, 1, "yes"},
    {SOUND, 0, PAD_LEFT, 1, "yes"},      {SOUND, 7, PAD_RIGHT, 0, "no"},
    {FPS, 0, PAD_RIGHT, 1, "yes"},       {VSYNC, 1, PAD_X, 0, "no"},
    {LIMITER, 80, PAD_RIGHT, 0, "no"},   {LIMITER, 0, PAD_LEFT, 80, "80 fps"},
    {LIMITER, 60, PAD_B, 59, "59 fps"},  {LIMITER, 60, PAD_X, 59, "59 fps"},
    {LIMITER, 79, PAD_RIGHT, 80, "80 fps"}, {LIMITER, 95, PAD_RIGHT, 0, "no"},
    {SKIP, 24, PAD_RIGHT, 25, "25"},     {SKIP, 25, PAD_RIGHT, 25, "25"},
    {SKIP, 0, PAD_LEFT, 0, "0"},         {SKIP, 3, PAD_B, 2, "2"},
    {RENDER, 0, PAD_RIGHT, 1, "fit"},    {RENDER, 1, PAD_RIGHT, 0, "normal"},
    {RENDER, 0, PAD_LEFT, 1, "fit"},     {RENDER, 1, PAD_X, 0, "normal"},
    {RENDER, 5, PAD_RIGHT, 0, "normal"}, {RENDER, -3, PAD_LEFT, 1, "fit"},
    {CLOCK, 60, PAD_LEFT, 60, "60"},     {CLOCK, 800, PAD_RIGHT, 800, "800"},
    {CLOCK, 795, PAD_RIGHT, 800, "800"}, {CLOCK, 795, PAD_LEFT, 785, "785"},
    {CLOCK, 65, PAD_B, 60, "60"},        {CLOCK, 300, PAD_RIGHT, 310, "310"},
};

// Each step as SELECT applies it, and as the value column showed it before.
TEST_F(SettingsMenu, EveryOptionStepsWithinItsRange) {
    expect_option_steps(this, STEP_ROWS, std::size(STEP_ROWS), {ITEM_Y, 140, 13, settings_field},
                        SCREEN_SETTINGS, &app->menus.settings_cursor);
}

// The controller ports' items, under "Back to Menu", their values at x 94.
enum PortItem { CONTROLLER1 = 12, CONTROLLER2, ROLLER, MOUSE };

int32_t *port_field(App *app, int item) {
    switch (item) {
    case CONTROLLER1: return &app->options.controllers.cv_controller1;
    case CONTROLLER2: return &app->options.controllers.cv_controller2;
    case ROLLER: return &app->options.cv_roller_joystick;
    case MOUSE: return &app->options.cv_mouse_pixels;
    }
    return nullptr;
}

const int PORT_ITEM_Y[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 155, 165, 175, 185};

const OptionStepRow PORT_ROWS[] = {
    {CONTROLLER1, 0, PAD_RIGHT, 1, "super-action"}, {CONTROLLER1, 1, PAD_RIGHT, 2, "wheel"},
    {CONTROLLER1, 2, PAD_RIGHT, 3, "roller"},       {CONTROLLER1, 3, PAD_RIGHT, 0, "hand"},
    {CONTROLLER1, 0, PAD_LEFT, 3, "roller"},        {CONTROLLER1, 7, PAD_RIGHT, 1, "super-action"},
    // Port 2 takes no wheel: it is passed over, and one from a file counts as the hand controller.
    {CONTROLLER2, 1, PAD_RIGHT, 3, "roller"},       {CONTROLLER2, 3, PAD_LEFT, 1, "super-action"},
    {CONTROLLER2, 3, PAD_RIGHT, 0, "hand"},         {CONTROLLER2, 0, PAD_LEFT, 3, "roller"},
    {CONTROLLER2, 2, PAD_RIGHT, 1, "super-action"},
    {ROLLER, 0, PAD_B, 1, "joystick"},              {ROLLER, 1, PAD_RIGHT, 0, "roller"},
    // The built-in 4 pixels are kept as 0.
    {MOUSE, 0, PAD_RIGHT, 5, "5 px"},               {MOUSE, 5, PAD_LEFT, 0, "4 px"},
    {MOUSE, 16, PAD_RIGHT, 16, "16 px"},            {MOUSE, 1, PAD_LEFT, 1, "1 px"},
    {MOUSE, 3, PAD_RIGHT, 0, "4 px"},
};

TEST_F(SettingsMenu, ControllerPortsStepAndApply) {
    expect_option_steps(this, PORT_ROWS, std::size(PORT_ROWS), {PORT_ITEM_Y, 94, 12, port_field}, SCREEN_SETTINGS,
                        &app->menus.settings_cursor);
    // What SELECT applies is plugged into the machine at once.
    app->options.controllers = {CONTROLLER_HAND, CONTROLLER_HAND};
    script_taps({PAD_LEFT, PAD_DOWN, PAD_RIGHT, PAD_SELECT});
    run(CONTROLLER1);
    EXPECT_EQ(machine_controller_device(app->machine, 0), CONTROLLER_ROLLER);
    EXPECT_EQ(machine_controller_device(app->machine, 1), CONTROLLER_SUPER_ACTION);
}

struct VideoRow {
    int32_t ntsc;
    int32_t limiter;
    int32_t limiter_after;
};

// The limiter follows the new standard's frame rate when it was above it.
const VideoRow VIDEO_ROWS[] = {
    {1, 60, 50}, {0, 50, 60}, {1, 30, 30}, {0, 30, 30}, {1, 50, 50}, {1, 51, 50}, {0, 49, 49}, {0, 80, 60},
};

TEST_F(SettingsMenu, VideoModeBringsTheLimiterToItsFrameRate) {
    for (const VideoRow &row : VIDEO_ROWS) {
        SCOPED_TRACE(testing::Message() << "ntsc " << row.ntsc << " limiter " << row.limiter);
        app->options.cv_ntsc = row.ntsc;
        app->options.cv_speed_limiter = row.limiter;
        script_taps({PAD_RIGHT, PAD_SELECT});
        run(VIDEO);
        EXPECT_EQ(app->options.cv_ntsc, 1 - row.ntsc);
        EXPECT_EQ(app->options.cv_speed_limiter, row.limiter_after);
        EXPECT_EQ(app->machine->ntsc, 1 - row.ntsc) << "the console's timing follows";
    }
}

TEST_F(SettingsMenu, CursorWrapsAndIsKeptBetweenVisits) {
    script_taps({PAD_UP, PAD_A});
    run(0);
    EXPECT_EQ(app->menus.settings_cursor, SETTINGS_MENU_ITEM_COUNT - 1);
    script_taps({PAD_DOWN, PAD_A});
    script_from_now();
    run_menu_screen(app, SCREEN_SETTINGS);
    EXPECT_EQ(app->menus.settings_cursor, 0);
    script_taps({PAD_DOWN, PAD_DOWN, PAD_UP, PAD_A});
    script_from_now();
    run_menu_screen(app, SCREEN_SETTINGS);
    EXPECT_EQ(app->menus.settings_cursor, 1);
}

// A changes nothing, and the next visit starts from the options again.
TEST_F(SettingsMenu, LeavingWithAKeepsTheOptions) {
    const Options before = app->options;
    script_taps({PAD_RIGHT, PAD_DOWN, PAD_RIGHT, PAD_A});
    run(LIMITER);
    EXPECT_EQ(app->options.cv_speed_limiter, before.cv_speed_limiter);
    EXPECT_EQ(app->options.psp_skip_max_frame, before.psp_skip_max_frame);
    script_snapshot();
    script_tap(PAD_A);
    run(LIMITER);
    EXPECT_EQ(shown_value(menu_script.snapshots.back(), ITEM_Y[LIMITER]), "60 fps");
}

// SELECT and "Back to Menu" apply the whole copy: the options, the sound
// flag the audio thread reads, the console's timing, the clock, and the
// frame skip starting over.
TEST_F(SettingsMenu, SelectAndBackToMenuApply) {
    for (const bool back_item : {false, true}) {
        SCOPED_TRACE(back_item ? "Back to Menu" : "SELECT");
        settings_defaults(app);
        app->options.psp_skip_max_frame = 0;
        app->present.skip_countdown = 3;
        script_taps({PAD_B, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_RIGHT, PAD_DOWN, PAD_DOWN, PAD_RIGHT, PAD_DOWN,
                     PAD_DOWN, PAD_RIGHT});
        if (back_item) {
            script_taps({PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_X});
        } else {
            script_tap(PAD_SELECT);
        }
        run(SOUND);
        EXPECT_EQ(app->options.cv_snd_enable, 0);
        EXPECT_EQ(app->audio.enabled.load(), 0);
        EXPECT_EQ(app->options.psp_skip_max_frame, 1);
        EXPECT_EQ(app->options.cv_ntsc, 0);
        EXPECT_EQ(app->machine->ntsc, 0);
        EXPECT_EQ(app->options.cv_speed_limiter, 50);
        EXPECT_EQ(app->options.psp_cpu_clock, 310);
        EXPECT_EQ(app->current_cpu_clock, 310);
        EXPECT_EQ(app->present.skip_countdown, 0);
    }
}

// RTRIGGER: the built-in values (vsync and frame skip stay), applied at
// once, then the menu is left; whatever the copy held is gone.
TEST_F(SettingsMenu, RightTriggerResetsAppliesAndLeaves) {
    Options &options = app->options;
    options.cv_speed_limiter = 30;
    options.psp_cpu_clock = 500;
    options.cv_ntsc = 0;
    options.cv_snd_enable = 0;
    options.cv_render_mode = 1;
    options.cv_view_fps = 1;
    options.cv_vsync = 1;
    options.psp_skip_max_frame = 3;
    script_taps({PAD_RIGHT, PAD_R});
    run(SKIP);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"Reset Settings !", "red"}}));
    EXPECT_EQ(menu_script.slept_ms, 0u) << "the message holds nothing up";
    EXPECT_EQ(options.cv_speed_limiter, 60);
    EXPECT_EQ(options.psp_cpu_clock, 300);
    EXPECT_EQ(options.cv_ntsc, 1);
    EXPECT_EQ(options.cv_snd_enable, 1);
    EXPECT_EQ(options.cv_render_mode, 0);
    EXPECT_EQ(options.cv_view_fps, 0);
    EXPECT_EQ(options.cv_vsync, 1);
    EXPECT_EQ(options.psp_skip_max_frame, 3) << "not the 4 of the copy";
}

// "Reset settings" takes effect at once and stays in the menu; A then
// keeps the defaults.
TEST_F(SettingsMenu, ResetItemTakesEffectAndStays) {
    app->options.cv_speed_limiter = 30;
    script_taps({PAD_B, PAD_A});
    run(10);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"Reset Settings !", "red"}}));
    EXPECT_EQ(app->options.cv_speed_limiter, 60);
}

// "Save settings" applies the copy, so leaving with A afterwards keeps it.
TEST_F(SettingsMenu, SaveWritesTheGamesFileAndApplies) {
    script_taps({PAD_DOWN, PAD_DOWN, PAD_LEFT});    // limiter 59
    for (int i = 0; i < 7; i++) script_tap(PAD_DOWN);
    script_taps({PAD_X, PAD_A});
    run(0);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"File saved !", "yellow"}}));
    EXPECT_EQ(app->options.cv_speed_limiter, 59);
    EXPECT_NE(read_file("set/demo.set").find("cv_speed_limiter=59\n"), std::string::npos) << read_file("set/demo.set");
}

TEST_F(SettingsMenu, SaveFailureIsShownInRed) {
    std::filesystem::remove_all(path("set"));
    write_file("set", "a file where the folder should be");
    script_taps({PAD_B, PAD_A});
    run(9);
    EXPECT_EQ(menu_script.messages, (std::vector<ShownMessage>{{"Can't save file !", "red"}}));
}

// The file browser cancelled with A: no message, the options as they were,
// the menu still open (the second A leaves it).
TEST_F(SettingsMenu, LoadCancelledShowsNothing) {
    const int32_t limiter = app->options.cv_speed_limiter;
    script_taps({PAD_B, PAD_A, PAD_A});
    run(8);
    EXPECT_TRUE(menu_script.messages.empty());
    EXPECT_EQ(app->options.cv_speed_limiter, limiter);
}

// One picture of the whole screen: the help picture behind, labels and
// values in gray, the cursor's line in cyan, the game's name top right.
TEST_F(SettingsMenu, Screen) {
    script_snapshot();
    script_tap(PAD_A);
    run(8);
    ASSERT_EQ(menu_script.snapshots.size(), 1u);
    const FrameRgb &screen = menu_script.snapshots[0];
    EXPECT_EQ(picture_text(screen, 10, 95, 20, ink_cyan(app)), "Load settings");
    EXPECT_EQ(picture_text(screen, 10, 5, 20, ink_gray(app)), "Sound enable       :");
    EXPECT_EQ(picture_text(screen, 140, 5, 13, ink_gray(app)), "yes");
    EXPECT_EQ(picture_text(screen, 140, 25, 13, ink_gray(app)), "60 fps");
    EXPECT_EQ(picture_text(screen, 240, 5, 13, ink_white(app)), "Game: demo");
    // The controller ports' lines under the others, left of the message box.
    EXPECT_EQ(picture_text(screen, 10, 155, 13, ink_gray(app)), "Controller 1:");
    EXPECT_EQ(picture_text(screen, 94, 165, 12, ink_gray(app)), "hand");
    EXPECT_EQ(picture_text(screen, 94, 185, 12, ink_gray(app)), "4 px");
    expect_golden(screen, "settings_menu");
}

}  // namespace
