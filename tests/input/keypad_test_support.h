// What the keypad tests share: a temporary folder that becomes the working
// directory (the skins are found under "./graphics/"), skin folders made
// of real PNG files and a 16-bit screen-like surface. Each test's keypad
// is the one of its own fresh App.
#pragma once

#include <cstdint>
#include <string>

#include "tools/frame_png.h"

struct SDL_Surface;

// A fresh folder that is the working directory while the object lives.
struct KeypadWorkDir {
    std::string path;
    std::string previous;
    explicit KeypadWorkDir(const std::string &name);
    ~KeypadWorkDir();
};

// The colour of skin picture k of a test skin: one solid colour each,
// exact in RGB565 so blits keep it.
struct TestColour {
    uint8_t r, g, b;
};
TestColour keypad_test_image_colour(int skin, int k);
// Tile (col, row) of a test skin's highlight picture of `layer`.
TestColour keypad_test_tile_colour(int skin, int layer, int col, int row);

// "./graphics/<name>/" with the twelve pictures of test skin number
// `skin`; `missing` (0..11) leaves one out, `broken` writes one that is
// not a PNG.
void keypad_test_make_skin(const std::string &name, int skin, int missing = -1, int broken = -1);

FrameRgb keypad_test_solid(int width, int height, TestColour colour);

// A 320x240 RGB565 surface filled with marker.
SDL_Surface *keypad_test_screen(uint16_t marker);
uint16_t keypad_test_pixel(SDL_Surface *surface, int x, int y);
uint16_t keypad_test_map(SDL_Surface *surface, TestColour colour);
