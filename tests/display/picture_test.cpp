// PNG writing and reading, thumbnails and screenshots, with real files.
#include "frontend/picture_file.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/vdp.h"
#include "frontend/app.h"
#include "frontend/gfx.h"
#include "tests/display/display_test_support.h"

namespace {

// Round-trips small pictures through real PNG files to pin down how 16-bit surfaces are written,
// read, refused and reduced. Each test gets an empty folder and a thumbnail-sized surface filled
// with MARKER, so a pixel that still holds MARKER shows the reader did not touch it. Files the
// reader must accept or refuse come from the libpng helper or from raw bytes, and written files
// are checked by reading them back. The game tests build on the same fixture and add an indexed
// frame and a palette, from which thumbnails and screenshots are taken.
class Picture : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this check is what
        // stops the rest from using a null app.
        ASSERT_FALSE(HasFatalFailure());
        dir = make_temp_dir("picture");
        ASSERT_FALSE(dir.empty());
        surface = display_test_surface(app, APP_THUMB_WIDTH, APP_THUMB_HEIGHT);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, MARKER);
    }
    // Runs even when SetUp stopped early; surface is then still null, which SDL_FreeSurface
    // accepts. The surface goes before the base class takes down the app and its screen.
    void TearDown() override {
        SDL_FreeSurface(surface);
        DisplayTest::TearDown();
    }

    // The result is a temporary, so its c_str() is good only within the calling statement, which
    // is how the tests use it.
    std::string path(const char *name) const { return dir + "/" + name; }

    std::string dir;
    SDL_Surface *surface = nullptr;
};

TEST_F(Picture, ThumbnailSizedPictureReadsBackUnchanged) {
    // Every field value occurs: red and blue run through 0..31, green 0..63.
    for (int y = 0; y < APP_THUMB_HEIGHT; y++) {
        for (int x = 0; x < APP_THUMB_WIDTH; x++) {
            // Packs 5-6-5 bits. At (33, 2) red is 33 % 32 = 1, green 35 and blue 2, giving 0x0800
            // | 0x0460 | 0x0002 = 0x0C62. Neighbouring pixels differ, so a shifted or swapped row
            // would show.
            set_surface_pixel(surface, x, y, static_cast<uint16_t>(((x % 32) << 11) | (((x + y) % 64) << 5) | (y % 32)));
        }
    }
    ASSERT_EQ(picture_write_png(surface, path("thumb.png").c_str()), 1);
    SDL_Surface *back = display_test_surface(app, APP_THUMB_WIDTH, APP_THUMB_HEIGHT);
    ASSERT_EQ(picture_read_png(back, path("thumb.png").c_str()), 1);
    for (int y = 0; y < APP_THUMB_HEIGHT; y++) {
        for (int x = 0; x < APP_THUMB_WIDTH; x++) {
            ASSERT_EQ(surface_pixel(back, x, y), surface_pixel(surface, x, y)) << x << "," << y;
        }
    }
    SDL_FreeSurface(back);
}

// Written components are the field shifted up with zeros below, not scaled to 255: five bits go up
// by 3 (31 becomes 248), six bits by 2 (63 becomes 252). In 0x0821 each field is 1, hence 8, 4, 8.
TEST_F(Picture, FieldsAreWidenedByShifting) {
    struct Case {
        uint16_t pixel;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {0xFFFF, 248, 252, 248},   // white
        {0xF800, 248, 0, 0},
        {0x07E0, 0, 252, 0},
        {0x001F, 0, 0, 248},
        {0x0821, 8, 4, 8},         // the lowest step of each field
    };
    SDL_Surface *row = display_test_surface(app, 5, 1);
    for (int i = 0; i < 5; i++) {
        set_surface_pixel(row, i, 0, cases[i].pixel);
    }
    ASSERT_EQ(picture_write_png(row, path("row.png").c_str()), 1);
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = read_test_png_rgb(path("row.png"), &width, &height);
    ASSERT_EQ(width, 5);
    ASSERT_EQ(height, 1);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(rgb[3 * i], cases[i].r) << "pixel " << std::hex << cases[i].pixel;
        EXPECT_EQ(rgb[3 * i + 1], cases[i].g) << "pixel " << std::hex << cases[i].pixel;
        EXPECT_EQ(rgb[3 * i + 2], cases[i].b) << "pixel " << std::hex << cases[i].pixel;
    }
    SDL_FreeSurface(row);
}

// The writer is expected to report the failure with 0 and not to create the folders on the way.
TEST_F(Picture, WritingIntoAMissingFolderFails) {
    EXPECT_EQ(picture_write_png(surface, path("no/such/folder.png").c_str()), 0);
}

// Two pixels, 8-bit components after decoding: (200, 100, 40) and (16, 32, 255).
struct ColourCase {
    const char *what;
    PngPicture picture;
    // Expected 8-bit r, g, b of pixel (0, 0); second holds those of pixel (1, 0).
    uint8_t first[3];
    uint8_t second[3];
};

TEST_F(Picture, EveryColourTypeIsDecodedToTheSurfaceFormat) {
    // Samples below 8 bits are packed from the high bit down: 0x80 at 2 bits is 10 00, so palette
    // entry 2 and then entry 0, while at 1 bit it is 1 and then 0. 16-bit samples are stored high
    // byte first, so in 200, 0xFF only the 200 counts.
    const ColourCase cases[] = {
        {"RGB 8", {2, 1, PNG_COLOR_TYPE_RGB, 8, {200, 100, 40, 16, 32, 255}, {}}, {200, 100, 40}, {16, 32, 255}},
        {"RGB 16 (stripped to the high bytes)",
         {2, 1, PNG_COLOR_TYPE_RGB, 16, {200, 0xFF, 100, 0x01, 40, 0x80, 16, 0, 32, 0, 255, 0xFF}, {}},
         {200, 100, 40}, {16, 32, 255}},
        {"RGBA 8 (alpha ignored)",
         {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 40, 0, 16, 32, 255, 128}, {}},
         {200, 100, 40}, {16, 32, 255}},
        {"palette 8", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {16, 32, 255, 200, 100, 40}},
         {200, 100, 40}, {16, 32, 255}},
        {"palette 2 (unpacked)", {2, 1, PNG_COLOR_TYPE_PALETTE, 2, {0x80}, {0, 0, 0, 16, 32, 255, 200, 100, 40}},
         {200, 100, 40}, {0, 0, 0}},
        {"grey 8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {200, 16}, {}}, {200, 200, 200}, {16, 16, 16}},
        {"grey 1 (expanded to 0 and 255)", {2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x80}, {}}, {255, 255, 255}, {0, 0, 0}},
        {"grey 16", {2, 1, PNG_COLOR_TYPE_GRAY, 16, {200, 0x55, 16, 0xAA}, {}}, {200, 200, 200}, {16, 16, 16}},
        {"grey + alpha 8", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 0, 16, 255}, {}}, {200, 200, 200}, {16, 16, 16}},
    };
    for (const ColourCase &c : cases) {
        // Refilled for each case, since the one before has drawn over the first two pixels. Pixel
        // 2 must keep MARKER, which shows that a row is written no further than the picture's
        // width.
        SDL_FillRect(surface, nullptr, MARKER);
        ASSERT_TRUE(write_test_png(path("colour.png"), c.picture)) << c.what;
        ASSERT_EQ(picture_read_png(surface, path("colour.png").c_str()), 1) << c.what;
        const SDL_PixelFormat *f = surface->format;
        // Compared in the surface's own format, so the expected components are cut to 5, 6 and 5
        // bits: red 200 becomes 25.
        EXPECT_EQ(surface_pixel(surface, 0, 0), SDL_MapRGB(f, c.first[0], c.first[1], c.first[2])) << c.what;
        EXPECT_EQ(surface_pixel(surface, 1, 0), SDL_MapRGB(f, c.second[0], c.second[1], c.second[2])) << c.what;
        EXPECT_EQ(surface_pixel(surface, 2, 0), MARKER) << c.what;
    }
}

PngPicture solid_grey(int width, int height, uint8_t value) {
    return PngPicture{width, height, PNG_COLOR_TYPE_GRAY, 8,
                   std::vector<uint8_t>(static_cast<size_t>(width) * height, value), {}};
}

// The surface is 136 by 104, so the first two cases are one pixel too wide and one too high, each
// with the other side fitting. The refusal must come before the first pixel is drawn.
TEST_F(Picture, PicturesLargerThanTheSurfaceAreRefused) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{137, 104}, Case{136, 105}, Case{5000, 5000}}) {
        ASSERT_TRUE(write_test_png(path("big.png"), solid_grey(c.width, c.height, 200)));
        EXPECT_EQ(picture_read_png(surface, path("big.png").c_str()), 0) << c.width << "x" << c.height;
        EXPECT_EQ(surface_pixel(surface, 0, 0), MARKER);
    }
}

// The 100 by 50 picture ends at (99, 49). The checks at (100, 0) and (0, 50) lie just past its
// right and bottom edges; the reader neither scales, centres nor clears the rest.
TEST_F(Picture, ASmallerPictureFillsOnlyTheTopLeftCorner) {
    ASSERT_TRUE(write_test_png(path("small.png"), solid_grey(100, 50, 200)));
    ASSERT_EQ(picture_read_png(surface, path("small.png").c_str()), 1);
    const uint16_t grey = SDL_MapRGB(surface->format, 200, 200, 200);
    EXPECT_EQ(surface_pixel(surface, 0, 0), grey);
    EXPECT_EQ(surface_pixel(surface, 99, 49), grey);
    EXPECT_EQ(surface_pixel(surface, 100, 0), MARKER);
    EXPECT_EQ(surface_pixel(surface, 0, 50), MARKER);
    EXPECT_EQ(surface_pixel(surface, 135, 103), MARKER);
}

TEST_F(Picture, FilesThatAreNotWholePngsAreRefused) {
    ASSERT_TRUE(write_test_png(path("good.png"), solid_grey(100, 50, 200)));
    std::ifstream in(path("good.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char *what;
        std::string content;
    };
    // The cuts are taken from a good file, whose PNG signature is 8 bytes long. The last case
    // replaces just the first six bytes, so the length and everything after them stay as they
    // were.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than the signature", bytes.substr(0, 7)},
        {"signature only", bytes.substr(0, 8)},
        {"cut in the image data", bytes.substr(0, bytes.size() / 2)},
        {"not a PNG", "GIF89a" + bytes.substr(6)},
    };
    for (const Case &c : cases) {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the read; opening it also empties what the previous case left.
        std::ofstream(path("bad.png"), std::ios::binary) << c.content;
        EXPECT_EQ(picture_read_png(surface, path("bad.png").c_str()), 0) << c.what;
        EXPECT_EQ(surface_pixel(surface, 0, 0), MARKER) << c.what;
    }
    EXPECT_EQ(picture_read_png(surface, path("missing.png").c_str()), 0);
}

// A frame of colour index 0 with the given top-left 2x2 block.
class GamePicture : public Picture {
protected:
    void SetUp() override {
        Picture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        frame = app->machine->vdp.frame;
        memset(frame, 0, FRAME_WIDTH * FRAME_HEIGHT);
        // Entries 5 to 15 are zero-initialised and so black. The others use 248 and 252, the
        // highest values that 5 and 6 bits give when widened, so they come back from a PNG
        // exactly.
        const uint8_t rgb[16][3] = {{0, 0, 0}, {248, 0, 0}, {0, 252, 0}, {0, 0, 248}, {248, 252, 248}};
        for (int i = 0; i < 16; i++) {
            app->machine->vdp.palette565[i] = gfx_map_rgb(app, rgb[i][0], rgb[i][1], rgb[i][2]);
        }
    }

    uint8_t *frame = nullptr;   // the machine's indexed frame
};

// Thumbnail pixel (x, y) is frame pixel (2x, 2y), which takes 272 by 208 down to 136 by 104. The
// green, blue and white neighbours of frame pixel (0, 0) must leave no trace: averaging would
// spoil the pure red.
TEST_F(GamePicture, ThumbnailKeepsEveryOtherPixelOfEveryOtherRow) {
    frame[0] = 1;                 // red
    frame[1] = 2;                 // green
    frame[FRAME_WIDTH] = 3;       // blue
    frame[FRAME_WIDTH + 1] = 4;   // white
    frame[2] = 3;                 // (2, 0): thumbnail (1, 0)
    frame[2 * FRAME_WIDTH] = 4;   // (0, 2): thumbnail (0, 1)
    // 272 * 208 - 2 - 272 = 56302, which is 206 * 272 + 270.
    frame[FRAME_WIDTH * FRAME_HEIGHT - 2 - FRAME_WIDTH] = 2;   // (270, 206): the last thumbnail pixel
    ASSERT_EQ(picture_save_thumbnail(app, surface, path("slot.png").c_str()), 1);
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = read_test_png_rgb(path("slot.png"), &width, &height);
    ASSERT_EQ(width, APP_THUMB_WIDTH);
    ASSERT_EQ(height, APP_THUMB_HEIGHT);
    // Returns ints rather than bytes so that a failed comparison prints numbers.
    auto at = [&](int x, int y) {
        const uint8_t *p = &rgb[3 * (y * width + x)];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{248, 0, 0}));
    EXPECT_EQ(at(1, 0), (std::vector<int>{0, 0, 248}));
    EXPECT_EQ(at(0, 1), (std::vector<int>{248, 252, 248}));
    EXPECT_EQ(at(135, 103), (std::vector<int>{0, 252, 0}));
    EXPECT_EQ(at(2, 0), (std::vector<int>{0, 0, 0}));
}

TEST_F(GamePicture, ScreenshotsAreNumberedOnPastNineAndNeverOverAFile) {
    snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", dir.c_str());
    ASSERT_EQ(mkdir(path("scr").c_str(), 0755), 0);
    frame[0] = 1;
    // The folder is still empty, so the counter alone picks the number; afterwards it stands one
    // past the file written.
    app->session.screenshot_counter = 9;
    picture_save_screenshot(app);
    EXPECT_TRUE(file_exists(path("scr/screenshot_9.png")));
    EXPECT_EQ(app->session.screenshot_counter, 10);
    app->session.screenshot_counter = 0;   // a counter behind the files: 0..9 are not all there
    picture_save_screenshot(app);
    EXPECT_TRUE(file_exists(path("scr/screenshot_10.png"))) << "past the highest file, 9";
    EXPECT_FALSE(file_exists(path("scr/screenshot_0.png")));
    EXPECT_EQ(app->session.screenshot_counter, 11);

    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = read_test_png_rgb(path("scr/screenshot_10.png"), &width, &height);
    // A screenshot has the frame's full size, unlike the halved thumbnail.
    EXPECT_EQ(width, FRAME_WIDTH);
    EXPECT_EQ(height, FRAME_HEIGHT);
    ASSERT_FALSE(rgb.empty());
    EXPECT_EQ(rgb[0], 248);
}

// No scr folder is made here, so the write cannot succeed. The counter still moves from 3 to 4, as
// it does after a written screenshot.
TEST_F(GamePicture, AScreenshotWithoutItsFolderIsDroppedSilently) {
    snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", dir.c_str());
    app->session.screenshot_counter = 3;
    picture_save_screenshot(app);
    EXPECT_EQ(app->session.screenshot_counter, 4);
    EXPECT_FALSE(file_exists(path("scr/screenshot_3.png")));
}

}  // namespace
