// The frame end: status rules per mode, the sprite collision test and the
// fifth-sprite flag with its number.
#include "tests/console/vdp_test_fixture.h"

#include <ostream>

#include <vector>

namespace {

// One entry of the sprite attribute table, its fields in the order the four bytes have in VRAM.
// The low four bits of flags are the colour, and bit 7 is the early clock, which moves the sprite
// 32 pixels left. The first row is drawn on line y + 1, and a large y counts as negative: 254
// starts at line -1.
struct Sprite {
    uint8_t y, x, name, flags;
};

// R5 counts in steps of 0x80 bytes, so 0x20 x 0x80 = 0x1000. The register value in SetUp and this
// address must change together.
constexpr uint16_t SPRITE_TABLE = 0x1000;    // R5 = 0x20
// R6 counts in steps of 0x800 bytes, so 1 x 0x800 = 0x0800.
constexpr uint16_t SPRITE_PATTERNS = 0x0800;  // R6 = 0x01

// Sprite patterns. 8x8: name n at n x 8. 16x16: name n at (n AND 0xFC) x 8,
// right half 16 bytes on.
constexpr uint8_t TOP_LEFT_PIXEL = 0;    // row 0 = 0x80
constexpr uint8_t SOLID = 1;             // all rows 0xFF
constexpr uint8_t ROW2_COLUMN3 = 2;      // row 2 = 0x10
// A 16x16 pattern takes 32 bytes, the room of four 8x8 names, so the big shapes use names 4, 8 and
// 12 and stay clear of the small ones in 0 to 3.
constexpr uint8_t BIG_BOTTOM_RIGHT = 4;  // 16x16: row 15, column 15
constexpr uint8_t BIG_TOP_LEFT = 8;      // 16x16: row 0, column 0
constexpr uint8_t BIG_SOLID = 12;        // 16x16: every pixel
constexpr uint8_t R1_SHOWN = 0x40;       // graphics I, display on
constexpr uint8_t BIG = VDP_R1_SPRITES_16;
constexpr uint8_t MAG = VDP_R1_MAGNIFY;

// Gives every test here the same shapes in VRAM and the same register set-up; a test then only
// writes its sprite table and, if it needs another size or mode, the registers.
class VdpCollisionTest : public VdpTest {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by name, before the
        // pokes below.
        VdpTest::SetUp();
        poke(SPRITE_PATTERNS + TOP_LEFT_PIXEL * 8, {0x80});
        fill(SPRITE_PATTERNS + SOLID * 8, 8, 0xFF);
        poke(SPRITE_PATTERNS + ROW2_COLUMN3 * 8 + 2, {0x10});
        // The left half is bytes 0-15 and the right half bytes 16-31, so row 15 of the right half
        // is byte 16 + 15 = 31, and 0x01 is its last column.
        poke(SPRITE_PATTERNS + BIG_BOTTOM_RIGHT * 8 + 31, {0x01});
        poke(SPRITE_PATTERNS + BIG_TOP_LEFT * 8, {0x80});
        fill(SPRITE_PATTERNS + BIG_SOLID * 8, 32, 0xFF);
        set_registers({{1, R1_SHOWN}, {5, 0x20}, {6, 0x01}});
    }
    // Writes the list from entry 0 on, so a sprite's place in the list is the number the status
    // register reports. Entries left by an earlier, longer list stay in VRAM; the terminator is
    // what hides them. Pass false for terminate to let the chip run on to the end of the table.
    void sprites(const std::vector<Sprite> &list, bool terminate = true) {
        uint16_t at = SPRITE_TABLE;
        for (const Sprite &s : list) {
            poke(at, {s.y, s.x, s.name, s.flags});
            at += 4;
        }
        // Only the Y byte matters for the terminator, so the other three bytes of that entry are
        // left as they were.
        if (terminate) poke(at, {VDP_SPRITE_TERMINATOR});
    }
};

struct CollisionCase {
    const char *what;
    // Combined with R1_SHOWN before it is written, so 0 means plain 8x8 sprites.
    uint8_t shape;  // R1 size and magnification bits
    std::vector<Sprite> sprites;
    bool collides;
};
// GoogleTest prints a parameter through this operator, so a failing case is named by its text and
// not by a dump of its bytes.
std::ostream &operator<<(std::ostream &os, const CollisionCase &c) { return os << c.what; }

const CollisionCase COLLISIONS[] = {
    {"same place, one pixel each", 0, {{10, 10, TOP_LEFT_PIXEL, 15}, {10, 10, TOP_LEFT_PIXEL, 15}}, true},
    // The chip compares pattern pixels, not colours.
    {"same place, second colour 0", 0, {{10, 10, TOP_LEFT_PIXEL, 15}, {10, 10, TOP_LEFT_PIXEL, 0}}, true},
    {"same place, first colour 0", 0, {{10, 10, TOP_LEFT_PIXEL, 0}, {10, 10, TOP_LEFT_PIXEL, 15}}, true},
    {"same place, both colour 0", 0, {{10, 10, TOP_LEFT_PIXEL, 0}, {10, 10, TOP_LEFT_PIXEL, 0}}, true},
    {"colour 0, pixels one column apart", 0, {{10, 10, ROW2_COLUMN3, 0}, {12, 12, TOP_LEFT_PIXEL, 0}}, false},
    {"colour 0 sprite between a colliding pair", 0,
     {{10, 10, SOLID, 3}, {10, 10, SOLID, 0}, {10, 10, SOLID, 3}}, true},
    {"colour 0 and drawn sprites apart on one line", 0,
     {{10, 0, SOLID, 0}, {10, 20, SOLID, 5}, {10, 40, SOLID, 0}, {10, 60, SOLID, 5}}, false},
    {"colour 0 pair after two drawn ones on the line", 0,
     {{10, 0, SOLID, 5}, {10, 20, SOLID, 5}, {10, 40, SOLID, 0}, {10, 44, SOLID, 0}}, true},
    {"colour 0 early clock pair wholly left of the picture", 0,
     {{10, 10, SOLID, 0x80}, {10, 10, SOLID, 0x80}}, false},
    {"X 250 and 2: 8 apart", 0, {{10, 250, SOLID, 15}, {10, 2, SOLID, 15}}, false},
    {"X 255 and 2: they would meet only beyond the right edge", 0, {{10, 255, SOLID, 15}, {10, 2, SOLID, 15}}, false},
    {"X 2 and 255: the same, other order", 0, {{10, 2, SOLID, 15}, {10, 255, SOLID, 15}}, false},
    {"X 5 and 2: the second is the left one", 0, {{10, 5, SOLID, 15}, {10, 2, SOLID, 15}}, true},
    {"X 250 and 254: meet in columns 254-255", 0, {{10, 250, SOLID, 15}, {10, 254, SOLID, 15}}, true},
    {"X 0 and 7: edge columns meet", 0, {{10, 0, SOLID, 15}, {10, 7, SOLID, 15}}, true},
    {"X 0 and 8: side by side", 0, {{10, 0, SOLID, 15}, {10, 8, SOLID, 15}}, false},
    {"Y 254 and 2: 4 apart, one partly above the picture", 0, {{254, 10, SOLID, 15}, {2, 10, SOLID, 15}}, true},
    {"Y 2 and 254: the second is the upper one", 0, {{2, 10, SOLID, 15}, {254, 10, SOLID, 15}}, true},
    {"Y 250 and 2: 8 apart", 0, {{250, 10, SOLID, 15}, {2, 10, SOLID, 15}}, false},
    {"Y 250: row 0 meets only above the picture", 0,
     {{250, 10, TOP_LEFT_PIXEL, 15}, {250, 10, TOP_LEFT_PIXEL, 15}}, false},
    {"Y 0 and 7: edge rows meet", 0, {{0, 10, SOLID, 15}, {7, 10, SOLID, 15}}, true},
    {"pixels meet after both shifts", 0, {{10, 10, ROW2_COLUMN3, 15}, {12, 13, TOP_LEFT_PIXEL, 15}}, true},
    {"pixels meet, pair in the other order", 0, {{12, 13, TOP_LEFT_PIXEL, 15}, {10, 10, ROW2_COLUMN3, 15}}, true},
    {"pixels one column apart", 0, {{10, 10, ROW2_COLUMN3, 15}, {12, 12, TOP_LEFT_PIXEL, 15}}, false},
    {"pixels one row apart", 0, {{10, 10, ROW2_COLUMN3, 15}, {11, 13, TOP_LEFT_PIXEL, 15}}, false},
    {"boxes overlap, pixels do not", 0, {{10, 10, TOP_LEFT_PIXEL, 15}, {11, 11, TOP_LEFT_PIXEL, 15}}, false},
    {"early clock is applied", 0, {{10, 40, SOLID, 0x8F}, {10, 8, SOLID, 15}}, true},
    {"early clock on both, same raw X", 0, {{10, 40, SOLID, 0x8F}, {10, 40, SOLID, 15 | 0x80}}, true},
    {"early clock, meeting left of the picture", 0,
     {{10, 30, TOP_LEFT_PIXEL, 0x8F}, {10, 30, TOP_LEFT_PIXEL, 0x8F}}, false},
    {"early clock, partly shown, meets column 0", 0, {{10, 30, SOLID, 0x8F}, {10, 0, SOLID, 15}}, true},
    {"below the picture, Y 200", 0, {{200, 10, SOLID, 15}, {200, 10, SOLID, 15}}, false},
    {"below the picture, Y 191", 0, {{191, 10, SOLID, 15}, {191, 10, SOLID, 15}}, false},
    {"Y 190: the last line shows row 0", 0, {{190, 10, SOLID, 15}, {190, 10, SOLID, 15}}, true},
    {"terminator hides the second", 0,
     {{10, 10, SOLID, 15}, {VDP_SPRITE_TERMINATOR, 10, SOLID, 15}, {10, 10, SOLID, 15}}, false},
    {"the fifth on a line is not shown", 0,
     {{10, 0, SOLID, 15}, {10, 20, SOLID, 15}, {10, 40, SOLID, 15}, {10, 60, SOLID, 15}, {10, 0, SOLID, 15}}, false},
    {"colour 0 sprites take the four places", 0,
     {{10, 100, SOLID, 0}, {10, 120, SOLID, 0}, {10, 140, SOLID, 0}, {10, 160, SOLID, 0}, {10, 0, SOLID, 15},
      {10, 0, SOLID, 15}}, false},
    {"dropped on some lines, shown and meeting on others", 0,
     {{10, 0, SOLID, 15}, {6, 20, SOLID, 15}, {6, 40, SOLID, 15}, {6, 60, SOLID, 15}, {6, 80, SOLID, 15},
      {10, 0, SOLID, 15}}, true},
    {"8x8: 16x16 patterns 10 apart", 0, {{0, 0, BIG_SOLID, 15}, {0, 10, BIG_SOLID, 15}}, false},
    {"16x16: 10 apart", BIG, {{0, 0, BIG_SOLID, 15}, {0, 10, BIG_SOLID, 15}}, true},
    {"16x16: 15 apart", BIG, {{0, 0, BIG_SOLID, 15}, {15, 15, BIG_SOLID, 15}}, true},
    {"16x16: 16 apart", BIG, {{0, 0, BIG_SOLID, 15}, {0, 16, BIG_SOLID, 15}}, false},
    {"16x16: right half meets left half", BIG,
     {{0, 0, BIG_BOTTOM_RIGHT, 15}, {15, 15, BIG_TOP_LEFT, 15}}, true},
    {"16x16: name bits 0-1 ignored", BIG,
     {{0, 0, BIG_BOTTOM_RIGHT + 3, 15}, {15, 15, BIG_TOP_LEFT + 2, 15}}, true},
    {"16x16: corners one apart", BIG, {{0, 0, BIG_BOTTOM_RIGHT, 15}, {15, 16, BIG_TOP_LEFT, 15}}, false},
    {"magnified 8x8: 10 apart", MAG, {{0, 0, SOLID, 15}, {0, 10, SOLID, 15}}, true},
    {"magnified 8x8: 15 apart", MAG, {{0, 0, SOLID, 15}, {15, 15, SOLID, 15}}, true},
    {"magnified 8x8: 16 apart", MAG, {{0, 0, SOLID, 15}, {0, 16, SOLID, 15}}, false},
    {"magnified: single pixels one apart become 2 x 2 and meet", MAG,
     {{10, 10, TOP_LEFT_PIXEL, 15}, {11, 11, TOP_LEFT_PIXEL, 15}}, true},
    {"magnified: single pixels two apart", MAG, {{10, 10, TOP_LEFT_PIXEL, 15}, {10, 12, TOP_LEFT_PIXEL, 15}}, false},
    {"magnified 16x16: 31 apart", BIG | MAG, {{0, 0, BIG_SOLID, 15}, {0, 31, BIG_SOLID, 15}}, true},
    {"magnified 16x16: 32 apart", BIG | MAG, {{0, 0, BIG_SOLID, 15}, {0, 32, BIG_SOLID, 15}}, false},
    {"magnified 16x16: corners", BIG | MAG, {{0, 0, BIG_BOTTOM_RIGHT, 15}, {31, 31, BIG_TOP_LEFT, 15}}, true},
    {"magnified 16x16: corners one apart", BIG | MAG,
     {{0, 0, BIG_BOTTOM_RIGHT, 15}, {31, 32, BIG_TOP_LEFT, 15}}, false},
};

class VdpCollisionCaseTest : public VdpCollisionTest, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(VdpCollisionCaseTest, Collides) {
    // The write replaces the whole of R1, so the display bit must be given again; with the display
    // off no sprites are shown and nothing could collide.
    set_register(1, uint8_t(R1_SHOWN | GetParam().shape));
    sprites(GetParam().sprites);
    // Calls the collision test directly, so the result does not depend on the mode and status
    // rules of the frame end.
    EXPECT_EQ(vdp_check_collisions(vdp), GetParam().collides);
}

// The cases are numbered by their place in the table, so a row put in the middle shifts the test
// numbers of the rows after it.
INSTANTIATE_TEST_SUITE_P(Pairs, VdpCollisionCaseTest, ::testing::ValuesIn(COLLISIONS));

TEST_F(VdpCollisionTest, OnlyThirtyTwoEntriesTakePart) {
    // 32 sprites spread out, no terminator; the bytes after the table would
    // make a 33rd sprite on top of sprite 0.
    std::vector<Sprite> list;
    // Four rows of eight, 20 pixels apart both ways, so the 8x8 shapes never touch: sprite 9 is at
    // Y 20, X 20.
    for (int i = 0; i < 32; ++i) list.push_back({uint8_t(i / 8 * 20), uint8_t(i % 8 * 20), SOLID, 15});
    list.push_back({0, 0, SOLID, 15});
    sprites(list, false);
    EXPECT_FALSE(vdp_check_collisions(vdp));
}

struct FrameEndCase {
    const char *what;
    uint8_t r0, r1;
    // The status before the frame end, which shows what is kept and what is worked out anew. In
    // text mode 0x65 becomes 0xC5: the frame flag is added, the collision flag goes, the fifth
    // flag and number 5 stay. In graphics I 0x45 becomes 0x80, since the fifth flag and the number
    // come from the table.
    uint8_t status;
    bool colliding_sprites;
    uint8_t after;
};
std::ostream &operator<<(std::ostream &os, const FrameEndCase &c) { return os << c.what; }

// Sprites sit at VRAM 0 so that text mode (attribute base always 0) sees
// them too; the colliding pair ends with the terminator as entry 2.
const FrameEndCase FRAME_ENDS[] = {
    {"text keeps fifth flag and number", 0x00, 0x50, 0x45, false, 0xC5},
    {"text clears the collision flag", 0x00, 0x50, 0x65, false, 0xC5},
    {"text runs no collision test", 0x00, 0x50, 0x45, true, 0xC5},
    {"graphics I, terminator first: number 0", 0x00, 0x40, 0x45, false, 0x80},
    {"graphics I with a collision", 0x00, 0x40, 0x00, true, 0xA2},
    {"graphics II with a collision", 0x02, 0x40, 0x00, true, 0xA2},
    {"multicolour", 0x00, 0x48, 0x7F, false, 0x80},
    {"display off shows no sprites: fifth flag and number kept", 0x00, 0x00, 0x45, true, 0xC5},
    {"interrupt and display on", 0x00, 0x60, 0x00, true, 0xA2},
};

class VdpFrameEndTest : public VdpCollisionTest, public ::testing::WithParamInterface<FrameEndCase> {};

TEST_P(VdpFrameEndTest, StatusAfterFrameEnd) {
    const FrameEndCase &c = GetParam();
    // R5 = 0 moves the sprite table to VRAM 0, while R6 keeps its value from SetUp, so SOLID still
    // finds its pattern.
    set_registers({{0, c.r0}, {1, c.r1}, {5, 0x00}});
    // The two sprites share columns 12-17. Entry 2 is the terminator, so the expected status is
    // 0x80 + 0x20 + 2 = 0xA2.
    if (c.colliding_sprites) poke(0x0000, {10, 10, SOLID, 15, 10, 12, SOLID, 15, VDP_SPRITE_TERMINATOR});
    else poke(0x0000, {VDP_SPRITE_TERMINATOR});
    vdp->status = c.status;
    vdp_end_frame(vdp);
    EXPECT_EQ(vdp->status, c.after);
}

INSTANTIATE_TEST_SUITE_P(Modes, VdpFrameEndTest, ::testing::ValuesIn(FRAME_ENDS));

TEST_F(VdpCollisionTest, CollisionFlagReadsOnceThenClears) {
    sprites({{10, 10, SOLID, 15}, {10, 12, SOLID, 15}});
    vdp_end_frame(vdp);
    EXPECT_EQ(vdp_read_status(vdp), 0xA2);
    EXPECT_EQ(vdp_read_status(vdp), 0x02);
    // The table has not changed, so the next frame end finds the same collision and sets again the
    // flags that the read cleared.
    vdp_end_frame(vdp);
    EXPECT_EQ(vdp_read_status(vdp), 0xA2);
}

// The fifth-sprite flag and the sprite number a frame end reports.
struct FifthCase {
    const char *what;
    uint8_t shape;
    std::vector<Sprite> sprites;
    bool terminate;
    uint8_t status;
};
std::ostream &operator<<(std::ostream &os, const FifthCase &c) { return os << c.what; }

// The sprites stand 20 pixels apart, more than the 16 of a magnified 8x8 or a plain 16x16 one, so
// a row never sets the collision flag by itself. X is one byte: with more than 13 sprites it
// wraps, and the 14th would land at X 4, on top of the first.
std::vector<Sprite> row_of(int count, uint8_t y, uint8_t colour = 15) {
    std::vector<Sprite> list;
    for (int i = 0; i < count; ++i) list.push_back({y, uint8_t(i * 20), SOLID, colour});
    return list;
}
// Sprites of b are numbered after those of a: in row_of(5, 100) + row_of(5, 50) the fifth sprite
// of the upper row is number 9.
std::vector<Sprite> operator+(std::vector<Sprite> a, const std::vector<Sprite> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// 32 sprites 5 lines apart: never more than two on a line.
std::vector<Sprite> staircase() {
    std::vector<Sprite> list;
    for (int i = 0; i < 32; ++i) list.push_back({uint8_t(i * 5), uint8_t(i * 8), SOLID, 15});
    return list;
}
// Five sprites 3 lines apart: they share lines when 16 lines high.
std::vector<Sprite> steps_of_three() {
    std::vector<Sprite> list;
    for (int i = 0; i < 5; ++i) list.push_back({uint8_t(10 + 3 * i), uint8_t(i * 40), SOLID, 15});
    return list;
}

const FifthCase FIFTHS[] = {
    {"no fifth: the terminator's number", 0, row_of(3, 10), true, 0x83},
    {"no terminator, no fifth: 31", 0, staircase(), false, 0x9F},
    {"five on a line: the fifth's number", 0, row_of(5, 10), true, 0xC4},
    {"six on a line: still the fifth", 0, row_of(6, 10), true, 0xC4},
    {"the first line from the top wins", 0, row_of(5, 100) + row_of(5, 50), true, 0xC9},
    {"lines in table order do not matter", 0, row_of(5, 50) + row_of(5, 100), true, 0xC4},
    {"colour 0 sprites count", 0, row_of(4, 10, 0) + row_of(1, 10), true, 0xC4},
    {"below the picture: not counted", 0, row_of(5, 195), true, 0x85},
    {"partly above the picture: counted", 0, row_of(5, 250), true, 0xC4},
    {"lines 248-255: not counted", 0, row_of(5, 247), true, 0x85},
    {"8x8, 3 lines apart: no shared line", 0, steps_of_three(), true, 0x85},
    {"magnified 8x8, 3 lines apart: they share lines", MAG, steps_of_three(), true, 0xC4},
    {"16x16, 3 lines apart: they share lines", BIG, steps_of_three(), true, 0xC4},
    {"magnified: partly above the picture", MAG, row_of(5, 242), true, 0xC4},
};

class VdpFifthCaseTest : public VdpCollisionTest, public ::testing::WithParamInterface<FifthCase> {};

TEST_P(VdpFifthCaseTest, StatusAfterFrameEnd) {
    set_register(1, uint8_t(R1_SHOWN | GetParam().shape));
    sprites(GetParam().sprites, GetParam().terminate);
    vdp_end_frame(vdp);
    // The whole byte is compared, so each case also checks that no collision is reported.
    EXPECT_EQ(vdp->status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Tables, VdpFifthCaseTest, ::testing::ValuesIn(FIFTHS));

TEST_F(VdpCollisionTest, FifthFlagReadsOnceThenClearsAndTheNumberStays) {
    sprites(row_of(5, 10));
    vdp_end_frame(vdp);
    EXPECT_EQ(vdp_read_status(vdp), 0xC4);
    EXPECT_EQ(vdp_read_status(vdp), 0x04);
    // The terminator now overwrites the Y of entry 2; entries 3 and 4 of the old row are still in
    // VRAM but no longer reached.
    sprites(row_of(2, 10));  // the next frame has no fifth sprite
    vdp_end_frame(vdp);
    EXPECT_EQ(vdp_read_status(vdp), 0x82);
}

// The table a frame end looks at is the one in VRAM then, even when lines
// were drawn from another one earlier.
TEST_F(VdpCollisionTest, FrameEndSeesTheTableAsItStands) {
    sprites({{10, 10, SOLID, 15}, {10, 12, SOLID, 15}});
    for (int line = 0; line < FRAME_LINES; ++line) vdp_render_line(vdp, line);
    sprites(row_of(5, 20));
    vdp_end_frame(vdp);
    // The pair drawn earlier would have given 0xA2. The five sprites now in the table do not
    // touch, so the collision flag is clear and the number is 4.
    EXPECT_EQ(vdp->status, 0xC4);
}

}  // namespace
