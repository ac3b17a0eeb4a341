// Frame presentation and pacing on the real screen, with the platform
// clock driven by the test.
#include "frontend/video.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/vdp.h"
#include "frontend/app.h"
#include "frontend/gfx.h"
#include "frontend/overlay.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"
#include "tests/display/display_test_support.h"

namespace {

constexpr uint16_t WHITE = 0xFFFF;
constexpr uint16_t BLACK = 0x0000;

// Colour index k shows as pixel value 0x0100 + k, easy to tell apart.
class Video : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        frame = app->machine->vdp.frame;
        memset(frame, 1, FRAME_WIDTH * FRAME_HEIGHT);
        for (int i = 0; i < 16; i++) {
            app->machine->vdp.palette565[i] = static_cast<uint16_t>(0x0100 + i);
        }
        test_clock_install(1000, 0);
        gfx_clear_screen(app, MARKER);
    }

    // Runs one frame end; true when it presented the frame.
    bool frame_end_presents() {
        *gfx_pixel_address(app, VIDEO_NORMAL_LEFT, VIDEO_NORMAL_TOP) = MARKER;
        video_frame_end(app);
        return *gfx_pixel_address(app, VIDEO_NORMAL_LEFT, VIDEO_NORMAL_TOP) != MARKER;
    }

    uint8_t *frame = nullptr;   // the machine's indexed frame
};

TEST_F(Video, FrameSkipPresentsOneFrameThenSkipsN) {
    struct Case {
        int skip;
        std::vector<int> presented;   // frames 1..9 of the run
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, {1, 3, 5, 7, 9}},
        {2, {1, 4, 7}},
    };
    for (const Case &c : cases) {
        app->options.psp_skip_max_frame = c.skip;
        app->present.skip_countdown = 0;
        test_clock.reads = 0;
        std::vector<int> presented;
        for (int n = 1; n <= 9; n++) {
            if (frame_end_presents()) {
                presented.push_back(n);
            }
        }
        EXPECT_EQ(presented, c.presented) << "skip " << c.skip;
        EXPECT_EQ(test_clock.reads, 9u) << "video_pace runs for every frame, skip " << c.skip;
    }
}

TEST_F(Video, SwitchingFrameSkipOffResumesAtTheNextFrame) {
    app->options.psp_skip_max_frame = 5;
    EXPECT_TRUE(frame_end_presents());
    EXPECT_FALSE(frame_end_presents());
    app->options.psp_skip_max_frame = 0;   // countdown still 4
    EXPECT_TRUE(frame_end_presents());
    EXPECT_TRUE(frame_end_presents());
}

TEST_F(Video, NormalModeCentresTheFrameAndLeavesTheMargins) {
    frame[0] = 0x12;                                // high bits are not colour
    frame[FRAME_WIDTH * FRAME_HEIGHT - 1] = 0x0F;
    video_frame_end(app);
    EXPECT_EQ(screen_pixel(app, 24, 16), 0x0102);
    EXPECT_EQ(screen_pixel(app, 25, 16), 0x0101);
    EXPECT_EQ(screen_pixel(app, 295, 223), 0x010F);
    for (int y = 0; y < GFX_SCREEN_HEIGHT; y++) {
        for (int x = 0; x < GFX_SCREEN_WIDTH; x++) {
            const bool inside = x >= 24 && x < 24 + FRAME_WIDTH && y >= 16 && y < 16 + FRAME_HEIGHT;
            if (!inside) {
                ASSERT_EQ(screen_pixel(app, x, y), MARKER) << x << "," << y;
            }
        }
    }
}

TEST_F(Video, StretchModeCoversTheWholeScreen) {
    app->options.cv_render_mode = 1;
    frame[0] = 2;
    frame[FRAME_WIDTH * FRAME_HEIGHT - 1] = 3;
    video_frame_end(app);
    EXPECT_EQ(screen_pixel(app, 0, 0), 0x0102);
    EXPECT_EQ(screen_pixel(app, 319, 239), 0x0103);
    int frame_colour = 0;
    for (int y = 0; y < GFX_SCREEN_HEIGHT; y++) {
        for (int x = 0; x < GFX_SCREEN_WIDTH; x++) {
            const uint16_t p = screen_pixel(app, x, y);
            ASSERT_TRUE(p >= 0x0101 && p <= 0x0103) << x << "," << y;
            frame_colour += p == 0x0101;
        }
    }
    EXPECT_GT(frame_colour, 320 * 240 - 10);
}

// The stretched picture is SDL's own nearest-pixel stretch of the converted
// frame, pixel for pixel, for a frame of every colour in noise.
TEST_F(Video, StretchIsSdlsStretchOfTheConvertedFrame) {
    uint32_t noise = 12345;
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; i++) {
        noise = noise * 1103515245u + 12345u;
        frame[i] = static_cast<uint8_t>((noise >> 16) & 0x0F);
    }
    for (int pass = 0; pass < 2; pass++) {   // the first stretch also checks the layout against SDL
        SCOPED_TRACE(pass);
        gfx_clear_screen(app, MARKER);
        video_blit_stretch(app);
        std::vector<uint16_t> ours;
        for (int y = 0; y < GFX_SCREEN_HEIGHT; y++)
            for (int x = 0; x < GFX_SCREEN_WIDTH; x++) ours.push_back(screen_pixel(app, x, y));

        gfx_clear_screen(app, MARKER);
        video_convert_frame(app);
        platform_stretch(app->screen.stretch, app->screen.surface);
        int differing = 0;
        for (int y = 0; y < GFX_SCREEN_HEIGHT; y++)
            for (int x = 0; x < GFX_SCREEN_WIDTH; x++) differing += ours[y * GFX_SCREEN_WIDTH + x] != screen_pixel(app, x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(Video, FrameRateTextShowsClockAndMeasuredRate) {
    struct Case {
        int clock, rate;
        const char *handheld, *desktop;
    };
    const Case cases[] = {
        {300, 62, "300 MHz  62 fps", " 62 fps"},
        {60, 5, "060 MHz   5 fps", "  5 fps"},
        {533, 100, "533 MHz 100 fps", "100 fps"},
    };
    app->options.cv_view_fps = 1;
    for (const Case &c : cases) {
        char text[32];
        overlay_fps_text(text, sizeof text, c.clock, c.rate, false);
        EXPECT_STREQ(text, c.handheld);
        overlay_fps_text(text, sizeof text, c.clock, c.rate, true);
        EXPECT_STREQ(text, c.desktop);

        app->current_cpu_clock = c.clock;
        app->present.current_fps = c.rate;
        app->present.video.window_end_ms = 5000;   // no window closes during the frame
        video_frame_end(app);
        const char *shown = platform_is_desktop() ? c.desktop : c.handheld;
        std::vector<int> expected(shown, shown + strlen(shown));
        EXPECT_EQ(glyphs_on_line(app, 0, 0, WHITE), expected) << shown;
        EXPECT_EQ(screen_pixel(app, 0, 0), BLACK);
    }
}

TEST_F(Video, ScreenshotIsWrittenAfterTheTenthPresentedFrame) {
    const std::string dir = make_temp_dir("video");
    ASSERT_EQ(mkdir((dir + "/scr").c_str(), 0755), 0);
    snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", dir.c_str());
    app->options.psp_skip_max_frame = 1;   // frames 1, 3, 5 ... are presented
    video_request_screenshot(app);
    const std::string shot = dir + "/scr/screenshot_0.png";
    for (int n = 1; n <= 18; n++) {
        video_frame_end(app);
        ASSERT_FALSE(file_exists(shot)) << "frame " << n;
    }
    video_frame_end(app);   // frame 19, the tenth presented
    EXPECT_TRUE(file_exists(shot));
    for (int n = 20; n <= 60; n++) {
        video_frame_end(app);
    }
    EXPECT_EQ(app->session.screenshot_counter, 1) << "written once";
}

// A written screenshot names its file over the game on a desktop; the
// number goes on past a file already there, which is kept.
TEST_F(Video, AWrittenScreenshotNamesItsFile) {
    const std::string dir = make_temp_dir("video");
    ASSERT_EQ(mkdir((dir + "/scr").c_str(), 0755), 0);
    FILE *older = fopen((dir + "/scr/screenshot_4.png").c_str(), "w");
    ASSERT_NE(older, nullptr);
    fclose(older);
    snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", dir.c_str());
    video_request_screenshot(app);
    for (int n = 1; n <= 10; n++) {
        video_frame_end(app);
    }
    EXPECT_TRUE(file_exists(dir + "/scr/screenshot_5.png"));
    EXPECT_EQ(app->session.screenshot_counter, 6);
    if (platform_is_desktop()) {
        EXPECT_STREQ(app->present.overlay.message, "Saved scr/screenshot_5.png");
        EXPECT_EQ(app->present.overlay.tone, OVERLAY_INFO);
    }
}

// A screenshot that cannot be written (here: no scr folder) says so over
// the game on a desktop, and the counter moves on as after a written one.
TEST_F(Video, AScreenshotThatCannotBeWrittenSaysSo) {
    const std::string dir = make_temp_dir("video");
    snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", dir.c_str());
    app->session.screenshot_counter = 4;
    video_request_screenshot(app);
    for (int n = 1; n <= 10; n++) {
        video_frame_end(app);
    }
    EXPECT_FALSE(file_exists(dir + "/scr/screenshot_4.png"));
    EXPECT_EQ(app->session.screenshot_counter, 5);
    if (platform_is_desktop()) {
        EXPECT_TRUE(app->present.overlay.message_on);
        EXPECT_STREQ(app->present.overlay.message, "Can't save screenshot_4.png");
        EXPECT_EQ(app->present.overlay.tone, OVERLAY_FAILURE);
    }
}

// Frame ends at a steady rate: the emulation itself takes no time and the
// clock moves 1 ms per read, so the end time of each frame is the
// limiter's deadline.
std::vector<uint32_t> frame_end_times(App *app, int frames) {
    std::vector<uint32_t> times;
    for (int n = 0; n < frames; n++) {
        video_pace(app);
        times.push_back(test_clock.now - 1);   // the last read
    }
    return times;
}

TEST_F(Video, LimiterWaitsOneFramePeriodFromThePreviousDeadline) {
    machine_set_video_standard(app->machine, 1);   // where 50 is 50 exactly
    app->options.cv_speed_limiter = 50;
    test_clock_install(100, 1);
    video_pace(app);   // the first frame end never waits
    EXPECT_EQ(test_clock.reads, 1u);
    EXPECT_EQ(app->present.video.deadline_ms, 120u);

    test_clock.now = 105;
    video_pace(app);
    EXPECT_EQ(test_clock.now - 1, 120u) << "waited until 20 ms after the previous deadline";
    test_clock.now = 130;
    video_pace(app);
    EXPECT_EQ(test_clock.now - 1, 140u);

    // Slower than the limit: no waiting, and the deadline starts again
    // from now rather than catching up.
    test_clock.now = 200;
    test_clock.reads = 0;
    video_pace(app);
    EXPECT_EQ(test_clock.reads, 1u);
    EXPECT_EQ(app->present.video.deadline_ms, 220u);
    test_clock.now = 201;
    video_pace(app);
    EXPECT_EQ(test_clock.now - 1, 220u);
}

// The limiter's frames a second, exactly; at the standard's own rate
// rounded (60 NTSC, 50 PAL) the console's own rate, 59.923 or 50.159.
TEST_F(Video, LimiterPacesAtTheConfiguredRateExactly) {
    const struct {
        int limit;
        int ntsc;
        uint32_t millihz;   // the pace
    } rows[] = {
        {60, 1, 59923}, {50, 0, 50159}, {50, 1, 50000}, {60, 0, 60000}, {30, 1, 30000}, {7, 1, 7000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.limit);
        SCOPED_TRACE(row.ntsc);
        machine_set_video_standard(app->machine, row.ntsc);
        app->options.cv_speed_limiter = row.limit;
        app->present.video = VIDEO_STATE_START;
        test_clock_install(0, 1);
        const int frames = 10 * row.limit;
        const std::vector<uint32_t> times = frame_end_times(app, frames + 1);
        const double total = frames * 1e6 / row.millihz;
        EXPECT_NEAR(times.back() - times.front(), total, 1.0) << frames << " frames";
        const uint32_t period = 1000000 / row.millihz;
        for (size_t n = 1; n < times.size(); n++) {
            const uint32_t step = times[n] - times[n - 1];
            ASSERT_TRUE(step == period || step == period + 1) << step;
        }
    }
    machine_set_video_standard(app->machine, 1);
}

// The wait sleeps for all but the last millisecond of each period and
// naps between the polls of that one, so a game that takes no time at all
// reads the clock only a few times a frame instead of spinning on it.
TEST_F(Video, LimiterSleepsAndPollsOnlyTheLastMillisecond) {
    machine_set_video_standard(app->machine, 1);
    app->options.cv_speed_limiter = 60;   // the NTSC console's own 59.923
    app->present.video = VIDEO_STATE_START;
    test_clock_install(0, 1);
    const std::vector<uint32_t> times = frame_end_times(app, 601);
    EXPECT_NEAR(times.back() - times.front(), 600 * 1e6 / 59923, 1.0);
    EXPECT_LE(test_clock.reads, 3u * 601) << "clock reads for 600 frame periods";
    EXPECT_GE(test_clock.slept_ms, 10000u - 3u * 600) << "time slept of 10 s";
    EXPECT_LE(test_clock.naps, test_clock.reads) << "a nap before every poll of the last millisecond";
    EXPECT_GT(test_clock.naps, 0u);
}

TEST_F(Video, MeasuredRateCountsFrameEndsPerSecond) {
    app->options.cv_view_fps = 1;
    // Each rate on the other standard, where it is paced exactly.
    for (int rate : {60, 50}) {
        machine_set_video_standard(app->machine, rate == 50);
        app->options.cv_speed_limiter = rate;
        app->present.video = VIDEO_STATE_START;
        test_clock_install(0, 1);
        for (int second = 0; second < 5; second++) {
            frame_end_times(app, rate);
            if (second > 0) {
                EXPECT_EQ(app->present.current_fps, rate) << "second " << second;
            }
        }
    }
}

TEST_F(Video, UnlimitedSpeedNeverWaits) {
    app->options.cv_speed_limiter = 0;
    test_clock.reads = 0;
    for (int n = 0; n < 100; n++) {
        video_pace(app);
    }
    EXPECT_EQ(test_clock.reads, 100u);
}

}  // namespace
