// The display-mode cartridges (roms/test/mode_*.asm) on the whole machine:
// each must select its mode and draw the picture its header describes.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/vdp.h"
#include "rom_cart_runner.h"

namespace {

constexpr int BLACK = 1, DARK_BLUE = 4, CYAN = 7, LIGHT_YELLOW = 11, WHITE = 15;

struct ModeCart {
    const char *stem;
    uint8_t mode;
    std::vector<RomPixel> pixels;   // a few facts that the golden picture also holds
};

// The pictures take up to ten frames to draw; 30 leaves room.
constexpr int DRAW_FRAMES = 30;

const ModeCart MODE_CARTS[] = {
    {"mode_text", VDP_MODE_TEXT,
     // 16-pixel borders: picture x -8..-1 is border in every mode, and in text
     // mode so are 0..7 (frame columns 8-15) and 248..255.
     {{-8, 64, DARK_BLUE}, {7, 64, DARK_BLUE}, {8, 64, WHITE}, {247, 64, WHITE}, {248, 64, DARK_BLUE},
      {8, 72, DARK_BLUE}}},
    {"mode_graphics1", VDP_MODE_GRAPHICS1,
     // Swatch 1 (x 16-31): black on top; swatch 0's top is transparent.
     {{16, 24, BLACK}, {0, 24, DARK_BLUE}, {0, 56, WHITE}}},
    {"mode_graphics2", VDP_MODE_GRAPHICS2,
     // Band colour (y / 4 + column) mod 16; the middle third's checkerboard.
     {{8, 0, 1}, {8, 4, 2}, {0, 60, 15}, {0, 64, WHITE}, {4, 64, DARK_BLUE}, {16, 68, BLACK}}},
    {"graphics2_table_masks", VDP_MODE_GRAPHICS2,
     // Spaces of every third in the first third's colours, not solid red.
     {{0, 0, DARK_BLUE}, {0, 64, DARK_BLUE}, {255, 127, DARK_BLUE}, {0, 128, DARK_BLUE}, {255, 191, DARK_BLUE}}},
    {"mode_multicolour", VDP_MODE_MULTICOLOUR,
     // Bars 16 pixels wide, then 4 x 4 blocks, white at the top left.
     {{16, 0, BLACK}, {31, 95, BLACK}, {112, 50, CYAN}, {176, 10, LIGHT_YELLOW}, {0, 96, WHITE}, {4, 96, BLACK},
      {0, 100, BLACK}, {3, 99, WHITE}}},
};

void PrintTo(const ModeCart &cart, std::ostream *out) {
    *out << cart.stem;
}

class RomDisplayMode : public ::testing::TestWithParam<ModeCart> {};

TEST_P(RomDisplayMode, SelectsItsModeAndDrawsItsPicture) {
    const ModeCart &cart = GetParam();
    MachinePtr owner = rom_boot(cart.stem);
    Machine *machine = owner.get();
    harness_run_frames(machine, DRAW_FRAMES);
    EXPECT_EQ(machine->vdp.mode, cart.mode);
    for (const RomPixel &p : cart.pixels) {
        EXPECT_EQ(rom_picture_pixel(machine, p.x, p.line), p.colour) << "x " << p.x << ", line " << p.line;
    }
    expect_frame_matches_png(machine, cart.stem);
}

// R3 = 0x9F and R4 = 0x00 give every third the first third's tables: the
// text of each third is drawn, in white on dark blue, and the other
// thirds' solid red tables are never seen.
TEST(RomGraphics2Masks, EveryThirdShowsTheFirstThirdsTables) {
    MachinePtr owner = rom_boot("graphics2_table_masks");
    Machine *machine = owner.get();
    harness_run_frames(machine, DRAW_FRAMES);
    for (int third = 0; third < 3; ++third) {
        int white = 0, other = 0;
        for (int line = third * 64; line < third * 64 + 64; ++line) {
            for (int x = 0; x < 256; ++x) {
                const int colour = rom_picture_pixel(machine, x, line);
                white += colour == WHITE;
                other += colour != WHITE && colour != DARK_BLUE;
            }
        }
        EXPECT_GT(white, 0) << "third " << third;
        EXPECT_EQ(other, 0) << "third " << third;
    }
}

INSTANTIATE_TEST_SUITE_P(Carts, RomDisplayMode, ::testing::ValuesIn(MODE_CARTS),
                         [](const ::testing::TestParamInfo<ModeCart> &info) { return std::string(info.param.stem); });

}  // namespace
