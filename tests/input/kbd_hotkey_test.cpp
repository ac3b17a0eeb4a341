// The hotkeys: option toggles and steps as a table, and the ones the loop
// carries out (the screenshot, and reset, save and load of the current
// slot on a real console with real state files in a scratch folder): each
// is returned as an action, then done with app_do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/app.h"
#include "frontend/game_path.h"
#include "frontend/kbd.h"
#include "frontend/state.h"
#include "input_script.h"

namespace {

// Calls kbd_hotkey directly and checks both halves of its contract. Option hotkeys change their
// field inside the call and return APP_ACTION_NONE, while screenshot, reset, save and a load from
// a filled slot only return an action, whose effect appears once app_do gets it. The table test
// drives the options through accessor functions, and one test goes through kbd_button_event to
// cover the shoulder chord. The tests that touch files use a second fixture, which adds a
// temporary home folder to the App that InputTest builds for each test.
class Hotkeys : public InputTest {};

// The value a hotkey changes: an option, or the auto-fire switch of the input state.
using FieldOf = int32_t *(*)(App *);
// These accessors find the field when called, because the table is a namespace constant while each
// test gets a new App.
int32_t *view_fps(App *app) { return &app->options.cv_view_fps; }
int32_t *reverse_analog(App *app) { return &app->options.psp_reverse_analog; }
int32_t *render_mode(App *app) { return &app->options.cv_render_mode; }
int32_t *auto_fire_mode(App *app) { return &app->input.auto_fire_mode; }
int32_t *auto_fire_period(App *app) { return &app->options.cv_auto_fire_period; }

// before is written to the field ahead of the key, so rows don't depend on each other or on their
// order.
struct OptionRow {
    ConsoleKey code;
    FieldOf field;
    int32_t before;
    int32_t after;
};

// Values outside the usual range are covered too. The on/off options turn any nonzero value into 0
// (7 and -3 both give 0). Render mode adds one below 1 (-3 gives -2) and otherwise returns to 0,
// so INT32_MAX can't overflow. The period stops at 19 going up and at 0 going down, and INT32_MAX
// and INT32_MIN stay as they are.
const OptionRow OPTION_ROWS[] = {
    {KBD_KEY_C_FPS, view_fps, 0, 1},
    {KBD_KEY_C_FPS, view_fps, 1, 0},
    {KBD_KEY_C_FPS, view_fps, 7, 0},
    {KBD_KEY_C_JOY, reverse_analog, 0, 1},
    {KBD_KEY_C_JOY, reverse_analog, 1, 0},
    {KBD_KEY_C_JOY, reverse_analog, -3, 0},
    {KBD_KEY_C_RENDER, render_mode, 0, 1},
    {KBD_KEY_C_RENDER, render_mode, 1, 0},
    {KBD_KEY_C_RENDER, render_mode, 4, 0},
    {KBD_KEY_C_RENDER, render_mode, INT32_MAX, 0},
    {KBD_KEY_C_RENDER, render_mode, -3, -2},
    {KBD_KEY_C_AUTOFIRE, auto_fire_mode, 0, 1},
    {KBD_KEY_C_AUTOFIRE, auto_fire_mode, 1, 0},
    {KBD_KEY_C_AUTOFIRE, auto_fire_mode, 2, 0},
    {KBD_KEY_C_INCFIRE, auto_fire_period, 6, 7},
    {KBD_KEY_C_INCFIRE, auto_fire_period, 18, 19},
    {KBD_KEY_C_INCFIRE, auto_fire_period, 19, 19},
    {KBD_KEY_C_INCFIRE, auto_fire_period, -4, -3},
    {KBD_KEY_C_INCFIRE, auto_fire_period, INT32_MAX, INT32_MAX},
    {KBD_KEY_C_DECFIRE, auto_fire_period, 6, 5},
    {KBD_KEY_C_DECFIRE, auto_fire_period, 1, 0},
    {KBD_KEY_C_DECFIRE, auto_fire_period, 0, 0},
    {KBD_KEY_C_DECFIRE, auto_fire_period, INT32_MIN, INT32_MIN},
};

TEST_F(Hotkeys, OptionTogglesAndSteps) {
    for (const OptionRow &row : OPTION_ROWS) {
        SCOPED_TRACE(testing::Message() << kbd_key_names[row.code].name << " from " << row.before);
        *row.field(app) = row.before;
        // The clock stands still between rows, yet each key acts: the once-a-second limit applies
        // to button events, not to kbd_hotkey itself.
        EXPECT_EQ(kbd_hotkey(app, row.code).kind, APP_ACTION_NONE) << "done at once";
        EXPECT_EQ(*row.field(app), row.after);
    }
}

TEST_F(Hotkeys, AutoFireHotkeyReleasesAHeldFire) {
    app->input.auto_fire_mode = 1;
    app->input.auto_fire_phase = 1;
    // The word is active low, so 0xFFBF is idle with bit 0x40 clear: FIRE1 held by auto-fire. With
    // the mode off no later toggle would release it, so the hotkey has to.
    app->machine->controller[0] = 0xFFBF;
    kbd_hotkey(app, KBD_KEY_C_AUTOFIRE);
    EXPECT_EQ(app->input.auto_fire_mode, 0);
    EXPECT_EQ(app->machine->controller[0], 0xFFFF);
}

TEST_F(Hotkeys, ScreenshotIsRequestedTenFramesAhead) {
    app->present.video.screenshot_countdown = 0;
    const AppAction action = kbd_hotkey(app, KBD_KEY_C_SCREEN);
    EXPECT_EQ(action.kind, APP_ACTION_SCREENSHOT);
    EXPECT_EQ(app->present.video.screenshot_countdown, 0) << "the loop asks for it";
    EXPECT_TRUE(app_do(app, action));
    EXPECT_EQ(app->present.video.screenshot_countdown, 10);
}

// START is the screenshot while the left shoulder is held (the handheld's
// chord; Q with Return on a desktop); alone it stays the keypad's.
TEST_F(Hotkeys, LeftShoulderWithStartIsTheScreenshotChord) {
    const struct {
        const char *held;
        int32_t l_shift;
        bool screenshot;
    } rows[] = {
        {"START with L", 1, true},
        {"START alone", 0, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.held);
        app->input.l_shift = row.l_shift;
        // Without this the once-a-second limit could suppress the second row's hotkey, and the row
        // would pass for the wrong reason.
        app->input.kbd.hotkey_last_time = 0;
        app->input.frame.now_ms = 5000;   // long after any hotkey
        const AppAction action = kbd_button_event(app, KBD_BUTTON_START, 1);
        EXPECT_EQ(action.kind == APP_ACTION_SCREENSHOT, row.screenshot);
        kbd_button_event(app, KBD_BUTTON_START, 0);
        // START alone belongs to the keypad, so its flag is cleared to keep the rows independent.
        app->input.keypad.active = 0;
    }
}

// A console powered on, and a scratch home with a save folder for game
// "hotkeys".
class ConsoleHotkeys : public InputTest {
protected:
    // Stays empty until the folder exists, which tells TearDown whether there is anything to
    // remove.
    std::string home;

    void SetUp() override {
        InputTest::SetUp();
        // A failed ASSERT in InputTest::SetUp returns only from that function, and app may then be
        // null.
        if (HasFatalFailure()) {
            return;
        }
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/input_hotkeys_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        ASSERT_EQ(mkdir((home + "/save").c_str(), 0755), 0);
        snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", home.c_str());
        game_files_select(app, "hotkeys");
        app->session.current_slot = 2;
    }
    // Runs even when SetUp failed part way.
    void TearDown() override {
        if (!home.empty()) {
            std::system(("rm -rf '" + home + "'").c_str());
        }
        InputTest::TearDown();
    }
    bool exists(const std::string &name) const { return access((home + "/" + name).c_str(), F_OK) == 0; }
};

TEST_F(ConsoleHotkeys, ResetPutsTheConsoleBackToItsStart) {
    // Both values differ from what a reset leaves, so the checks below can't pass by accident.
    app->machine->controller[1] = 0x1234;
    app->machine->vdp.status = 0x00;
    const AppAction action = kbd_hotkey(app, KBD_KEY_C_RESET);
    EXPECT_EQ(action.kind, APP_ACTION_RESET);
    EXPECT_TRUE(app_do(app, action));
    EXPECT_EQ(app->machine->controller[1], 0xFFFF);
    EXPECT_EQ(app->machine->vdp.status, 0x9F);
}

TEST_F(ConsoleHotkeys, SaveAndLoadUseTheCurrentSlot) {
    app->machine->controller[0] = 0x1234;
    // 0x42 is the marker that gets saved. It is overwritten with 0x99 before the load, so only a
    // real restore brings it back.
    app->machine->memory[0x6010] = 0x42;
    AppAction action = kbd_hotkey(app, KBD_KEY_C_LOAD);   // slot 2 empty: nothing, not even the reset
    EXPECT_EQ(action.kind, APP_ACTION_NONE);
    EXPECT_TRUE(app_do(app, action));
    // A reset would have put the idle word 0xFFFF here.
    EXPECT_EQ(app->machine->controller[0], 0x1234);

    action = kbd_hotkey(app, KBD_KEY_C_SAVE);
    EXPECT_EQ(action.kind, APP_ACTION_SAVE_SLOT);
    EXPECT_EQ(action.slot, 2);
    EXPECT_TRUE(app_do(app, action));
    EXPECT_TRUE(exists("save/sav_hotkeys_2.stz"));
    EXPECT_EQ(app->session.slots[2].used, 1);
    // Slot 0 must stay unwritten, which shows that the save followed current_slot.
    EXPECT_FALSE(exists("save/sav_hotkeys_0.stz"));

    app->machine->memory[0x6010] = 0x99;
    // The same key that gave no action on the empty slot now asks for a load.
    action = kbd_hotkey(app, KBD_KEY_C_LOAD);
    EXPECT_EQ(action.kind, APP_ACTION_LOAD_SLOT);
    EXPECT_EQ(action.slot, 2);
    EXPECT_TRUE(app_do(app, action));
    EXPECT_EQ(app->machine->memory[0x6010], 0x42);
}

}  // namespace
