// Loading a game reads that game's files, in the order that lets the
// settings file have the last word on the options it shares with the
// joystick file.
#include <filesystem>
#include <string>

#include "frontend/cart_file.h"
#include "frontend/state.h"
#include "tests/files/files_test_support.h"

namespace {

class PerGameLoad : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        boot_demo(app_, 2);
        ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/default.rom", path("roms/demo.rom")));
        ASSERT_TRUE(write_text(path("set/demo.set"), "cv_auto_fire_period=3\ncv_speed_limiter=44\n"));
        ASSERT_TRUE(write_text(path("joy/demo.joy"), "cv_auto_fire_period=9\npsp_reverse_analog=1\n"));
        ASSERT_TRUE(write_text(path("kbd/demo.kbd"), "L_A=22\n"));
        ASSERT_TRUE(write_text(path("cht/demo.cht"), "1,7020,5,Lives\n"));
        app_->keys.keymap_l[7] = 0;
    }
    void expect_demo_files_loaded() {
        EXPECT_STREQ(app_->session.GameName, "demo");
        EXPECT_EQ(app_->options.cv_auto_fire_period, 3);   // the settings file is read after the joystick file
        EXPECT_EQ(app_->options.cv_speed_limiter, 44);
        EXPECT_EQ(app_->options.psp_reverse_analog, 1);
        EXPECT_EQ(app_->keys.keymap_l[7], 22);
        EXPECT_EQ(app_->session.cheats[0].address, 0x7020);
    }
};

TEST_F(PerGameLoad, CartridgeLoadReadsTheGamesFiles) {
    ASSERT_EQ(cart_load(app_, path("roms/demo.rom").c_str(), false), 0);
    expect_demo_files_loaded();
}

TEST_F(PerGameLoad, OpenedStateReadsItsGamesFiles) {
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "demo");
    ASSERT_EQ(state_save_slot(app_, 4), 0);
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "default");
    app_->options.cv_speed_limiter = 0;
    ASSERT_EQ(state_open_file(app_, path("save/sav_demo_4.stz").c_str()), 0);
    expect_demo_files_loaded();
}

// The settings a game without a settings file starts with are the
// built-in ones, not the game before's: a module taken out by that game's
// file is in again. The key maps still stay as they were.
TEST_F(PerGameLoad, GameWithoutFilesStartsFromTheBuiltInSettings) {
    ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/default.rom", path("roms/bare.rom")));
    ASSERT_TRUE(write_text(path("set/demo.set"), "cv_speed_limiter=17\ncv_sgm_off=1\n"));
    ASSERT_EQ(cart_load(app_, path("roms/demo.rom").c_str(), false), 0);
    ASSERT_EQ(app_->machine->sgm_present, 0);
    app_->keys.keymap_l[7] = 5;
    ASSERT_EQ(cart_load(app_, path("roms/bare.rom").c_str(), false), 0);
    EXPECT_STREQ(app_->session.GameName, "bare");
    EXPECT_EQ(app_->options.cv_speed_limiter, 60);
    EXPECT_EQ(app_->options.cv_sgm_off, 0);
    EXPECT_EQ(app_->machine->sgm_present, 1);
    EXPECT_EQ(app_->keys.keymap_l[7], 5);
    EXPECT_EQ(app_->session.cheats[0].state, 0);   // a game without cheats has none
}

}  // namespace
