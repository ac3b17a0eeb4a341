// Reset, the slice clock, interrupt acceptance, HALT, the EI delay and the
// R register rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "z80_case.h"

using namespace z80t;

namespace {

// The slice end plays back a script of vectors, one per call, and stops the
// run once the script is used up; it notes where each slice ended.
struct SliceRecord {
    uint16_t pc;
    int32_t cycles_left;
};
std::vector<uint16_t> script;
std::vector<SliceRecord> slices;
int32_t next_cycles_per_slice;

int32_t play_script(Z80State *cpu, TestBus &) {
    slices.push_back({cpu->pc.w, cpu->cycles_left});
    if (next_cycles_per_slice != 0) cpu->cycles_per_slice = next_cycles_per_slice;
    const std::size_t k = slices.size() - 1;
    return k < script.size() ? script[k] : TEST_STOP;
}

// Fresh bus and CPU at PC 0x1000 with the given slice budget and script.
void start(int budget, std::vector<uint16_t> vectors, std::initializer_list<RegValue> regs = {}) {
    test_bus_reset(test_bus);
    prepare_cpu({{PC, 0x1000}}, budget);
    for (const RegValue &r : regs) set_reg(test_cpu, r.reg, r.value);
    script = std::move(vectors);
    slices.clear();
    next_cycles_per_slice = 0;
    test_bus.slice_end = play_script;
}

uint16_t stack_word(uint16_t address) {
    return uint16_t(test_bus.memory[address] | test_bus.memory[uint16_t(address + 1)] << 8);
}

}  // namespace

TEST(Z80Reset, SetsTheRegistersAndKeepsTheRest) {
    Z80State s;
    std::memset(&s, 0xA5, sizeof s);
    for (Z80Pair *pair : {&s.af, &s.bc, &s.de, &s.hl, &s.ix, &s.iy, &s.pc, &s.sp, &s.af2, &s.bc2, &s.de2, &s.hl2})
        pair->reserved = 0;
    s.cycles_per_slice = 233;
    z80_reset(&s);

    Z80State expected;
    std::memset(&expected, 0xA5, sizeof expected);
    for (Z80Pair *pair : {&expected.af, &expected.bc, &expected.de, &expected.hl, &expected.ix, &expected.iy,
                          &expected.pc, &expected.sp, &expected.af2, &expected.bc2, &expected.de2, &expected.hl2})
        *pair = Z80Pair{};
    expected.sp.w = 0xF000;
    expected.int_flags = 0;
    expected.i = 0;
    expected.pending_vector = Z80_VEC_NONE;
    expected.cycles_per_slice = 233;
    expected.cycles_left = 233;  // r, cycles_saved, auto_clear_request, reserved_flag stay 0xA5...
    expected.memptr = 0;
    expect_state(s, expected);
    EXPECT_EQ(s.memptr, 0);
    EXPECT_EQ(std::memcmp(s.reserved_46, expected.reserved_46, sizeof s.reserved_46), 0);
    EXPECT_EQ(s.reserved_33, 0xA5);
}

// A 19-cycle EX (SP),HL with 2 cycles left ends its slice at -17; the next
// slice starts with exactly cycles_per_slice (here changed to 8 by the
// slice end), so two NOPs end it at 0.
TEST(Z80SliceClock, OvershootIsDropped) {
    start(100, {Z80_VEC_NONE}, {{CYCLES, 2}});
    poke(0x1000, {0xE3, 0x00, 0x00, 0x00});
    next_cycles_per_slice = 8;

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1003);
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].cycles_left, -17);
    EXPECT_EQ(slices[0].pc, 0x1001);
    EXPECT_EQ(slices[1].cycles_left, 0);
    EXPECT_EQ(slices[1].pc, 0x1003);
}

TEST(Z80SliceClock, StopReturnsThePcWithoutRunningOn) {
    start(4, {}, {{A, 0x10}});
    poke(0x1000, {0x00, 0x3C});  // NOP, INC A

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1001);
    EXPECT_EQ(test_cpu.pc.w, 0x1001);
    EXPECT_EQ(test_cpu.af.b.h, 0x10);
    EXPECT_EQ(test_bus.slice_end_calls, 1);
}

// z80_run_slice itself returns where the budget ran out and leaves the rest
// to its caller: the overshoot is still in cycles_left and a pending
// request is neither taken nor dropped.
TEST(Z80SliceClock, RunSliceLeavesTheSliceEndToItsCaller) {
    start(5, {}, {{INTF, INT_IFF1 | INT_IM1}, {PENDING, 0x00FF}});
    poke(0x1000, {0x00, 0xE3, 0x00});  // NOP, EX (SP),HL, NOP

    z80_run_slice(&test_cpu, test_bus);
    EXPECT_EQ(test_cpu.pc.w, 0x1002);
    EXPECT_EQ(test_cpu.cycles_left, 5 - 4 - 19);
    EXPECT_EQ(test_cpu.pending_vector, 0x00FF);
    EXPECT_EQ(test_cpu.sp.w, 0xF000);
    EXPECT_EQ(test_cpu.int_flags, INT_IFF1 | INT_IM1);
    EXPECT_EQ(test_bus.slice_end_calls, 0);

    // A slice that starts with its budget spent still runs one instruction.
    z80_run_slice(&test_cpu, test_bus);
    EXPECT_EQ(test_cpu.pc.w, 0x1003);
    EXPECT_EQ(test_cpu.cycles_left, 5 - 4 - 19 - 4);
}

// Every instruction costs something, the prefixed no-ops and prefix chains
// too, so memory holding only them still ends each slice on its budget:
// at or below 0, by less than one instruction.
TEST(Z80SliceClock, PrefixChainsAndNoOpsEndTheSliceOnItsBudget) {
    struct Case {
        const char *name;
        std::vector<uint8_t> fill;
        std::initializer_list<uint8_t> code;
    };
    const Case cases[] = {
        {"a prefix before every prefix", {0xFD}, {}},
        {"undefined ED forms", {0xED}, {}},
        {"DD before an opcode without HL", {0xDD, 0x00}, {}},
        {"a DDCB form", {0xDD, 0xCB, 0x00, 0x00}, {}},
        {"FD JP to itself", {0xFD, 0xC3, 0x00, 0x10}, {}},
        {"FD JR to its prefix", {0x00}, {0xFD, 0x18, 0xFD}},
        {"FD RST 38 meeting FD RST 38", {0xFD, 0xFF}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(100, {Z80_VEC_NONE, Z80_VEC_NONE});
        for (std::size_t a = 0; a < sizeof test_bus.memory; ++a)
            test_bus.memory[a] = c.fill[a % c.fill.size()];
        poke(0x1000, c.code);

        test_run(&test_cpu, test_bus);
        ASSERT_EQ(slices.size(), 3u);
        EXPECT_LE(slices[0].cycles_left, 0);
        EXPECT_GT(slices[0].cycles_left, -23);
    }
}

// DD NOP pairs cost 8 each: a budget of 100 takes 13 of them.
TEST(Z80SliceClock, PrefixedNoOpsUseTheBudget) {
    start(100, {});
    for (uint16_t a = 0x1000; a < 0x1000 + 400; a += 2) poke(a, {0xDD, 0x00});

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1000 + 2 * 13);
    EXPECT_EQ(slices[0].cycles_left, 100 - 13 * 8);
}

// A jump to itself waits for the slice end: however the slice runs its
// passes, it ends where stepping the jump one pass at a time ends it, with
// the budget at or just below 0, for budgets around and between passes.
TEST(Z80SliceClock, JumpToItselfEndsTheSliceAsSteppingWould) {
    struct Loop {
        const char *name;
        std::initializer_list<uint8_t> code;
    };
    const Loop loops[] = {
        {"JR $", {0x18, 0xFE}},
        {"JP $", {0xC3, 0x00, 0x10}},
        {"DD JR to the JR", {0xDD, 0x18, 0xFE}},
        {"JR NZ,$ taken", {0x20, 0xFE}},
    };
    for (const Loop &loop : loops) {
        for (int budget : {1, 10, 11, 12, 13, 100, 228, 59736}) {
            SCOPED_TRACE(std::string(loop.name) + ", budget " + std::to_string(budget));
            start(budget, {});
            poke(0x1000, loop.code);
            Z80State stepped = test_cpu;
            do {
                z80_step(&stepped, test_bus);
            } while (stepped.cycles_left > 0);

            z80_run_slice(&test_cpu, test_bus);
            EXPECT_EQ(test_cpu.pc.w, stepped.pc.w);
            EXPECT_EQ(test_cpu.cycles_left, stepped.cycles_left);
        }
    }
}

// The PC wraps from 0xFFFF to 0x0000 inside a slice as it does step by
// step, an operand fetch included, and the budget does not notice.
TEST(Z80SliceClock, CodeRunsOnAcrossTheTopOfMemory) {
    start(233, {}, {{PC, 0xFFF0}});
    poke(0xFFFE, {0x01, 0x34, 0x12});  // LD BC,0x1234 across the top, NOPs before and after
    Z80State stepped = test_cpu;
    do {
        z80_step(&stepped, test_bus);
    } while (stepped.cycles_left > 0);

    z80_run_slice(&test_cpu, test_bus);
    EXPECT_EQ(test_cpu.bc.w, 0x1234);
    EXPECT_EQ(test_cpu.pc.w, 0x002B);  // 14 NOPs, LD BC,nn, 42 NOPs
    EXPECT_EQ(test_cpu.cycles_left, 233 - 14 * 4 - 10 - 42 * 4);
    EXPECT_EQ(test_cpu.pc.w, stepped.pc.w);
    EXPECT_EQ(test_cpu.cycles_left, stepped.cycles_left);
}

namespace {

struct InterruptCase {
    const char *name;
    std::vector<RegValue> before;
    uint16_t vector;
    std::vector<RegValue> after;
    std::vector<MemValue> memory_before = {};
};

}  // namespace

// z80_interrupt on its own: which requests are taken and where they go.
// Unless a row says otherwise PC was 0x1234 and is pushed below 0xF000.
TEST(Z80Interrupt, Acceptance) {
    const uint8_t IFF1 = INT_IFF1, SAVED = INT_IFF_SAVED, IM1 = INT_IM1, IM2 = INT_IM2, HALTED = INT_HALTED;
    const std::vector<InterruptCase> cases = {
        {"NMI with IFF1 clear is still taken", {{INTF, 0}}, Z80_VEC_NMI, {{PC, 0x0066}, {INTF, 0}}},
        {"NMI with IFF1 set saves it", {{INTF, IFF1}}, Z80_VEC_NMI, {{PC, 0x0066}, {INTF, SAVED}}},
        {"NMI in mode 2 keeps the mode", {{INTF, IFF1 | IM2}, {I, 0x12}}, Z80_VEC_NMI,
         {{PC, 0x0066}, {INTF, SAVED | IM2}}},
        {"NMI clears a stale saved copy", {{INTF, SAVED}}, Z80_VEC_NMI, {{PC, 0x0066}, {INTF, 0}}},
        {"mode 0 with vector 0x0038", {{INTF, IFF1}}, 0x0038, {{PC, 0x0038}, {INTF, SAVED}}},
        {"mode 0 with vector 0x1234", {{INTF, IFF1}, {PC, 0x5555}}, 0x1234, {{PC, 0x1234}, {INTF, SAVED}}},
        {"mode 1 goes to 0x0038", {{INTF, IFF1 | IM1}}, 0x00FF, {{PC, 0x0038}, {INTF, SAVED | IM1}}},
        {"mode 2 with I = 0x12 and vector 0xFF34", {{INTF, IFF1 | IM2}, {I, 0x12}}, 0xFF34,
         {{PC, 0x5678}, {INTF, SAVED | IM2}}, {{0x1234, 0x78}, {0x1235, 0x56}}},
        {"mode 2 table word wraps at 64 KB", {{INTF, IFF1 | IM2}, {I, 0xFF}}, 0x00FF,
         {{PC, 0xAB12}, {INTF, SAVED | IM2}}, {{0xFFFF, 0x12}, {0x0000, 0xAB}}},
        {"EI delay flag is cleared", {{INTF, IFF1 | INT_EI_DELAY}}, 0x0038, {{PC, 0x0038}, {INTF, SAVED}}},
        {"halted: NMI returns past the HALT", {{INTF, HALTED}, {PC, 0x2000}}, Z80_VEC_NMI,
         {{PC, 0x0066}, {INTF, 0}}},
        {"halted: maskable returns past the HALT", {{INTF, HALTED | IFF1 | IM1}, {PC, 0x2000}}, 0x00FF,
         {{PC, 0x0038}, {INTF, SAVED | IM1}}},
        {"auto clear drops the matching pending request", {{INTF, IFF1}, {AUTO, 1}, {PENDING, 0x0038}}, 0x0038,
         {{PC, 0x0038}, {INTF, SAVED}, {PENDING, Z80_VEC_NONE}}},
        {"auto clear keeps another pending request", {{INTF, IFF1}, {AUTO, 1}, {PENDING, 0x0040}}, 0x0038,
         {{PC, 0x0038}, {INTF, SAVED}}},
        {"without auto clear the pending request stays", {{INTF, IFF1}, {PENDING, 0x0038}}, 0x0038,
         {{PC, 0x0038}, {INTF, SAVED}}},
    };
    for (const InterruptCase &c : cases) {
        SCOPED_TRACE(c.name);
        test_bus_reset(test_bus);
        prepare_cpu({{PC, 0x1234}});
        for (const RegValue &r : c.before) set_reg(test_cpu, r.reg, r.value);
        for (const MemValue &m : c.memory_before) test_bus.memory[m.address] = m.value;
        const uint16_t halted_pc = test_cpu.pc.w;
        const uint16_t return_pc = (test_cpu.int_flags & INT_HALTED) ? uint16_t(halted_pc + 1) : halted_pc;
        Z80State expected = test_cpu;
        expected.sp.w = 0xEFFE;
        for (const RegValue &r : c.after) set_reg(expected, r.reg, r.value);

        z80_interrupt(&test_cpu, test_bus, c.vector);

        expect_state(test_cpu, expected);
        EXPECT_EQ(stack_word(0xEFFE), return_pc);
        EXPECT_EQ(test_bus.slice_end_calls, 0);
    }
}

// A refused request leaves everything alone, the halt state included.
TEST(Z80Interrupt, MaskableWithIff1ClearChangesNothing) {
    for (uint8_t flags : {uint8_t(0), uint8_t(INT_HALTED | INT_IM1), uint8_t(INT_IFF_SAVED | INT_IM2)}) {
        test_bus_reset(test_bus);
        prepare_cpu({{PC, 0x2000}, {INTF, flags}, {I, 0x12}});
        const Z80State before = test_cpu;
        z80_interrupt(&test_cpu, test_bus, 0x0038);
        expect_state(test_cpu, before);
        EXPECT_EQ(test_bus.memory[0xEFFF], 0);
        EXPECT_EQ(test_bus.memory[0xEFFE], 0);
    }
}

// The slice end's NMI is taken whatever IFF1 says; the handler's RETN puts
// back the IFF1 of before the NMI, RETI leaves interrupts disabled.
TEST(Z80Interrupt, NmiFromTheSliceEndAndItsReturn) {
    struct Row {
        const char *name;
        uint8_t flags_before;
        uint8_t return_opcode;
        uint8_t flags_after;
    };
    const Row rows[] = {
        {"IFF1 clear, RETN", 0, 0x45, 0},
        {"IFF1 set, RETN", INT_IFF1, 0x45, INT_IFF1 | INT_IFF_SAVED},
        {"IFF1 set, RETI", INT_IFF1, 0x4D, INT_IFF_SAVED},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // One-cycle slices: every slice runs exactly one instruction.
        start(1, {Z80_VEC_NMI, Z80_VEC_NONE}, {{INTF, row.flags_before}});
        poke(0x1000, {0x00, 0x00});
        poke(0x0066, {0xED, row.return_opcode});

        EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1002);
        ASSERT_EQ(slices.size(), 3u);
        EXPECT_EQ(slices[0].pc, 0x1001);
        EXPECT_EQ(slices[1].pc, 0x1001);  // back from the handler
        EXPECT_EQ(stack_word(0xEFFE), 0x1001);
        EXPECT_EQ(test_cpu.sp.w, 0xF000);
        EXPECT_EQ(test_cpu.int_flags, row.flags_after);
    }
}

// A halted CPU ends every slice on its HALT until an interrupt is taken;
// the interrupt returns to the instruction after the HALT.
TEST(Z80Halt, WaitsForAnInterrupt) {
    start(100, {Z80_VEC_NONE, Z80_VEC_NONE, 0x00FF}, {{INTF, INT_IFF1 | INT_IM1}});
    poke(0x1000, {0x76});  // HALT; the handler at 0x0038 is all NOPs

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x0038 + 25);
    ASSERT_EQ(slices.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(slices[k].pc, 0x1000);
        EXPECT_EQ(slices[k].cycles_left, 0);
    }
    EXPECT_EQ(stack_word(0xEFFE), 0x1001);
    EXPECT_EQ(test_cpu.int_flags, INT_IFF_SAVED | INT_IM1);
}

TEST(Z80Halt, RefusedRequestKeepsItHalted) {
    start(100, {0x00FF, Z80_VEC_NMI}, {{INTF, INT_IM1}});
    poke(0x1000, {0x76});

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x0066 + 25);
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[1].pc, 0x1000);  // the maskable request was refused
    EXPECT_EQ(stack_word(0xEFFE), 0x1001);
}

// EI with a pending_vector restored from a save state: the instruction
// after EI runs on a budget of 1, then the request is offered without a
// slice end and the slice goes on with the budget EI set aside.
TEST(Z80EiDelay, PendingRequestIsTakenAfterOneInstruction) {
    start(100, {}, {{INTF, INT_IM1}, {PENDING, 0x00FF}});
    poke(0x1000, {0xFB, 0x00});  // EI, NOP; NOPs at 0x0038

    // 100 - 4 (EI) set aside; the NOP leaves -3: 96 - 1 - 3 = 92 = 23 NOPs.
    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x0038 + 23);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].cycles_left, 0);
    EXPECT_EQ(stack_word(0xEFFE), 0x1002);
    EXPECT_EQ(test_cpu.int_flags, INT_IFF_SAVED | INT_IM1);
    EXPECT_EQ(test_cpu.pending_vector, 0x00FF);  // no auto clear
}

TEST(Z80EiDelay, AutoClearDropsTheTakenRequest) {
    start(100, {}, {{INTF, INT_IM1}, {PENDING, 0x00FF}, {AUTO, 1}});
    poke(0x1000, {0xFB, 0x00});

    test_run(&test_cpu, test_bus);
    EXPECT_EQ(test_cpu.pending_vector, Z80_VEC_NONE);
    EXPECT_EQ(stack_word(0xEFFE), 0x1002);
}

// No vector is set apart for leaving the run: a pending 0xFFFE after EI is
// offered like any request, here in mode 0, where it is the address. The
// delay still ends after the one INC A, and the request needs no slice end.
TEST(Z80EiDelay, PendingFFFEIsAnOrdinaryRequest) {
    start(100, {}, {{PENDING, 0xFFFE}});
    poke(0x1000, {0xFB, 0x3C, 0x3C});  // EI, INC A, INC A; NOPs from 0xFFFE on

    // 96 - 1 - 3 = 92 cycles left after the delay: 23 NOPs from 0xFFFE,
    // wrapping round to 0x0015.
    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x0015);
    EXPECT_EQ(stack_word(0xEFFE), 0x1002);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].pc, 0x0015);
    EXPECT_EQ(slices[0].cycles_left, 0);
    EXPECT_EQ(test_bus.slice_end_calls, 1);
    EXPECT_EQ(test_cpu.af.b.h, 1);
    EXPECT_EQ(test_cpu.int_flags, INT_IFF_SAVED);
}

TEST(Z80EiDelay, DiAfterEiRefusesTheRequest) {
    start(100, {}, {{INTF, INT_IM1}, {PENDING, 0x00FF}});
    poke(0x1000, {0xFB, 0xF3});  // EI, DI, NOPs

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1002 + 23);
    EXPECT_EQ(test_cpu.sp.w, 0xF000);
    EXPECT_EQ(test_cpu.int_flags, INT_IM1);
}

// With the set-aside budget already used up, the request is still taken
// after the instruction that follows EI, and the slice ends right there.
TEST(Z80EiDelay, UsedUpBudgetEndsTheSliceAfterTheRequest) {
    start(100, {}, {{INTF, INT_IM1}, {PENDING, 0x00FF}, {CYCLES, 4}});
    poke(0x1000, {0xFB, 0x00});

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x0038);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].cycles_left, 0 - 1 - 3);
    EXPECT_EQ(stack_word(0xEFFE), 0x1002);
}

// Memory full of EI with a request pending: every EI opens a delay, and
// the interrupt runs EI again. The slices still end, whatever budget a
// save state set aside.
TEST(Z80EiDelay, EndlessEiStillEndsTheSlices) {
    for (int32_t saved : {0, -115862443, INT32_MIN}) {
        SCOPED_TRACE(saved);
        start(100, {Z80_VEC_NONE, Z80_VEC_NONE}, {{INTF, INT_EI_DELAY}, {PENDING, 0x0000}, {SAVED, saved}});
        std::memset(test_bus.memory, 0xFB, sizeof test_bus.memory);

        test_run(&test_cpu, test_bus);
        EXPECT_EQ(slices.size(), 3u);
    }
}

// R is not a fetch counter: LD A,R steps it and subtracts the cycles left.
TEST(Z80RRegister, LdARTwiceInOneSlice) {
    start(100, {}, {{R, 0x40}});
    poke(0x1000, {0xED, 0x5F, 0x47, 0xED, 0x5F});  // LD A,R; LD B,A; LD A,R; NOPs

    test_run(&test_cpu, test_bus);
    EXPECT_EQ(test_cpu.bc.b.h, 0xE6);
    EXPECT_EQ(test_cpu.af.b.h, 0xF4);
    EXPECT_EQ(test_cpu.r, 0x42);
}

TEST(Z80RRegister, ConsecutiveReadsDifferByTen) {
    for (uint8_t r : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0xFF)}) {
        test_bus_reset(test_bus);
        prepare_cpu({{PC, 0x1000}, {R, r}}, 200);
        poke(0x1000, {0xED, 0x5F, 0xED, 0x5F});
        z80_step(&test_cpu, test_bus);
        const uint8_t first = test_cpu.af.b.h;
        z80_step(&test_cpu, test_bus);
        EXPECT_EQ(uint8_t(test_cpu.af.b.h - first), 10) << int(r);
    }
}

// A save state can bring back the EI delay with any cycles_saved. The slice
// then goes on with at most its own budget, and an absurdly negative saved
// budget ends the slice at once without overflowing the counter.
TEST(Z80EiDelay, RestoredSavedBudgetIsBounded) {
    start(100, {}, {{INTF, INT_EI_DELAY}, {SAVED, INT32_MAX}});  // memory is all NOPs

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1000 + 50);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].cycles_left, 0);

    start(100, {}, {{INTF, INT_EI_DELAY}, {SAVED, INT32_MIN}});

    EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1000 + 25);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_LT(slices[0].cycles_left, -1000000);
}
