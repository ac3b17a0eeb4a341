// The video chip's read-ahead byte on the whole machine: our cartridge
// (roms/test/vdp_read_ahead.asm) rewrites a byte after setting the read
// address and reads the old one, then the new one fetched by that read.
#include <gtest/gtest.h>

#include "rom_cart_runner.h"

namespace {

TEST(VdpReadAhead, CartridgeReadsTheBytesFetchedBefore) {
    MachinePtr owner = rom_boot("vdp_read_ahead");
    Machine *machine = owner.get();
    harness_run_frames(machine, 30);
    EXPECT_EQ(rom_ram(machine, 0x7000), 0x11);
    EXPECT_EQ(rom_ram(machine, 0x7001), 0xBB);
    EXPECT_EQ(rom_ram(machine, 0x7002), 0x33);
    expect_frame_matches_png(machine, "vdp_read_ahead");
}

}  // namespace
