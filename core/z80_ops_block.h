// The block transfer, search and I/O instructions of the ED group.
//
// Each single instruction (LDI, CPI, INI, OUTI and the decrementing forms)
// is one step. A repeating form runs its steps inside one dispatch, 21
// T-states each and 16 for the last, and when the slice budget runs out
// first it suspends: PC goes back onto the ED byte and the next slice picks
// the instruction up again from the registers. The flags of a step are
// those of a finished repetition when the step ends it and those of a
// suspended one otherwise, so every step simply sets them.
#pragma once

#include "core/z80_internal.h"
#include "core/z80_tables.h"

constexpr int Z80_BLOCK_STEP = 21;         // T-states of a step that repeats
constexpr int Z80_BLOCK_LAST_REFUND = 5;   // the step that ends costs 16

// A step returns true when it ends the repetition. DIR is +1 for the
// incrementing forms and -1 for the decrementing ones. The instruction
// templates below take the step as a constant function pointer, which the
// compiler inlines.
template <class Bus>
using Z80BlockStep = bool (*)(Z80State *cpu, Bus &bus);

// LDI/LDD: (DE) = (HL), both move, BC counts down. P/V tells whether BC is
// still non-zero; S, Z, bits 5 and 3 and C are kept.
template <int DIR, class Bus>
bool z80_block_ld(Z80State *cpu, Bus &bus) {
    bus.mem_write(cpu->de.w, bus.mem_read(cpu->hl.w));
    cpu->hl.w = uint16_t(cpu->hl.w + DIR);
    cpu->de.w = uint16_t(cpu->de.w + DIR);
    --cpu->bc.w;
    constexpr uint8_t keep = Z80_FLAG_S | Z80_FLAG_Z | Z80_FLAG_5 | Z80_FLAG_3 | Z80_FLAG_C;
    cpu->af.b.l = uint8_t((cpu->af.b.l & keep) | (cpu->bc.w != 0 ? Z80_FLAG_PV : 0));
    return cpu->bc.w == 0;
}

// CPI/CPD: compares A with (HL); ends on BC reaching 0 or a match.
template <int DIR, class Bus>
bool z80_block_cp(Z80State *cpu, Bus &bus) {
    const unsigned a = cpu->af.b.h;
    const unsigned v = bus.mem_read(cpu->hl.w);
    const unsigned r = a - v;
    cpu->hl.w = uint16_t(cpu->hl.w + DIR);
    --cpu->bc.w;
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | sz_table[r & 0xFF] | ((a ^ v ^ r) & Z80_FLAG_H) |
                          (cpu->bc.w != 0 ? Z80_FLAG_PV : 0) | Z80_FLAG_N);
    return cpu->bc.w == 0 || (r & 0xFF) == 0;
}

// INI/IND and OUTI/OUTD count B down; F is N plus Z once B is 0.
inline bool z80_block_io_flags(Z80State *cpu) {
    cpu->af.b.l = uint8_t(Z80_FLAG_N | (cpu->bc.b.h == 0 ? Z80_FLAG_Z : 0));
    return cpu->bc.b.h == 0;
}

template <int DIR, class Bus>
bool z80_block_in(Z80State *cpu, Bus &bus) {
    bus.mem_write(cpu->hl.w, bus.port_read(cpu->bc.b.l));
    cpu->hl.w = uint16_t(cpu->hl.w + DIR);
    --cpu->bc.b.h;
    return z80_block_io_flags(cpu);
}

template <int DIR, class Bus>
bool z80_block_out(Z80State *cpu, Bus &bus) {
    bus.port_write(cpu->bc.b.l, bus.mem_read(cpu->hl.w));
    cpu->hl.w = uint16_t(cpu->hl.w + DIR);
    --cpu->bc.b.h;
    return z80_block_io_flags(cpu);
}

// The single instruction: one step, charged 16 from cycles_ed.
template <class Bus, Z80BlockStep<Bus> STEP>
Z80Next z80_op_block_once(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    z80_note_budget(bus, cycles_left);   // for OUTI and OUTD
    STEP(cpu, bus);
    return z80_next(pc);
}

// The repeating instruction, suspended when the slice budget runs out.
template <class Bus, Z80BlockStep<Bus> STEP>
Z80Next z80_op_block_repeat(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    int32_t left = cycles_left;
    for (;;) {
        z80_note_budget(bus, z80_charge(left, Z80_BLOCK_STEP));   // for OTIR and OTDR
        const bool done = STEP(cpu, bus);
        left = z80_charge(left, Z80_BLOCK_STEP);
        if (done) return z80_next_budget(pc, cycles_left, z80_charge(left, -Z80_BLOCK_LAST_REFUND));
        if (left <= 0) return z80_next_budget(uint16_t(pc - 2), cycles_left, left);
    }
}
