// Finding, loading and drawing keypad skins, with real PNG files in a
// temporary working directory.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/settings.h"
#include "frontend/keypad.h"
#include "tests/input/keypad_test_support.h"

namespace {

class KeypadSkin : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        keypad_test_reset();
    }
    void TearDown() override { keypad_test_reset(); }
};

std::vector<std::string> scanned_names() {
    std::vector<std::string> names;
    for (int i = 0; i <= keypad_state.skin_last; i++) names.push_back(settings.keypad_skin_names[i]);
    return names;
}

// The program's messages go to standard output; death tests see standard
// error, so the child sends one into the other first. The pattern starts
// at a line start: the child may print gtest's own lines before it.
void load_with_output_on_stderr() {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    keypad_load_skin();
}

TEST_F(KeypadSkin, ScanPicksDefaultIgnoringCase) {
    KeypadWorkDir dir("scan_default");
    keypad_test_make_skin("zeta", 0);
    keypad_test_make_skin("DEFAULT", 1);
    keypad_test_make_skin("Alpha", 2);
    std::filesystem::create_directories("graphics/.hidden");
    std::ofstream("graphics/readme.txt") << "skins";
    keypad_scan_skins();
    EXPECT_EQ(scanned_names(), (std::vector<std::string>{"Alpha/", "DEFAULT/", "zeta/"}));
    EXPECT_EQ(keypad_state.skin_index, 1);
    EXPECT_EQ(keypad_state.rescan, 0);
}

TEST_F(KeypadSkin, ScanWithoutDefaultTakesTheFirstName) {
    KeypadWorkDir dir("scan_first");
    keypad_test_make_skin("zeta", 0);
    keypad_test_make_skin("blue", 1);
    keypad_scan_skins();
    EXPECT_EQ(scanned_names(), (std::vector<std::string>{"blue/", "zeta/"}));
    EXPECT_EQ(keypad_state.skin_index, 0);
}

TEST_F(KeypadSkin, ScanKeepsAnIndexStillInRange) {
    KeypadWorkDir dir("scan_keep");
    keypad_test_make_skin("a", 0);
    keypad_test_make_skin("default", 1);
    keypad_test_make_skin("zeta", 2);
    keypad_state.skin_index = 2;
    keypad_scan_skins();
    EXPECT_EQ(keypad_state.skin_index, 2);
    EXPECT_EQ(keypad_state.rescan, 1);
    keypad_state.skin_index = 3;
    keypad_scan_skins();
    EXPECT_EQ(keypad_state.skin_index, 1);
    keypad_state.skin_index = -2;
    keypad_scan_skins();
    EXPECT_EQ(keypad_state.skin_index, 1);
}

TEST_F(KeypadSkin, NoGraphicsFolderEndsWithStatusOne) {
    KeypadWorkDir dir("no_graphics");
    EXPECT_EXIT(load_with_output_on_stderr(), testing::ExitedWithCode(1),
                "(^|\n)no keyboard skin in \\./graphics/ directory !\n");
}

TEST_F(KeypadSkin, GraphicsWithoutSkinFoldersEndsWithStatusOne) {
    KeypadWorkDir dir("no_skins");
    std::filesystem::create_directories("graphics/.hidden");
    std::ofstream("graphics/keys.png") << "x";
    EXPECT_EXIT(load_with_output_on_stderr(), testing::ExitedWithCode(1),
                "(^|\n)no keyboard skin in \\./graphics/ directory !\n");
}

TEST_F(KeypadSkin, MissingImageEndsWithItsPath) {
    KeypadWorkDir dir("missing_image");
    keypad_test_make_skin("default", 0, 4);
    EXPECT_EXIT(load_with_output_on_stderr(), testing::ExitedWithCode(1),
                "(^|\n)can't load image \\./graphics/default//keys_c_t\\.png\n");
}

TEST_F(KeypadSkin, BrokenImageEndsWithItsPath) {
    KeypadWorkDir dir("broken_image");
    keypad_test_make_skin("default", 0, -1, 11);
    EXPECT_EXIT(load_with_output_on_stderr(), testing::ExitedWithCode(1),
                "(^|\n)can't load image \\./graphics/default//nums_s_c\\.png\n");
}

TEST_F(KeypadSkin, LoadFreeAndReloadAnotherSkin) {
    KeypadWorkDir dir("reload");
    keypad_test_make_skin("default", 0);
    keypad_test_make_skin("other", 1);
    keypad_load_skin();
    ASSERT_EQ(keypad_state.skin_loaded, 1);
    for (int k = 0; k < KEYPAD_IMAGE_COUNT; k++) {
        ASSERT_NE(keypad_state.images[k], nullptr) << k;
        const int size = k % 3 == KEYPAD_IMAGE_TILES ? 3 * KEYPAD_TILE_SIZE : KEYPAD_SIZE;
        EXPECT_EQ(keypad_state.images[k]->w, size) << k;
        EXPECT_EQ(keypad_state.images[k]->h, size) << k;
    }
    SDL_Surface *first = keypad_state.images[0];
    keypad_load_skin();   // already loaded: nothing happens
    EXPECT_EQ(keypad_state.images[0], first);

    keypad_free_skin();
    EXPECT_EQ(keypad_state.skin_loaded, 0);
    for (SDL_Surface *image : keypad_state.images) EXPECT_EQ(image, nullptr);

    keypad_load_skin();
    SDL_Surface *screen = keypad_test_screen(0x1234);
    keypad_init(screen);
    keypad_state.skin_index = 1;   // what the keyboard menu does
    keypad_reload_skin();
    keypad_draw();
    EXPECT_EQ(keypad_test_pixel(screen, 170, 90), keypad_test_map(screen, keypad_test_image_colour(1, 0)));
    SDL_FreeSurface(screen);
}

// Which picture and which tile of it land where, for the cursor on each
// kind of cell on each layer.
struct DrawCase {
    int page;
    int r_held;
    int col;
    int row;
    int whole_image;   // picture blitted whole at the corner
    int tile_image;    // picture the highlighted tile comes from
};

const DrawCase DRAW_CASES[] = {
    {0, 0, 1, 1, 0, 2},    // letters, centre
    {0, 0, 0, 0, 1, 2},    // letters, top-left
    {0, 1, 2, 0, 4, 5},    // capitals, top-right
    {1, 0, 0, 2, 7, 8},    // numbers, bottom-left
    {1, 1, 1, 1, 9, 11},   // symbols, centre
    {1, 1, 2, 2, 10, 11},  // symbols, bottom-right
    {0, 0, 1, 2, 1, 2},    // letters, bottom middle
};

TEST_F(KeypadSkin, DrawBlitsTheLayersPictureAndTheCursorsTile) {
    KeypadWorkDir dir("draw");
    keypad_test_make_skin("default", 0);
    keypad_load_skin();
    constexpr uint16_t MARKER = 0x1234;
    for (const DrawCase &c : DRAW_CASES) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " R " << c.r_held << " cell " << c.col << "," << c.row);
        SDL_Surface *screen = keypad_test_screen(MARKER);
        keypad_init(screen);
        EXPECT_EQ(keypad_state.x, 170);
        EXPECT_EQ(keypad_state.y, 90);
        keypad_state.page = c.page;
        keypad_state.r_held = c.r_held;
        keypad_state.col = c.col;
        keypad_state.row = c.row;
        keypad_state.dirty = 1;
        keypad_draw();
        EXPECT_EQ(keypad_state.dirty, 0);

        const uint16_t whole = keypad_test_map(screen, keypad_test_image_colour(0, c.whole_image));
        const uint16_t tile =
            keypad_test_map(screen, keypad_test_tile_colour(0, c.tile_image / 3, c.col, c.row));
        const int tx = 170 + KEYPAD_CELL_STEP * c.col;
        const int ty = 90 + KEYPAD_CELL_STEP * c.row;
        // A corner of the keypad away from the tile shows the whole picture.
        const bool tile_at_origin = c.col == 0 && c.row == 0;
        EXPECT_EQ(keypad_test_pixel(screen, tile_at_origin ? 319 : 170, tile_at_origin ? 239 : 90), whole);
        // The tile covers 64x64 pixels from the cell's corner, 43 pixels a cell.
        EXPECT_EQ(keypad_test_pixel(screen, tx, ty), tile);
        EXPECT_EQ(keypad_test_pixel(screen, tx + 63, ty + 63), tile);
        if (c.col < 2) {
            EXPECT_EQ(keypad_test_pixel(screen, tx + 64, ty + 10), whole);
        }
        if (c.row < 2) {
            EXPECT_EQ(keypad_test_pixel(screen, tx + 10, ty + 64), whole);
        }
        // Nothing outside the keypad.
        EXPECT_EQ(keypad_test_pixel(screen, 169, 90), MARKER);
        EXPECT_EQ(keypad_test_pixel(screen, 170, 89), MARKER);
        SDL_FreeSurface(screen);
    }
}

TEST_F(KeypadSkin, PlaceMovesTheCornerFromTheTargetsSize) {
    KeypadWorkDir dir("place");
    keypad_test_make_skin("default", 0);
    keypad_load_skin();
    SDL_Surface *screen = keypad_test_screen(0x1234);
    keypad_init(screen);
    keypad_place(-30, -65);   // where the game shows it
    EXPECT_EQ(keypad_state.x, 140);
    EXPECT_EQ(keypad_state.y, 25);
    keypad_draw();
    const uint16_t whole = keypad_test_map(screen, keypad_test_image_colour(0, 0));
    EXPECT_EQ(keypad_test_pixel(screen, 140, 25), whole);
    EXPECT_EQ(keypad_test_pixel(screen, 289, 174), whole);
    EXPECT_EQ(keypad_test_pixel(screen, 139, 25), 0x1234);
    EXPECT_EQ(keypad_test_pixel(screen, 290, 174), 0x1234);
    EXPECT_EQ(keypad_test_pixel(screen, 140, 175), 0x1234);
    SDL_FreeSurface(screen);
}

TEST_F(KeypadSkin, DrawWithoutASkinOnlyClearsDirty) {
    SDL_Surface *screen = keypad_test_screen(0x1234);
    keypad_init(screen);
    keypad_draw();
    EXPECT_EQ(keypad_state.dirty, 0);
    EXPECT_EQ(keypad_test_pixel(screen, 170, 90), 0x1234);
    SDL_FreeSurface(screen);
}

}  // namespace
