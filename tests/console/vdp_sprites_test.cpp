// Sprites on a line: placement, wrap above the picture, clipping, early
// clock, 16x16, magnification, four per line, the terminator and priority.
#include "tests/console/vdp_test_fixture.h"

#include <ostream>

#include <vector>

namespace {

// Fields stand in the order of the four bytes of a table entry. The top row shows on line y + 1.
// In flags, the low four bits are the colour and 0x80 is the early clock, which moves the sprite
// 32 columns left.
struct Sprite {
    uint8_t y, x, name, flags;
};

// Sprite patterns at 0x0800 (R6 = 1). 8x8: name n at n x 8; 16x16: name n
// at (n AND 0xFC) x 8 with the right half 16 bytes on.
constexpr uint8_t DIAGONAL = 0;   // row r: pixel r
constexpr uint8_t SOLID = 1;      // every pixel
// 16x16 names have to be multiples of 4 and take 32 bytes each, so this one fills 0x0820-0x083F
// and BIG_DIAGONAL 0x0840-0x085F, clear of the two 8x8 patterns.
constexpr uint8_t BIG = 4;        // 16x16: left half solid, right half only pixel 15
constexpr uint8_t BIG_DIAGONAL = 8;  // 16x16: row r: pixel r
// Differs from backdrop colour 1 and from the undrawn marker, so a pixel of this colour can only
// come from the sprite.
constexpr uint8_t INK = 9;
constexpr uint8_t R1_8 = 0x40;    // graphics I, display on, 8x8
constexpr uint8_t R1_16 = 0x42;   // the same with 16x16 sprites
// Carries the display bit too, so it works alone for 8x8 sprites; joined with R1_16 it gives 0x43.
constexpr uint8_t R1_MAGNIFY = 0x41;

// The registers place background patterns at 0x0000, sprite patterns at 0x0800, the sprite table
// at 0x1000, colours at 0x2000 and names at 0x3800. Tests poke these addresses directly, so a
// changed base here means changing them too.
class VdpSpriteTest : public VdpTest {
protected:
    void SetUp() override {
        VdpTest::SetUp();
        // Background: every name 0, pattern 0 empty, colour 0 on 0: backdrop 1.
        set_registers({{1, R1_8}, {2, 0x0E}, {3, 0x80}, {4, 0x00}, {5, 0x20}, {6, 0x01}, {7, 0x01}});
        // One bit per row, moving right: row 3 is 0x10, which is pixel 3.
        for (int r = 0; r < 8; ++r) poke(uint16_t(0x0800 + DIAGONAL * 8 + r), {uint8_t(0x80 >> r)});
        fill(0x0800 + SOLID * 8, 8, 0xFF);
        fill(0x0800 + BIG * 8, 16, 0xFF);
        fill(0x0800 + BIG * 8 + 16, 16, 0x01);
        // The left half holds bytes 0-15 and the right half 16-31, so rows 8-15 of the diagonal go
        // to offsets 24-31. Row 9 lands at offset 25 with 0x40, the second pixel of the right
        // half, which is pixel 9.
        for (int r = 0; r < 16; ++r)
            poke(uint16_t(0x0800 + BIG_DIAGONAL * 8 + (r < 8 ? r : 16 + r)), {uint8_t(0x80 >> (r & 7))});
    }
    // Writes the list from the start of the sprite table, so a second call in a test replaces the
    // first list.
    void sprites(const std::vector<Sprite> &list) {
        uint16_t at = 0x1000;
        for (const Sprite &s : list) {
            poke(at, {s.y, s.x, s.name, s.flags});
            at += 4;
        }
        // Ends the table right after the list. Without it the zeroed entries behind would count as
        // sprites at Y 0 and, though transparent, take up slots on the lines just below.
        poke(at, {VDP_SPRITE_TERMINATOR});
    }
};

using Columns = std::vector<int>;
using Row = std::vector<uint8_t>;

// Consecutive columns from first on: span(10, 3) is 10, 11, 12, and a count of 0 gives an empty
// list.
Columns span(int first, int count) {
    Columns v;
    for (int i = 0; i < count; ++i) v.push_back(first + i);
    return v;
}
// Appends b after a without sorting. Columns are compared with a left-to-right scan, so the
// operands must be given in ascending order.
Columns operator+(Columns a, const Columns &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct PlacementCase {
    const char *what;
    // The whole R1 value, so it must include the display bit as well as size and magnification.
    uint8_t r1;
    Sprite sprite;
    int line;
    Columns columns;  // picture columns showing the sprite colour
};
std::ostream &operator<<(std::ostream &os, const PlacementCase &c) { return os << c.what; }

const PlacementCase PLACEMENTS[] = {
    {"Y 0: line 0 is above it", R1_8, {0, 0, SOLID, INK}, 0, {}},
    {"Y 0: line 1 is row 0", R1_8, {0, 0, DIAGONAL, INK}, 1, {0}},
    {"Y 0: line 8 is row 7", R1_8, {0, 0, DIAGONAL, INK}, 8, {7}},
    {"Y 0: line 9 is below it", R1_8, {0, 0, SOLID, INK}, 9, {}},
    {"Y 20: line 24 is row 3", R1_8, {20, 50, DIAGONAL, INK}, 24, {53}},
    {"Y 255: line 0 is row 0", R1_8, {255, 100, DIAGONAL, INK}, 0, {100}},
    {"Y 255: line 7 is row 7", R1_8, {255, 100, DIAGONAL, INK}, 7, {107}},
    {"Y 255: line 8 is below it", R1_8, {255, 100, SOLID, INK}, 8, {}},
    {"Y 249: line 0 is row 6", R1_8, {249, 100, DIAGONAL, INK}, 0, {106}},
    {"Y 248 stays below the picture", R1_8, {248, 100, SOLID, INK}, 0, {}},
    {"X 248: all 8 pixels", R1_8, {10, 248, SOLID, INK}, 11, {248, 249, 250, 251, 252, 253, 254, 255}},
    {"X 252: left 4 pixels", R1_8, {10, 252, SOLID, INK}, 11, {252, 253, 254, 255}},
    {"X 255: row 1 falls off the edge", R1_8, {10, 255, DIAGONAL, INK}, 12, {}},
    {"early clock, X 4: nothing", R1_8, {10, 4, SOLID, 0x80 | INK}, 11, {}},
    {"early clock, X 24: nothing", R1_8, {10, 24, SOLID, 0x80 | INK}, 11, {}},
    {"early clock, X 25: right pixel", R1_8, {10, 25, SOLID, 0x80 | INK}, 11, {0}},
    {"early clock, X 30: right 6 pixels", R1_8, {10, 30, SOLID, 0x80 | INK}, 11, {0, 1, 2, 3, 4, 5}},
    {"early clock, X 32: column 0", R1_8, {10, 32, DIAGONAL, 0x80 | INK}, 14, {3}},
    {"flag bits 4-6 are not colour", R1_8, {10, 32, SOLID, 0x70}, 11, {}},
    {"colour 0 draws nothing", R1_8, {10, 10, SOLID, 0}, 11, {}},
    {"magnified: row 0 is 16 columns", R1_MAGNIFY, {10, 10, SOLID, INK}, 11, span(10, 16)},
    {"magnified: row 7 on line Y + 16", R1_MAGNIFY, {10, 10, SOLID, INK}, 26, span(10, 16)},
    {"magnified: line Y + 17 is below it", R1_MAGNIFY, {10, 10, SOLID, INK}, 27, {}},
    {"magnified: row 0 on its second line", R1_MAGNIFY, {10, 10, DIAGONAL, INK}, 12, {10, 11}},
    {"magnified: row 1 on line Y + 3", R1_MAGNIFY, {10, 10, DIAGONAL, INK}, 13, {12, 13}},
    {"magnified: X 248, left half", R1_MAGNIFY, {10, 248, SOLID, INK}, 11, span(248, 8)},
    {"magnified: early clock X 20, right 4 columns", R1_MAGNIFY, {10, 20, SOLID, 0x80 | INK}, 11, span(0, 4)},
    {"magnified: early clock X 16: nothing", R1_MAGNIFY, {10, 16, SOLID, 0x80 | INK}, 11, {}},
    {"magnified: Y 250, line 0 is row 2", R1_MAGNIFY, {250, 100, DIAGONAL, INK}, 0, {104, 105}},
    {"magnified: Y 241, line 1 is row 7", R1_MAGNIFY, {241, 100, DIAGONAL, INK}, 1, {114, 115}},
    {"magnified: Y 240 stays below the picture", R1_MAGNIFY, {240, 100, SOLID, INK}, 0, {}},
    {"magnified 16x16: row 0", R1_16 | R1_MAGNIFY, {10, 20, BIG, INK}, 11, span(20, 16) + Columns{50, 51}},
    {"magnified 16x16: row 15 on line Y + 32", R1_16 | R1_MAGNIFY, {10, 20, BIG, INK}, 42,
     span(20, 16) + Columns{50, 51}},
    {"magnified 16x16: line Y + 33 is below it", R1_16 | R1_MAGNIFY, {10, 20, BIG, INK}, 43, {}},
    {"magnified 16x16: right half row 9", R1_16 | R1_MAGNIFY, {10, 20, BIG_DIAGONAL, INK}, 30, {38, 39}},
    {"magnified 16x16: X 240, left half", R1_16 | R1_MAGNIFY, {10, 240, BIG, INK}, 11, span(240, 16)},
    {"magnified 16x16: X 255, one column", R1_16 | R1_MAGNIFY, {10, 255, BIG, INK}, 11, {255}},
    {"magnified 16x16: Y 225, line 0 is row 15", R1_16 | R1_MAGNIFY, {225, 100, BIG_DIAGONAL, INK}, 0, {130, 131}},
    {"magnified 16x16: Y 224 stays below", R1_16 | R1_MAGNIFY, {224, 100, BIG, INK}, 0, {}},
    {"magnified 16x16: early clock X 1, one column", R1_16 | R1_MAGNIFY, {10, 1, BIG, 0x80 | INK}, 11, {0}},
    {"magnified 16x16: early clock X 0: nothing", R1_16 | R1_MAGNIFY, {10, 0, BIG, 0x80 | INK}, 11, {}},
    {"16x16: row 15 on line Y + 16", R1_16, {10, 20, BIG, INK}, 26, {20, 21, 22, 23, 24, 25, 26, 27, 35}},
    {"16x16: line Y + 17 is below it", R1_16, {10, 20, BIG, INK}, 27, {}},
    {"16x16: name bits 0-1 ignored", R1_16, {10, 20, BIG + 3, INK}, 11, {20, 21, 22, 23, 24, 25, 26, 27, 35}},
    {"16x16: right half row", R1_16, {10, 20, BIG_DIAGONAL, INK}, 21, {30}},
    {"16x16: Y 250, line 0 is row 5", R1_16, {250, 100, BIG_DIAGONAL, INK}, 0, {105}},
    {"16x16: Y 250, line 10 is row 15", R1_16, {250, 100, BIG_DIAGONAL, INK}, 10, {115}},
    {"16x16: Y 250, line 11 is below it", R1_16, {250, 100, BIG, INK}, 11, {}},
    {"16x16: Y 241, line 1 is row 15", R1_16, {241, 100, BIG_DIAGONAL, INK}, 1, {115}},
    {"16x16: Y 240 stays below the picture", R1_16, {240, 100, BIG, INK}, 0, {}},
    {"16x16: X 248, left half only", R1_16, {10, 248, BIG, INK}, 11, {248, 249, 250, 251, 252, 253, 254, 255}},
    {"16x16: X 255, only pixel 0", R1_16, {10, 255, BIG, INK}, 11, {255}},
    {"16x16: X 241, pixel 15 dropped", R1_16, {10, 241, BIG, INK}, 11, {241, 242, 243, 244, 245, 246, 247, 248}},
    {"16x16: early clock X 20, only pixel 15", R1_16, {10, 20, BIG, 0x80 | INK}, 11, {3}},
    {"16x16: early clock X 16: nothing", R1_16, {10, 16, BIG, 0x80 | INK}, 11, {}},
};

class VdpPlacementTest : public VdpSpriteTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(VdpPlacementTest, SpriteCoversColumns) {
    const PlacementCase &c = GetParam();
    // Replaces the R1 value from SetUp; the table and pattern bases stay as they were.
    set_register(1, c.r1);
    sprites({c.sprite});
    vdp_render_line(vdp, c.line);
    EXPECT_EQ(columns_with(c.line, INK), c.columns);
    // Everything else, borders included, is backdrop; the next row is untouched.
    Row expected(FRAME_WIDTH, 1);
    // Case columns count from the left edge of the picture, frame columns from the border, hence
    // the offset.
    for (int x : c.columns) expected[FRAME_BORDER + x] = INK;
    EXPECT_EQ(frame_row(FRAME_TOP_BORDER + c.line), expected);
    EXPECT_EQ(frame_row(FRAME_TOP_BORDER + c.line + 1), Row(FRAME_WIDTH, VDP_TEST_UNDRAWN));
}

INSTANTIATE_TEST_SUITE_P(Geometry, VdpPlacementTest, ::testing::ValuesIn(PLACEMENTS));

TEST_F(VdpSpriteTest, FifthSpriteOnALineIsDropped) {
    sprites({{10, 0, SOLID, 2}, {10, 20, SOLID, 3}, {10, 40, SOLID, 4}, {10, 60, SOLID, 5}, {14, 80, SOLID, 6}});
    vdp_render_line(vdp, 15);  // all five cover line 15
    for (uint8_t colour = 2; colour <= 5; ++colour) EXPECT_EQ(columns_with(15, colour).size(), 8u) << int(colour);
    EXPECT_EQ(columns_with(15, 6), Columns{});
    vdp_render_line(vdp, 19);  // only the fifth
    EXPECT_EQ(columns_with(19, 6), span(80, 8));
    EXPECT_EQ(columns_with(19, 2), Columns{});
}

TEST_F(VdpSpriteTest, MagnifiedSpritesCountOnTwiceTheLines) {
    set_register(1, R1_8 | R1_MAGNIFY);
    // 3 lines apart: 16-line sprites share lines 23-26, 8-line ones would not.
    sprites({{10, 0, SOLID, 2}, {13, 20, SOLID, 3}, {16, 40, SOLID, 4}, {19, 60, SOLID, 5}, {22, 80, SOLID, 6}});
    vdp_render_line(vdp, 26);
    for (uint8_t colour = 2; colour <= 5; ++colour) EXPECT_EQ(columns_with(26, colour).size(), 16u) << int(colour);
    EXPECT_EQ(columns_with(26, 6), Columns{});
    // Four sprites remain here, so the fifth in the table gets the freed slot.
    vdp_render_line(vdp, 27);  // sprite 0 ends at line 26
    EXPECT_EQ(columns_with(27, 6), span(80, 16));
}

TEST_F(VdpSpriteTest, TransparentSpritesStillTakeASlot) {
    sprites({{10, 0, SOLID, 0}, {10, 20, SOLID, 0}, {10, 40, SOLID, 0}, {10, 60, SOLID, 0}, {10, 80, SOLID, 6}});
    vdp_render_line(vdp, 11);
    // Backdrop right across means the fifth sprite was dropped. If colour 0 sprites were skipped
    // before counting, columns 80-87 would show colour 6.
    EXPECT_EQ(columns_with(11, 1).size(), 256u);
}

TEST_F(VdpSpriteTest, TerminatorHidesItselfAndLaterSprites) {
    sprites({{10, 0, SOLID, 2}, {VDP_SPRITE_TERMINATOR, 20, SOLID, 3}, {10, 40, SOLID, 4}});
    vdp_render_line(vdp, 11);
    EXPECT_EQ(columns_with(11, 2), span(0, 8));
    EXPECT_EQ(columns_with(11, 3), Columns{});
    EXPECT_EQ(columns_with(11, 4), Columns{});

    // The same line is drawn again, so the sprite pixels left by the first list must be
    // overwritten as well.
    sprites({{VDP_SPRITE_TERMINATOR, 0, SOLID, 2}, {10, 40, SOLID, 4}});
    vdp_render_line(vdp, 11);
    EXPECT_EQ(columns_with(11, 1).size(), 256u);
}

TEST_F(VdpSpriteTest, OnlyThirtyTwoEntriesAreScanned) {
    std::vector<Sprite> list(32, Sprite{100, 0, SOLID, 2});
    list.push_back({10, 0, SOLID, 3});  // a 33rd entry right after the table
    sprites(list);
    vdp_render_line(vdp, 11);
    EXPECT_EQ(columns_with(11, 3), Columns{});
}

TEST_F(VdpSpriteTest, LowerNumberedSpriteIsInFront) {
    sprites({{10, 10, DIAGONAL, 2}, {10, 10, SOLID, 3}});
    vdp_render_line(vdp, 13);  // row 2: sprite 0 has only pixel 2
    EXPECT_EQ(columns_with(13, 2), Columns{12});
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(columns_with(13, 3), (Columns{10, 11, 13, 14, 15, 16, 17}));
}

TEST_F(VdpSpriteTest, ClearSpriteBitsLeaveTheBackground) {
    poke(0x0003, {0xFF});  // background pattern 0, row 3 (line 11), solid ...
    poke(0x2000, {0xE0});  // ... in colour 14
    sprites({{8, 0, DIAGONAL, INK}});
    vdp_render_line(vdp, 11);  // sprite row 2, background row 3
    // Sprite row 2 of the diagonal sets only pixel 2; the clear bits around it must show colour 14
    // and not the backdrop.
    const std::vector<uint8_t> want = {14, 14, INK, 14, 14, 14, 14, 14};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(picture_at(x, 11), want[x]) << x;
}

TEST_F(VdpSpriteTest, GraphicsIIAndMulticolourDrawSprites) {
    sprites({{10, 30, SOLID, INK}});
    set_register(0, 0x02);  // graphics II
    vdp_render_line(vdp, 11);
    EXPECT_EQ(columns_with(11, INK), span(30, 8));
    // R0 has to be cleared as well: with 0x02 left in it, R1 0x48 would make the unknown code 0x09
    // and graphics II would stay.
    set_registers({{0, 0x00}, {1, 0x48}});  // multicolour
    // A line not drawn before, so its ink cannot be left over from the graphics II pass.
    vdp_render_line(vdp, 12);
    EXPECT_EQ(columns_with(12, INK), span(30, 8));
}

}  // namespace
