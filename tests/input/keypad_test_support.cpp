/*
 * Writes small throwaway skins and a 16-bit surface whose colours can be worked out in advance, so
 * a test can tell from one pixel which picture or tile was drawn there. The skin writer paints
 * with the same colour functions a test later calls for its expected value, which is then mapped
 * to the surface's format and compared with the pixel read back. Skins go to a path relative to
 * the working directory, so a KeypadWorkDir has to exist before one is made.
 */
#include "tests/input/keypad_test_support.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "frontend/keypad.h"

namespace fs = std::filesystem;

// The process number keeps tests that CTest runs at the same time, each
// in a process of its own, out of each other's folders.
KeypadWorkDir::KeypadWorkDir(const std::string &name) {
    path = (fs::path(testing::TempDir()) / ("keypad_" + std::to_string(getpid()) + "_" + name)).string();
    // Process numbers come round again, so a folder left by a run that ended early could still
    // hold skins.
    fs::remove_all(path);
    fs::create_directories(path);
    previous = fs::current_path().string();
    fs::current_path(path);
}

KeypadWorkDir::~KeypadWorkDir() {
    // Step out first, so the process isn't left in a removed working directory.
    fs::current_path(previous);
    fs::remove_all(path);
}

// Red and blue are multiples of 8 and green of 4, which 5, 6 and 5 bits hold exactly. Skin 1,
// picture 0 gives 8, 68, 200.
TestColour keypad_test_image_colour(int skin, int k) {
    return {static_cast<uint8_t>(8 * (k + 1)), static_cast<uint8_t>(64 + 4 * skin), 200};
}

// Red 248 sets tiles apart from whole pictures, whose red ends at 96 for k = 11. Green numbers the
// tiles through all layers: layer 1, row 2, column 0 gives 4 * (9 + 6 + 0 + 1) = 64.
TestColour keypad_test_tile_colour(int skin, int layer, int col, int row) {
    return {248, static_cast<uint8_t>(4 * (9 * layer + 3 * row + col + 1)), static_cast<uint8_t>(8 * skin)};
}

FrameRgb keypad_test_solid(int width, int height, TestColour colour) {
    FrameRgb picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < width * height; i++) {
        picture.rgb.insert(picture.rgb.end(), {colour.r, colour.g, colour.b});
    }
    return picture;
}

static FrameRgb keypad_test_tiles(int skin, int layer) {
    const int size = KEYPAD_TILE_SIZE * KEYPAD_COLUMNS;
    FrameRgb picture = keypad_test_solid(size, size, {0, 0, 0});
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            const TestColour c = keypad_test_tile_colour(skin, layer, x / KEYPAD_TILE_SIZE, y / KEYPAD_TILE_SIZE);
            uint8_t *p = &picture.rgb[(y * size + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    return picture;
}

void keypad_test_make_skin(const std::string &name, int skin, int missing, int broken) {
    const fs::path folder = fs::path("graphics") / name;
    fs::create_directories(folder);
    for (int k = 0; k < KEYPAD_IMAGE_COUNT; k++) {
        // The picture names begin with their own slash.
        const std::string file = folder.string() + keypad_image_names[k];
        if (k == missing) continue;
        if (k == broken) {
            std::ofstream(file) << "not a picture";
            continue;
        }
        const bool tiles = k % KEYPAD_IMAGES_PER_LAYER == KEYPAD_IMAGE_TILES;
        const FrameRgb picture = tiles ? keypad_test_tiles(skin, k / KEYPAD_IMAGES_PER_LAYER)
                                       : keypad_test_solid(KEYPAD_SIZE, KEYPAD_SIZE, keypad_test_image_colour(skin, k));
        // A failed assertion leaves only this function; the calling test runs on.
        ASSERT_TRUE(frame_png_write(file.c_str(), picture)) << file;
    }
}

// The caller frees the surface.
SDL_Surface *keypad_test_screen(uint16_t marker) {
    SDL_Surface *surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    for (int y = 0; y < surface->h; y++) {
        for (int x = 0; x < surface->w; x++) {
            // The pitch counts bytes, so half of it is the step between rows in 16-bit pixels.
            static_cast<uint16_t *>(surface->pixels)[y * surface->pitch / 2 + x] = marker;
        }
    }
    return surface;
}

uint16_t keypad_test_pixel(SDL_Surface *surface, int x, int y) {
    return static_cast<const uint16_t *>(surface->pixels)[y * surface->pitch / 2 + x];
}

uint16_t keypad_test_map(SDL_Surface *surface, TestColour colour) {
    return static_cast<uint16_t>(SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
}
