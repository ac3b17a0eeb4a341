// The recent games: every start of a cartridge or a state goes to the top
// of "recent.txt"; starting one from the list loads it; one that is gone
// fails and leaves the list and the file.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/cart_file.h"
#include "frontend/recent_games.h"
#include "frontend/state.h"
#include "tests/files/files_test_support.h"

namespace {

// Three cartridges with the same content under different names, so the tests tell them apart only
// by path and GameName.
class RecentGames : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        for (const char *name : {"one.rom", "two.rom", "three.rom"}) {
            ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/default.rom", path(std::string("roms/") + name)));
        }
        boot_demo(app_, 1);
    }
    // Listed paths are compared in canonical form. canonical throws for a path that does not
    // exist, so call this only for files still on disk.
    std::string full(const std::string &relative) const {
        return std::filesystem::canonical(path(relative)).string();
    }
};

TEST_F(RecentGames, EveryStartGoesToTheTop) {
    ASSERT_EQ(cart_load(app_, path("roms/one.rom").c_str(), false), 0);
    ASSERT_EQ(cart_load(app_, path("roms/two.rom").c_str(), false), 0);
    // Saved while two is the loaded game, which is why the file opened below is sav_two_0.stz.
    ASSERT_EQ(state_save_slot(app_, 0), 0);
    ASSERT_EQ(cart_load(app_, path("roms/one.rom").c_str(), false), 0);
    ASSERT_EQ(state_open_file(app_, path("save/sav_two_0.stz").c_str()), 0);
    // Four starts give three entries: one.rom, started twice, moves up from below two.rom instead
    // of being listed again.
    const std::vector<std::string> expected = {full("save/sav_two_0.stz"), full("roms/one.rom"),
                                               full("roms/two.rom")};
    EXPECT_EQ(recent_games_read(app_).paths, expected);
    EXPECT_EQ(read_text(path(RECENT_GAMES_FILE)),
              expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");
}

TEST_F(RecentGames, StartingFromTheListLoadsOrDropsWhatIsGone) {
    for (const char *name : {"one.rom", "two.rom", "three.rom"}) {
        ASSERT_EQ(cart_load(app_, path(std::string("roms/") + name).c_str(), false), 0);
    }
    std::filesystem::remove(path("roms/two.rom"));
    // The start action's index counts in this menu copy, so it has to be filled before the action
    // runs.
    app_->menus.recent = recent_games_read(app_);   // three, two, one
    // Index 1 of three, two, one is the removed two.rom. The action still returns true; the
    // failure shows in screen_outcome.
    ASSERT_TRUE(app_do(app_, AppAction{APP_ACTION_RECENT_START, 1, false}));
    EXPECT_EQ(app_->screen_outcome, SCREEN_OUTCOME_FAILED) << "two is gone";
    EXPECT_STREQ(app_->session.GameName, "three") << "the game goes on";
    const std::vector<std::string> left = {full("roms/three.rom"), full("roms/one.rom")};
    EXPECT_EQ(app_->menus.recent.paths, left);
    EXPECT_EQ(recent_games_read(app_).paths, left);
    // The same index now means one.rom, because the failed start took two.rom out of the menu copy
    // as well as the file.
    ASSERT_TRUE(app_do(app_, AppAction{APP_ACTION_RECENT_START, 1, false}));
    EXPECT_EQ(app_->screen_outcome, SCREEN_OUTCOME_DONE);
    EXPECT_STREQ(app_->session.GameName, "one");
    EXPECT_EQ(recent_games_read(app_).paths.front(), full("roms/one.rom")) << "started again: the newest";
}

}  // namespace
