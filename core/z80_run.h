// The Z80 core for a bus: one instruction, one slice, interrupt acceptance.
//
// Whoever runs a CPU includes this header and instantiates these templates
// for its own bus type (see core/z80_bus.h); each bus gets its own handler
// tables, with the bus's members inlined into every handler. A machine runs
// the CPU as
//
//   for (;;) {
//       z80_run_slice(cpu, bus);
//       const uint16_t vector = my_slice_end();  // the machine's own
//       cpu->cycles_left = cpu->cycles_per_slice;
//       if (vector != Z80_VEC_NONE) z80_interrupt(cpu, bus, vector);
//   }
//
// Reloading the budget outright drops the overshoot of the slice just
// ended; the machine may change cycles_per_slice in its slice end first.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/z80.h"
#include "core/z80_bus.h"
#include "core/z80_internal.h"
#include "core/z80_ops_cb.h"
#include "core/z80_ops_ed.h"
#include "core/z80_ops_index.h"
#include "core/z80_ops_main.h"

// The unprefixed table of z80_step, each entry charging its cycles_main.
template <class Bus>
inline constexpr Z80HandlerTable<Bus> z80_step_ops = z80_charged_ops<Bus, z80_main_ops<Bus>, cycles_main>;

// Fetches, charges and runs one instruction, exactly one.
template <class Bus>
void z80_step(Z80State *cpu, Bus &bus) {
    static_assert(z80_is_bus<Bus>, "the Z80 core needs a bus: see core/z80_bus.h");
    uint16_t pc = cpu->pc.w;
    const uint8_t opcode = z80_fetch8(bus, pc);
    const Z80Next next = z80_step_ops<Bus>[opcode](cpu, bus, pc, cpu->cycles_left);
    cpu->pc.w = z80_next_pc(next);
    cpu->cycles_left = z80_charge(cpu->cycles_left, z80_next_cycles(next));
}

// A jump to itself (JR $, JP $) is how programs wait for the frame
// interrupt. Every further pass reads the same bytes, changes nothing but
// the clock and costs the same, so within a slice the passes up to its end
// are made at once: the budget ends at or just below 0, by less than one
// pass, as stepping them would leave it. The jump's bytes are read again
// first, as the next pass would read them, and must still be the same jump.
constexpr uint8_t Z80_OP_JR = 0x18;
constexpr uint8_t Z80_OP_JP = 0xC3;
constexpr uint8_t Z80_JR_SELF = 0xFE;   // the displacement of JR $

// The T-states of a pass of a jump to itself and of the passes after it,
// up to the slice end.
constexpr int32_t z80_idle_passes(int32_t cycles_left, int32_t pass_cycles) {
    const int32_t after = z80_charge(cycles_left, pass_cycles);  // the budget after this pass
    if (after <= 0) return pass_cycles;
    const unsigned pass = unsigned(pass_cycles);
    const unsigned passes = 1 + (unsigned(after) + pass - 1) / pass;
    return int32_t(passes * pass);
}

// The slice table's entries for the two jumps. Unlike the other entries
// they charge their passes themselves, all in one sum.
template <class Bus>
Z80Next z80_slice_jr(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    constexpr int32_t pass = cycles_main[Z80_OP_JR];
    const uint8_t d = z80_fetch8(bus, pc);
    const uint16_t at = z80_relative_target(pc, d);
    cpu->memptr = at;
    if (d == Z80_JR_SELF && bus.mem_read(at) == Z80_OP_JR && bus.mem_read(uint16_t(at + 1)) == Z80_JR_SELF) {
        return z80_next(at, z80_idle_passes(cycles_left, pass));
    }
    return z80_next(at, pass);
}

template <class Bus>
Z80Next z80_slice_jp(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    constexpr int32_t pass = cycles_main[Z80_OP_JP];
    const uint16_t at = uint16_t(pc - 1);
    const uint16_t target = z80_fetch16(bus, pc);
    cpu->memptr = target;
    if (target == at && bus.mem_read(at) == Z80_OP_JP && z80_read16(bus, uint16_t(at + 1)) == at) {
        return z80_next(target, z80_idle_passes(cycles_left, pass));
    }
    return z80_next(target, pass);
}

// The unprefixed table of z80_run_slice: z80_step_ops with the two jumps
// that may make several passes at once.
template <class Bus>
constexpr Z80HandlerTable<Bus> z80_make_slice_ops() {
    Z80HandlerTable<Bus> t = z80_step_ops<Bus>;
    t[Z80_OP_JR] = z80_slice_jr<Bus>;
    t[Z80_OP_JP] = z80_slice_jp<Bus>;
    return t;
}

template <class Bus>
inline constexpr Z80HandlerTable<Bus> z80_slice_ops = z80_make_slice_ops<Bus>();

// One instruction as z80_step runs it, or more passes of a jump to itself,
// on the PC and budget of the caller's registers (see Z80Next).
template <class Bus>
inline void z80_slice_step(Z80State *cpu, Bus &bus, uint16_t &pc, int32_t &cycles_left) {
    const uint8_t opcode = z80_fetch8(bus, pc);
    const Z80Next next = z80_slice_ops<Bus>[opcode](cpu, bus, pc, cycles_left);
    pc = z80_next_pc(next);
    cycles_left = z80_charge(cycles_left, z80_next_cycles(next));
}

// Acceptance costs no cycles. 0x0066 always means the NMI, so a maskable
// request can never carry that vector. Any other vector is taken when
// maskable interrupts are enabled and forgotten otherwise.
template <class Bus>
void z80_interrupt(Z80State *cpu, Bus &bus, uint16_t vector) {
    static_assert(z80_is_bus<Bus>, "the Z80 core needs a bus: see core/z80_bus.h");
    const bool nmi = vector == Z80_VEC_NMI;
    const uint8_t iff1 = cpu->int_flags & INT_IFF1;
    if (!nmi && !iff1) return;

    cpu->int_flags &= uint8_t(~(INT_IFF1 | INT_EI_DELAY | INT_IFF_SAVED));
    if (iff1) cpu->int_flags |= INT_IFF_SAVED;
    if (cpu->int_flags & INT_HALTED) {
        ++cpu->pc.w;  // return past the HALT opcode
        cpu->int_flags &= uint8_t(~INT_HALTED);
    }
    z80_push(cpu, bus, cpu->pc.w);
    if (cpu->auto_clear_request && cpu->pending_vector == vector) cpu->pending_vector = Z80_VEC_NONE;

    if (nmi) cpu->pc.w = Z80_VEC_NMI;
    else if (cpu->int_flags & INT_IM2) cpu->pc.w = z80_read16(bus, uint16_t(cpu->i << 8 | (vector & 0xFF)));
    else if (cpu->int_flags & INT_IM1) cpu->pc.w = 0x0038;
    else cpu->pc.w = vector;  // mode 0: the request carries the address
    cpu->memptr = cpu->pc.w;
}

// The budget the slice goes on with after the EI delay: the one EI set
// aside, less what the instruction after EI used beyond its budget of 1.
// A save state can bring back any cycles_saved, so the result is kept
// between Z80_RESUMED_FLOOR (far enough from INT32_MIN that no instruction
// can overflow it) and the slice budget (which a real EI delay never
// exceeds): a damaged file cannot overflow the counter or keep the CPU from
// the slice end for minutes.
constexpr int64_t Z80_RESUMED_FLOOR = -(int64_t(1) << 30);

inline int32_t z80_resumed_budget(const Z80State *cpu) {
    const int64_t resumed = int64_t(cpu->cycles_saved) - 1 + cpu->cycles_left;
    const int64_t ceiling = std::max<int64_t>(cpu->cycles_per_slice, Z80_RESUMED_FLOOR);
    return int32_t(std::clamp(resumed, Z80_RESUMED_FLOOR, ceiling));
}

// Every instruction, and every prefix that another prefix drops, costs at
// least 4, so a budget of B cycles never needs more than B steps. The
// limit of B + Z80_FREE_STEPS steps guards the slice end all the same (an
// instruction costing nothing would otherwise hold the whole program
// inside one slice); beyond it the slice is ended as if its budget were
// spent. No program that makes progress is timed differently.
constexpr int64_t Z80_FREE_STEPS = 1024;

inline int64_t z80_step_limit(const Z80State *cpu) {
    return std::max<int64_t>(cpu->cycles_left, 0) + Z80_FREE_STEPS;
}

// Runs instructions while the slice has cycles left, and returns when the
// slice ends. The EI delay ends the inner loop after one instruction: the
// slice goes back to the budget EI set aside, with the pending request
// offered, and ends there if that budget is used up. (Running on would let
// an EI there open a new delay, and memory full of EI would then never
// reach a slice end.) At least one instruction runs before the budget is
// looked at, so a call always makes progress.
template <class Bus>
void z80_run_slice(Z80State *cpu, Bus &bus) {
    static_assert(z80_is_bus<Bus>, "the Z80 core needs a bus: see core/z80_bus.h");
    for (;;) {
        int64_t steps_left = z80_step_limit(cpu);
        uint16_t pc = cpu->pc.w;
        int32_t cycles_left = cpu->cycles_left;
        do {
            z80_slice_step(cpu, bus, pc, cycles_left);
        } while (cycles_left > 0 && --steps_left > 0);
        cpu->pc.w = pc;
        cpu->cycles_left = cycles_left;

        if (!(cpu->int_flags & INT_EI_DELAY)) return;
        cpu->int_flags &= uint8_t(~INT_EI_DELAY);
        cpu->cycles_left = z80_resumed_budget(cpu);
        if (cpu->pending_vector != Z80_VEC_NONE) z80_interrupt(cpu, bus, cpu->pending_vector);
        if (cpu->cycles_left <= 0) return;
    }
}
