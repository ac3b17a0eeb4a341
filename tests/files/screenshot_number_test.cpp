// Screenshot numbers across runs of the program: every run goes on past
// the highest numbered file in scr/, so no picture is ever written over,
// whatever the user deleted, renamed or put there between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files_test_support.h"
#include "frontend/picture_file.h"
#include "frontend/screenshot_number.h"

namespace {

TEST(ScreenshotNumber, NamesItCounts) {
    const struct {
        const char *name;
        int number;
    } rows[] = {
        {"screenshot_0.png", 0},
        {"screenshot_9.png", 9},
        {"screenshot_10.png", 10},
        {"screenshot_007.png", 7},
        {"screenshot_123456789.png", 123456789},
        {"screenshot_1234567890.png", -1},   // too long to count on
        {"screenshot_.png", -1},
        {"screenshot_-1.png", -1},
        {"screenshot_1a.png", -1},
        {"screenshot_3.png.bak", -1},
        {"screenshot_3.PNG", -1},
        {"Screenshot_3.png", -1},
        {"sav_default_3.png", -1},
        {"", -1},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(screenshot_number_of(row.name), row.number) << row.name;
    }
}

TEST(ScreenshotNumber, AFolderThatCannotBeReadStartsAtZero) {
    EXPECT_EQ(screenshot_next_number("/nonexistent/scr"), 0);
}

class ScreenshotRuns : public FilesTest {};

// One run of the program: what the user did to scr/ before it, the
// screenshots taken in it, and the files they became.
struct ScreenshotRun {
    const char *what;
    std::vector<std::string> removed;   // names taken away before the run
    std::vector<std::string> added;     // files the user put there
    int shots;
    std::vector<std::string> written;
};

TEST_F(ScreenshotRuns, EveryRunGoesOnPastTheHighestNumber) {
    const ScreenshotRun runs[] = {
        {"first run, empty folder", {}, {}, 3, {"screenshot_0.png", "screenshot_1.png", "screenshot_2.png"}},
        {"second run goes on", {}, {}, 2, {"screenshot_3.png", "screenshot_4.png"}},
        {"a gap below is not filled", {"screenshot_1.png"}, {}, 1, {"screenshot_5.png"}},
        {"past ten: no wrap", {}, {"screenshot_9.png"}, 2, {"screenshot_10.png", "screenshot_11.png"}},
        {"the highest deleted: its number is free again", {"screenshot_11.png"}, {}, 1, {"screenshot_11.png"}},
        {"other names are not counted", {}, {"holiday.png", "screenshot_x.png"}, 1, {"screenshot_12.png"}},
        {"all deleted: back to 0",
         {"screenshot_0.png", "screenshot_2.png", "screenshot_3.png", "screenshot_4.png", "screenshot_5.png",
          "screenshot_9.png", "screenshot_10.png", "screenshot_11.png", "screenshot_12.png"},
         {},
         1,
         {"screenshot_0.png"}},
    };
    ASSERT_TRUE(file_exists(path("scr"))) << "the fixture's folders";
    for (const ScreenshotRun &run : runs) {
        SCOPED_TRACE(run.what);
        for (const std::string &name : run.removed) {
            ASSERT_EQ(std::remove(path("scr/" + name).c_str()), 0) << name;
        }
        for (const std::string &name : run.added) {
            ASSERT_TRUE(write_text(path("scr/" + name), "the user's"));
        }
        app_->session.screenshot_counter = 0;   // a new run: the program's start
        picture_continue_screenshots(app_);
        const std::vector<std::string> before = folder_entries(path("scr"));
        for (int shot = 0; shot < run.shots; shot++) {
            ASSERT_EQ(picture_save_screenshot(app_), 1);
        }
        std::vector<std::string> after = folder_entries(path("scr"));
        std::vector<std::string> written;
        for (const std::string &name : after) {
            bool old = false;
            for (const std::string &was : before) {
                old = old || was == name;
            }
            if (!old) {
                written.push_back(name);
            }
        }
        std::vector<std::string> expected = run.written;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected);
        for (const std::string &name : run.added) {
            EXPECT_EQ(read_text(path("scr/" + name)), "the user's") << name << " kept";
        }
    }
}

}  // namespace
