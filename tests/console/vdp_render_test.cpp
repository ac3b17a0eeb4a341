// Background rendering of the four modes on small hand-made VRAM contents,
// the backdrop, display blanking and the border rows.
#include "tests/console/vdp_test_fixture.h"

#include <vector>

namespace {

using Row = std::vector<uint8_t>;

// A frame row made of runs of (count, colour).
Row runs(std::initializer_list<std::pair<int, uint8_t>> parts) {
    Row row;
    for (const auto &p : parts) row.insert(row.end(), p.first, p.second);
    return row;
}

TEST_F(VdpTest, PaletteAndColourMap) {
    EXPECT_EQ(vdp_palette[0].r + vdp_palette[0].g + vdp_palette[0].b, 0);
    EXPECT_EQ(vdp_palette[4].b, 224);
    EXPECT_EQ(vdp_palette[13].r, 192);
    EXPECT_EQ(vdp_palette[13].g, 64);
    EXPECT_EQ(vdp_palette[13].b, 160);
    EXPECT_EQ(vdp_palette[15].g, 224);
    for (int i = 1; i < 16; ++i) EXPECT_EQ(vdp->colour_map[i], i);
    EXPECT_EQ(vdp->colour_map[0], 0);
    EXPECT_EQ(vdp->colour_map[16], 0);
}

// Text: name table 0x0000 (40 a row), patterns 0x0800, white on blue.
class VdpTextTest : public VdpTest {
protected:
    void SetUp() override {
        VdpTest::SetUp();
        set_registers({{1, 0x50}, {2, 0x00}, {4, 0x01}, {7, 0xF4}});
        poke(0x0800 + 1 * 8, {0xA8, 0x54});  // name 1: rows 0 and 1
        poke(0x0800 + 2 * 8, {0xFC});        // name 2: all six pixels
        poke(0x0800 + 3 * 8, {0x03});        // name 3: only bits 1-0, never shown
        poke(0x0000, {1, 3});
        poke(39, {2});
        poke(40 + 5, {1});                   // row 1 starts 40 names on
    }
};

TEST_F(VdpTextTest, FortyCellsOfSixPixelsWithSixteenPixelBorders) {
    vdp_render_line(vdp, 0);
    const Row expected = runs({{16, 4}, {1, 15}, {1, 4}, {1, 15}, {1, 4}, {1, 15}, {1, 4},
                               {6, 4}, {37 * 6, 4}, {6, 15}, {16, 4}});
    EXPECT_EQ(frame_row(FRAME_TOP_BORDER), expected);
}

TEST_F(VdpTextTest, NextCharacterRowStartsFortyNamesOn) {
    vdp_render_line(vdp, 9);  // character row 1, pattern row 1
    const Row expected = runs({{16 + 5 * 6, 4}, {1, 4}, {1, 15}, {1, 4}, {1, 15}, {1, 4}, {1, 15},
                               {34 * 6, 4}, {16, 4}});
    EXPECT_EQ(frame_row(FRAME_TOP_BORDER + 9), expected);
}

TEST_F(VdpTextTest, TextColourZeroShowsTheBackdrop) {
    set_register(7, 0x04);
    vdp_render_line(vdp, 0);
    EXPECT_EQ(frame_row(FRAME_TOP_BORDER), Row(FRAME_WIDTH, 4));
}

TEST_F(VdpTextTest, NoSprites) {
    set_register(5, 0x7F);              // masked to 0 in text mode
    poke(0x0000, {0, 20, 1, 9});        // would be a sprite over line 1
    poke(0x0800 + 1 * 8, {0xFF, 0xFF});
    vdp_render_line(vdp, 1);
    for (int x = 0; x < FRAME_WIDTH; ++x) EXPECT_NE(frame_at(x, FRAME_TOP_BORDER + 1), 9);
}

// Graphics I: names 0x0000, patterns 0x0800, colours 0x2000, backdrop 12.
class VdpGraphics1Test : public VdpTest {
protected:
    void SetUp() override {
        VdpTest::SetUp();
        set_registers({{1, 0x40}, {2, 0x00}, {3, 0x80}, {4, 0x01}, {7, 0x0C}});
        hide_sprites();
        poke(0x0800 + 0x08 * 8 + 3, {0xF0});  // name 8, row 3
        poke(0x0800 + 0x00 * 8 + 3, {0x81});  // name 0, row 3
        poke(0x0800 + 0x41 * 8 + 0, {0x3C});  // name 0x41, row 0
        poke(0x2000, {0x05, 0x6A});           // names 0-7: 0 on 5; 8-15: 6 on 10
        poke(0x2008, {0xF0});                 // names 0x40-0x47: 15 on transparent
        poke(0x0000, {0x08, 0x00});
        poke(32 + 31, {0x41});                // row 1, last cell
    }
};

TEST_F(VdpGraphics1Test, PatternBitsPickColourTableNibbles) {
    vdp_render_line(vdp, 3);
    Row expected = runs({{8, 12}, {4, 6}, {4, 10}});                   // name 8: 0xF0, 6 on 10
    for (int i = 1; i < 32; ++i) {
        const Row cell = runs({{1, 12}, {6, 5}, {1, 12}});             // name 0: 0x81, colour 0 on 5
        expected.insert(expected.end(), cell.begin(), cell.end());
    }
    expected.insert(expected.end(), 8, 12);
    EXPECT_EQ(frame_row(FRAME_TOP_BORDER + 3), expected);
}

TEST_F(VdpGraphics1Test, NextCharacterRowStartsThirtyTwoNamesOn) {
    vdp_render_line(vdp, 8);
    Row row = frame_row(FRAME_TOP_BORDER + 8);
    EXPECT_EQ(Row(row.begin() + 8 + 31 * 8, row.begin() + 8 + 32 * 8), runs({{2, 12}, {4, 15}, {2, 12}}));
}

TEST_F(VdpGraphics1Test, BackdropZeroIsBlack) {
    set_register(7, 0x00);
    vdp_render_line(vdp, 3);
    EXPECT_EQ(frame_at(0, FRAME_TOP_BORDER + 3), 0);
    EXPECT_EQ(picture_at(8, 3), 0);  // name 0, set bit with colour 0
    EXPECT_EQ(picture_at(9, 3), 5);
    EXPECT_EQ(frame_at(FRAME_WIDTH - 1, FRAME_TOP_BORDER + 3), 0);
}

// Graphics II: patterns 0x0000, colours 0x2000, every name 5; each third
// of the screen has its own patterns and colours.
class VdpGraphics2Test : public VdpTest {
protected:
    void SetUp() override {
        VdpTest::SetUp();
        set_registers({{1, 0x00}, {0, 0x02}, {1, 0x40}, {2, 0x0E}, {3, 0xFF}, {4, 0x03}, {7, 0x01}});
        hide_sprites();
        fill(0x3800, 768, 5);
        const uint8_t patterns[3] = {0xC0, 0x0F, 0xAA};
        const uint8_t colours[3] = {0x23, 0x45, 0x60};
        for (int third = 0; third < 3; ++third) {
            poke(uint16_t(third * 2048 + 5 * 8 + 2), {patterns[third]});
            poke(uint16_t(0x2000 + third * 2048 + 5 * 8 + 2), {colours[third]});
        }
    }
};

struct ThirdCase {
    int line;
    Row cell;
};

const ThirdCase THIRDS[] = {
    {2, runs({{2, 2}, {6, 3}})},                                             // third 0: 0xC0, 2 on 3
    {10, runs({{2, 2}, {6, 3}})},                                            // next character row
    {66, runs({{4, 5}, {4, 4}})},                                            // third 1: 0x0F, 4 on 5
    {130, runs({{1, 6}, {1, 1}, {1, 6}, {1, 1}, {1, 6}, {1, 1}, {1, 6}, {1, 1}})},  // third 2: 0xAA, 6 on 0
    {3, runs({{8, 1}})},                                                     // empty row: backdrop
};

TEST_F(VdpGraphics2Test, EachThirdUsesItsOwnPatternsAndColours) {
    for (const ThirdCase &c : THIRDS) {
        vdp_render_line(vdp, c.line);
        const Row row = frame_row(FRAME_TOP_BORDER + c.line);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(Row(row.begin() + 8 + i * 8, row.begin() + 16 + i * 8), c.cell) << "line " << c.line;
    }
}

// The graphics II addresses as the chip forms them, for one picture pixel:
// the pattern offset (third, name, row), with R4 bit 2 as address bit 13
// and bits 12-11 ANDed with R4 bits 1-0; the colour address from the same
// offset with R3 bit 7 as bit 13 and bits 12-6 ANDed with R3 bits 6-0.
uint8_t graphics2_reference_pixel(const uint8_t *vram, uint8_t r3, uint8_t r4, uint8_t backdrop, int x, int line) {
    const unsigned name = vram[0x3800 + (line / 8) * 32 + x / 8];
    const unsigned offset = unsigned(line / 64) << 11 | name << 3 | unsigned(line & 7);
    const unsigned pattern_at = unsigned(r4 & 0x04) << 11 | (offset & (unsigned(r4 & 0x03) << 11 | 0x7FF));
    const unsigned colour_at = unsigned(r3 & 0x80) << 6 | (offset & (unsigned(r3 & 0x7F) << 6 | 0x3F));
    const uint8_t colours = vram[colour_at];
    const bool set = vram[pattern_at] & (0x80 >> (x & 7));
    const uint8_t colour = set ? colours >> 4 : colours & 0x0F;
    return colour ? colour : backdrop;
}

struct TableMaskCase {
    const char *what;
    uint8_t r3, r4;
};

const TableMaskCase TABLE_MASKS[] = {
    {"each third its own tables, high halves", 0xFF, 0x07},
    {"each third its own tables, low halves", 0x7F, 0x03},
    {"third 0's patterns and colours everywhere", 0x9F, 0x00},
    {"third 0's colours, own patterns", 0x9F, 0x03},
    {"own colours, third 0's patterns", 0xFF, 0x04},
    {"thirds 0 and 1 alike, 2 and 3 alike", 0xBF, 0x05},
    {"thirds 0 and 2 alike, 1 and 3 alike", 0xDF, 0x06},
    {"colour bytes of names 0-7 for every name", 0x80, 0x07},
    {"colour name bits 3-4 kept", 0x83, 0x03},
    {"colour name bits 5-7 kept", 0x9C, 0x02},
    {"the other half, masks half set", 0x6A, 0x01},
};

TEST_F(VdpGraphics2Test, R3AndR4MaskTheTableAddresses) {
    std::vector<uint8_t> bytes(VDP_VRAM_SIZE);
    uint32_t seed = 12345;
    for (uint8_t &b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    vdp_load_vram(vdp, bytes.data());
    hide_sprites();
    for (const TableMaskCase &c : TABLE_MASKS) {
        set_registers({{3, c.r3}, {4, c.r4}});
        for (int line = 0; line < FRAME_LINES; ++line) vdp_render_line(vdp, line);
        int wrong = 0;
        for (int line = 0; line < FRAME_LINES; ++line) {
            for (int x = 0; x < 256; ++x) {
                const uint8_t want = graphics2_reference_pixel(vdp->vram, c.r3, c.r4, 1, x, line);
                if (picture_at(x, line) != want && ++wrong <= 3) {
                    ADD_FAILURE() << c.what << ": x " << x << ", line " << line << " is " << int(picture_at(x, line))
                                  << ", wants " << int(want);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// Multicolour: names 0x0000, block patterns 0x0800, name 3 everywhere in
// the first four character rows.
class VdpMulticolourTest : public VdpTest {
protected:
    void SetUp() override {
        VdpTest::SetUp();
        set_registers({{1, 0x48}, {2, 0x00}, {4, 0x01}, {7, 0x09}});
        hide_sprites();
        fill(0x0000, 4 * 32, 3);
        poke(0x0800 + 3 * 8, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0x0F});
    }
};

TEST_F(VdpMulticolourTest, FourLinesPerBlockByte) {
    struct Case {
        int line;
        uint8_t left, right;
    };
    const Case cases[] = {
        {0, 1, 2}, {3, 1, 2}, {4, 3, 4}, {8, 5, 6}, {15, 7, 8}, {16, 9, 10}, {20, 11, 12}, {24, 13, 14}, {31, 9, 15},
    };
    for (const Case &c : cases) {
        vdp_render_line(vdp, c.line);
        const Row want = runs({{4, c.left}, {4, c.right}});
        Row row = frame_row(FRAME_TOP_BORDER + c.line);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(Row(row.begin() + 8 + i * 8, row.begin() + 16 + i * 8), want) << "line " << c.line;
        EXPECT_EQ(row[0], 9);
        EXPECT_EQ(row[FRAME_WIDTH - 1], 9);
    }
}

TEST_F(VdpGraphics1Test, DisabledDisplayIsSolidBackdropWithoutSprites) {
    set_registers({{1, 0x00}, {5, 0x20}, {6, 0x01}});
    poke(0x1000, {0, 0, 0, 9, VDP_SPRITE_TERMINATOR});
    fill(0x0800, 8, 0xFF);
    for (int line = 0; line < 192; ++line) vdp_render_line(vdp, line);
    for (int row = 0; row < FRAME_HEIGHT; ++row) EXPECT_EQ(frame_row(row), Row(FRAME_WIDTH, 12)) << row;
}

TEST_F(VdpGraphics1Test, BorderRowsOnlyOnFirstAndLastLine) {
    vdp_render_line(vdp, 0);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(frame_row(row), Row(FRAME_WIDTH, 12));
    // A backdrop change mid-frame reaches the bottom border, not the top.
    set_register(7, 0x06);
    for (int line = 1; line < 191; ++line) vdp_render_line(vdp, line);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(frame_row(row), Row(FRAME_WIDTH, 12));
    for (int row = 200; row < 208; ++row) EXPECT_EQ(frame_row(row), Row(FRAME_WIDTH, VDP_TEST_UNDRAWN));
    vdp_render_line(vdp, 191);
    for (int row = 200; row < 208; ++row) EXPECT_EQ(frame_row(row), Row(FRAME_WIDTH, 6));
    for (int row = 0; row < 8; ++row) EXPECT_EQ(frame_row(row), Row(FRAME_WIDTH, 12));
}

TEST_F(VdpTextTest, BorderRowsInTextModeToo) {
    vdp_render_line(vdp, 191);
    for (int row = 200; row < 208; ++row) EXPECT_EQ(frame_row(row), Row(FRAME_WIDTH, 4));
    EXPECT_EQ(frame_row(0), Row(FRAME_WIDTH, VDP_TEST_UNDRAWN));
}

}  // namespace
