// The hotkeys: option toggles and steps as a table, and the three that act
// on the console (reset, save and load of the current slot) on a real
// console with real state files in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/coleco.h"
#include "core/vdp.h"
#include "frontend/video.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "frontend/kbd.h"
#include "input_script.h"

namespace {

class Hotkeys : public InputTest {};

struct OptionRow {
    ConsoleKey code;
    int32_t Settings::*field;
    int32_t before;
    int32_t after;
};

const OptionRow OPTION_ROWS[] = {
    {KBD_KEY_C_FPS, &Settings::cv_view_fps, 0, 1},
    {KBD_KEY_C_FPS, &Settings::cv_view_fps, 1, 0},
    {KBD_KEY_C_FPS, &Settings::cv_view_fps, 7, 0},
    {KBD_KEY_C_JOY, &Settings::psp_reverse_analog, 0, 1},
    {KBD_KEY_C_JOY, &Settings::psp_reverse_analog, 1, 0},
    {KBD_KEY_C_JOY, &Settings::psp_reverse_analog, -3, 0},
    {KBD_KEY_C_RENDER, &Settings::cv_render_mode, 0, 1},
    {KBD_KEY_C_RENDER, &Settings::cv_render_mode, 1, 0},
    {KBD_KEY_C_RENDER, &Settings::cv_render_mode, 4, 0},
    {KBD_KEY_C_RENDER, &Settings::cv_render_mode, INT32_MAX, 0},
    {KBD_KEY_C_RENDER, &Settings::cv_render_mode, -3, -2},
    {KBD_KEY_C_AUTOFIRE, &Settings::auto_fire_mode, 0, 1},
    {KBD_KEY_C_AUTOFIRE, &Settings::auto_fire_mode, 1, 0},
    {KBD_KEY_C_AUTOFIRE, &Settings::auto_fire_mode, 2, 0},
    {KBD_KEY_C_INCFIRE, &Settings::cv_auto_fire_period, 6, 7},
    {KBD_KEY_C_INCFIRE, &Settings::cv_auto_fire_period, 18, 19},
    {KBD_KEY_C_INCFIRE, &Settings::cv_auto_fire_period, 19, 19},
    {KBD_KEY_C_INCFIRE, &Settings::cv_auto_fire_period, -4, -3},
    {KBD_KEY_C_INCFIRE, &Settings::cv_auto_fire_period, INT32_MAX, INT32_MAX},
    {KBD_KEY_C_DECFIRE, &Settings::cv_auto_fire_period, 6, 5},
    {KBD_KEY_C_DECFIRE, &Settings::cv_auto_fire_period, 1, 0},
    {KBD_KEY_C_DECFIRE, &Settings::cv_auto_fire_period, 0, 0},
    {KBD_KEY_C_DECFIRE, &Settings::cv_auto_fire_period, INT32_MIN, INT32_MIN},
};

TEST_F(Hotkeys, OptionTogglesAndSteps) {
    for (const OptionRow &row : OPTION_ROWS) {
        SCOPED_TRACE(testing::Message() << kbd_key_names[row.code].name << " from " << row.before);
        settings.*row.field = row.before;
        kbd_hotkey(row.code);
        EXPECT_EQ(settings.*row.field, row.after);
    }
}

TEST_F(Hotkeys, AutoFireHotkeyReleasesAHeldFire) {
    settings.auto_fire_mode = 1;
    settings.auto_fire_phase = 1;
    coleco_state.controller[0] = 0xFFBF;
    kbd_hotkey(KBD_KEY_C_AUTOFIRE);
    EXPECT_EQ(settings.auto_fire_mode, 0);
    EXPECT_EQ(coleco_state.controller[0], 0xFFFF);
}

TEST_F(Hotkeys, ScreenshotIsRequestedTenFramesAhead) {
    video_state.screenshot_countdown = 0;
    kbd_hotkey(KBD_KEY_C_SCREEN);
    EXPECT_EQ(video_state.screenshot_countdown, 10);
    video_state.screenshot_countdown = 0;
}

// A console with memory and video memory, and a scratch home with a save
// folder for game "hotkeys".
class ConsoleHotkeys : public InputTest {
protected:
    std::string home;
    char saved_home[SETTINGS_PATH_SIZE] = {};
    char saved_game[SETTINGS_PATH_SIZE] = {};

    void SetUp() override {
        InputTest::SetUp();
        ASSERT_TRUE(coleco_allocate());
        char pattern[] = "/tmp/input_hotkeys_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        ASSERT_EQ(mkdir((home + "/save").c_str(), 0755), 0);
        std::memcpy(saved_home, settings.HomeDir, sizeof saved_home);
        std::memcpy(saved_game, settings.GameName, sizeof saved_game);
        snprintf(settings.HomeDir, sizeof settings.HomeDir, "%s", home.c_str());
        game_files_select("hotkeys");
        current_slot = 2;
    }
    void TearDown() override {
        std::system(("rm -rf '" + home + "'").c_str());
        std::memcpy(settings.HomeDir, saved_home, sizeof saved_home);
        std::memcpy(settings.GameName, saved_game, sizeof saved_game);
        current_slot = 0;
        InputTest::TearDown();
    }
    bool exists(const std::string &name) const { return access((home + "/" + name).c_str(), F_OK) == 0; }
};

TEST_F(ConsoleHotkeys, ResetPutsTheConsoleBackToItsStart) {
    coleco_state.controller[1] = 0x1234;
    vdp_state.status = 0x00;
    kbd_hotkey(KBD_KEY_C_RESET);
    EXPECT_EQ(coleco_state.controller[1], 0xFFFF);
    EXPECT_EQ(vdp_state.status, 0x9F);
}

TEST_F(ConsoleHotkeys, SaveAndLoadUseTheCurrentSlot) {
    coleco_state.controller[0] = 0x1234;
    coleco_state.memory[0x6010] = 0x42;
    kbd_hotkey(KBD_KEY_C_LOAD);               // slot 2 empty: nothing, not even the reset
    EXPECT_EQ(coleco_state.controller[0], 0x1234);

    kbd_hotkey(KBD_KEY_C_SAVE);
    EXPECT_TRUE(exists("save/sav_hotkeys_2.stz"));
    EXPECT_EQ(settings.slots[2].used, 1);
    EXPECT_FALSE(exists("save/sav_hotkeys_0.stz"));

    coleco_state.memory[0x6010] = 0x99;
    kbd_hotkey(KBD_KEY_C_LOAD);
    EXPECT_EQ(coleco_state.memory[0x6010], 0x42);
}

}  // namespace
