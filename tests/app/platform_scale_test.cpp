// The desktop's scale factor: CV_SCALE as asked when it fits the display,
// bounded to what fits and explained when it does not, and a text that is
// not a factor from 1 to 8 reported instead of replaced in silence.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform_scale.h"

namespace {

TEST(PlatformScale, LargestWholeFactorThatFits) {
    const struct {
        int w, h, fit;
    } rows[] = {
        {1920, 1080, 4}, {1366, 768, 3}, {1280, 720, 3}, {1000, 600, 2}, {640, 480, 2},
        {639, 480, 1}, {320, 240, 1}, {200, 100, 1}, {3840, 2160, 9}, {0, 0, 8},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(platform_fit_scale(row.w, row.h), row.fit) << row.w << "x" << row.h;
    }
}

TEST(PlatformScale, CvScaleBoundedToTheDisplayAndReported) {
    const struct {
        const char *text;   // nullptr: unset
        int w, h;
        int scale;
        const char *note;   // "" when there is none
    } rows[] = {
        {nullptr, 1920, 1080, 3, ""},
        {nullptr, 1000, 600, 2, ""},
        {"1", 1920, 1080, 1, ""},
        {"4", 1920, 1080, 4, ""},
        {"8", 0, 0, 8, ""},
        {"5", 1920, 1080, 4, "CV_SCALE=5 does not fit the 1920x1080 display: the window is scaled by 4"},
        {"8", 1000, 600, 2, "CV_SCALE=8 does not fit the 1000x600 display: the window is scaled by 2"},
        {"0", 1920, 1080, 3, "CV_SCALE=\"0\" is not a whole number from 1 to 8: the window is scaled by 3"},
        {"9", 1920, 1080, 3, "CV_SCALE=\"9\" is not a whole number from 1 to 8: the window is scaled by 3"},
        {"2x", 1920, 1080, 3, "CV_SCALE=\"2x\" is not a whole number from 1 to 8: the window is scaled by 3"},
        {"", 1920, 1080, 3, "CV_SCALE=\"\" is not a whole number from 1 to 8: the window is scaled by 3"},
        {"-1", 1000, 600, 2, "CV_SCALE=\"-1\" is not a whole number from 1 to 8: the window is scaled by 2"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text ? row.text : "unset");
        char note[160] = "stale";
        EXPECT_EQ(platform_window_scale(row.text, row.w, row.h, note, sizeof note), row.scale);
        EXPECT_EQ(std::string(note), row.note);
    }
}

}  // namespace
