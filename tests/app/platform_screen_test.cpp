// The desktop screen on SDL 2 (the dummy video driver, so the software
// renderer): a 320x240 RGB565 surface shown in a resizable window, 320x240
// times CV_SCALE at first, scaled by the renderer by the largest whole
// factor that fits the window, black around it. The handheld's SDL 1.2
// shows its screen as the video mode itself; there is nothing of this to
// test there.
#include <SDL.h>
#include <gtest/gtest.h>

#if SDL_VERSION_ATLEAST(2, 0, 0)

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_events.h"
#include "platform/platform_scale.h"

namespace {

class PlatformScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform_start()) << SDL_GetError(); }
    void TearDown() override {
        unsetenv("CV_SCALE");
        platform_stop();
    }
};

SDL_DisplayMode desktop_mode() {
    SDL_DisplayMode mode = {};
    SDL_GetDesktopDisplayMode(0, &mode);
    return mode;
}

void window_size(int *w, int *h) {
    SDL_GetWindowSize(platform_sdl_window(), w, h);
}

// The shown pixel as RGB565, read from the window's surface (the software
// renderer draws there).
uint32_t shown_pixel(int x, int y) {
    SDL_Surface *shown = SDL_GetWindowSurface(platform_sdl_window());
    const uint8_t *p = static_cast<const uint8_t *>(shown->pixels) + y * shown->pitch + x * shown->format->BytesPerPixel;
    Uint32 value = 0;
    std::memcpy(&value, p, shown->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, shown->format, &r, &g, &b);
    return uint32_t(r >> 3) << 11 | uint32_t(g >> 2) << 5 | (b >> 3);
}

void fill(SDL_Surface *screen, uint16_t colour) {
    for (int y = 0; y < 240; y++) {
        uint16_t *row = reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(screen->pixels) + y * screen->pitch);
        std::fill(row, row + 320, colour);
    }
}

void put(SDL_Surface *screen, int x, int y, uint16_t colour) {
    reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(screen->pixels) + y * screen->pitch)[x] = colour;
}

// A screen white but for a red pixel at the top-left corner's right and a
// blue one at the bottom-right corner, shown; then the window's picture
// must be that, each pixel a scale x scale block with its corner at
// (left, top), and black around.
void expect_picture(int scale, int left, int top, int width, int height) {
    SCOPED_TRACE(testing::Message() << "scale " << scale << " at " << left << ", " << top);
    const struct {
        int x, y;
        uint32_t rgb565;
    } rows[] = {
        {left, top, 0xFFFF},
        {left + scale - 1, top + scale - 1, 0xFFFF},
        {left + scale, top, 0xF800},
        {left + 2 * scale - 1, top + scale - 1, 0xF800},
        {left + 2 * scale, top, 0xFFFF},
        {left + 320 * scale - 1, top + 240 * scale - 1, 0x001F},
        {left + 319 * scale, top + 239 * scale, 0x001F},
        {left + 319 * scale - 1, top + 239 * scale, 0xFFFF},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(shown_pixel(row.x, row.y), row.rgb565) << row.x << ", " << row.y;
    }
    if (left > 0) {
        EXPECT_EQ(shown_pixel(left - 1, top), 0u) << "black left of the picture";
    }
    if (top > 0) {
        EXPECT_EQ(shown_pixel(left, top - 1), 0u) << "black above it";
    }
    if (left + 320 * scale < width) {
        EXPECT_EQ(shown_pixel(left + 320 * scale, top), 0u) << "black right of it";
    }
    if (top + 240 * scale < height) {
        EXPECT_EQ(shown_pixel(left, top + 240 * scale), 0u) << "black below it";
    }
}

SDL_Surface *marked_screen() {
    SDL_Surface *screen = platform_open_screen();
    if (screen != nullptr) {
        fill(screen, 0xFFFF);
        put(screen, 1, 0, 0xF800);
        put(screen, 319, 239, 0x001F);
    }
    return screen;
}

// The factor is bounded to what fits the display SDL reports (the dummy
// driver's 1024x768 takes at most 3).
TEST_F(PlatformScreen, WindowIsTheScreenTimesCvScale) {
    const SDL_DisplayMode mode = desktop_mode();
    const int fit = platform_fit_scale(mode.w, mode.h);
    struct Row {
        const char *scale;   // nullptr: unset
        int factor;
    } rows[] = {
        {nullptr, 3}, {"1", 1}, {"2", 2}, {"8", 8}, {"0", 3}, {"9", 3}, {"-2", 3}, {"4x", 3}, {"", 3},
    };
    for (const Row &row : rows) {
        const int factor = std::min(row.factor, fit);
        SCOPED_TRACE(row.scale ? row.scale : "unset");
        if (row.scale) {
            setenv("CV_SCALE", row.scale, 1);
        } else {
            unsetenv("CV_SCALE");
        }
        SDL_Surface *screen = platform_open_screen();
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        EXPECT_EQ(screen->w, 320);
        EXPECT_EQ(screen->h, 240);
        EXPECT_EQ(screen->format->format, SDL_PIXELFORMAT_RGB565);
        int w = 0, h = 0;
        window_size(&w, &h);
        EXPECT_EQ(w, 320 * factor);
        EXPECT_EQ(h, 240 * factor);
        EXPECT_NE(SDL_GetWindowFlags(platform_sdl_window()) & SDL_WINDOW_RESIZABLE, 0u);
        platform_close_screen(screen);
        EXPECT_EQ(platform_sdl_window(), nullptr);
    }
}

TEST_F(PlatformScreen, FlipShowsEachPixelAsAScaleByScaleBlock) {
    setenv("CV_SCALE", "2", 1);
    SDL_Surface *screen = marked_screen();
    ASSERT_NE(screen, nullptr);
    platform_flip(screen);
    expect_picture(2, 0, 0, 640, 480);
    platform_close_screen(screen);
}

// A window made larger shows the largest whole factor that fits, in the
// middle; one made smaller than a factor of 2 shows 1.
TEST_F(PlatformScreen, AResizedWindowShowsTheLargestWholeScaleThatFitsInTheMiddle) {
    setenv("CV_SCALE", "1", 1);
    SDL_Surface *screen = marked_screen();
    ASSERT_NE(screen, nullptr);
    const struct {
        int w, h, scale;
    } rows[] = {{1000, 700, 2}, {700, 1000, 2}, {960, 720, 3}, {500, 400, 1}};
    for (const auto &row : rows) {
        SDL_SetWindowSize(platform_sdl_window(), row.w, row.h);
        SDL_PumpEvents();
        PlatformEvent event;
        while (platform_next_event(&event)) {
        }
        platform_flip(screen);
        int w = 0, h = 0;
        window_size(&w, &h);
        ASSERT_EQ(w, row.w);
        ASSERT_EQ(h, row.h);
        expect_picture(row.scale, (row.w - 320 * row.scale) / 2, (row.h - 240 * row.scale) / 2, row.w, row.h);
    }
    platform_close_screen(screen);
}

// Fullscreen: the window becomes the whole display at its own size, the
// picture scaled by the largest whole factor that fits in the middle on
// black; switching back gives the window of CV_SCALE again, the picture
// shown at once.
TEST_F(PlatformScreen, FullscreenCentresTheLargestWholeScaleOnBlack) {
    const SDL_DisplayMode mode = desktop_mode();
    const int fit = platform_fit_scale(mode.w, mode.h);
    setenv("CV_SCALE", "1", 1);
    SDL_Surface *screen = marked_screen();
    ASSERT_NE(screen, nullptr);
    platform_flip(screen);
    ASSERT_FALSE(platform_fullscreen());
    ASSERT_TRUE(platform_toggle_fullscreen(screen)) << SDL_GetError();
    EXPECT_TRUE(platform_fullscreen());
    int w = 0, h = 0;
    window_size(&w, &h);
    ASSERT_EQ(w, mode.w);
    ASSERT_EQ(h, mode.h);
    expect_picture(fit, (mode.w - 320 * fit) / 2, (mode.h - 240 * fit) / 2, w, h);
    ASSERT_TRUE(platform_toggle_fullscreen(screen));
    EXPECT_FALSE(platform_fullscreen());
    window_size(&w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    expect_picture(1, 0, 0, 320, 240);
    platform_close_screen(screen);
}

}  // namespace

#endif
