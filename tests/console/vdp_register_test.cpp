// Register writes: display mode selection, table bases with the per-mode
// masks, the reduction of bases past 16 KB, and the colour register.
#include "tests/console/vdp_test_fixture.h"

#include <ostream>

#include <utility>
#include <vector>

namespace {

using Writes = std::vector<std::pair<int, uint8_t>>;

// Reset leaves R1 at 0x10 and R0 at 0, so a case starts from text mode. The mode code joins bits
// 4-3 of R1 with bits 2-1 of R0 moved down by one: R1 0x08 with R0 0x02 gives 0x09. A code that
// names no mode leaves the current one in force, so the result depends on the earlier writes as
// well as on the last.
struct ModeCase {
    const char *what;
    Writes writes;  // applied after the console reset (text mode)
    // Mode expected once the last write is done; the steps in between are not checked.
    uint8_t mode;
};
// GoogleTest prints a parameter through this operator, so a failure shows the case's own
// description instead of a byte dump.
std::ostream &operator<<(std::ostream &os, const ModeCase &c) { return os << c.what; }

// Most lists begin by clearing R1, because the text bit from reset would otherwise join the code:
// R0 0x02 alone makes 0x11, which is unknown, and text stays. In the 0x06 case R0 0x02 first gives
// code 0x01, graphics II; 0x06 then gives 0x03, unknown, so graphics II must survive.
const ModeCase MODE_CASES[] = {
    {"R1 0x00: code 0x00 is graphics I", {{1, 0x00}}, VDP_MODE_GRAPHICS1},
    {"R0 0x02: code 0x01 is graphics II", {{1, 0x00}, {0, 0x02}}, VDP_MODE_GRAPHICS2},
    {"R1 0x08: code 0x08 is multicolour", {{1, 0x08}}, VDP_MODE_MULTICOLOUR},
    {"R1 0x10: code 0x10 is text", {{1, 0x00}, {1, 0x10}}, VDP_MODE_TEXT},
    {"R1 0xE2 (display, interrupt, 16x16) is graphics I", {{1, 0xE2}}, VDP_MODE_GRAPHICS1},
    {"R0 bit 0 plays no part", {{1, 0x00}, {0, 0x03}}, VDP_MODE_GRAPHICS2},
    {"R0 0x04: unknown code keeps graphics I", {{1, 0x00}, {0, 0x04}}, VDP_MODE_GRAPHICS1},
    {"R1 0x18: unknown code keeps graphics I", {{1, 0x00}, {1, 0x18}}, VDP_MODE_GRAPHICS1},
    {"R0 0x06: unknown code keeps graphics II", {{1, 0x00}, {0, 0x02}, {0, 0x06}}, VDP_MODE_GRAPHICS2},
    {"R0 0x02 with text bit: unknown code keeps text", {{0, 0x02}}, VDP_MODE_TEXT},
    {"R1 0x18 then 0x08: multicolour", {{1, 0x18}, {1, 0x08}}, VDP_MODE_MULTICOLOUR},
};

class VdpModeTest : public VdpTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(VdpModeTest, ModeCodeSelectsMode) {
    for (const auto &w : GetParam().writes) set_register(w.first, w.second);
    EXPECT_EQ(vdp->mode, GetParam().mode);
    // Indexed by the expected mode, so the order here has to follow the numeric values of the
    // VDP_MODE constants.
    static void (*const renderers[4])(VdpState *, int, int) = {vdp_lines_text, vdp_lines_graphics1,
                                                               vdp_lines_graphics2, vdp_lines_multicolour};
    // The table is read with the chip's actual mode and the array with the expected one, so a
    // wrong row in the table fails even when the mode number is right.
    EXPECT_EQ(vdp_mode_table[vdp->mode].render_lines, renderers[GetParam().mode]);
}

INSTANTIATE_TEST_SUITE_P(Codes, VdpModeTest, ::testing::ValuesIn(MODE_CASES));

using Base = uint32_t VdpState::*;
// Pointers to members let one list of cases name the field to check, read later as vdp->*c.base.
constexpr Base NAME = &VdpState::name_table;
constexpr Base COLOUR = &VdpState::colour_table;
constexpr Base PATTERN = &VdpState::pattern_table;
constexpr Base SPRITES = &VdpState::sprite_attribute_table;
constexpr Base SPRITE_PATTERNS = &VdpState::sprite_pattern_table;

// These lists are built at start-up in definition order and BASE_CASES copies them, so they must
// stay above it.
const Writes TEXT = {{1, 0x10}};
const Writes GRAPHICS1 = {{1, 0x00}};
const Writes GRAPHICS2 = {{1, 0x00}, {0, 0x02}};
const Writes MULTICOLOUR = {{1, 0x08}};

struct BaseCase {
    const char *what;
    Writes mode;
    int reg;
    uint8_t value;
    Base base;
    // The base after both the mode's mask and the cut to 14 bits.
    uint32_t expected;
};
std::ostream &operator<<(std::ostream &os, const BaseCase &c) { return os << c.what; }

// A base is the masked register value times the table's step, cut to 14 bits. The steps are 0x400
// for R2, 0x40 for R3, 0x80 for R5 and 0x800 for R4 and R6. R2 0x7F gives 0x1FC00, which folds to
// 0x3C00. In graphics II R4 0x0B keeps only 0x08, giving 0x4000, which folds to 0.
const BaseCase BASE_CASES[] = {
    // Bases inside the 16 KB, with each mode's masks.
    {"G1 R2 0x0E: name 0x3800", GRAPHICS1, 2, 0x0E, NAME, 0x3800},
    {"G1 R3 0xFF: colour 0x3FC0", GRAPHICS1, 3, 0xFF, COLOUR, 0x3FC0},
    {"G1 R3 0x01: colour 0x0040", GRAPHICS1, 3, 0x01, COLOUR, 0x0040},
    {"G1 R4 0x07: pattern 0x3800", GRAPHICS1, 4, 0x07, PATTERN, 0x3800},
    {"G1 R5 0x7F: sprites 0x3F80", GRAPHICS1, 5, 0x7F, SPRITES, 0x3F80},
    {"G1 R6 0x07: sprite patterns 0x3800", GRAPHICS1, 6, 0x07, SPRITE_PATTERNS, 0x3800},
    {"text R2 0x0F: name 0x3C00", TEXT, 2, 0x0F, NAME, 0x3C00},
    {"text R3 0xFF: no colour table", TEXT, 3, 0xFF, COLOUR, 0x0000},
    {"text R4 0x01: pattern 0x0800", TEXT, 4, 0x01, PATTERN, 0x0800},
    {"text R5 0x7F: no sprites", TEXT, 5, 0x7F, SPRITES, 0x0000},
    {"G2 R3 0xFF: colour 0x2000", GRAPHICS2, 3, 0xFF, COLOUR, 0x2000},
    {"G2 R3 0x7F: colour 0x0000", GRAPHICS2, 3, 0x7F, COLOUR, 0x0000},
    {"G2 R4 0x07: pattern 0x2000", GRAPHICS2, 4, 0x07, PATTERN, 0x2000},
    {"G2 R4 0x03: pattern 0x0000", GRAPHICS2, 4, 0x03, PATTERN, 0x0000},
    {"G2 R5 0x36: sprites 0x1B00", GRAPHICS2, 5, 0x36, SPRITES, 0x1B00},
    {"MC R3 0xFF: no colour table", MULTICOLOUR, 3, 0xFF, COLOUR, 0x0000},
    {"MC R4 0x02: pattern 0x1000", MULTICOLOUR, 4, 0x02, PATTERN, 0x1000},
    {"MC R5 0x7F: sprites 0x3F80", MULTICOLOUR, 5, 0x7F, SPRITES, 0x3F80},
    // Values that would reach past 16 KB fold back onto the 14 address lines.
    {"G1 R2 0x10: name 0x4000 -> 0x0000", GRAPHICS1, 2, 0x10, NAME, 0x0000},
    {"G1 R2 0x7F: name 0x1FC00 -> 0x3C00", GRAPHICS1, 2, 0x7F, NAME, 0x3C00},
    {"G1 R2 0xFF: mask 0x7F, -> 0x3C00", GRAPHICS1, 2, 0xFF, NAME, 0x3C00},
    {"G1 R4 0x08: pattern 0x4000 -> 0x0000", GRAPHICS1, 4, 0x08, PATTERN, 0x0000},
    {"G1 R4 0x3F: pattern 0x1F800 -> 0x3800", GRAPHICS1, 4, 0x3F, PATTERN, 0x3800},
    {"G1 R5 0x80: sprites 0x4000 -> 0x0000", GRAPHICS1, 5, 0x80, SPRITES, 0x0000},
    {"G1 R5 0xFF: sprites 0x7F80 -> 0x3F80", GRAPHICS1, 5, 0xFF, SPRITES, 0x3F80},
    {"G2 R4 0x3C: pattern 0x1E000 -> 0x2000", GRAPHICS2, 4, 0x3C, PATTERN, 0x2000},
    {"G2 R4 0x0B: pattern 0x4000 -> 0x0000", GRAPHICS2, 4, 0x0B, PATTERN, 0x0000},
    {"G1 R6 0x08: sprite patterns 0x4000 -> 0x0000", GRAPHICS1, 6, 0x08, SPRITE_PATTERNS, 0x0000},
    {"G1 R6 0x3F: sprite patterns 0x1F800 -> 0x3800", GRAPHICS1, 6, 0x3F, SPRITE_PATTERNS, 0x3800},
    {"G1 R6 0xC1: stored 0x01, 0x0800", GRAPHICS1, 6, 0xC1, SPRITE_PATTERNS, 0x0800},
};

class VdpBaseTest : public VdpTest, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(VdpBaseTest, RegisterFormsBase) {
    const BaseCase &c = GetParam();
    // The mode is in force before the register is written, so the write itself has to form the
    // base. Reforming on a mode change has its own test below.
    for (const auto &w : c.mode) set_register(w.first, w.second);
    set_register(c.reg, c.value);
    EXPECT_EQ(vdp->*c.base, c.expected);
    // Does not lean on the expected value: a base past the end of VRAM fails even if the table
    // entry were mistyped.
    EXPECT_LT(vdp->*c.base, VDP_VRAM_SIZE);
}

INSTANTIATE_TEST_SUITE_P(Masks, VdpBaseTest, ::testing::ValuesIn(BASE_CASES));

// Runs in text mode, where R5 forms a base of 0, yet the register must still hold 0xFF: a later
// mode change rebuilds the base from it.
TEST_F(VdpTest, RegistersKeepTheWrittenValueExceptR6) {
    set_registers({{2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}});
    EXPECT_EQ(vdp->reg[2], 0xFF);
    EXPECT_EQ(vdp->reg[4], 0xFF);
    EXPECT_EQ(vdp->reg[5], 0xFF);
    // Only the low six bits of R6 are stored.
    EXPECT_EQ(vdp->reg[6], 0x3F);
}

TEST_F(VdpTest, ModeChangeReformsEveryBaseWithTheNewMasks) {
    // Set in text mode: colour and sprite bases are masked to 0.
    set_registers({{2, 0x01}, {3, 0x9F}, {4, 0x07}, {5, 0x36}, {6, 0x02}});
    EXPECT_EQ(vdp->colour_table, 0u);
    EXPECT_EQ(vdp->sprite_attribute_table, 0u);

    // No table register is written again, so these bases can only come from the stored values: R3
    // 0x9F x 0x40 is 0x27C0 and R5 0x36 x 0x80 is 0x1B00.
    set_register(1, 0x00);  // graphics I
    EXPECT_EQ(vdp->name_table, 0x0400u);
    EXPECT_EQ(vdp->colour_table, 0x27C0u);
    EXPECT_EQ(vdp->pattern_table, 0x3800u);
    EXPECT_EQ(vdp->sprite_attribute_table, 0x1B00u);
    EXPECT_EQ(vdp->sprite_pattern_table, 0x1000u);

    set_register(0, 0x02);  // graphics II: only the top bits of R3 and R4 count
    EXPECT_EQ(vdp->colour_table, 0x2000u);
    EXPECT_EQ(vdp->pattern_table, 0x2000u);

    set_register(1, 0x08);  // R0 still 0x02: code 0x09 is unknown, graphics II stays
    EXPECT_EQ(vdp->mode, VDP_MODE_GRAPHICS2);
    set_registers({{0, 0x00}});  // code 0x08: multicolour has no colour table
    EXPECT_EQ(vdp->mode, VDP_MODE_MULTICOLOUR);
    EXPECT_EQ(vdp->colour_table, 0u);
    // Graphics II had cut this base to 0x2000; getting 0x3800 back shows that it is formed from R4
    // and not from the previous base.
    EXPECT_EQ(vdp->pattern_table, 0x3800u);

    set_register(1, 0x00);  // back to graphics I: colour from R3 again
    EXPECT_EQ(vdp->colour_table, 0x27C0u);
}

TEST_F(VdpTest, R7HoldsTextAndBackdropColours) {
    set_register(7, 0xF4);
    EXPECT_EQ(vdp->text_colour, 15);
    EXPECT_EQ(vdp->backdrop_colour, 4);
    // The second write must replace both halves, so the 15 left by 0xF4 has to drop to 0.
    set_register(7, 0x0A);
    EXPECT_EQ(vdp->text_colour, 0);
    EXPECT_EQ(vdp->backdrop_colour, 10);
}

}  // namespace
