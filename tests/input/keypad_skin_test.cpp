// Finding, loading and drawing keypad skins, with real PNG files in a
// temporary working directory.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app.h"
#include "frontend/keypad.h"
#include "platform/platform.h"
#include "test_app.h"
#include "tests/input/keypad_test_support.h"

namespace {

class KeypadSkin : public testing::Test {
protected:
    App *app = nullptr;
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        app = test_app_new();
        ASSERT_NE(app, nullptr);
    }
    void TearDown() override { test_app_delete(app); }

    KeypadState &keypad() { return app->input.keypad; }
    std::vector<std::string> scanned_names() {
        std::vector<std::string> names;
        for (int i = 0; i <= keypad().skin_last; i++) names.push_back(keypad().skin_names[i]);
        return names;
    }
};

TEST_F(KeypadSkin, ScanPicksDefaultIgnoringCase) {
    KeypadWorkDir dir("scan_default");
    keypad_test_make_skin("zeta", 0);
    keypad_test_make_skin("DEFAULT", 1);
    keypad_test_make_skin("Alpha", 2);
    std::filesystem::create_directories("graphics/.hidden");
    std::ofstream("graphics/readme.txt") << "skins";
    EXPECT_TRUE(keypad_scan_skins(app));
    EXPECT_EQ(scanned_names(), (std::vector<std::string>{"Alpha/", "DEFAULT/", "zeta/"}));
    EXPECT_EQ(keypad().skin_index, 1);
    EXPECT_EQ(keypad().rescan, 0);
}

// Skin folders may be symbolic links to folders elsewhere; a link to a
// file or to nothing is no skin.
TEST_F(KeypadSkin, ScanFollowsLinksToFolders) {
    KeypadWorkDir dir("scan_links");
    keypad_test_make_skin("elsewhere", 0);
    std::filesystem::rename("graphics/elsewhere", "elsewhere");
    std::filesystem::create_directory_symlink("../elsewhere", "graphics/linked");
    std::ofstream("graphics/file.png") << "x";
    std::filesystem::create_symlink("file.png", "graphics/to_file");
    std::filesystem::create_symlink("nowhere", "graphics/dangling");
    EXPECT_TRUE(keypad_scan_skins(app));
    EXPECT_EQ(scanned_names(), std::vector<std::string>{"linked/"});
    EXPECT_TRUE(keypad_load_skin(app));
}

// A failed load says where it looked, from the root, and why.
TEST_F(KeypadSkin, AFailedLoadNamesTheFullPathAndTheReason) {
    const struct {
        const char *folder;
        void (*make)();
        const char *words;   // after the working folder's path
    } rows[] = {
        {"why_none", [] {}, "no keyboard skin: can't open the folder %s/graphics/ (No such file or directory)"},
        {"why_empty", [] { std::filesystem::create_directories("graphics/.hidden"); },
         "no keyboard skin: the folder %s/graphics/ holds no skin folder"},
        {"why_file", [] { std::ofstream("graphics") << "x"; },
         "no keyboard skin: can't open the folder %s/graphics/ (Not a directory)"},
        {"why_image", [] { keypad_test_make_skin("default", 0, 4); },
         "can't load the keyboard skin's image %s/graphics/default//keys_c_t.png ("},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.folder);
        KeypadWorkDir dir(row.folder);
        row.make();
        char expected[1024];
        snprintf(expected, sizeof expected, row.words, std::filesystem::current_path().c_str());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(keypad_load_skin(app));
        testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::string(keypad().problem).rfind(expected, 0), 0u) << keypad().problem;
        EXPECT_EQ(errors, std::string(keypad().problem) + "\n");
    }
}

TEST_F(KeypadSkin, ScanWithoutDefaultTakesTheFirstName) {
    KeypadWorkDir dir("scan_first");
    keypad_test_make_skin("zeta", 0);
    keypad_test_make_skin("blue", 1);
    EXPECT_TRUE(keypad_scan_skins(app));
    EXPECT_EQ(scanned_names(), (std::vector<std::string>{"blue/", "zeta/"}));
    EXPECT_EQ(keypad().skin_index, 0);
}

TEST_F(KeypadSkin, ScanKeepsAnIndexStillInRange) {
    KeypadWorkDir dir("scan_keep");
    keypad_test_make_skin("a", 0);
    keypad_test_make_skin("default", 1);
    keypad_test_make_skin("zeta", 2);
    keypad().skin_index = 2;
    keypad_scan_skins(app);
    EXPECT_EQ(keypad().skin_index, 2);
    EXPECT_EQ(keypad().rescan, 1);
    keypad().skin_index = 3;
    keypad_scan_skins(app);
    EXPECT_EQ(keypad().skin_index, 1);
    keypad().skin_index = -2;
    keypad_scan_skins(app);
    EXPECT_EQ(keypad().skin_index, 1);
}

// What "./graphics/" holds when no skin can be had, and what the program
// says about it on standard output.
struct SkinFailureRow {
    const char *folder;
    void (*make)();
    const char *message;
    const char *pattern;   // the message as a death test's pattern, from a line start
};

const SkinFailureRow SKIN_FAILURE_ROWS[] = {
    {"no_graphics", [] {}, "no keyboard skin in ./graphics/ directory !\n",
     "(^|\n)no keyboard skin in \\./graphics/ directory !\n"},
    {"no_skins",
     [] {
         std::filesystem::create_directories("graphics/.hidden");
         std::ofstream("graphics/keys.png") << "x";
     },
     "no keyboard skin in ./graphics/ directory !\n", "(^|\n)no keyboard skin in \\./graphics/ directory !\n"},
    {"missing_image", [] { keypad_test_make_skin("default", 0, 4); },
     "can't load image ./graphics/default//keys_c_t.png\n",
     "(^|\n)can't load image \\./graphics/default//keys_c_t\\.png\n"},
    {"broken_image", [] { keypad_test_make_skin("default", 0, -1, 11); },
     "can't load image ./graphics/default//nums_s_c.png\n",
     "(^|\n)can't load image \\./graphics/default//nums_s_c\\.png\n"},
};

// No skin: the load says why on standard output, keeps no picture and
// fails; so does the reload.
TEST_F(KeypadSkin, LoadWithoutASkinFailsWithItsMessage) {
    for (const SkinFailureRow &row : SKIN_FAILURE_ROWS) {
        SCOPED_TRACE(row.folder);
        KeypadWorkDir dir(row.folder);
        row.make();
        testing::internal::CaptureStdout();
        const bool loaded = keypad_load_skin(app);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), row.message);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(keypad().skin_loaded, 0);
        for (SDL_Surface *image : keypad().images) EXPECT_EQ(image, nullptr);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(keypad_reload_skin(app));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), row.message);
    }
}

// The program itself, started in the working directory: its messages go to
// standard output, death tests see standard error, so the child sends one
// into the other first (the pattern starts at a line start: the child may
// print gtest's own lines before it). The handheld's launcher is not
// started.
void start_program_with_output_on_stderr() {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform.replace_process = [](const char *, const char *, char *const[]) {};
    std::exit(app_main(0, nullptr));
}

TEST_F(KeypadSkin, AStartWithoutASkinEndsWithStatusOne) {
    for (const SkinFailureRow &row : SKIN_FAILURE_ROWS) {
        SCOPED_TRACE(row.folder);
        KeypadWorkDir dir(row.folder);
        row.make();
        EXPECT_EXIT(start_program_with_output_on_stderr(), testing::ExitedWithCode(1), row.pattern);
    }
}

TEST_F(KeypadSkin, LoadFreeAndReloadAnotherSkin) {
    KeypadWorkDir dir("reload");
    keypad_test_make_skin("default", 0);
    keypad_test_make_skin("other", 1);
    keypad_load_skin(app);
    ASSERT_EQ(keypad().skin_loaded, 1);
    for (int k = 0; k < KEYPAD_IMAGE_COUNT; k++) {
        ASSERT_NE(keypad().images[k], nullptr) << k;
        const int size = k % 3 == KEYPAD_IMAGE_TILES ? 3 * KEYPAD_TILE_SIZE : KEYPAD_SIZE;
        EXPECT_EQ(keypad().images[k]->w, size) << k;
        EXPECT_EQ(keypad().images[k]->h, size) << k;
    }
    SDL_Surface *first = keypad().images[0];
    keypad_load_skin(app);   // already loaded: nothing happens
    EXPECT_EQ(keypad().images[0], first);

    keypad_free_skin(app);
    EXPECT_EQ(keypad().skin_loaded, 0);
    for (SDL_Surface *image : keypad().images) EXPECT_EQ(image, nullptr);

    ASSERT_TRUE(keypad_load_skin(app));
    SDL_Surface *screen = keypad_test_screen(0x1234);
    keypad_init(app, screen);
    keypad().skin_index = 1;   // what the keyboard menu does
    keypad_reload_skin(app);
    keypad_draw(app);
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
    keypad_load_skin(app);
    constexpr uint16_t MARKER = 0x1234;
    for (const DrawCase &c : DRAW_CASES) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " R " << c.r_held << " cell " << c.col << "," << c.row);
        SDL_Surface *screen = keypad_test_screen(MARKER);
        keypad_init(app, screen);
        EXPECT_EQ(keypad().x, 170);
        EXPECT_EQ(keypad().y, 90);
        keypad().page = c.page;
        keypad().r_held = c.r_held;
        keypad().col = c.col;
        keypad().row = c.row;
        keypad().dirty = 1;
        keypad_draw(app);
        EXPECT_EQ(keypad().dirty, 0);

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
    keypad_load_skin(app);
    SDL_Surface *screen = keypad_test_screen(0x1234);
    keypad_init(app, screen);
    keypad_place(app, -30, -65);   // where the game shows it
    EXPECT_EQ(keypad().x, 140);
    EXPECT_EQ(keypad().y, 25);
    keypad_draw(app);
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
    keypad_init(app, screen);
    keypad_draw(app);
    EXPECT_EQ(keypad().dirty, 0);
    EXPECT_EQ(keypad_test_pixel(screen, 170, 90), 0x1234);
    SDL_FreeSurface(screen);
}

}  // namespace
