// Machine start on a fresh installation: the per-game folders appear, and
// the files of the game "default" are read after the built-in values, the
// joystick file after the settings file. The start is followed by the
// loop's first frame, with the clock and the events of the platform seam
// scripted.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "platform/platform.h"
#include "tests/files/files_test_support.h"

namespace {

// Every look at the clock finds it a millisecond later, so the speed
// limiter's wait ends without real time passing.
uint32_t scripted_now_ms = 0;

uint32_t scripted_ticks_ms() {
    return ++scripted_now_ms;
}

void scripted_delay_ms(uint32_t ms) {
    scripted_now_ms += ms;
}

// The first frame's two reads and the main menu's wait for a release find
// nothing but the release of a switch no one holds (the up-right diagonal,
// button 7); then A leaves the menu. No other event is ever pending.
int leave_menu_with_a(SDL_Event *event) {
    static const struct {
        Uint32 type;
        Uint8 button;
    } script[] = {{SDL_JOYBUTTONUP, 7}, {SDL_JOYBUTTONUP, 7}, {SDL_JOYBUTTONUP, 7},
                  {SDL_JOYBUTTONDOWN, 12}, {SDL_JOYBUTTONUP, 12}};
    static size_t next = 0;
    if (event == nullptr) {
        next = 0;
        return 0;
    }
    if (next >= sizeof script / sizeof script[0]) {
        return 0;
    }
    *event = SDL_Event{};
    event->type = script[next].type;
    event->jbutton.button = script[next].button;
    event->jbutton.state = script[next].type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    next++;
    return 1;
}

class MachineStartFiles : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        remove_game_folders();
        ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/boot.rom", path("coleco.rom")));
        ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/default.rom", path("default.rom")));
        saved_platform_ = platform;
        platform.ticks_ms = scripted_ticks_ms;
        platform.delay_ms = scripted_delay_ms;
        leave_menu_with_a(nullptr);
        platform.poll_event = leave_menu_with_a;
    }
    void TearDown() override {
        platform = saved_platform_;
        FilesTest::TearDown();
    }
    // The program's start, then its loop for one frame.
    void start() {
        ASSERT_TRUE(app_power_on(app_));
        ASSERT_TRUE(app_frame(app_));
    }
    Platform saved_platform_;
};

TEST_F(MachineStartFiles, FreshInstallationGetsItsFolders) {
    start();
    EXPECT_EQ(folder_entries(home_), (std::vector<std::string>{"cht", "coleco.rom", "default.rom", "joy", "kbd",
                                                               "roms", "save", "scr", "set", "txt"}));
    EXPECT_EQ(settings_save(app_), 0);   // the first save finds its folder
}

TEST_F(MachineStartFiles, DefaultGamesFilesOverrideTheBuiltInValues) {
    std::filesystem::create_directory(path("set"));
    std::filesystem::create_directory(path("joy"));
    std::filesystem::create_directory(path("kbd"));
    std::filesystem::create_directory(path("cht"));
    ASSERT_TRUE(write_text(path("set/default.set"), "cv_speed_limiter=0\ncv_auto_fire_period=3\n"));
    ASSERT_TRUE(write_text(path("joy/default.joy"), "cv_auto_fire_period=9\n"));
    ASSERT_TRUE(write_text(path("kbd/default.kbd"), "R_B=26\n"));
    ASSERT_TRUE(write_text(path("cht/default.cht"), "2,6010,3,Start cheat\n"));
    start();
    EXPECT_EQ(app_->options.cv_speed_limiter, 0);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 9);   // the joystick file comes after the settings
    EXPECT_EQ(app_->keys.keymap_r[5], 26);
    EXPECT_EQ(app_->session.cheats[0].address, 0x6010);
    EXPECT_EQ(app_->session.cheats[0].state, 2);
}

}  // namespace
