// Our boot ROM (roms/boot/boot.asm), the stand-in for the console's BIOS:
// how it starts cartridges, where its vectors lead, what it shows.
#include <gtest/gtest.h>

#include <vector>

#include "core/psg.h"
#include "core/z80.h"
#include "rom_cart_runner.h"

namespace {

constexpr uint16_t VECTOR_STARTED = 0x7000;     // roms/test/boot_vectors.asm
constexpr uint16_t VECTOR_LOG = 0x7001;
constexpr uint16_t VECTOR_RETURNED = 0x7008;
constexpr uint16_t VECTOR_NMI_COUNT = 0x7010;
constexpr uint16_t TITLE_STARTED = 0x7000;      // roms/test/boot_title_first.asm
constexpr int TITLE_FRAMES = 120;

std::vector<uint8_t> read_boot_rom() {
    return machine_read_file(machine_rom_path("boot"));
}

TEST(RomBoot, ImageIsExactlyTheSizeOfTheConsoleBios) {
    EXPECT_EQ(read_boot_rom().size(), 8192u);
}

TEST(RomBoot, FastHeaderStartsTheCartridgeInTheFirstFrame) {
    rom_boot("boot_vectors");
    ASSERT_NE(rom_ram(VECTOR_STARTED), 0x5A);
    machine_run_frames(1);
    EXPECT_EQ(rom_ram(VECTOR_STARTED), 0x5A);
}

TEST(RomBoot, RestartsReachTheCartridgeJumpTableAndReturn) {
    rom_boot("boot_vectors");
    machine_run_frames(2);
    const uint8_t expected[7] = {0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rom_ram(VECTOR_LOG + i), expected[i]) << "log entry " << i;
    }
    // The RSTs ran on the boot ROM's stack: they came back only if it is RAM.
    EXPECT_EQ(rom_ram(VECTOR_RETURNED), 1);
}

TEST(RomBoot, FrameInterruptReachesTheCartridgeOncePerFrame) {
    rom_boot("boot_vectors");
    // RAM holds 0xFF until the cartridge clears its counter.
    auto counting = [] { return rom_ram(VECTOR_RETURNED) == 1 && rom_ram_word(VECTOR_NMI_COUNT) == 1; };
    ASSERT_GE(rom_run_until(counting, 30), 0);
    const uint16_t before = rom_ram_word(VECTOR_NMI_COUNT);
    machine_run_frames(20);
    EXPECT_EQ(rom_ram_word(VECTOR_NMI_COUNT), before + 20);
    expect_frame_matches_png("boot_vectors");
}

TEST(RomBoot, SilencesTheSoundChipBeforeStartingTheCartridge) {
    rom_boot("boot_vectors");
    for (int channel = 0; channel < 4; ++channel) {
        psg_state.volume[channel] = 240;    // as an earlier program may have left it
    }
    machine_run_frames(1);
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(psg_state.volume[channel], 0) << "channel " << channel;
    }
}

TEST(RomBoot, TitleHeaderShowsTheTitleForTwoSecondsThenStarts) {
    rom_boot("boot_title_first");
    machine_run_frames(TITLE_FRAMES / 2);
    EXPECT_NE(rom_ram(TITLE_STARTED), 0xA5);
    expect_frame_matches_png("boot_title");

    const int more = rom_run_until([] { return rom_ram(TITLE_STARTED) == 0xA5; }, TITLE_FRAMES);
    ASSERT_GE(more, 0) << "the cartridge never started";
    const int started_at = TITLE_FRAMES / 2 + more;
    EXPECT_GE(started_at, TITLE_FRAMES);
    EXPECT_LE(started_at, TITLE_FRAMES + 3);
    machine_run_frames(5);
    expect_frame_matches_png("boot_title_started");
}

TEST(RomBoot, WithoutACartridgeShowsItsMessageAndStaysInTheBios) {
    const std::vector<uint8_t> boot = read_boot_rom();
    ASSERT_EQ(boot.size(), 8192u);
    machine_boot_images(boot, {});
    ASSERT_EQ(coleco_state.memory[0x8000], 0xFF);
    machine_run_frames(10);
    EXPECT_LT(z80_state.pc.w, 0x2000);
    expect_frame_matches_png("boot_no_cartridge");
}

}  // namespace
