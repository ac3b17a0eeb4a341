// Saves that meet other saves, killed saves and crashes: every save writes
// a temporary file of its own, what a killed save left is cleared at the
// next start, a slot's thumbnail never shows another save's picture beside
// its state, and screenshots go on after the last run's newest one.
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/game_path.h"
#include "frontend/picture_file.h"
#include "frontend/save_file.h"
#include "frontend/state.h"
#include "platform/platform_surface.h"
#include "tests/files/files_test_support.h"

namespace {

class SaveOrder : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        boot_demo(app_, 20);
    }
    // A process id that was in use and is no more.
    static long gone_pid() {
        const pid_t child = fork();
        if (child == 0) _exit(0);
        int status = 0;
        waitpid(child, &status, 0);
        return long(child);
    }
};

// Two saves of one file open at once write apart; each lands whole, and
// the one renamed last is what the file holds.
TEST_F(SaveOrder, SavesOfTheSameFileAtOnceDoNotShareATemporaryFile) {
    const std::string target = path("set/both.set");
    const std::string first(50000, 'a'), second(30000, 'b');
    SaveFile one, two;
    ASSERT_NE(save_file_open(&one, target.c_str(), "wb"), nullptr);
    ASSERT_NE(save_file_open(&two, target.c_str(), "wb"), nullptr);
    EXPECT_STRNE(one.temp_path, two.temp_path);
    fwrite(first.data(), 1, first.size(), one.file);
    fwrite(second.data(), 1, second.size(), two.file);
    EXPECT_EQ(save_file_commit(&two), 0);
    EXPECT_EQ(read_text(target), second);
    EXPECT_EQ(save_file_commit(&one), 0);
    EXPECT_EQ(read_text(target), first);
    EXPECT_EQ(folder_entries(path("set")), std::vector<std::string>{"both.set"});
}

// What a killed save leaves: its temporary file, named after its process.
// The next start removes those of processes that are gone and those of
// older versions, and leaves a running program's and anything else.
TEST_F(SaveOrder, LeftoversOfKilledSavesGoAtTheNextStart) {
    const std::string dead = std::to_string(gone_pid());
    const std::string alive = std::to_string(long(getppid()));
    const std::vector<std::string> gone = {
        "save/sav_default_0.stz." + dead + "-0.tmp", "save/sav_default_0.png." + dead + "-1.tmp",
        "set/default.set.tmp", "scr/screenshot_2.png.tmp", "txt/default.txt." + std::to_string(long(getpid())) + "-7.tmp",
    };
    const std::vector<std::string> kept = {
        "save/sav_default_1.stz." + alive + "-3.tmp", "save/notes.tmp", "save/sav_default_0.stz", "set/a.b.tmp",
        "set/x.12-.tmp", "set/x.-3.tmp", "roms/game.rom",
    };
    for (const std::string &name : gone) ASSERT_TRUE(write_text(path(name), "half a save"));
    for (const std::string &name : kept) ASSERT_TRUE(write_text(path(name), "keep me"));
    game_files_make_folders(app_);
    for (const std::string &name : gone) EXPECT_FALSE(file_exists(path(name))) << name;
    for (const std::string &name : kept) EXPECT_TRUE(file_exists(path(name))) << name;
}

void set_mtime(const std::string &file, time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

std::vector<uint8_t> file_bytes(const std::string &file) {
    std::vector<uint8_t> bytes;
    read_bytes(file, &bytes);
    return bytes;
}

// The thumbnail takes its place before the state. When the state then
// cannot take its own, the new picture goes too: neither is left beside
// a state it does not show.
TEST_F(SaveOrder, AStateThatCannotTakeItsPlaceLeavesNoForeignPicture) {
    ASSERT_EQ(state_save_slot(app_, 2), 0);
    const std::string state = path("save/sav_default_2.stz"), thumb = path("save/sav_default_2.png");
    ASSERT_TRUE(file_exists(thumb));
    // The state file's name taken by a folder: its rename fails.
    ASSERT_EQ(std::remove(state.c_str()), 0);
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    run_frames(app_, 30);
    EXPECT_EQ(state_save_slot(app_, 2), STATE_FAIL_WRITE);
    EXPECT_FALSE(file_exists(thumb));
    EXPECT_EQ(app_->session.slots[2].has_thumb, 0);
    EXPECT_EQ(folder_entries(path("save")), std::vector<std::string>{"sav_default_2.stz"});
}

// A thumbnail that cannot be written fails the save before the state is
// touched: the slot keeps its state and picture.
TEST_F(SaveOrder, AThumbnailThatCannotBeWrittenKeepsTheWholeSlot) {
    ASSERT_EQ(state_save_slot(app_, 3), 0);
    const std::string state = path("save/sav_default_3.stz"), thumb = path("save/sav_default_3.png");
    const std::vector<uint8_t> old_state = file_bytes(state);
    ASSERT_EQ(std::remove(thumb.c_str()), 0);
    ASSERT_EQ(mkdir(thumb.c_str(), 0700), 0);
    run_frames(app_, 30);
    EXPECT_EQ(state_save_slot(app_, 3), STATE_FAIL_WRITE);
    EXPECT_EQ(file_bytes(state), old_state);
    EXPECT_EQ(folder_entries(path("save")), (std::vector<std::string>{"sav_default_3.png", "sav_default_3.stz"}));
}

// With no picture to save beside it, a new state takes the old picture
// away rather than showing it.
TEST_F(SaveOrder, AStateSavedWithoutAPictureRemovesTheOldOne) {
    ASSERT_EQ(state_save_slot(app_, 0), 0);
    ASSERT_TRUE(file_exists(path("save/sav_default_0.png")));
    SDL_Surface *stretch = app_->screen.stretch;
    app_->screen.stretch = nullptr;
    EXPECT_EQ(state_save_slot(app_, 0), 0);
    app_->screen.stretch = stretch;
    EXPECT_FALSE(file_exists(path("save/sav_default_0.png")));
    EXPECT_EQ(app_->session.slots[0].used, 1);
    EXPECT_EQ(app_->session.slots[0].has_thumb, 0);
}

// The counter goes on past the highest numbered file, whatever the files'
// times: no name is ever taken twice.
TEST_F(SaveOrder, ScreenshotsGoOnPastTheHighestNumber) {
    const struct {
        const char *what;
        std::vector<std::pair<int, time_t>> files;   // number, modification time
        int next;
    } rows[] = {
        {"none", {}, 0},
        {"only the first", {{0, 1000}}, 1},
        {"the newest in the middle", {{0, 1000}, {1, 1001}, {2, 1002}, {3, 1003}, {4, 900}, {9, 800}}, 10},
        {"past ten", {{8, 1000}, {9, 2000}, {0, 500}, {10, 400}}, 11},
        {"a gap", {{6, 3000}, {2, 100}}, 7},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        for (int n = 0; n <= 10; n++) {
            std::remove(path("scr/screenshot_" + std::to_string(n) + ".png").c_str());
        }
        for (const auto &file : row.files) {
            const std::string name = path("scr/screenshot_" + std::to_string(file.first) + ".png");
            ASSERT_TRUE(write_text(name, "picture"));
            set_mtime(name, file.second);
        }
        app_->session.screenshot_counter = 5;
        picture_continue_screenshots(app_);
        EXPECT_EQ(app_->session.screenshot_counter, row.next);
    }
    // A screenshot then takes that name, and reports what became of it.
    EXPECT_EQ(picture_save_screenshot(app_), 1);
    EXPECT_TRUE(file_bytes(path("scr/screenshot_7.png")).size() > 100);
    EXPECT_EQ(app_->session.screenshot_counter, 8);
    remove_game_folders();
    EXPECT_EQ(picture_save_screenshot(app_), 0);
}

}  // namespace
