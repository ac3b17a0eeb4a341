// The skins the program ships in its folder: every picture loads with the
// size the keypad expects, and each key shows the characters it types,
// glyph for glyph in the program's font.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app.h"
#include "frontend/font_6x10.h"
#include "frontend/keypad.h"
#include "test_app.h"
#include "tests/input/keypad_test_support.h"
#include "tools/art/art_keypad.h"
#include "tools/frame_png.h"

namespace {

const char *const SHIPPED_SKINS[] = {"default", "classic"};

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb rgb_at(const FrameRgb &picture, int x, int y) {
    const uint8_t *p = &picture.rgb[(y * picture.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// The 6x10 (times scale) box at (left, top) shows glyph `code`: ink where
// the font has a bit, the key's face (the colour at the cell centre)
// everywhere else. Returns a description of the first wrong pixel.
std::string glyph_mismatch(const FrameRgb &picture, int left, int top, int scale, uint8_t code, Rgb face) {
    for (int y = 0; y < FONT_6X10_HEIGHT * scale; y++) {
        for (int x = 0; x < FONT_6X10_WIDTH * scale; x++) {
            const bool bit = font_6x10[code * FONT_6X10_HEIGHT + y / scale] & (1 << (5 - x / scale));
            const bool ink = !(rgb_at(picture, left + x, top + y) == face);
            if (bit != ink) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + (bit ? " lacks ink" : " has ink");
            }
        }
    }
    return "";
}

bool box_has_ink(const FrameRgb &picture, int left, int top, int scale, Rgb face) {
    for (int y = 0; y < FONT_6X10_HEIGHT * scale; y++) {
        for (int x = 0; x < FONT_6X10_WIDTH * scale; x++) {
            if (!(rgb_at(picture, left + x, top + y) == face)) return true;
        }
    }
    return false;
}

// Every slot of every key of one picture: printable characters as the
// font's glyph, names (control codes and the space) as some ink, code 0
// as an empty slot.
void expect_keys_show_layer(const FrameRgb &picture, int layer, bool tiles, const std::string &what) {
    const ArtSlot *slots = tiles ? ART_TILE_SLOTS : ART_KEYPAD_SLOTS;
    const int scale = tiles ? ART_TILE_SCALE : ART_KEYPAD_SCALE;
    for (int row = 0; row < KEYPAD_ROWS; row++) {
        for (int col = 0; col < KEYPAD_COLUMNS; col++) {
            const int cx = tiles ? art_tile_centre(col) : art_keypad_centre(col);
            const int cy = tiles ? art_tile_centre(row) : art_keypad_centre(row);
            const Rgb face = rgb_at(picture, cx, cy);
            for (int k = 0; k < 4; k++) {
                const uint32_t code = keypad_layout[layer][row][col][k];
                const int left = cx + slots[k].dx;
                const int top = cy + slots[k].dy;
                SCOPED_TRACE(what + " cell " + std::to_string(row) + "," + std::to_string(col) + " slot " +
                             std::to_string(k) + " code " + std::to_string(code));
                if (code > ' ') {
                    EXPECT_EQ(glyph_mismatch(picture, left, top, scale, static_cast<uint8_t>(code), face), "");
                } else {
                    EXPECT_EQ(box_has_ink(picture, left, top, scale, face), code != 0);
                }
            }
        }
    }
}

// Each test has a fresh App; the program's own start looks for the skins
// with its keypad in the program directory.
class ShippedSkins : public testing::Test {
protected:
    App *app = nullptr;
    void SetUp() override {
        app = test_app_new();
        ASSERT_NE(app, nullptr);
    }
    void TearDown() override { test_app_delete(app); }
};

TEST_F(ShippedSkins, TheProgramFindsBothAndLoadsTheDefault) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(CV_PROGRAM_DIR);
    EXPECT_TRUE(keypad_load_skin(app));
    std::filesystem::current_path(previous);
    const KeypadState &keypad = app->input.keypad;
    ASSERT_EQ(keypad.skin_last, 1);
    EXPECT_STREQ(keypad.skin_names[0], "classic/");
    EXPECT_STREQ(keypad.skin_names[1], "default/");
    EXPECT_EQ(keypad.skin_index, 1);
    EXPECT_EQ(keypad.skin_loaded, 1);
}

TEST_F(ShippedSkins, EveryPictureLoadsWithItsSize) {
    for (const char *skin : SHIPPED_SKINS) {
        for (int k = 0; k < KEYPAD_IMAGE_COUNT; k++) {
            const std::string path = std::string(CV_PROGRAM_DIR) + "/graphics/" + skin + keypad_image_names[k];
            SDL_Surface *image = IMG_Load(path.c_str());
            ASSERT_NE(image, nullptr) << path;
            const int size = k % KEYPAD_IMAGES_PER_LAYER == KEYPAD_IMAGE_TILES ? 3 * KEYPAD_TILE_SIZE : KEYPAD_SIZE;
            EXPECT_EQ(image->w, size) << path;
            EXPECT_EQ(image->h, size) << path;
            SDL_FreeSurface(image);
        }
    }
}

TEST_F(ShippedSkins, EveryKeyShowsTheCharactersItTypes) {
    for (const char *skin : SHIPPED_SKINS) {
        for (int k = 0; k < KEYPAD_IMAGE_COUNT; k++) {
            const std::string path = std::string(CV_PROGRAM_DIR) + "/graphics/" + skin + keypad_image_names[k];
            FrameRgb picture;
            ASSERT_TRUE(frame_png_read(path.c_str(), &picture)) << path;
            expect_keys_show_layer(picture, k / KEYPAD_IMAGES_PER_LAYER,
                                   k % KEYPAD_IMAGES_PER_LAYER == KEYPAD_IMAGE_TILES, path);
        }
    }
}

}  // namespace
