// Our boot ROM (roms/boot/boot.asm), the stand-in for the console's BIOS:
// how it starts cartridges, where its vectors lead, what it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/psg.h"
#include "core/z80.h"
#include "rom_cart_runner.h"

namespace {

// Starts machines on the boot ROM, runs whole frames and judges what is left behind: bytes the
// cartridge stored from 0x7000 up, sound volumes, the program counter, name table text and golden
// pictures. Time is counted in frames, so the two seconds of the title are 120 frames on NTSC and
// 100 on PAL. Both cartridges put their start mark at 0x7000, one as 0x5A and the other as 0xA5,
// and each test boots its own machine so that no mark carries over.
constexpr uint16_t VECTOR_STARTED = 0x7000;     // roms/test/boot_vectors.asm
constexpr uint16_t VECTOR_LOG = 0x7001;
constexpr uint16_t VECTOR_RETURNED = 0x7008;
constexpr uint16_t VECTOR_NMI_COUNT = 0x7010;
constexpr uint16_t TITLE_STARTED = 0x7000;      // roms/test/boot_title_first.asm
constexpr int TITLE_FRAMES = 120;

std::vector<uint8_t> read_boot_rom() {
    return harness_read_file(harness_rom_path("boot"));
}

TEST(RomBoot, ImageIsExactlyTheSizeOfTheConsoleBios) {
    EXPECT_EQ(read_boot_rom().size(), 8192u);
}

TEST(RomBoot, FastHeaderStartsTheCartridgeInTheFirstFrame) {
    MachinePtr owner = rom_boot("boot_vectors");
    Machine *machine = owner.get();
    // The mark must be absent first, or finding it after one frame would prove nothing.
    ASSERT_NE(rom_ram(machine, VECTOR_STARTED), 0x5A);
    harness_run_frames(machine, 1);
    EXPECT_EQ(rom_ram(machine, VECTOR_STARTED), 0x5A);
}

TEST(RomBoot, RestartsReachTheCartridgeJumpTableAndReturn) {
    MachinePtr owner = rom_boot("boot_vectors");
    Machine *machine = owner.get();
    harness_run_frames(machine, 2);
    // The log's entries are the RST addresses in call order, at 0x7001-0x7007, just below
    // VECTOR_RETURNED. RST 0 has no entry because it jumps to the reset address.
    const uint8_t expected[7] = {0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rom_ram(machine, VECTOR_LOG + i), expected[i]) << "log entry " << i;
    }
    // The RSTs ran on the boot ROM's stack: they came back only if it is RAM.
    EXPECT_EQ(rom_ram(machine, VECTOR_RETURNED), 1);
}

TEST(RomBoot, FrameInterruptReachesTheCartridgeOncePerFrame) {
    MachinePtr owner = rom_boot("boot_vectors");
    Machine *machine = owner.get();
    // RAM holds 0xFF until the cartridge clears its counter.
    auto counting = [machine] {
        return rom_ram(machine, VECTOR_RETURNED) == 1 && rom_ram_word(machine, VECTOR_NMI_COUNT) == 1;
    };
    // Starting from a count of exactly 1 ties the count to a frame boundary; 20 more frames must
    // then give 21, so a lost or doubled interrupt shows.
    ASSERT_GE(rom_run_until(machine, counting, 30), 0);
    const uint16_t before = rom_ram_word(machine, VECTOR_NMI_COUNT);
    harness_run_frames(machine, 20);
    EXPECT_EQ(rom_ram_word(machine, VECTOR_NMI_COUNT), before + 20);
    expect_frame_matches_png(machine, "boot_vectors");
}

TEST(RomBoot, SilencesTheSoundChipBeforeStartingTheCartridge) {
    MachinePtr owner = rom_boot("boot_vectors");
    Machine *machine = owner.get();
    for (int channel = 0; channel < 4; ++channel) {
        machine->psg.volume[channel] = 240;    // as an earlier program may have left it
    }
    harness_run_frames(machine, 1);
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(machine->psg.volume[channel], 0) << "channel " << channel;
    }
}

TEST(RomBoot, TitleHeaderShowsTheTitleForTwoSecondsThenStarts) {
    MachinePtr owner = rom_boot("boot_title_first");
    Machine *machine = owner.get();
    harness_run_frames(machine, TITLE_FRAMES / 2);
    EXPECT_NE(rom_ram(machine, TITLE_STARTED), 0xA5);
    expect_frame_matches_png(machine, "boot_title");

    const int more =
        rom_run_until(machine, [machine] { return rom_ram(machine, TITLE_STARTED) == 0xA5; }, TITLE_FRAMES);
    ASSERT_GE(more, 0) << "the cartridge never started";
    // The second wait starts at frame 60, so a start 61 frames later counts as frame 121, inside
    // the window of 120 to 123.
    const int started_at = TITLE_FRAMES / 2 + more;
    EXPECT_GE(started_at, TITLE_FRAMES);
    EXPECT_LE(started_at, TITLE_FRAMES + 3);
    harness_run_frames(machine, 5);
    expect_frame_matches_png(machine, "boot_title_started");
}

TEST(RomBoot, TitleShowsTheHeadersLinesCentred) {
    MachinePtr owner = rom_boot("boot_title_first");
    Machine *machine = owner.get();
    harness_run_frames(machine, 10);
    auto row = [machine](int r) {
        // The name table has 32 codes a row from 0x1800, so row 11 starts at 0x1960; the codes are
        // ASCII and compare as text.
        return std::string(reinterpret_cast<const char *>(machine->vdp.vram + 0x1800 + 32 * r), 32);
    };
    // "BY ACME/SPACE GAME/1999": the first segment is the lower line.
    EXPECT_EQ(row(11), "           SPACE GAME           ");
    EXPECT_EQ(row(13), "            BY ACME             ");
    // The literal is split because a hex escape takes every hex digit after it and would swallow
    // the 1999.
    EXPECT_EQ(row(20), "          \x1D" "1999 COLECO          ");
}

TEST(RomBoot, TitleLastsTwoSecondsOfFiftyFramesOnPal) {
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    // The final 0 selects PAL; the empty sound sink is there to reach that parameter.
    ASSERT_TRUE(harness_boot(machine, harness_rom_path("boot_title_first").c_str(), PsgSink{nullptr, nullptr}, 0));
    const int started_at =
        rom_run_until(machine, [machine] { return rom_ram(machine, TITLE_STARTED) == 0xA5; }, 2 * TITLE_FRAMES);
    EXPECT_GE(started_at, 100);
    EXPECT_LE(started_at, 103);
}

TEST(RomBoot, WithoutACartridgeShowsItsMessageAndStaysInTheBios) {
    const std::vector<uint8_t> boot = read_boot_rom();
    ASSERT_EQ(boot.size(), 8192u);
    MachinePtr owner = harness_new_machine();
    Machine *machine = owner.get();
    harness_boot_images(machine, boot, {});
    ASSERT_EQ(machine->memory[0x8000], 0xFF);
    harness_run_frames(machine, 10);
    // The boot ROM fills 0x0000-0x1FFF, so a lower program counter means the machine is still
    // running in it.
    EXPECT_LT(machine->cpu.pc.w, 0x2000);
    expect_frame_matches_png(machine, "boot_no_cartridge");
}

}  // namespace
