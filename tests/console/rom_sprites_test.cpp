// The sprite cartridges (roms/test/sprites_*.asm) on the whole machine:
// the four-per-line limit, the 0xD0 terminator, Y wrap, early clock,
// clipping, 16 x 16 sprites, magnification, and the collision and
// fifth-sprite flags read back by the program.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "rom_cart_runner.h"

namespace {

// Palette indexes of the TMS9918, compared with the value rom_picture_pixel returns. DARK_BLUE
// matters twice over: in the colour-zero collision test below it is the backdrop, the colour
// expected where no sprite draws.
constexpr int DARK_BLUE = 4, CYAN = 7, LIGHT_RED = 9, LIGHT_YELLOW = 11, MAGENTA = 13, WHITE = 15;
constexpr int LIGHT_GREEN = 3, DARK_RED = 6;

struct SpriteCart {
    // One string picks the cartridge to boot, the reference picture to compare and the suffix of
    // the test's name, so renaming one means renaming the others.
    const char *stem;
    std::vector<RomPixel> pixels;
};

const SpriteCart SPRITE_CARTS[] = {
    {"sprites_fifth_on_line",
     {{200, 71, DARK_BLUE}, {200, 72, MAGENTA}, {207, 75, MAGENTA}, {160, 71, CYAN}, {200, 120, DARK_BLUE},
      {160, 127, CYAN}}},
    {"sprites_terminator",
     {{40, 88, LIGHT_RED}, {80, 88, LIGHT_GREEN}, {120, 88, DARK_BLUE}, {160, 88, DARK_BLUE},
      {200, 88, DARK_BLUE}}},
    {"sprites_y_wrap",
     // Corner shape: row 0 is a full bar, row r > 0 sets columns 0 and r.
     {{47, 0, LIGHT_RED}, {47, 7, LIGHT_RED}, {64, 0, DARK_BLUE}, {71, 1, LIGHT_GREEN}, {88, 0, LIGHT_YELLOW},
      {93, 0, LIGHT_YELLOW}, {89, 0, DARK_BLUE}, {118, 0, CYAN}, {112, 2, DARK_BLUE}, {143, 191, MAGENTA}}},
    {"sprites_early_clock",
     {{252, 41, LIGHT_RED}, {255, 41, LIGHT_RED}, {253, 42, LIGHT_RED}, {0, 73, LIGHT_YELLOW},
      {5, 73, LIGHT_YELLOW}, {0, 74, DARK_BLUE}, {5, 80, LIGHT_YELLOW}, {68, 89, CYAN}, {68, 105, MAGENTA}, {75, 112, MAGENTA}}},
    {"sprites_16x16",
     {{55, 40, LIGHT_RED}, {55, 55, LIGHT_RED}, {80, 40, WHITE}, {95, 55, WHITE}, {88, 48, DARK_BLUE},
      {255, 80, LIGHT_GREEN}, {120, 0, LIGHT_YELLOW}, {127, 0, LIGHT_YELLOW}, {121, 0, DARK_BLUE},
      {175, 116, WHITE}, {170, 110, DARK_RED}, {183, 124, DARK_RED}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpriteCart. Without it a failure would print the parameter as raw bytes.
void PrintTo(const SpriteCart &cart, std::ostream *out) {
    *out << cart.stem;
}

class RomSprites : public ::testing::TestWithParam<SpriteCart> {};

TEST_P(RomSprites, DrawWhatTheCartridgeDescribes) {
    const SpriteCart &cart = GetParam();
    MachinePtr owner = rom_boot(cart.stem);
    Machine *machine = owner.get();
    // No done mark is polled here: a fixed ten frames is the time the cartridge gets to put up its
    // picture.
    harness_run_frames(machine, 10);
    for (const RomPixel &p : cart.pixels) {
        EXPECT_EQ(rom_picture_pixel(machine, p.x, p.line), p.colour) << "x " << p.x << ", line " << p.line;
    }
    // Catches stray pixels outside the list, while the probes above say which detail went wrong.
    expect_frame_matches_png(machine, cart.stem);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// within the suite, so the stems are bound by that too.
INSTANTIATE_TEST_SUITE_P(Carts, RomSprites, ::testing::ValuesIn(SPRITE_CARTS),
                         [](const ::testing::TestParamInfo<SpriteCart> &info) { return std::string(info.param.stem); });

constexpr uint16_t COLLIDE_RESULTS = 0x7000;    // roms/test/sprites_collision.asm
// Directly follows the four status bytes at 0x7000 to 0x7003.
constexpr uint16_t COLLIDE_DONE = 0x7004;

TEST(RomSpriteCollision, ProgramReadsTheFlagOnlyWhenSetPixelsMeet) {
    MachinePtr owner = rom_boot("sprites_collision");
    Machine *machine = owner.get();
    // An assertion that ends the test, since the result bytes mean nothing until the mark reads 1.
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, COLLIDE_DONE) == 1; }, 30), 0);
    // Bit 7 of the status is the frame flag, bit 5 the collision flag, and the low five bits a
    // sprite number. So 0xA2 is 0x80 + 0x20 + 2. Reading clears the flags but leaves the number,
    // hence 0x02 at the second read.
    struct {
        const char *pair;
        uint8_t status;
    } const rows[] = {
        {"20 pixels apart", 0x82},
        {"boxes overlap, pixels do not", 0x82},
        {"set pixels overlap", 0xA2},
        {"status read again at once", 0x02},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rom_ram(machine, COLLIDE_RESULTS + i), rows[i].status) << rows[i].pair;
    }
    harness_run_frames(machine, 2);
    expect_frame_matches_png(machine, "sprites_collision");
}

constexpr uint16_t TRANSPARENT_RESULT = 0x7000;   // roms/test/sprites_collision_transparent.asm
constexpr uint16_t TRANSPARENT_DONE = 0x7001;

TEST(RomSpriteCollision, ColourZeroSpritesCollide) {
    MachinePtr owner = rom_boot("sprites_collision_transparent");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, TRANSPARENT_DONE) == 1; }, 30), 0);
    // The same value as for visible sprites that overlap: collision depends on the pattern bits,
    // not on the colour.
    EXPECT_EQ(rom_ram(machine, TRANSPARENT_RESULT), 0xA2);
    harness_run_frames(machine, 2);
    // Neither sprite draws: their place shows the backdrop.
    EXPECT_EQ(rom_picture_pixel(machine, 62, 130), DARK_BLUE);
    expect_frame_matches_png(machine, "sprites_collision_transparent");
}

// Cartridges that show sprite tables one frame each and keep the status
// read at the end of each frame from 0x7000 on (roms/include/sprite_stages.inc),
// then the status read again at once, then a done mark.
struct StatusCart {
    const char *stem;
    // In stage order, with the immediate second read as the last entry. The length also fixes
    // where the done mark is looked for.
    std::vector<uint8_t> statuses;
    // Sampled only after the done mark, so they describe the picture left at the end, not each
    // stage.
    std::vector<RomPixel> pixels;
};

void PrintTo(const StatusCart &cart, std::ostream *out) {
    *out << cart.stem;
}

constexpr uint16_t STAGE_RESULTS = 0x7000;

// Bit 6 is the fifth-sprite flag, and the low bits then name that sprite: 0xE4 is 0x80 + 0x40 +
// 0x20 + 4. The second read gives 0x04, all three flags gone and the number kept.
const StatusCart STATUS_CARTS[] = {
    // 8x8: nothing shares a line with four others; magnified: fifth flag
    // with sprite 4 and the collision flag.
    {"sprites_magnified",
     {0x8A, 0xE4, 0x04},
     {{40, 100, LIGHT_RED}, {55, 101, LIGHT_RED}, {40, 102, LIGHT_RED}, {44, 102, DARK_BLUE},
      {200, 112, DARK_BLUE}, {200, 116, MAGENTA}, {214, 127, MAGENTA}, {55, 151, LIGHT_RED},
      {56, 151, LIGHT_GREEN}, {65, 166, LIGHT_GREEN}, {66, 166, DARK_BLUE}, {104, 0, WHITE}, {106, 1, WHITE},
      {255, 31, WHITE}, {0, 31, WHITE}, {4, 31, DARK_BLUE}, {0, 43, WHITE}, {3, 46, WHITE}}},
    {"sprites_collision_shown",
     {0x82, 0x82, 0xC4, 0xA2, 0xA2, 0x02},
     {{40, 141, LIGHT_RED}, {47, 148, LIGHT_RED}, {48, 141, LIGHT_GREEN}, {51, 148, LIGHT_GREEN},
      {52, 141, DARK_BLUE}}},
    {"sprites_fifth_status",
     {0x83, 0x9F, 0x85, 0xC4, 0xC9, 0x09},
     {{0, 121, LIGHT_RED}, {120, 128, CYAN}, {160, 121, DARK_BLUE}, {167, 168, DARK_BLUE}, {127, 161, CYAN}}},
};

class RomSpriteStatus : public ::testing::TestWithParam<StatusCart> {};

TEST_P(RomSpriteStatus, ProgramReadsWhatTheFrameShowed) {
    const StatusCart &cart = GetParam();
    MachinePtr owner = rom_boot(cart.stem);
    Machine *machine = owner.get();
    // Three statuses put the mark at 0x7003, six at 0x7006. A list of the wrong length would poll
    // the wrong byte.
    const uint16_t done = uint16_t(STAGE_RESULTS + cart.statuses.size());
    ASSERT_GE(rom_run_until(machine, [machine, done] { return rom_ram(machine, done) == 1; }, 60), 0);
    for (size_t i = 0; i < cart.statuses.size(); ++i) {
        // The casts make a failure print numbers instead of characters.
        EXPECT_EQ(int(rom_ram(machine, uint16_t(STAGE_RESULTS + i))), int(cart.statuses[i])) << "stage " << i;
    }
    harness_run_frames(machine, 2);
    for (const RomPixel &p : cart.pixels) {
        EXPECT_EQ(rom_picture_pixel(machine, p.x, p.line), p.colour) << "x " << p.x << ", line " << p.line;
    }
    expect_frame_matches_png(machine, cart.stem);
}

// The prefix Carts can be used again because the fixture differs; the two together must be unique.
INSTANTIATE_TEST_SUITE_P(Carts, RomSpriteStatus, ::testing::ValuesIn(STATUS_CARTS),
                         [](const ::testing::TestParamInfo<StatusCart> &info) { return std::string(info.param.stem); });

}  // namespace
