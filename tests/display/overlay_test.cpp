// The lines laid over the game: a message shown for one second at the
// bottom, and the frame-rate line, each wiped once it is no longer drawn
// so nothing of it stays in the margins the 1:1 picture never covers.
// Time is the test's clock through the platform seam.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display_test_support.h"
#include "frontend/app.h"
#include "frontend/overlay.h"
#include "frontend/video.h"
#include "platform/platform.h"

namespace {

class Overlays : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        memset(app->machine->vdp.frame, 1, FRAME_WIDTH * FRAME_HEIGHT);
        app->options.cv_speed_limiter = 0;
        app->options.cv_render_mode = 0;
        test_clock_install(5000, 0);
        gfx_clear_screen(app, MARKER);
    }

    // The text drawn in ink from (x, y), without the blank cells after it.
    std::string line_at(int x, int y, uint16_t ink) const {
        std::string text;
        for (int code : glyphs_on_line(app, x, y, ink)) {
            text += static_cast<char>(code);
        }
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // The box of the line is all one pixel value.
    bool box_is(int x, int y, int w, int h, uint16_t value) const {
        for (int row = y; row < y + h; row++) {
            for (int col = x; col < x + w; col++) {
                if (screen_pixel(app, col, row) != value) {
                    return false;
                }
            }
        }
        return true;
    }

    uint16_t yellow() { return gfx_map_rgb(app, 255, 255, 0); }
    uint16_t red() { return gfx_map_rgb(app, 255, 0, 0); }
};

TEST_F(Overlays, AMessageShowsForOneSecondThenIsWiped) {
    if (!platform_is_desktop()) GTEST_SKIP() << "the messages over the game are the desktop's";
    overlay_message(app, OVERLAY_INFO, "Volume %d", 52);
    video_frame_end(app);
    // "Volume 52": 9 glyphs centred on the 320-pixel line.
    const int x = (320 - 9 * 6) / 2;
    EXPECT_EQ(line_at(x, OVERLAY_MESSAGE_Y, yellow()), "Volume 52");
    test_clock.now = 5999;
    video_frame_end(app);
    EXPECT_EQ(line_at(x, OVERLAY_MESSAGE_Y, yellow()), "Volume 52") << "still within its second";
    test_clock.now = 6000;
    video_frame_end(app);                  // its second is up at this frame's end...
    video_frame_end(app);                  // ...so the next picture wipes it
    EXPECT_TRUE(box_is(x, OVERLAY_MESSAGE_Y, 9 * 6, 10, 0)) << "wiped to black";
}

TEST_F(Overlays, AShorterMessageLeavesNothingOfTheLongerOne) {
    if (!platform_is_desktop()) GTEST_SKIP() << "the messages over the game are the desktop's";
    overlay_message(app, OVERLAY_FAILURE, "Can't save slot 1: No space left on device");
    video_frame_end(app);
    EXPECT_EQ(line_at((320 - 42 * 6) / 2, OVERLAY_MESSAGE_Y, red()), "Can't save slot 1: No space left on device");
    overlay_message(app, OVERLAY_INFO, "Volume 4");
    video_frame_end(app);
    const int x = (320 - 8 * 6) / 2;
    EXPECT_EQ(line_at(x, OVERLAY_MESSAGE_Y, yellow()), "Volume 4");
    EXPECT_TRUE(box_is((320 - 42 * 6) / 2, OVERLAY_MESSAGE_Y, x - (320 - 42 * 6) / 2, 10, 0));
}

// Switching the frame-rate line off wipes it at the next picture, in 1:1
// mode (where it lies in the top margin) as in the stretched one.
TEST_F(Overlays, TheFrameRateLineSwitchedOffIsWiped) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        app->options.cv_render_mode = mode;
        gfx_clear_screen(app, MARKER);
        app->options.cv_view_fps = 1;
        app->current_cpu_clock = 300;
        app->present.current_fps = 60;
        video_frame_end(app);
        char text[32];
        overlay_fps_text(text, sizeof text, 300, 60, platform_is_desktop());
        EXPECT_EQ(line_at(0, 0, 0xFFFF), text);
        app->options.cv_view_fps = 0;
        video_frame_end(app);
        EXPECT_EQ(line_at(0, 0, 0xFFFF), "");
        if (mode == 0) {
            const int width = static_cast<int>(strlen(text)) * 6;
            EXPECT_TRUE(box_is(0, 0, width, 10, 0)) << "the margin is black again";
        }
    }
}

// The handheld shows no messages; the desktop build is the one tested, so
// this checks only that a message is kept when the line is not presented
// (skipped frames) and shown at the next presented one.
TEST_F(Overlays, AMessageWaitsForAPresentedFrame) {
    if (!platform_is_desktop()) GTEST_SKIP() << "the messages over the game are the desktop's";
    app->options.psp_skip_max_frame = 2;
    app->present.skip_countdown = 2;
    overlay_message(app, OVERLAY_INFO, "Auto-fire on");
    video_frame_end(app);
    EXPECT_EQ(line_at((320 - 12 * 6) / 2, OVERLAY_MESSAGE_Y, yellow()), "");
    video_frame_end(app);
    video_frame_end(app);
    EXPECT_EQ(line_at((320 - 12 * 6) / 2, OVERLAY_MESSAGE_Y, yellow()), "Auto-fire on");
}

}  // namespace
