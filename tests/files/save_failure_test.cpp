// Every file the program writes replaces the old one only when the new one
// is complete: a save that fails keeps the previous file byte for byte and
// leaves no partial file behind.
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/cheat.h"
#include "frontend/game_path.h"
#include "frontend/kbd_file.h"
#include "frontend/picture_file.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "tests/files/files_test_support.h"

namespace {

struct Saver {
    const char *name;
    const char *folder;
    const char *file;                   // in folder
    std::function<bool(App *)> save;    // true on success
    bool reports_failure;               // false: save() cannot tell, only the file does
    // false: the saver never writes over a file but takes the next name
    // (a screenshot: screenshot_1.png beside screenshot_0.png).
    bool replaces = true;
    const char *next_file = nullptr;    // the name it takes then
};

const Saver SAVERS[] = {
    {"settings", "set", "default.set", [](App *app) { return settings_save(app) == 0; }, true},
    {"joystick", "joy", "default.joy", [](App *app) { return joy_save(app) == 0; }, true},
    {"keyboard", "kbd", "default.kbd", [](App *app) { return kbd_save(app) == 0; }, true},
    {"cheats", "cht", "default.cht", [](App *app) { return cheat_save(app) == 0; }, true},
    {"save state", "save", "sav_default_1.stz", [](App *app) { return state_save_slot(app, 1) == 0; }, true},
    {"thumbnail", "save", "sav_default_1.png",
     [](App *app) {
         return picture_save_thumbnail(app, app->session.slots[1].thumbnail,
                                       (std::string(app->session.HomeDir) + "/save/sav_default_1.png").c_str()) == 1;
     },
     true},
    {"screenshot", "scr", "screenshot_0.png", [](App *app) {
         app->session.screenshot_counter = 0;
         return picture_save_screenshot(app) == 1;
     }, true, false, "screenshot_1.png"},
};

const std::string OLD_CONTENT = "the previous file, which must survive a failed save\n";

class SaveFailure : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        boot_demo(app_, 5);
        app_->session.cheats[0] = Cheat{1, 0x7020, 5, "Lives", {}};
    }
    std::string target(const Saver &saver) const {
        return path(std::string(saver.folder) + "/" + saver.file);
    }
    // Only the saver's own file in its folder, as it was.
    void clear_folder(const Saver &saver) {
        std::filesystem::remove_all(path(saver.folder));
        ASSERT_TRUE(std::filesystem::create_directory(path(saver.folder)));
    }
    void expect_old_file_kept(const Saver &saver) {
        EXPECT_EQ(read_text(target(saver)), OLD_CONTENT);
        EXPECT_EQ(folder_entries(path(saver.folder)), std::vector<std::string>{saver.file})
            << "a partial file was left";
    }
};

TEST_F(SaveFailure, EverySaverWritesItsFile) {
    for (const Saver &saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        ASSERT_TRUE(write_text(target(saver), OLD_CONTENT));
        EXPECT_TRUE(saver.save(app_));
        if (saver.replaces) {
            EXPECT_NE(read_text(target(saver)), OLD_CONTENT);
        } else {
            EXPECT_EQ(read_text(target(saver)), OLD_CONTENT) << "never written over";
            EXPECT_TRUE(file_exists(path(std::string(saver.folder) + "/" + saver.next_file)));
        }
        for (const std::string &name : folder_entries(path(saver.folder))) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " left behind";
        }
    }
}

// A file size limit makes every write fail, whoever runs the tests.
TEST_F(SaveFailure, FailedWriteKeepsTheOldFile) {
    for (const Saver &saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        clear_folder(saver);
        ASSERT_TRUE(write_text(target(saver), OLD_CONTENT));
        rlimit saved_limit;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
        rlimit tiny = saved_limit;
        tiny.rlim_cur = 4;
        sighandler_t saved_handler = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        const bool saved = saver.save(app_);
        setrlimit(RLIMIT_FSIZE, &saved_limit);
        signal(SIGXFSZ, saved_handler);
        if (saver.reports_failure) {
            EXPECT_FALSE(saved);
        }
        expect_old_file_kept(saver);
    }
}

// The finished file cannot take the old one's place: the old name is a
// folder.
TEST_F(SaveFailure, FailedRenameLeavesNoTemporaryFile) {
    for (const Saver &saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        clear_folder(saver);
        ASSERT_EQ(mkdir(target(saver).c_str(), 0777), 0);
        ASSERT_TRUE(write_text(target(saver) + "/inside", OLD_CONTENT));
        const bool saved = saver.save(app_);
        if (saver.reports_failure) {
            EXPECT_EQ(saved, !saver.replaces);
        }
        EXPECT_EQ(read_text(target(saver) + "/inside"), OLD_CONTENT);
        if (saver.replaces) {
            EXPECT_EQ(folder_entries(path(saver.folder)), std::vector<std::string>{saver.file});
        } else {
            // The name is taken (by a folder): the saver goes on past it.
            EXPECT_EQ(folder_entries(path(saver.folder)), (std::vector<std::string>{saver.file, saver.next_file}));
        }
    }
}

TEST_F(SaveFailure, MissingFolderFailsWithoutCreatingAnything) {
    for (const Saver &saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        std::filesystem::remove_all(path(saver.folder));
        ASSERT_TRUE(write_text(path(saver.folder), "a file where the folder should be"));
        const bool saved = saver.save(app_);
        if (saver.reports_failure) {
            EXPECT_FALSE(saved);
        }
        EXPECT_EQ(read_text(path(saver.folder)), "a file where the folder should be");
        std::remove(path(saver.folder).c_str());
        ASSERT_EQ(mkdir(path(saver.folder).c_str(), 0777), 0);
    }
    EXPECT_EQ(app_->session.slots[1].used, 0);   // a failed state save leaves the table
}

// Permissions do not stop root, so root saves with the file system rights
// of "nobody" (this thread only), through a home it may enter, over an old
// file it could write in place: only the folder is read-only.
class UnprivilegedFiles {
public:
    UnprivilegedFiles() {
        if (geteuid() == 0) {
            setfsgid(NOBODY);
            setfsuid(NOBODY);
            switched_ = true;
        }
    }
    ~UnprivilegedFiles() {
        if (switched_) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    // Whether permissions now apply to this thread's file accesses.
    bool active() const { return !switched_ || setfsuid(static_cast<uid_t>(-1)) == static_cast<int>(NOBODY); }

private:
    static constexpr uid_t NOBODY = 65534;
    bool switched_ = false;
};

TEST_F(SaveFailure, ReadOnlyFolderKeepsTheOldFile) {
    ASSERT_EQ(chmod(home_.c_str(), 0755), 0);
    for (const Saver &saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        clear_folder(saver);
        ASSERT_TRUE(write_text(target(saver), OLD_CONTENT));
        ASSERT_EQ(chmod(target(saver).c_str(), 0666), 0);
        ASSERT_EQ(chmod(path(saver.folder).c_str(), 0555), 0);
        bool saved;
        {
            UnprivilegedFiles unprivileged;
            ASSERT_TRUE(unprivileged.active()) << "cannot drop the file system rights";
            saved = saver.save(app_);
        }
        chmod(path(saver.folder).c_str(), 0777);
        if (saver.reports_failure) {
            EXPECT_FALSE(saved);
        }
        expect_old_file_kept(saver);
    }
}

// A fresh installation: the start-up makes the folders, so the first save works.
TEST_F(SaveFailure, FoldersAreMadeWhenMissing) {
    remove_game_folders();
    game_files_make_folders(app_);
    EXPECT_EQ(folder_entries(home_),
              (std::vector<std::string>{"cht", "joy", "kbd", "roms", "save", "scr", "set", "txt"}));
    for (const Saver &saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        EXPECT_TRUE(saver.save(app_));
        EXPECT_TRUE(file_exists(target(saver)));
    }
}

}  // namespace
