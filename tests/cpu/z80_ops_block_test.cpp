// Block transfer, search and I/O instructions, single and repeating, and
// how the repeating ones share the slice budget.
#include <gtest/gtest.h>

#include "z80_case.h"

using namespace z80t;

namespace {

// Five source bytes at 0x4000..0x4004.
const std::vector<MemValue> SOURCE5 = {{0x4000, 1}, {0x4001, 2}, {0x4002, 3}, {0x4003, 4}, {0x4004, 5}};

// Pairs the targets, in order, with 1, 2, 3 and so on, the bytes a forward copy takes from
// SOURCE5: copied({0x5000, 0x5001}) gives {0x5000, 1}, {0x5001, 2}. It fits only copies that start
// at 0x4000 and go up; LDDR starts with the 5 at 0x4004, so its row spells its bytes out.
std::vector<MemValue> copied(std::initializer_list<uint16_t> targets) {
    std::vector<MemValue> m;
    uint8_t v = 1;
    for (uint16_t t : targets) m.push_back({t, v++});
    return m;
}

}  // namespace

// P/V means BC is not yet 0 for LDI, LDD, CPI and CPD. For the port forms Z tells that B ran out,
// and P/V is a parity that also depends on B, so it can be set either way.
TEST(Z80BlockOps, SingleSteps) {
    // LDI and LDD take flag 5 from bit 1 and flag 3 from bit 3 of A plus the byte moved. With A =
    // 0 and 0x77, bit 1 is set and bit 3 clear, so LDI turns F = 0xFF into 0xE5: S, Z and C kept,
    // H and N cleared, P/V set because BC is still 1.
    const std::vector<CpuCase> cases = {
        {"LDI", {0xED, 0xA0}, {{HL, 0x4000}, {DE, 0x5000}, {BC, 2}, {F, 0xFF}},
         {{HL, 0x4001}, {DE, 0x5001}, {BC, 1}, {F, 0xE5}}, 16, {{0x4000, 0x77}}, {{0x5000, 0x77}}},
        {"LDD reaching BC = 0", {0xED, 0xA8}, {{HL, 0x4000}, {DE, 0x5000}, {BC, 1}, {F, 0x04}},
         {{HL, 0x3FFF}, {DE, 0x4FFF}, {BC, 0}, {F, 0x20}}, 16, {{0x4000, 0x77}}, {{0x5000, 0x77}}},
        {"CPI with A = (HL) = 0, BC = 2, C set", {0xED, 0xA1}, {{A, 0}, {HL, 0x4000}, {BC, 2}, {F, 0x01}},
         {{HL, 0x4001}, {BC, 1}, {F, 0x47}}, 16},
        {"CPD below, BC reaching 0", {0xED, 0xA9}, {{A, 0x10}, {HL, 0x4000}, {BC, 1}},
         {{HL, 0x3FFF}, {BC, 0}, {F, 0x82}}, 16, {{0x4000, 0x20}}},
        {"INI reaching B = 0", {0xED, 0xA2}, {{BC, 0x0110}, {HL, 0x4000}, {F, 0x01}}, {{B, 0}, {HL, 0x4001}, {F, 0x44}},
         16, {}, {{0x4000, 0x5A}}, {{0x10, 0x5A}}, {0x10}},
        {"IND", {0xED, 0xAA}, {{BC, 0x0210}, {HL, 0x4000}}, {{B, 1}, {HL, 0x3FFF}, {F, 0x04}}, 16, {},
         {{0x4000, 0x5A}}, {{0x10, 0x5A}}, {0x10}},
        {"OUTI", {0xED, 0xA3}, {{BC, 0x0120}, {HL, 0x4000}}, {{B, 0}, {HL, 0x4001}, {F, 0x40}}, 16,
         {{0x4000, 0x33}}, {}, {}, {}, {{0x20, 0x33}}},
        {"OUTD", {0xED, 0xAB}, {{BC, 0x0220}, {HL, 0x4000}, {F, 0xFF}}, {{B, 1}, {HL, 0x3FFF}, {F, 0x15}}, 16,
         {{0x4000, 0x33}}, {}, {}, {}, {{0x20, 0x33}}},
    };
    run_cases(cases);
}

// A step that repeats costs 21 and the final one 16, so three steps make 2 x 21 + 16 = 58 and two
// make 37. CASE_BUDGET is large enough for each of these rows to finish inside one run_case()
// step, with PC past both bytes.
TEST(Z80BlockOps, RepeatsWithinTheBudget) {
    // CPIR stops on a match or on BC = 0, and the flags tell which: Z for the match, P/V for bytes
    // left over. A match with BC = 5 left gives 0x46, a match on the very last byte 0x42, and no
    // match at all leaves Z and P/V both clear.
    const std::vector<CpuCase> cases = {
        {"LDIR BC = 5: 4 x 21 + 16", {0xED, 0xB0}, {{HL, 0x4000}, {DE, 0x5000}, {BC, 5}, {F, 0xFF}},
         {{HL, 0x4005}, {DE, 0x5005}, {BC, 0}, {F, 0xC1}}, 100, SOURCE5,
         copied({0x5000, 0x5001, 0x5002, 0x5003, 0x5004})},
        {"LDDR BC = 3", {0xED, 0xB8}, {{HL, 0x4004}, {DE, 0x5004}, {BC, 3}, {F, 0x04}},
         {{HL, 0x4001}, {DE, 0x5001}, {BC, 0}, {F, 0x20}}, 58, SOURCE5,
         {{0x5004, 5}, {0x5003, 4}, {0x5002, 3}}},
        {"CPIR finds the byte at the third position", {0xED, 0xB1}, {{A, 3}, {HL, 0x4000}, {BC, 8}},
         {{HL, 0x4003}, {BC, 5}, {F, 0x46}}, 58, SOURCE5},
        {"CPIR without a match ends on BC = 0", {0xED, 0xB1}, {{A, 0x80}, {HL, 0x4000}, {BC, 3}, {F, 0x01}},
         {{HL, 0x4003}, {BC, 0}, {F, 0x1B}}, 58, SOURCE5},
        {"CPIR ending on BC = 0 with a match", {0xED, 0xB1}, {{A, 2}, {HL, 0x4000}, {BC, 2}},
         {{HL, 0x4002}, {BC, 0}, {F, 0x42}}, 37, SOURCE5},
        {"INIR B = 3 reads port C three times", {0xED, 0xB2}, {{BC, 0x0310}, {HL, 0x4000}},
         {{B, 0}, {HL, 0x4003}, {F, 0x44}}, 58, {}, {{0x4000, 0x5A}, {0x4001, 0x5A}, {0x4002, 0x5A}},
         {{0x10, 0x5A}}, {0x10, 0x10, 0x10}},
        {"INDR B = 2", {0xED, 0xBA}, {{BC, 0x0210}, {HL, 0x4001}}, {{B, 0}, {HL, 0x3FFF}, {F, 0x40}}, 37, {},
         {{0x4001, 0x5A}, {0x4000, 0x5A}}, {{0x10, 0x5A}}, {0x10, 0x10}},
        {"OTIR B = 2", {0xED, 0xB3}, {{BC, 0x0298}, {HL, 0x4000}}, {{B, 0}, {HL, 0x4002}, {F, 0x40}}, 37, SOURCE5,
         {}, {}, {}, {{0x98, 1}, {0x98, 2}}},
        {"OTDR B = 2", {0xED, 0xBB}, {{BC, 0x0298}, {HL, 0x4001}}, {{B, 0}, {HL, 0x3FFF}, {F, 0x55}}, 37, SOURCE5,
         {}, {}, {}, {{0x98, 2}, {0x98, 1}}},
    };
    run_cases(cases);
}

// A repetition that outlasts the slice moves PC back onto the ED byte with
// the flags of an unfinished step; the run loop then ends the slice.
TEST(Z80BlockOps, RepeatsSuspendWhenTheBudgetRunsOut) {
    // The budget is tested after a step, not before it: 30 - 21 = 9 still allows another, and 9 -
    // 21 = -12 suspends. With 10 cycles one step already ends at -11. The rows name CYCLES in
    // `after`, which overrides the `cycles` column, so the 0 there is not a cost.
    const std::vector<CpuCase> cases = {
        {"LDIR BC = 5 with 30 cycles left", {0xED, 0xB0},
         {{HL, 0x4000}, {DE, 0x5000}, {BC, 5}, {F, 0xFF}, {CYCLES, 30}},
         {{HL, 0x4002}, {DE, 0x5002}, {BC, 3}, {F, 0xE5}, {PC, 0x1000}, {CYCLES, -12}}, 0, SOURCE5,
         copied({0x5000, 0x5001})},
        {"CPIR suspended: N and P/V set, Z clear", {0xED, 0xB1},
         {{A, 0x80}, {HL, 0x4000}, {BC, 8}, {CYCLES, 30}},
         {{HL, 0x4002}, {BC, 6}, {F, 0x1E}, {PC, 0x1000}, {CYCLES, -12}}, 0, SOURCE5},
        {"OTIR suspended: F = N", {0xED, 0xB3}, {{BC, 0x0498}, {HL, 0x4000}, {CYCLES, 30}},
         {{B, 2}, {HL, 0x4002}, {F, 0x04}, {PC, 0x1000}, {CYCLES, -12}}, 0, SOURCE5, {}, {}, {},
         {{0x98, 1}, {0x98, 2}}},
        {"CPDR suspended: S, N and P/V set", {0xED, 0xB9}, {{A, 0xEE}, {HL, 0x4007}, {BC, 8}, {CYCLES, 10}},
         {{HL, 0x4006}, {BC, 7}, {F, 0xAE}, {PC, 0x1000}, {CYCLES, -11}}, 0, SOURCE5},
        {"CPDR with BC = 0 (65536 bytes) suspended too", {0xED, 0xB9},
         {{A, 0xEE}, {HL, 0x4007}, {BC, 0}, {CYCLES, 30}},
         {{HL, 0x4005}, {BC, 0xFFFE}, {F, 0xAE}, {PC, 0x1000}, {CYCLES, -12}}, 0, SOURCE5},
    };
    run_cases(cases);
}

namespace {

// What the CPU looked like at the end of one slice; cycles_left is signed because a slice may
// overrun its budget.
struct SliceRecord {
    uint16_t pc;
    int32_t cycles_left;
};
// Shared by the tests that use record_until_halted, so each must clear it before it runs.
std::vector<SliceRecord> slices;

int32_t record_until_halted(Z80State *cpu, TestBus &) {
    // Recorded before the halt check, so the slice that halts gets an entry too and the tests can
    // count it.
    slices.push_back({cpu->pc.w, cpu->cycles_left});
    // INT_HALTED is the only thing that stops the run, so a test program has to end in HALT
    // (0x76); until then the hook asks for no interrupt and lets the next slice begin.
    return (cpu->int_flags & INT_HALTED) ? TEST_STOP : Z80_VEC_NONE;
}

}  // namespace

// LDIR of 5 bytes in 30-cycle slices: two steps in each of the first two
// slices, the last step and the following HALT in the third.
TEST(Z80BlockOps, LdirResumesAcrossSlices) {
    test_bus_reset(test_bus);
    // The second argument is the size of each slice as well as the cycles left at the start, so
    // every later slice begins with 30 again.
    prepare_cpu({{PC, 0x1000}, {HL, 0x4000}, {DE, 0x5000}, {BC, 5}}, 30);
    poke(0x1000, {0xED, 0xB0, 0x76});
    poke(0x4000, {1, 2, 3, 4, 5});
    slices.clear();
    test_bus.slice_end = record_until_halted;

    // HALT keeps PC on its own opcode, so the run ends at 0x1002, the byte right after the two of
    // LDIR.
    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1002);

    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].pc, 0x1000);
    EXPECT_EQ(slices[0].cycles_left, -12);
    // The suspended LDIR is fetched anew from its ED byte, with BC, DE and HL carrying all of its
    // progress.
    EXPECT_EQ(slices[1].pc, 0x1000);
    // Also -12: the overrun of the first slice is not taken from the second. Were it carried over,
    // the slice would start at 18 and end at -3 after one step.
    EXPECT_EQ(slices[1].cycles_left, -12);
    EXPECT_EQ(slices[2].pc, 0x1002);
    EXPECT_EQ(slices[2].cycles_left, 0);  // 30 - 16 for the last step, then HALT
    EXPECT_EQ(test_cpu.bc.w, 0);
    EXPECT_EQ(test_cpu.hl.w, 0x4005);
    EXPECT_EQ(test_cpu.de.w, 0x5005);
    // Each byte is checked, since a step lost or done twice between slices could leave a gap even
    // where the counts look right.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(test_bus.memory[0x5000 + k], k + 1);
}

// CPDR of 3 bytes without a match in 30-cycle slices: two steps in the
// first slice, the last step and the following HALT in the second, as LDIR.
TEST(Z80BlockOps, CpdrResumesAcrossSlices) {
    // No bytes are poked at 0x4007 and below: the search relies on memory there not holding 0xEE
    // after the reset.
    test_bus_reset(test_bus);
    prepare_cpu({{PC, 0x1000}, {A, 0xEE}, {HL, 0x4007}, {BC, 3}}, 30);
    poke(0x1000, {0xED, 0xB9, 0x76});
    slices.clear();
    test_bus.slice_end = record_until_halted;

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1002);

    // One slice fewer than for LDIR, as only three steps are needed: two at 21 overrun the first
    // slice and the third fits in the second.
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].pc, 0x1000);
    EXPECT_EQ(slices[0].cycles_left, -12);
    EXPECT_EQ(slices[1].pc, 0x1002);
    EXPECT_EQ(slices[1].cycles_left, 0);  // 30 - 16 for the last step, then HALT
    EXPECT_EQ(test_cpu.bc.w, 0);
    // One below the last byte compared: 0x4007, 0x4006 and 0x4005 were searched.
    EXPECT_EQ(test_cpu.hl.w, 0x4004);
    EXPECT_EQ(test_cpu.af.b.l, 0xAA);     // S, 5, 3 (of 0xEE) and N: no match, BC ran out
}
