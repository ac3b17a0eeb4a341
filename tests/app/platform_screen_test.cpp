// The desktop screen: a 320x240 RGB565 surface shown in a window scaled
// by CV_SCALE.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/platform_scale.h"

// Opens SDL's window through the platform calls and checks its size and the pixels that reach it.
// Tests draw into the surface from platform_open_screen, let platform_flip or
// platform_toggle_fullscreen carry the picture over, and read the result back from SDL's video
// surface. Video is started and shut down around each test and CV_SCALE is removed, so neither a
// window mode nor a factor carries over to the next.
class PlatformScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override {
        unsetenv("CV_SCALE");
        SDL_Quit();
    }
};

// The factor is bounded to what fits the display SDL reports (the dummy
// driver's 1024x768 takes at most 3).
TEST_F(PlatformScreen, WindowIsTheScreenTimesCvScale) {
    const SDL_VideoInfo *info = SDL_GetVideoInfo();
    const int fit = platform_fit_scale(info->current_w, info->current_h);
    struct Row {
        const char *scale;   // nullptr: unset
        int factor;
    } rows[] = {
        {nullptr, 3}, {"1", 1}, {"2", 2}, {"8", 8}, {"0", 3}, {"9", 3}, {"-2", 3}, {"4x", 3}, {"", 3},
    };
    for (const Row &row : rows) {
        // On a 1024x768 display fit is 3, so the row that asks for 8 expects a 960x720 window,
        // while 1 and 2 are unaffected.
        const int factor = std::min(row.factor, fit);
        SCOPED_TRACE(row.scale ? row.scale : "unset");
        if (row.scale) {
            setenv("CV_SCALE", row.scale, 1);
        } else {
            unsetenv("CV_SCALE");
        }
        SDL_Surface *screen = platform_open_screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->w, 320);
        EXPECT_EQ(screen->h, 240);
        EXPECT_EQ(screen->format->BitsPerPixel, 16);
        EXPECT_EQ(screen->format->Rmask, 0xF800u);
        EXPECT_EQ(screen->format->Gmask, 0x07E0u);
        EXPECT_EQ(screen->format->Bmask, 0x001Fu);
        // Fetched again for each row, as opening a screen can replace SDL's video surface. SDL
        // owns this one; only the 320x240 surface is freed here.
        SDL_Surface *window = SDL_GetVideoSurface();
        EXPECT_EQ(window->w, 320 * factor);
        EXPECT_EQ(window->h, 240 * factor);
        SDL_FreeSurface(screen);
    }
}

// The window pixel as RGB565, whatever the window's own format.
static uint32_t screen_window_pixel(int x, int y) {
    SDL_Surface *window = SDL_GetVideoSurface();
    const uint8_t *p = static_cast<const uint8_t *>(window->pixels) + y * window->pitch +
                       x * window->format->BytesPerPixel;
    uint8_t r, g, b;
    uint32_t value = window->format->BytesPerPixel == 2 ? *reinterpret_cast<const uint16_t *>(p)
                                                       : *reinterpret_cast<const uint32_t *>(p);
    SDL_GetRGB(value, window->format, &r, &g, &b);
    // SDL_GetRGB gives 8 bits a channel; dropping the low 3, 2 and 3 bits brings them back to 5, 6
    // and 5, so full red (255, 0, 0) becomes 31 << 11 = 0xF800.
    return uint32_t(r >> 3) << 11 | uint32_t(g >> 2) << 5 | (b >> 3);
}

TEST_F(PlatformScreen, FlipShowsEachPixelAsAScaleByScaleBlock) {
    setenv("CV_SCALE", "2", 1);
    SDL_Surface *screen = platform_open_screen();
    ASSERT_NE(screen, nullptr);
    uint16_t *pixels = static_cast<uint16_t *>(screen->pixels);
    pixels[1] = 0xF800;                            // (1, 0) red
    pixels[239 * (screen->pitch / 2) + 319] = 0x001F;  // (319, 239) blue
    platform_flip(screen);

    // At scale 2 the red pixel (1, 0) covers x 2-3 and y 0-1, and the blue one x 638-639 and y
    // 478-479; the black rows lie outside those blocks.
    struct Row {
        int x, y;
        uint32_t rgb565;
    } rows[] = {
        {0, 0, 0x0000}, {1, 1, 0x0000}, {2, 0, 0xF800}, {3, 1, 0xF800}, {4, 0, 0x0000},
        {2, 2, 0x0000}, {638, 478, 0x001F}, {639, 479, 0x001F}, {637, 479, 0x0000},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(screen_window_pixel(row.x, row.y), row.rgb565) << row.x << ", " << row.y;
    }
    SDL_FreeSurface(screen);
}

// Fullscreen: the window becomes the whole display, the picture is scaled
// by the largest whole factor that fits and sits in the middle on black;
// switching back gives the window of CV_SCALE again.
TEST_F(PlatformScreen, FullscreenCentresTheLargestWholeScaleOnBlack) {
    const SDL_VideoInfo *info = SDL_GetVideoInfo();
    // Copied before the window opens: once a video mode is set, SDL gives that mode's size here
    // and not the desktop's.
    const int display_w = info->current_w;
    const int display_h = info->current_h;
    const int fit = platform_fit_scale(display_w, display_h);
    setenv("CV_SCALE", "1", 1);
    SDL_Surface *screen = platform_open_screen();
    ASSERT_NE(screen, nullptr);
    uint16_t *pixels = static_cast<uint16_t *>(screen->pixels);
    for (int i = 0; i < 240 * (screen->pitch / 2); i++) {
        pixels[i] = 0xFFFF;
    }
    ASSERT_FALSE(platform_fullscreen());
    ASSERT_TRUE(platform_toggle_fullscreen(screen));
    EXPECT_TRUE(platform_fullscreen());
    SDL_Surface *window = SDL_GetVideoSurface();
    ASSERT_EQ(window->w, display_w);
    ASSERT_EQ(window->h, display_h);
    // For 1024x768 the factor is 3 and the picture 960x720, which leaves 32 columns at each side
    // and 24 rows above and below.
    const int left = (display_w - 320 * fit) / 2;
    const int top = (display_h - 240 * fit) / 2;
    struct Row {
        int x, y;
        uint32_t rgb565;
    } rows[] = {
        {left, top, 0xFFFF}, {left + 320 * fit - 1, top + 240 * fit - 1, 0xFFFF},
        {display_w / 2, display_h / 2, 0xFFFF},
        {0, 0, 0x0000}, {display_w - 1, display_h - 1, 0x0000},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(screen_window_pixel(row.x, row.y), row.rgb565) << row.x << ", " << row.y;
    }
    // Without a border left - 1 would be -1, and the read would fall outside the row.
    if (left > 0) {
        EXPECT_EQ(screen_window_pixel(left - 1, display_h / 2), 0x0000u) << "black left of the picture";
    }
    if (top > 0) {
        EXPECT_EQ(screen_window_pixel(display_w / 2, top - 1), 0x0000u) << "black above the picture";
    }
    ASSERT_TRUE(platform_toggle_fullscreen(screen));
    EXPECT_FALSE(platform_fullscreen());
    window = SDL_GetVideoSurface();
    EXPECT_EQ(window->w, 320);
    EXPECT_EQ(window->h, 240);
    // This test makes no call to platform_flip, so the toggle itself must have redrawn the new
    // window.
    EXPECT_EQ(screen_window_pixel(0, 0), 0xFFFFu) << "the picture shown again at once";
    platform_close_screen(screen);
}
