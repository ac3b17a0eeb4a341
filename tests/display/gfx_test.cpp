// Drawing primitives and text, checked by reading the screen's pixels.
#include "frontend/gfx.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/font_6x10.h"
#include "tests/display/display_test_support.h"

namespace {

constexpr uint16_t WHITE = 0xFFFF;
constexpr uint16_t BLACK = 0x0000;

// One byte per row and ten rows per glyph, in code order: 'A' (65) starts at byte 650.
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

class Gfx : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the next
        // line would go on with an App that may be null or have no screen.
        ASSERT_FALSE(HasFatalFailure());
        gfx_clear_screen(app, MARKER);
    }
};

TEST(Font, GlyphAMatchesTheDesignRows) {
    // Bit 5 is the leftmost column. 0x08 is the tip in column 2, 0x14 sets columns 1 and 3, 0x22
    // the legs in columns 0 and 4, and 0x3E the bar across columns 0 to 4; column 5 stays clear as
    // the gap to the next glyph.
    const uint8_t a[FONT_6X10_HEIGHT] = {0x00, 0x08, 0x14, 0x22, 0x22, 0x3E, 0x22, 0x22, 0x00, 0x00};
    EXPECT_TRUE(std::equal(a, a + FONT_6X10_HEIGHT, glyph('A')));
}

TEST(Font, CodeRangesHoldTheirCharacterSets) {
    struct Range {
        const char *what;
        int first, last;
        bool blank;
    };
    // The ranges follow on from each other without a gap, so each code from 0 to 255 is checked
    // once.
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
        // The six columns use bits 5 to 0, so the top two bits must be clear. glyph_at relies on
        // this as well: it never sets those bits, and a glyph that had them could not be
        // recognised.
        ASSERT_EQ(font_6x10[i] & 0xC0, 0) << "code " << i / FONT_6X10_HEIGHT << " wider than 6";
    }
}

TEST(Font, VT100GraphicsAreInTheirSetOrder) {
    // Horizontal line (code 18) is a full-width row; vertical line (25) a
    // single column through every row; the cross (15) both.
    EXPECT_EQ(glyph(18)[5], 0x3F);
    // 0x08 is column 2. The cross is the vertical line with row 5 replaced by the horizontal one,
    // so the three glyphs join up when drawn side by side or one above the other.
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
    // Set pixels depend on draw_fg alone and clear pixels on draw_bg alone; MARKER means that the
    // pixel was left as it was.
    const Case cases[] = {
        {true, true, WHITE, BLACK},
        {true, false, WHITE, MARKER},
        {false, true, MARKER, BLACK},
        {false, false, MARKER, MARKER},
    };
    for (const Case &c : cases) {
        // Cleared for each case, as a pixel left by the case before could otherwise pass for one
        // drawn now.
        gfx_clear_screen(app, MARKER);
        gfx_draw_glyph(app, 100, 50, WHITE, BLACK, 'A', c.draw_fg, c.draw_bg);
        // Row 5 of "A" is 0x3E: columns 0-4 set, column 5 clear.
        EXPECT_EQ(screen_pixel(app, 100, 55), c.set_pixel);
        EXPECT_EQ(screen_pixel(app, 105, 55), c.clear_pixel);
        EXPECT_EQ(screen_pixel(app, 106, 55), MARKER);   // right of the cell
    }
    gfx_clear_screen(app, MARKER);
    gfx_draw_glyph(app, 100, 50, WHITE, BLACK, 'A', true, true);
    EXPECT_EQ(glyph_at(app, 100, 50, WHITE), 'A');
}

TEST_F(Gfx, FillBoxEdgesAreInclusive) {
    // The sizes are distances to the last pixel, not counts: 0 and 10 give one column of 11
    // pixels, y = 10 to 20. Counting over a 40 x 40 area also catches pixels painted beside it.
    gfx_fill_box(app, 10, 10, 0, 10, WHITE);
    int filled = 0;
    for (int y = 0; y < 40; y++) {
        for (int x = 0; x < 40; x++) {
            filled += screen_pixel(app, x, y) == WHITE;
        }
    }
    EXPECT_EQ(filled, 11);
    EXPECT_EQ(screen_pixel(app, 10, 10), WHITE);
    EXPECT_EQ(screen_pixel(app, 10, 20), WHITE);
    EXPECT_EQ(screen_pixel(app, 10, 21), MARKER);

    gfx_fill_box(app, 50, 60, 3, 2, WHITE);   // 4 x 3 pixels
    EXPECT_EQ(screen_pixel(app, 53, 62), WHITE);
    EXPECT_EQ(screen_pixel(app, 54, 62), MARKER);
    EXPECT_EQ(screen_pixel(app, 53, 63), MARKER);
}

TEST_F(Gfx, FillBoxWithNegativeSizeDrawsNothing) {
    // Size 0 still paints one pixel, so -1 is the first size that means nothing at all. Each
    // direction is tried with the other one valid.
    gfx_fill_box(app, 10, 10, -1, 5, WHITE);
    gfx_fill_box(app, 10, 10, 5, -1, WHITE);
    EXPECT_EQ(screen_pixel(app, 10, 10), MARKER);
}

TEST_F(Gfx, DrawingPastTheEdgesStaysOnTheScreen) {
    // This box starts on the screen and would run to (400, 330). The glyphs that follow cross the
    // right and bottom edges, then the left and top ones.
    gfx_fill_box(app, 300, 230, 100, 100, WHITE);
    gfx_draw_glyph(app, 317, 235, WHITE, BLACK, 0x02, true, true);   // checkerboard
    gfx_draw_glyph(app, -3, -4, WHITE, BLACK, 0x02, true, true);
    // With no picture loaded, restoring fills with black; from -5 with size 400 the box takes in
    // the whole screen, the last pixel included.
    gfx_restore_box(app, -5, -5, 400, 400);
    EXPECT_EQ(screen_pixel(app, 319, 239), BLACK);
}

TEST(GfxUtf8, TwoByteFormsGiveLatin1) {
    struct Case {
        uint8_t lead, next, latin1;
    };
    // After 0xC2 the second byte is the character itself; after 0xC3 it is the character less
    // 0x40, so 0xA9 gives 0xE9. The result 0 says that the pair is no Latin-1 character and has to
    // be handled as single bytes.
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
        // The unary plus turns the bytes into ints, so a failure prints numbers and not raw
        // characters.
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
    // A decoded pair takes one cell, so "x", e acute, "y" is three glyphs. A lead byte with
    // nothing after it is drawn as the glyph of its own code, without reading past the end of the
    // string.
    const Case cases[] = {
        {"print decodes e acute", PRINT, "\xC3\xA9", {0xE9}},
        {"text_bg decodes e acute", DRAW_TEXT_BG, "x\xC3\xA9y", {'x', 0xE9, 'y'}},
        {"print decodes C2 forms", PRINT, "\xC2\xA9", {0xA9}},
        {"lone trailing lead byte", PRINT, "a\xC3", {'a', 0xC3}},
        {"draw_text does not decode", DRAW_TEXT, "\xC3\xA9", {0xC3, 0xA9}},
    };
    for (const Case &c : cases) {
        gfx_clear_screen(app, MARKER);
        switch (c.routine) {
        case DRAW_TEXT:
            gfx_draw_text(app, 0, 100, c.text, WHITE);
            break;
        case DRAW_TEXT_BG:
            gfx_draw_text_bg(app, 0, 100, c.text, WHITE, BLACK);
            break;
        case PRINT:
            gfx_print(app, 0, 100, c.text, WHITE);
            break;
        }
        // The list ends at the first untouched cell, so comparing it whole also shows that no
        // surplus glyph was drawn after the text.
        EXPECT_EQ(glyphs_on_line(app, 0, 100, WHITE), c.glyphs) << c.what;
    }
}

TEST_F(Gfx, DrawTextLeavesTheBackgroundUntouched) {
    gfx_draw_text(app, 40, 40, "A", WHITE);
    EXPECT_EQ(screen_pixel(app, 40, 40), MARKER);   // row 0 of "A" is empty
    // Row 5 is the bar of the "A" and sets column 0.
    EXPECT_EQ(screen_pixel(app, 40, 45), WHITE);
}

TEST_F(Gfx, TextWrapsToItsStartColumnAtTheRightEdge) {
    // From x0 = 12 the glyphs sit at 12, 18, ... 312; after the one at 312
    // the next position 318 is past 320 - 6, so the 52nd glyph starts the
    // next line at x0.
    const std::string text(52, 'X');
    gfx_print(app, 12, 100, text.c_str(), WHITE);
    EXPECT_EQ(glyphs_on_line(app, 12, 100, WHITE).size(), 51u);
    EXPECT_EQ(glyphs_on_line(app, 12, 110, WHITE), std::vector<int>{'X'});
    // gfx_print paints the clear pixels of a cell too when no picture is loaded, so any glyph put
    // at 318 would have changed this one.
    EXPECT_EQ(screen_pixel(app, 318, 105), MARKER);
}

TEST_F(Gfx, TextStopsWhenTheNextLineWouldNotFit) {
    const std::string text(100, 'X');
    // 53 glyphs fill the line from 0 to 312 and the other 47 are dropped. A line at 230 would end
    // exactly at the screen's 240 rows, yet it counts as not fitting.
    gfx_print(app, 0, 220, text.c_str(), WHITE);
    EXPECT_EQ(glyphs_on_line(app, 0, 220, WHITE).size(), 53u);
    EXPECT_EQ(glyph_at(app, 0, 230, WHITE), -1);

    gfx_clear_screen(app, MARKER);
    // The rule holds for the first line too, not only after a wrap.
    gfx_draw_text_bg(app, 0, 230, "X", WHITE, BLACK);
    EXPECT_EQ(glyph_at(app, 0, 230, WHITE), -1);
}

// A folder with the program's pictures, made current for the test.
class GfxPictures : public Gfx {
protected:
    void SetUp() override {
        Gfx::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The old folder has to be noted before chdir leaves it. The App looks for its pictures by
        // relative name, so the current folder decides which ones it finds.
        ASSERT_NE(getcwd(saved_dir, sizeof saved_dir), nullptr);
        dir = make_temp_dir("pictures");
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed early; the first byte is still zero then and there
        // is no folder to go back to.
        if (saved_dir[0] != '\0') {
            // The current folder belongs to the whole process, so later tests would otherwise
            // start in this test's folder.
            EXPECT_EQ(chdir(saved_dir), 0);
        }
        Gfx::TearDown();
    }

    char saved_dir[4096] = {};
    std::string dir;
};

// A 320x240 RGB picture whose colour at (x, y) is (x, y, x + y) mod 256.
PngPicture gradient_picture(int width, int height) {
    PngPicture picture{width, height, PNG_COLOR_TYPE_RGB, 8, {}, {}};
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            // Red, green, blue, row by row, as write_test_png expects. The cast keeps the low
            // eight bits: (200, 100) becomes (200, 100, 44). Neighbouring areas differ in colour,
            // so a shifted picture is noticed.
            picture.samples.push_back(static_cast<uint8_t>(x));
            picture.samples.push_back(static_cast<uint8_t>(y));
            picture.samples.push_back(static_cast<uint8_t>(x + y));
        }
    }
    return picture;
}

// The expected colour goes through the screen's own pixel format, so it loses the same low bits as
// the picture did.
uint16_t gradient_at(App *app, int x, int y) {
    return gfx_map_rgb(app, x, y, x + y);
}

TEST_F(GfxPictures, MenuBackgroundIsShownAndRestoredBehindText) {
    // Both files must exist before the first menu drawing, because this App will not look for them
    // a second time.
    ASSERT_TRUE(write_test_png("background.png", gradient_picture(320, 240)));
    ASSERT_TRUE(write_test_png("thumb.png", gradient_picture(136, 104)));
    gfx_draw_menu_background(app);
    EXPECT_EQ(screen_pixel(app, 200, 100), gradient_at(app, 200, 100));
    ASSERT_NE(gfx_thumb_placeholder(app), nullptr);
    EXPECT_EQ(gfx_thumb_placeholder(app)->w, 136);

    // Text over the picture: set bits in the colour, clear bits show the
    // picture, no box.
    gfx_print(app, 150, 80, "A", WHITE);
    EXPECT_EQ(screen_pixel(app, 150, 80), gradient_at(app, 150, 80));
    EXPECT_EQ(screen_pixel(app, 150, 85), WHITE);

    gfx_fill_box(app, 140, 70, 30, 20, WHITE);
    // Edges are inclusive: the white box covers x = 140 to 170 and the restored part x = 145 to
    // 155, y = 75 to 80. The checks take both corners of the restored part and the pixels just
    // outside it at 144 and 156.
    gfx_restore_box(app, 145, 75, 10, 5);
    EXPECT_EQ(screen_pixel(app, 145, 75), gradient_at(app, 145, 75));
    EXPECT_EQ(screen_pixel(app, 155, 80), gradient_at(app, 155, 80));
    EXPECT_EQ(screen_pixel(app, 156, 80), WHITE);
    EXPECT_EQ(screen_pixel(app, 144, 75), WHITE);

    // The picture is not loaded again: removing the file changes nothing.
    unlink("background.png");
    gfx_draw_menu_background(app);
    EXPECT_EQ(screen_pixel(app, 145, 75), gradient_at(app, 145, 75));
}

// The menu pictures are tried once per App, and this App finds no
// "./background.png".
TEST_F(GfxPictures, WithoutBackgroundPngTheMenuIsBlackAndRestoreFillsBlack) {
    gfx_draw_menu_background(app);
    EXPECT_EQ(app->screen.background, nullptr);
    EXPECT_EQ(gfx_thumb_placeholder(app), nullptr);
    EXPECT_EQ(screen_pixel(app, 0, 0), BLACK);
    EXPECT_EQ(screen_pixel(app, 319, 239), BLACK);
    gfx_fill_box(app, 10, 10, 5, 5, WHITE);
    gfx_print(app, 100, 100, "A", WHITE);
    // Restores 10 to 12 of a white box that reaches 15, so (12, 12) turns black and (13, 13) stays
    // white.
    gfx_restore_box(app, 10, 10, 2, 2);
    EXPECT_EQ(screen_pixel(app, 12, 12), BLACK);
    EXPECT_EQ(screen_pixel(app, 13, 13), WHITE);
    EXPECT_EQ(screen_pixel(app, 100, 100), BLACK);
    EXPECT_EQ(screen_pixel(app, 100, 105), WHITE);
}

// Unlike the menu, a missing help picture leaves the screen as it was: (15, 14) still holds
// MARKER. The black at (20, 20) therefore comes from gfx_print and the black at (14, 14) from
// gfx_restore_box.
TEST_F(GfxPictures, WithoutABackgroundTextAndRestoreUseBlack) {
    gfx_show_help_image(app);   // no help.png here
    EXPECT_EQ(app->screen.background, nullptr);
    gfx_print(app, 20, 20, "A", WHITE);
    EXPECT_EQ(screen_pixel(app, 20, 20), BLACK);
    EXPECT_EQ(screen_pixel(app, 20, 25), WHITE);
    gfx_restore_box(app, 10, 10, 4, 4);
    EXPECT_EQ(screen_pixel(app, 14, 14), BLACK);
    EXPECT_EQ(screen_pixel(app, 15, 14), MARKER);
}

TEST_F(GfxPictures, HelpPictureIsRetriedUntilItExists) {
    gfx_show_help_image(app);
    EXPECT_EQ(app->screen.background, nullptr);

    // A palette picture: the background is read as red, green, blue bytes
    // whatever the file's format.
    PngPicture picture{320, 240, PNG_COLOR_TYPE_PALETTE, 8, std::vector<uint8_t>(320 * 240, 1),
                 {0, 0, 0, 200, 100, 40}};
    ASSERT_TRUE(write_test_png("help.png", picture));
    gfx_show_help_image(app);
    ASSERT_NE(app->screen.background, nullptr);
    EXPECT_EQ(screen_pixel(app, 300, 200), gfx_map_rgb(app, 200, 100, 40));
    // This reads the stored picture and not the screen, which may have text over it.
    EXPECT_EQ(gfx_background_pixel(app, 300, 200), gfx_map_rgb(app, 200, 100, 40));
}

TEST_F(GfxPictures, ABackgroundSmallerThanTheScreenReadsBlackOutsideIt) {
    ASSERT_TRUE(write_test_png("help.png", gradient_picture(100, 50)));
    gfx_show_help_image(app);
    // (99, 49) is the last pixel of the picture. The next two reads each cross one edge only, x =
    // 100 and y = 50, so both limits are tested on their own.
    EXPECT_EQ(gfx_background_pixel(app, 99, 49), gradient_at(app, 99, 49));
    EXPECT_EQ(gfx_background_pixel(app, 100, 10), BLACK);
    EXPECT_EQ(gfx_background_pixel(app, 10, 50), BLACK);
    gfx_print(app, 300, 200, "A", WHITE);
    EXPECT_EQ(screen_pixel(app, 300, 200), BLACK);
}

TEST_F(GfxPictures, SplashIsShownWithoutBecomingTheBackground) {
    ASSERT_TRUE(write_test_png("splash.png", gradient_picture(320, 240)));
    gfx_show_splash(app);
    EXPECT_EQ(screen_pixel(app, 7, 9), gradient_at(app, 7, 9));
    // If the splash became the background, text and restored boxes would later show it through.
    EXPECT_EQ(app->screen.background, nullptr);
}

TEST_F(Gfx, ClearBothBuffersLeavesTheScreenBlack) {
    gfx_clear_both_buffers(app);
    EXPECT_EQ(screen_pixel(app, 0, 0), BLACK);
    EXPECT_EQ(screen_pixel(app, 319, 239), BLACK);
}

TEST_F(Gfx, BlitPlacesTheSurfaceTopLeftCorner) {
    // 4 x 3 pixels at (30, 40) cover x = 30 to 33 and y = 40 to 42. The test owns the patch and
    // frees it at the end.
    SDL_Surface *patch = display_test_surface(app, 4, 3);
    SDL_FillRect(patch, nullptr, WHITE);
    gfx_blit(app, 30, 40, patch);
    EXPECT_EQ(screen_pixel(app, 30, 40), WHITE);
    EXPECT_EQ(screen_pixel(app, 33, 42), WHITE);
    EXPECT_EQ(screen_pixel(app, 34, 42), MARKER);
    EXPECT_EQ(screen_pixel(app, 29, 40), MARKER);
    SDL_FreeSurface(patch);
}

}  // namespace
