// Drawing primitives and text, checked by reading the screen's pixels.
#include "frontend/gfx.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "frontend/font_6x10.h"
#include "frontend/settings.h"
#include "tests/display/display_test_support.h"

namespace {

constexpr uint16_t WHITE = 0xFFFF;
constexpr uint16_t BLACK = 0x0000;

const uint8_t *glyph(int code) {
    return font_6x10 + FONT_6X10_HEIGHT * code;
}

bool glyph_blank(int code) {
    for (int i = 0; i < FONT_6X10_HEIGHT; i++) {
        if (glyph(code)[i] != 0) {
            return false;
        }
    }
    return true;
}

class Gfx : public testing::Test {
protected:
    void SetUp() override {
        settings = Settings{};
        gfx_select_font();
        gfx_clear_screen(MARKER);
    }
};

TEST(Font, GlyphAMatchesTheDesignRows) {
    const uint8_t a[FONT_6X10_HEIGHT] = {0x00, 0x08, 0x14, 0x22, 0x22, 0x3E, 0x22, 0x22, 0x00, 0x00};
    EXPECT_TRUE(std::equal(a, a + FONT_6X10_HEIGHT, glyph('A')));
}

TEST(Font, CodeRangesHoldTheirCharacterSets) {
    struct Range {
        const char *what;
        int first, last;
        bool blank;
    };
    const Range ranges[] = {
        {"dotted placeholder", 0, 0, false},
        {"VT100 special graphics", 1, 31, false},
        {"space", 32, 32, true},
        {"ASCII", 33, 126, false},
        {"DEL and C1 controls, no-break space", 127, 160, true},
        {"Latin-1", 161, 255, false},
    };
    for (const Range &r : ranges) {
        for (int code = r.first; code <= r.last; code++) {
            // The soft hyphen is drawn, as a short dash.
            EXPECT_EQ(glyph_blank(code), r.blank) << r.what << ", code " << code;
        }
    }
    for (int i = 0; i < FONT_6X10_GLYPHS * FONT_6X10_HEIGHT; i++) {
        ASSERT_EQ(font_6x10[i] & 0xC0, 0) << "code " << i / FONT_6X10_HEIGHT << " wider than 6";
    }
}

TEST(Font, VT100GraphicsAreInTheirSetOrder) {
    // Horizontal line (code 18) is a full-width row; vertical line (25) a
    // single column through every row; the cross (15) both.
    EXPECT_EQ(glyph(18)[5], 0x3F);
    for (int i = 0; i < FONT_6X10_HEIGHT; i++) {
        EXPECT_EQ(glyph(25)[i], 0x08) << "row " << i;
        EXPECT_EQ(glyph(15)[i], i == 5 ? 0x3F : 0x08) << "row " << i;
    }
}

TEST_F(Gfx, GlyphPaintsSetAndClearBitsAsAsked) {
    struct Case {
        bool draw_fg, draw_bg;
        uint16_t set_pixel, clear_pixel;
    };
    const Case cases[] = {
        {true, true, WHITE, BLACK},
        {true, false, WHITE, MARKER},
        {false, true, MARKER, BLACK},
        {false, false, MARKER, MARKER},
    };
    for (const Case &c : cases) {
        gfx_clear_screen(MARKER);
        gfx_draw_glyph(100, 50, WHITE, BLACK, 'A', c.draw_fg, c.draw_bg);
        // Row 5 of "A" is 0x3E: columns 0-4 set, column 5 clear.
        EXPECT_EQ(screen_pixel(100, 55), c.set_pixel);
        EXPECT_EQ(screen_pixel(105, 55), c.clear_pixel);
        EXPECT_EQ(screen_pixel(106, 55), MARKER);   // right of the cell
    }
    gfx_clear_screen(MARKER);
    gfx_draw_glyph(100, 50, WHITE, BLACK, 'A', true, true);
    EXPECT_EQ(glyph_at(100, 50, WHITE), 'A');
}

TEST_F(Gfx, FillBoxEdgesAreInclusive) {
    gfx_fill_box(10, 10, 0, 10, WHITE);
    int filled = 0;
    for (int y = 0; y < 40; y++) {
        for (int x = 0; x < 40; x++) {
            filled += screen_pixel(x, y) == WHITE;
        }
    }
    EXPECT_EQ(filled, 11);
    EXPECT_EQ(screen_pixel(10, 10), WHITE);
    EXPECT_EQ(screen_pixel(10, 20), WHITE);
    EXPECT_EQ(screen_pixel(10, 21), MARKER);

    gfx_fill_box(50, 60, 3, 2, WHITE);   // 4 x 3 pixels
    EXPECT_EQ(screen_pixel(53, 62), WHITE);
    EXPECT_EQ(screen_pixel(54, 62), MARKER);
    EXPECT_EQ(screen_pixel(53, 63), MARKER);
}

TEST_F(Gfx, FillBoxWithNegativeSizeDrawsNothing) {
    gfx_fill_box(10, 10, -1, 5, WHITE);
    gfx_fill_box(10, 10, 5, -1, WHITE);
    EXPECT_EQ(screen_pixel(10, 10), MARKER);
}

TEST_F(Gfx, DrawingPastTheEdgesStaysOnTheScreen) {
    gfx_fill_box(300, 230, 100, 100, WHITE);
    gfx_draw_glyph(317, 235, WHITE, BLACK, 0x02, true, true);   // checkerboard
    gfx_draw_glyph(-3, -4, WHITE, BLACK, 0x02, true, true);
    gfx_restore_box(-5, -5, 400, 400);
    EXPECT_EQ(screen_pixel(319, 239), BLACK);
}

TEST(GfxUtf8, TwoByteFormsGiveLatin1) {
    struct Case {
        uint8_t lead, next, latin1;
    };
    const Case cases[] = {
        {0xC2, 0xA9, 0xA9},   // copyright sign
        {0xC2, 0xA0, 0xA0},
        {0xC3, 0xA9, 0xE9},   // e acute
        {0xC3, 0x80, 0xC0},
        {0xC3, 0xBF, 0xFF},
        {0xC4, 0x80, 0x00},   // beyond Latin-1
        {0x41, 0xA9, 0x00},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gfx_latin1_from_utf8(c.lead, c.next), c.latin1) << std::hex << +c.lead << " " << +c.next;
    }
}

TEST_F(Gfx, TextDecodingRules) {
    enum Routine { DRAW_TEXT, DRAW_TEXT_BG, PRINT };
    struct Case {
        const char *what;
        Routine routine;
        const char *text;
        std::vector<int> glyphs;
    };
    const Case cases[] = {
        {"print decodes e acute", PRINT, "\xC3\xA9", {0xE9}},
        {"text_bg decodes e acute", DRAW_TEXT_BG, "x\xC3\xA9y", {'x', 0xE9, 'y'}},
        {"print decodes C2 forms", PRINT, "\xC2\xA9", {0xA9}},
        {"lone trailing lead byte", PRINT, "a\xC3", {'a', 0xC3}},
        {"draw_text does not decode", DRAW_TEXT, "\xC3\xA9", {0xC3, 0xA9}},
    };
    for (const Case &c : cases) {
        gfx_clear_screen(MARKER);
        switch (c.routine) {
        case DRAW_TEXT:
            gfx_draw_text(0, 100, c.text, WHITE);
            break;
        case DRAW_TEXT_BG:
            gfx_draw_text_bg(0, 100, c.text, WHITE, BLACK);
            break;
        case PRINT:
            gfx_print(0, 100, c.text, WHITE);
            break;
        }
        EXPECT_EQ(glyphs_on_line(0, 100, WHITE), c.glyphs) << c.what;
    }
}

TEST_F(Gfx, DrawTextLeavesTheBackgroundUntouched) {
    gfx_draw_text(40, 40, "A", WHITE);
    EXPECT_EQ(screen_pixel(40, 40), MARKER);   // row 0 of "A" is empty
    EXPECT_EQ(screen_pixel(40, 45), WHITE);
}

TEST_F(Gfx, TextWrapsToItsStartColumnAtTheRightEdge) {
    // From x0 = 12 the glyphs sit at 12, 18, ... 312; after the one at 312
    // the next position 318 is past 320 - 6, so the 52nd glyph starts the
    // next line at x0.
    const std::string text(52, 'X');
    gfx_print(12, 100, text.c_str(), WHITE);
    EXPECT_EQ(glyphs_on_line(12, 100, WHITE).size(), 51u);
    EXPECT_EQ(glyphs_on_line(12, 110, WHITE), std::vector<int>{'X'});
    EXPECT_EQ(screen_pixel(318, 105), MARKER);
}

TEST_F(Gfx, TextStopsWhenTheNextLineWouldNotFit) {
    const std::string text(100, 'X');
    gfx_print(0, 220, text.c_str(), WHITE);
    EXPECT_EQ(glyphs_on_line(0, 220, WHITE).size(), 53u);
    EXPECT_EQ(glyph_at(0, 230, WHITE), -1);

    gfx_clear_screen(MARKER);
    gfx_draw_text_bg(0, 230, "X", WHITE, BLACK);
    EXPECT_EQ(glyph_at(0, 230, WHITE), -1);
}

// A folder with the program's pictures, made current for the test.
class GfxPictures : public Gfx {
protected:
    void SetUp() override {
        Gfx::SetUp();
        ASSERT_NE(getcwd(saved_dir, sizeof saved_dir), nullptr);
        dir = make_temp_dir("pictures");
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(saved_dir), 0); }

    char saved_dir[4096];
    std::string dir;
};

// A 320x240 RGB picture whose colour at (x, y) is (x, y, x + y) mod 256.
PngPicture gradient_picture(int width, int height) {
    PngPicture picture{width, height, PNG_COLOR_TYPE_RGB, 8, {}, {}};
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            picture.samples.push_back(static_cast<uint8_t>(x));
            picture.samples.push_back(static_cast<uint8_t>(y));
            picture.samples.push_back(static_cast<uint8_t>(x + y));
        }
    }
    return picture;
}

uint16_t gradient_at(int x, int y) {
    return gfx_map_rgb(x, y, x + y);
}

TEST_F(GfxPictures, MenuBackgroundIsShownAndRestoredBehindText) {
    ASSERT_TRUE(write_test_png("background.png", gradient_picture(320, 240)));
    ASSERT_TRUE(write_test_png("thumb.png", gradient_picture(136, 104)));
    gfx_draw_menu_background();
    EXPECT_EQ(screen_pixel(200, 100), gradient_at(200, 100));
    ASSERT_NE(gfx_thumb_placeholder(), nullptr);
    EXPECT_EQ(gfx_thumb_placeholder()->w, 136);

    // Text over the picture: set bits in the colour, clear bits show the
    // picture, no box.
    gfx_print(150, 80, "A", WHITE);
    EXPECT_EQ(screen_pixel(150, 80), gradient_at(150, 80));
    EXPECT_EQ(screen_pixel(150, 85), WHITE);

    gfx_fill_box(140, 70, 30, 20, WHITE);
    gfx_restore_box(145, 75, 10, 5);
    EXPECT_EQ(screen_pixel(145, 75), gradient_at(145, 75));
    EXPECT_EQ(screen_pixel(155, 80), gradient_at(155, 80));
    EXPECT_EQ(screen_pixel(156, 80), WHITE);
    EXPECT_EQ(screen_pixel(144, 75), WHITE);

    // The picture is not loaded again: removing the file changes nothing.
    unlink("background.png");
    gfx_draw_menu_background();
    EXPECT_EQ(screen_pixel(145, 75), gradient_at(145, 75));
}

// The menu pictures are tried once per run, so a run that finds no
// "./background.png" is checked in a process of its own.
TEST_F(GfxPictures, WithoutBackgroundPngTheMenuIsBlackAndRestoreFillsBlack) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gfx_draw_menu_background();
            bool ok = settings.background == nullptr && gfx_thumb_placeholder() == nullptr;
            ok = ok && screen_pixel(0, 0) == BLACK && screen_pixel(319, 239) == BLACK;
            gfx_fill_box(10, 10, 5, 5, WHITE);
            gfx_print(100, 100, "A", WHITE);
            gfx_restore_box(10, 10, 2, 2);
            ok = ok && screen_pixel(12, 12) == BLACK && screen_pixel(13, 13) == WHITE;
            ok = ok && screen_pixel(100, 100) == BLACK && screen_pixel(100, 105) == WHITE;
            exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(GfxPictures, WithoutABackgroundTextAndRestoreUseBlack) {
    gfx_show_help_image();   // no help.png here
    EXPECT_EQ(settings.background, nullptr);
    gfx_print(20, 20, "A", WHITE);
    EXPECT_EQ(screen_pixel(20, 20), BLACK);
    EXPECT_EQ(screen_pixel(20, 25), WHITE);
    gfx_restore_box(10, 10, 4, 4);
    EXPECT_EQ(screen_pixel(14, 14), BLACK);
    EXPECT_EQ(screen_pixel(15, 14), MARKER);
}

TEST_F(GfxPictures, HelpPictureIsRetriedUntilItExists) {
    gfx_show_help_image();
    EXPECT_EQ(settings.background, nullptr);

    // A palette picture: the background is read as red, green, blue bytes
    // whatever the file's format.
    PngPicture picture{320, 240, PNG_COLOR_TYPE_PALETTE, 8, std::vector<uint8_t>(320 * 240, 1),
                 {0, 0, 0, 200, 100, 40}};
    ASSERT_TRUE(write_test_png("help.png", picture));
    gfx_show_help_image();
    ASSERT_NE(settings.background, nullptr);
    EXPECT_EQ(screen_pixel(300, 200), gfx_map_rgb(200, 100, 40));
    EXPECT_EQ(gfx_background_pixel(300, 200), gfx_map_rgb(200, 100, 40));
}

TEST_F(GfxPictures, ABackgroundSmallerThanTheScreenReadsBlackOutsideIt) {
    ASSERT_TRUE(write_test_png("help.png", gradient_picture(100, 50)));
    gfx_show_help_image();
    EXPECT_EQ(gfx_background_pixel(99, 49), gradient_at(99, 49));
    EXPECT_EQ(gfx_background_pixel(100, 10), BLACK);
    EXPECT_EQ(gfx_background_pixel(10, 50), BLACK);
    gfx_print(300, 200, "A", WHITE);
    EXPECT_EQ(screen_pixel(300, 200), BLACK);
}

TEST_F(GfxPictures, SplashIsShownWithoutBecomingTheBackground) {
    ASSERT_TRUE(write_test_png("splash.png", gradient_picture(320, 240)));
    gfx_show_splash();
    EXPECT_EQ(screen_pixel(7, 9), gradient_at(7, 9));
    EXPECT_EQ(settings.background, nullptr);
}

TEST_F(Gfx, ClearBothBuffersLeavesTheScreenBlack) {
    gfx_clear_both_buffers();
    EXPECT_EQ(screen_pixel(0, 0), BLACK);
    EXPECT_EQ(screen_pixel(319, 239), BLACK);
}

TEST_F(Gfx, BlitPlacesTheSurfaceTopLeftCorner) {
    SDL_Surface *patch = display_test_surface(4, 3);
    SDL_FillRect(patch, nullptr, WHITE);
    gfx_blit(30, 40, patch);
    EXPECT_EQ(screen_pixel(30, 40), WHITE);
    EXPECT_EQ(screen_pixel(33, 42), WHITE);
    EXPECT_EQ(screen_pixel(34, 42), MARKER);
    EXPECT_EQ(screen_pixel(29, 40), MARKER);
    SDL_FreeSurface(patch);
}

}  // namespace
