// The frame end: status rules per mode and the sprite collision test.
#include "tests/console/vdp_test_fixture.h"

#include <ostream>

#include <vector>

namespace {

struct Sprite {
    uint8_t y, x, name, flags;
};

constexpr uint16_t SPRITE_TABLE = 0x1000;    // R5 = 0x20
constexpr uint16_t SPRITE_PATTERNS = 0x0800;  // R6 = 0x01

// Sprite patterns. 8x8: name n at n x 8. 16x16: name n at (n AND 0xFC) x 8,
// right half 16 bytes on.
constexpr uint8_t TOP_LEFT_PIXEL = 0;    // row 0 = 0x80
constexpr uint8_t SOLID = 1;             // all rows 0xFF
constexpr uint8_t ROW2_COLUMN3 = 2;      // row 2 = 0x10
constexpr uint8_t BIG_BOTTOM_RIGHT = 4;  // 16x16: row 15, column 15
constexpr uint8_t BIG_TOP_LEFT = 8;      // 16x16: row 0, column 0
constexpr uint8_t BIG_SOLID = 12;        // 16x16: every pixel

class VdpCollisionTest : public VdpTest {
protected:
    void SetUp() override {
        VdpTest::SetUp();
        poke(SPRITE_PATTERNS + TOP_LEFT_PIXEL * 8, {0x80});
        fill(SPRITE_PATTERNS + SOLID * 8, 8, 0xFF);
        poke(SPRITE_PATTERNS + ROW2_COLUMN3 * 8 + 2, {0x10});
        poke(SPRITE_PATTERNS + BIG_BOTTOM_RIGHT * 8 + 31, {0x01});
        poke(SPRITE_PATTERNS + BIG_TOP_LEFT * 8, {0x80});
        fill(SPRITE_PATTERNS + BIG_SOLID * 8, 32, 0xFF);
        set_registers({{1, 0x00}, {5, 0x20}, {6, 0x01}});
    }
    void sprites(const std::vector<Sprite> &list, bool terminate = true) {
        uint16_t at = SPRITE_TABLE;
        for (const Sprite &s : list) {
            poke(at, {s.y, s.x, s.name, s.flags});
            at += 4;
        }
        if (terminate) poke(at, {VDP_SPRITE_TERMINATOR});
    }
};

struct CollisionCase {
    const char *what;
    bool big;  // 16x16 sprites
    std::vector<Sprite> sprites;
    bool collides;
};
std::ostream &operator<<(std::ostream &os, const CollisionCase &c) { return os << c.what; }

const CollisionCase COLLISIONS[] = {
    {"same place, one pixel each", false, {{10, 10, TOP_LEFT_PIXEL, 15}, {10, 10, TOP_LEFT_PIXEL, 15}}, true},
    {"same place, second colour 0", false, {{10, 10, TOP_LEFT_PIXEL, 15}, {10, 10, TOP_LEFT_PIXEL, 0}}, false},
    {"same place, first colour 0", false, {{10, 10, TOP_LEFT_PIXEL, 0}, {10, 10, TOP_LEFT_PIXEL, 15}}, false},
    {"colour 0 sprite between a colliding pair", false,
     {{10, 10, SOLID, 3}, {10, 10, SOLID, 0}, {10, 10, SOLID, 3}}, true},
    {"X 250 and 2: 8 apart", false, {{10, 250, SOLID, 15}, {10, 2, SOLID, 15}}, false},
    {"X 255 and 2: 3 apart across the edge", false, {{10, 255, SOLID, 15}, {10, 2, SOLID, 15}}, true},
    {"X 2 and 255: the second is the left one", false, {{10, 2, SOLID, 15}, {10, 255, SOLID, 15}}, true},
    {"X 0 and 7: edge columns meet", false, {{10, 0, SOLID, 15}, {10, 7, SOLID, 15}}, true},
    {"X 0 and 8: side by side", false, {{10, 0, SOLID, 15}, {10, 8, SOLID, 15}}, false},
    {"Y 254 and 2: 4 apart across the bottom", false, {{254, 10, SOLID, 15}, {2, 10, SOLID, 15}}, true},
    {"Y 2 and 254: the second is the upper one", false, {{2, 10, SOLID, 15}, {254, 10, SOLID, 15}}, true},
    {"Y 250 and 2: 8 apart", false, {{250, 10, SOLID, 15}, {2, 10, SOLID, 15}}, false},
    {"Y 0 and 7: edge rows meet", false, {{0, 10, SOLID, 15}, {7, 10, SOLID, 15}}, true},
    {"pixels meet after both shifts", false, {{10, 10, ROW2_COLUMN3, 15}, {12, 13, TOP_LEFT_PIXEL, 15}}, true},
    {"pixels meet, pair in the other order", false, {{12, 13, TOP_LEFT_PIXEL, 15}, {10, 10, ROW2_COLUMN3, 15}}, true},
    {"pixels one column apart", false, {{10, 10, ROW2_COLUMN3, 15}, {12, 12, TOP_LEFT_PIXEL, 15}}, false},
    {"pixels one row apart", false, {{10, 10, ROW2_COLUMN3, 15}, {11, 13, TOP_LEFT_PIXEL, 15}}, false},
    {"boxes overlap, pixels do not", false, {{10, 10, TOP_LEFT_PIXEL, 15}, {11, 11, TOP_LEFT_PIXEL, 15}}, false},
    {"early clock is not applied", false, {{10, 40, SOLID, 0x8F}, {10, 8, SOLID, 15}}, false},
    {"early clock on both, same raw X", false, {{10, 40, SOLID, 0x8F}, {10, 40, SOLID, 15}}, true},
    {"below the picture, Y 200", false, {{200, 10, SOLID, 15}, {200, 10, SOLID, 15}}, true},
    {"terminator hides the second", false,
     {{10, 10, SOLID, 15}, {VDP_SPRITE_TERMINATOR, 10, SOLID, 15}, {10, 10, SOLID, 15}}, false},
    {"8x8: 16x16 patterns 10 apart", false, {{0, 0, BIG_SOLID, 15}, {0, 10, BIG_SOLID, 15}}, false},
    {"16x16: 10 apart", true, {{0, 0, BIG_SOLID, 15}, {0, 10, BIG_SOLID, 15}}, true},
    {"16x16: 15 apart", true, {{0, 0, BIG_SOLID, 15}, {15, 15, BIG_SOLID, 15}}, true},
    {"16x16: 16 apart", true, {{0, 0, BIG_SOLID, 15}, {0, 16, BIG_SOLID, 15}}, false},
    {"16x16: right half meets left half", true,
     {{0, 0, BIG_BOTTOM_RIGHT, 15}, {15, 15, BIG_TOP_LEFT, 15}}, true},
    {"16x16: name bits 0-1 ignored", true,
     {{0, 0, BIG_BOTTOM_RIGHT + 3, 15}, {15, 15, BIG_TOP_LEFT + 2, 15}}, true},
    {"16x16: corners one apart", true, {{0, 0, BIG_BOTTOM_RIGHT, 15}, {15, 16, BIG_TOP_LEFT, 15}}, false},
};

class VdpCollisionCaseTest : public VdpCollisionTest, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(VdpCollisionCaseTest, Collides) {
    if (GetParam().big) set_register(1, VDP_R1_SPRITES_16);
    sprites(GetParam().sprites);
    EXPECT_EQ(vdp_check_collisions(vdp), GetParam().collides);
}

INSTANTIATE_TEST_SUITE_P(Pairs, VdpCollisionCaseTest, ::testing::ValuesIn(COLLISIONS));

TEST_F(VdpCollisionTest, OnlyThirtyTwoEntriesTakePart) {
    // 32 sprites spread out, no terminator; the bytes after the table would
    // make a 33rd sprite on top of sprite 0.
    std::vector<Sprite> list;
    for (int i = 0; i < 32; ++i) list.push_back({uint8_t(i / 8 * 20), uint8_t(i % 8 * 20), SOLID, 15});
    list.push_back({0, 0, SOLID, 15});
    sprites(list, false);
    EXPECT_FALSE(vdp_check_collisions(vdp));
}

struct FrameEndCase {
    const char *what;
    uint8_t r0, r1;
    uint8_t status;
    bool colliding_sprites;
    uint8_t after;
};
std::ostream &operator<<(std::ostream &os, const FrameEndCase &c) { return os << c.what; }

// Sprites sit at VRAM 0 so that text mode (attribute base always 0) sees them too.
const FrameEndCase FRAME_ENDS[] = {
    {"text keeps fifth flag and number", 0x00, 0x10, 0x45, false, 0xC5},
    {"text clears the collision flag", 0x00, 0x10, 0x65, false, 0xC5},
    {"text runs no collision test", 0x00, 0x10, 0x45, true, 0xC5},
    {"graphics I: 0x9F", 0x00, 0x00, 0x45, false, 0x9F},
    {"graphics I with a collision: 0xBF", 0x00, 0x00, 0x00, true, 0xBF},
    {"graphics II with a collision: 0xBF", 0x02, 0x00, 0x00, true, 0xBF},
    {"multicolour: 0x9F", 0x00, 0x08, 0x7F, false, 0x9F},
    {"display off still tests", 0x00, 0x00, 0x00, true, 0xBF},
    {"interrupt and display on", 0x00, 0x60, 0x00, true, 0xBF},
};

class VdpFrameEndTest : public VdpCollisionTest, public ::testing::WithParamInterface<FrameEndCase> {};

TEST_P(VdpFrameEndTest, StatusAfterFrameEnd) {
    const FrameEndCase &c = GetParam();
    set_registers({{0, c.r0}, {1, c.r1}, {5, 0x00}});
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
    EXPECT_EQ(vdp_read_status(vdp), 0xBF);
    EXPECT_EQ(vdp_read_status(vdp), 0x1F);
    vdp_end_frame(vdp);
    EXPECT_EQ(vdp_read_status(vdp), 0xBF);
}

}  // namespace
