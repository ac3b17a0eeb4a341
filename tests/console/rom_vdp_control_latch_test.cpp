// The control port's pair on the whole machine: our cartridge
// (roms/test/vdp_control_latch.asm) leaves a pair half-written before a
// status read, a data read and a data write, and each time the whole pair
// that follows must set the address it names.
#include <gtest/gtest.h>

#include "rom_cart_runner.h"

namespace {

constexpr uint16_t LATCH_RESULTS = 0x7000;
constexpr uint16_t LATCH_DONE = 0x7003;

TEST(VdpControlLatch, CartridgeFindsEachLineWhereItsPairPointed) {
    MachinePtr owner = rom_boot("vdp_control_latch");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, LATCH_DONE) == 1; }, 30), 0);
    const struct {
        const char *access;
        char letter;
    } rows[] = {{"status read", 'S'}, {"data read", 'D'}, {"data write", 'D'}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rom_ram(machine, uint16_t(LATCH_RESULTS + i)), rows[i].letter) << rows[i].access;
    harness_run_frames(machine, 2);
    expect_frame_matches_png(machine, "vdp_control_latch");
}

}  // namespace
