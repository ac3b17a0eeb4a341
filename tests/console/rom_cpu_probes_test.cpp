// The CPU probe cartridges on the whole machine: roms/test/cpu_tstates.asm
// counts loop passes of undocumented and prefixed instructions in a frame,
// roms/test/cpu_undocumented_flags.asm keeps the F of instructions whose
// bits 5 and 3, S and P/V the Z80's undocumented behaviour decides. Both
// show their verdict on screen.
#include <gtest/gtest.h>

#include "rom_cart_runner.h"

namespace {

TEST(RomCpuProbes, TStatesAsTheZ80TakesThem) {
    MachinePtr owner = rom_boot("cpu_tstates");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, 0x700C) == 1; }, 60), 0);
    const struct {
        const char *instruction;
        int low, high;   // passes of 16 (8) copies and 31 T-states of loop in a frame and its slices' overshoot
    } rows[] = {
        {"INC IXH, 8", 374, 404}, {"LD IXH,n, 11", 287, 311}, {"DD NOP, 8", 374, 404},
        {"ED 00, 8", 374, 404},   {"NEG at ED 4C, 8", 374, 404}, {"RLC (IX+0) into B, 23", 276, 299},
    };
    for (int i = 0; i < 6; ++i) {
        const int count = rom_ram_word(machine, uint16_t(0x7000 + 2 * i));
        EXPECT_GE(count, rows[i].low) << rows[i].instruction;
        EXPECT_LE(count, rows[i].high) << rows[i].instruction;
    }
    harness_run_frames(machine, 2);
    expect_frame_matches_png(machine, "cpu_tstates");
}

TEST(RomCpuProbes, UndocumentedFlagsAsTheZ80SetsThem) {
    MachinePtr owner = rom_boot("cpu_undocumented_flags");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, 0x7006) == 1; }, 30), 0);
    const struct {
        const char *instructions;
        uint8_t f;
    } rows[] = {
        {"OR A of 0x28: 5, 3 and P", 0x2C},      {"CP 0x28 with A 0: 5 and 3 of the operand", 0xBB},
        {"SCF with A 0x28", 0x29},               {"BIT 7,A of 0x80: S", 0x90},
        {"BIT 0,A of 0: Z into P/V", 0x54},      {"BIT 0,(HL) after LD A,(0x28FF): memptr", 0x38},
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rom_ram(machine, uint16_t(0x7000 + i)), rows[i].f) << rows[i].instructions;
    harness_run_frames(machine, 2);
    expect_frame_matches_png(machine, "cpu_undocumented_flags");
}

}  // namespace
