// Every VRAM access stays inside the 16 KB: register values that would
// place a table past the end fold back, and walks that start near the end
// wrap to the start: each test checks the pixels a wrapped walk must pick
// up from the start of VRAM. Run under AddressSanitizer, they also show
// that nothing reaches past the chip's record.
#include "tests/console/vdp_test_fixture.h"

namespace {

TEST_F(VdpTest, OversizedNameBaseFoldsBackOntoTheChipAddressLines) {
    // R2 0x1F would be 0x7C00; the chip sees 0x3C00.
    set_registers({{1, 0x40}, {2, 0x1F}, {3, 0x01}, {4, 0x09}, {7, 0x01}});
    EXPECT_EQ(vdp->name_table, 0x3C00u);
    EXPECT_EQ(vdp->pattern_table, 0x0800u);  // R4 0x09 would be 0x4800
    poke(0x3C00, {0x01});
    poke(0x0800 + 8, {0xF0});  // pattern 1, row 0
    poke(0x0040, {0x70});      // colours of names 0-7 at R3 0x01: 7 on transparent
    vdp_render_line(vdp, 0);
    EXPECT_EQ(columns_with(0, 7), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(VdpTest, LargestRegisterValuesRenderEveryModeInsideVram) {
    std::memset(vdp->vram, 0xFF, VDP_VRAM_SIZE);  // names 255, sprites at Y 255, all pixels set
    const uint8_t modes[][2] = {{0x00, 0x53}, {0x00, 0x43}, {0x02, 0x43}, {0x00, 0x4B}};
    for (const auto &m : modes) {
        set_registers({{0, m[0]}, {1, m[1]}, {2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}});
        for (int line = 0; line < 192; ++line) vdp_render_line(vdp, line);
        vdp_end_frame(vdp);
        EXPECT_LT(vdp->name_table, VDP_VRAM_SIZE);
        EXPECT_LT(vdp->sprite_pattern_table, VDP_VRAM_SIZE);
    }
    EXPECT_EQ(vdp->mode, VDP_MODE_MULTICOLOUR);
}

// Bases restored from a save state need not be aligned like register-formed
// ones; the walks from them wrap at 16 KB.
class VdpWrapTest : public VdpTest {
protected:
    void SetUp() override {
        VdpTest::SetUp();
        set_registers({{1, 0x40}, {7, 0x01}});
    }
};

TEST_F(VdpWrapTest, NameTableRowWrapsToTheStart) {
    vdp->name_table = 0x3FF0;  // cell 16 of row 0 is at 0x4000 -> 0x0000
    vdp->pattern_table = 0x0800;
    vdp->colour_table = 0x2000;
    poke(0x0000, {0x02});
    poke(0x0800 + 2 * 8, {0xFF});
    poke(0x2000, {0x50});
    vdp_render_line(vdp, 0);
    EXPECT_EQ(columns_with(0, 5), (std::vector<int>{128, 129, 130, 131, 132, 133, 134, 135}));
}

TEST_F(VdpWrapTest, TextNameTableWraps) {
    set_registers({{1, 0x50}, {7, 0xF1}});
    vdp->name_table = 0x3FFF;  // cell 1 at 0x0000
    vdp->pattern_table = 0x0800;
    poke(0x0000, {0x02});
    poke(0x0800 + 2 * 8, {0xFC});
    vdp_render_line(vdp, 0);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(frame_at(16 + 6 + x, FRAME_TOP_BORDER), 15) << x;
}

TEST_F(VdpWrapTest, PatternAndColourWalksWrap) {
    vdp->name_table = 0x1000;
    vdp->pattern_table = 0x3FF9;  // name 1 row 0 at 0x4001 -> 0x0001
    vdp->colour_table = 0x3FFC;   // colours of names 0x20-0x27 at 0x4000 -> 0x0000
    poke(0x1000, {0x01, 0x20});
    poke(0x3FFC, {0x30});              // names 0-7: 3 on transparent
    poke(0x0000, {0x60, 0xFF});        // names 0x20-0x27: 6 on transparent; name 1 row 0
    poke(0x3FF9 + 0x20 * 8 - 0x4000, {0xFF});  // name 0x20 row 0
    vdp_render_line(vdp, 0);
    EXPECT_EQ(columns_with(0, 3), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(columns_with(0, 6), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(VdpWrapTest, GraphicsIIThirdsWrap) {
    set_register(0, 0x02);
    vdp->name_table = 0x1000;     // every name 0
    vdp->pattern_table = 0x3000;  // third 2, name 0, row 0 at 0x4000 -> 0x0000
    vdp->colour_table = 0x3001;   // ... and its colours at 0x4001 -> 0x0001
    vdp->reg[3] = 0x7F;           // every address mask bit set: each third its own tables
    vdp->reg[4] = 0x03;
    poke(0x0000, {0xAA, 0x4C});
    vdp_render_line(vdp, 128);
    EXPECT_EQ(columns_with(128, 4).size(), 128u);
    EXPECT_EQ(picture_at(0, 128), 4);
    EXPECT_EQ(picture_at(1, 128), 12);
}

TEST_F(VdpWrapTest, SpriteAttributesAndPatternsWrap) {
    vdp->sprite_attribute_table = 0x3FFC;  // sprite 1 at 0x0000
    vdp->sprite_pattern_table = 0x3FFC;    // name 0 rows 4-7 at 0x0000-0x0003
    vdp->name_table = 0x1000;
    vdp->pattern_table = 0x1800;
    poke(0x3FFC, {100, 0, 0, 0});               // sprite 0: transparent, off this line
    poke(0x0000, {10, 40, 0, 9});               // sprite 1 (also rows 4-7 of name 0)
    poke(0x0004, {VDP_SPRITE_TERMINATOR});
    vdp_render_line(vdp, 15);                        // row 4: the byte at 0x0000, 10 = 0b00001010
    EXPECT_EQ(columns_with(15, 9), (std::vector<int>{44, 46}));
}

TEST_F(VdpWrapTest, BigSpriteRightHalfWraps) {
    set_register(1, 0x42);
    vdp->sprite_attribute_table = 0x1000;
    vdp->sprite_pattern_table = 0x3FF0;  // name 0 right half at 0x4000 -> 0x0000
    vdp->name_table = 0x2000;
    vdp->pattern_table = 0x2800;
    poke(0x1000, {10, 40, 0, 9, VDP_SPRITE_TERMINATOR});
    poke(0x0000, {0x01});                      // right half, row 0: pixel 15
    vdp_render_line(vdp, 11);
    EXPECT_EQ(columns_with(11, 9), (std::vector<int>{55}));
}

TEST_F(VdpWrapTest, CollisionRowsWrap) {
    vdp->sprite_attribute_table = 0x1000;
    vdp->sprite_pattern_table = 0x3FFC;  // name 0 rows 4-7 at 0x0000-0x0003
    poke(0x1000, {10, 10, 0, 15, 14, 10, 1, 15, VDP_SPRITE_TERMINATOR});
    // Name 0 row 4 (0x0000) meets name 1 row 0 (0x0004).
    poke(0x0000, {0x08, 0, 0, 0, 0x08});
    EXPECT_TRUE(vdp_check_collisions(vdp));
    poke(0x0004, {0x10});
    EXPECT_FALSE(vdp_check_collisions(vdp));
}

TEST_F(VdpTest, DamagedStateStaysInsideVramAndTables) {
    vdp->name_table = vdp->colour_table = vdp->pattern_table = 0xFFFFFFF0u;
    vdp->sprite_attribute_table = vdp->sprite_pattern_table = 0xFFFFFFF0u;
    vdp->read_address = vdp->write_address = 0xFFFF;
    vdp->backdrop_colour = vdp->text_colour = 0xFF;
    std::memset(vdp->vram, 0xFF, VDP_VRAM_SIZE);
    vdp->reg[1] = 0x43;
    for (uint8_t mode : {0, 1, 2, 3, 0xFF}) {
        vdp->mode = mode;
        for (int line = 0; line < 192; ++line) vdp_render_line(vdp, line);
        vdp_end_frame(vdp);
    }
    vdp_read_data(vdp);
    vdp_write_data(vdp, 0);
    EXPECT_EQ(vdp->read_address, 0x0000);
    EXPECT_EQ(vdp->write_address, 0x0000);
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) ASSERT_LT(vdp->frame[i], 16) << i;
}

}  // namespace
