/*
 * A DisplayTest builds a fresh App with an open screen, the test draws through the program's own
 * code, and the result is read straight from the pixels of the screen surface. Painting the screen
 * with MARKER beforehand is what lets glyph_at tell an untouched cell from a drawn one. The clock
 * functions swap three entries of the global platform table for ones that work on test_clock;
 * TearDown puts the saved table back, so a test that installs the clock need not remove it. The
 * PNG helpers call libpng themselves, so files can be made and checked without the program's
 * picture code.
 */
#include "tests/display/display_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "frontend/app.h"
#include "frontend/font_6x10.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"
#include "test_app.h"

TestClock test_clock;
static Platform saved_platform;

// The step is added after the value is taken: with a start of 100 and a step of 5, successive
// reads give 100, 105, 110. A step above 0 lets a loop that waits by polling the clock come to an
// end.
static uint32_t test_clock_read() {
    test_clock.reads++;
    const uint32_t now = test_clock.now;
    test_clock.now += test_clock.step_per_read;
    return now;
}

// A sleep moves the clock on without counting as a read.
static void test_clock_sleep(uint32_t ms) {
    test_clock.sleeps++;
    test_clock.slept_ms += ms;
    test_clock.now += ms;
}

static void test_clock_nap() {
    test_clock.naps++;
}

// A test may install the clock again to restart it; only the first
// install saves the seam, so removing it always brings back the real one.
void test_clock_install(uint32_t start_ms, uint32_t step_per_read) {
    if (platform.ticks_ms != test_clock_read) {
        saved_platform = platform;
    }
    test_clock = TestClock{start_ms, step_per_read, 0, 0, 0, 0};
    platform.ticks_ms = test_clock_read;
    platform.delay_ms = test_clock_sleep;
    platform.nap = test_clock_nap;
}

void test_clock_remove() {
    // Finding the test's own function in the seam proves that saved_platform was filled. TearDown
    // comes here after tests that never installed the clock, and copying then would wipe the
    // platform's functions with zeros.
    if (platform.ticks_ms == test_clock_read) {
        platform = saved_platform;
    }
}

void DisplayTest::SetUp() {
    app = test_app_new();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(test_app_open_screen(app)) << SDL_GetError();
    ASSERT_NE(app->screen.stretch, nullptr);
}

// Deleting the App gives its screen back to the platform as well.
void DisplayTest::TearDown() {
    test_clock_remove();
    test_app_delete(app);
    app = nullptr;
}

SDL_Surface *display_test_surface(const App *app, int width, int height) {
    return platform_create_surface(app->screen.surface, width, height);
}

uint16_t surface_pixel(const SDL_Surface *surface, int x, int y) {
    // The pitch counts bytes and may be larger than two per pixel, so the row is found in bytes
    // before the cast to 16-bit pixels. There is no range check: x and y must lie inside the
    // surface.
    return reinterpret_cast<const uint16_t *>(static_cast<const uint8_t *>(surface->pixels) +
                                              y * surface->pitch)[x];
}

void set_surface_pixel(SDL_Surface *surface, int x, int y, uint16_t value) {
    reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(surface->pixels) + y * surface->pitch)[x] = value;
}

uint16_t screen_pixel(const App *app, int x, int y) {
    return surface_pixel(app->screen.surface, x, y);
}

// Rebuilds the cell as font rows, with column 0 in bit 5 and column 5 in bit 0, then looks the ten
// bytes up in the font. Pixels in another colour count as clear, so it works with or without a
// painted background.
int glyph_at(const App *app, int x, int y, uint16_t ink) {
    uint8_t rows[FONT_6X10_HEIGHT] = {};
    bool touched = false;
    for (int i = 0; i < FONT_6X10_HEIGHT; i++) {
        for (int j = 0; j < FONT_6X10_WIDTH; j++) {
            const uint16_t p = screen_pixel(app, x + j, y + i);
            touched = touched || p != MARKER;
            if (p == ink) {
                rows[i] |= static_cast<uint8_t>(1 << (FONT_6X10_WIDTH - 1 - j));
            }
        }
    }
    if (!touched) {
        return -1;
    }
    // The lowest matching code wins. Codes 32 and 127 to 160 are all blank, so a cell painted with
    // background only reads as 32.
    for (int code = 0; code < FONT_6X10_GLYPHS; code++) {
        if (std::equal(rows, rows + FONT_6X10_HEIGHT, font_6x10 + FONT_6X10_HEIGHT * code)) {
            return code;
        }
    }
    return -1;
}

std::vector<int> glyphs_on_line(const App *app, int x, int y, uint16_t ink) {
    std::vector<int> codes;
    // Only whole cells are read: from x = 0 the last one starts at 312, since 318 + 6 is past 320.
    for (; x + FONT_6X10_WIDTH <= SCREEN_WIDTH; x += FONT_6X10_WIDTH) {
        const int code = glyph_at(app, x, y, ink);
        if (code < 0) {
            break;
        }
        codes.push_back(code);
    }
    return codes;
}

std::string make_temp_dir(const std::string &name) {
    std::string pattern = testing::TempDir() + "display_" + name + "_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the folder's name over the X's, so it needs a writable buffer with its own
    // terminating zero.
    buffer.push_back('\0');
    const char *dir = mkdtemp(buffer.data());
    return dir != nullptr ? std::string(dir) : std::string();
}

bool file_exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

static int png_channels(int colour_type) {
    switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

static bool write_png_rows(png_structp png, png_infop info, FILE *file, const PngPicture &picture) {
    // libpng reports an error by jumping back here. The file and both structs belong to
    // write_test_png, which therefore releases them on success and failure alike.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bit_depth, picture.colour_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (picture.colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(picture.palette.data()),
                     static_cast<int>(picture.palette.size() / 3));
    }
    png_write_info(png, info);
    // Rounded up to whole bytes: two 1-bit grey pixels take (2 + 7) / 8 = 1 byte, two 16-bit RGB
    // pixels (96 + 7) / 8 = 12.
    const size_t row_bytes = (static_cast<size_t>(picture.width) * png_channels(picture.colour_type) *
                              picture.bit_depth + 7) / 8;
    for (int y = 0; y < picture.height; y++) {
        png_write_row(png, picture.samples.data() + y * row_bytes);
    }
    png_write_end(png, info);
    return true;
}

bool write_test_png(const std::string &path, const PngPicture &picture) {
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = write_png_rows(png, info, file, picture);
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return ok;
}

std::vector<uint8_t> read_test_png_rgb(const std::string &path, int *width, int *height) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it. Width
    // and height reach the caller only after a complete read.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return {};
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return rgb;
}
