// Machine start on a fresh installation: the per-game folders appear, and
// the files of the game "default" are read after the built-in values, the
// joystick file after the settings file.
#include <filesystem>
#include <string>
#include <vector>

#include "core/coleco.h"
#include "core/vdp_render.h"
#include "frontend/settings.h"
#include "tests/files/files_test_support.h"

namespace {

class MachineStartFiles : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        remove_game_folders();
        ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/boot.rom", path("coleco.rom")));
        ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/default.rom", path("default.rom")));
        ASSERT_TRUE(vdp_render_init());   // the application does this before the start
    }
    void TearDown() override {
        coleco_stop_after_frames = 0;
        FilesTest::TearDown();
    }
};

TEST_F(MachineStartFiles, FreshInstallationGetsItsFolders) {
    coleco_stop_after_frames = 1;
    ASSERT_TRUE(coleco_start());
    EXPECT_EQ(folder_entries(home_), (std::vector<std::string>{"cht", "coleco.rom", "default.rom", "joy", "kbd",
                                                               "roms", "save", "scr", "set", "txt"}));
    EXPECT_EQ(settings_save(), 0);   // the first save finds its folder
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
    coleco_stop_after_frames = 1;
    ASSERT_TRUE(coleco_start());
    EXPECT_EQ(settings.cv_speed_limiter, 0);
    EXPECT_EQ(settings.cv_auto_fire_period, 9);   // the joystick file comes after the settings
    EXPECT_EQ(settings.keymap_r[5], 26);
    EXPECT_EQ(settings.cheats[0].address, 0x6010);
    EXPECT_EQ(settings.cheats[0].state, 2);
}

}  // namespace
