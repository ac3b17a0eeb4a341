// Shared pieces of the display tests: a fresh App on the real screen
// (SDL's dummy video driver), a platform clock the test drives, screen
// pixel access, temporary folders and PNG files made with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct App;
struct SDL_Surface;

// Every display test starts with an App of its own (test_app_new) whose
// screen and work surfaces are open (test_app_open_screen); the screen
// surface is freed with it.
class DisplayTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    App *app = nullptr;
};

// A 16-bit surface of the screen's format.
SDL_Surface *display_test_surface(const App *app, int width, int height);

constexpr uint16_t MARKER = 0x1234;   // a colour no test draws with

uint16_t screen_pixel(const App *app, int x, int y);
uint16_t surface_pixel(const SDL_Surface *surface, int x, int y);
void set_surface_pixel(SDL_Surface *surface, int x, int y, uint16_t value);

// The code of the 6x10 glyph drawn in ink at screen cell (x, y); -1 when
// the cell is untouched (all MARKER) or shows no glyph of the font.
int glyph_at(const App *app, int x, int y, uint16_t ink);

// The codes drawn left to right on the text line starting at (x, y), up
// to the first untouched cell.
std::vector<int> glyphs_on_line(const App *app, int x, int y, uint16_t ink);

// The platform clock during a test: every read returns the current time
// and then moves it on by step_per_read ms (0: time stands still unless
// the test moves it); a sleep moves it on by the time slept, a nap not
// at all. install puts
// it into the platform seam (again: it restarts), remove brings back the
// seam as it was before the first install.
struct TestClock {
    uint32_t now;
    uint32_t step_per_read;
    uint32_t reads;
    uint32_t sleeps;     // delay_ms calls
    uint32_t slept_ms;   // their total
    uint32_t naps;       // nap calls (the clock moves only by reading)
};
extern TestClock test_clock;
void test_clock_install(uint32_t start_ms, uint32_t step_per_read);
void test_clock_remove();

// A fresh empty folder under the test temporary folder.
std::string make_temp_dir(const std::string &name);

// Writes a PNG with libpng: rows of packed samples as the PNG stores them
// (for palette images, palette entries as r, g, b triples).
struct PngPicture {
    int width;
    int height;
    int colour_type;        // PNG_COLOR_TYPE_*
    int bit_depth;
    std::vector<uint8_t> samples;   // height rows, each width * channels * bit_depth / 8 bytes
    std::vector<uint8_t> palette;   // r, g, b per entry, palette images only
};
bool write_test_png(const std::string &path, const PngPicture &picture);

// Reads an 8-bit RGB PNG back as r, g, b bytes; empty on failure.
std::vector<uint8_t> read_test_png_rgb(const std::string &path, int *width, int *height);

bool file_exists(const std::string &path);
