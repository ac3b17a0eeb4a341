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
// still non-zero; S, Z and C are kept, H and N cleared; with n the byte
// moved plus A, bit 3 is n's bit 3 and bit 5 its bit 1.
template <int DIR, class Bus>
bool z80_block_ld(Z80State *cpu, Bus &bus) {
    const uint8_t v = bus.mem_read(cpu->hl.w);
    bus.mem_write(cpu->de.w, v);
    cpu->hl.w = uint16_t(cpu->hl.w + DIR);
    cpu->de.w = uint16_t(cpu->de.w + DIR);
    --cpu->bc.w;
    const unsigned n = unsigned(v) + cpu->af.b.h;
    constexpr uint8_t keep = Z80_FLAG_S | Z80_FLAG_Z | Z80_FLAG_C;
    cpu->af.b.l = uint8_t((cpu->af.b.l & keep) | (n & Z80_FLAG_3) | ((n << 4) & Z80_FLAG_5) |
                          (cpu->bc.w != 0 ? Z80_FLAG_PV : 0));
    return cpu->bc.w == 0;
}

// CPI/CPD: compares A with (HL); ends on BC reaching 0 or a match. With n
// the difference less H, bit 3 is n's bit 3 and bit 5 its bit 1. memptr
// moves with HL.
template <int DIR, class Bus>
bool z80_block_cp(Z80State *cpu, Bus &bus) {
    const unsigned a = cpu->af.b.h;
    const unsigned v = bus.mem_read(cpu->hl.w);
    const unsigned r = a - v;
    cpu->hl.w = uint16_t(cpu->hl.w + DIR);
    cpu->memptr = uint16_t(cpu->memptr + DIR);
    --cpu->bc.w;
    const unsigned h = (a ^ v ^ r) & Z80_FLAG_H;
    const unsigned n = r - (h >> 4);
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | sz_table[r & 0xFF] | h | (n & Z80_FLAG_3) |
                          ((n << 4) & Z80_FLAG_5) | (cpu->bc.w != 0 ? Z80_FLAG_PV : 0) | Z80_FLAG_N);
    return cpu->bc.w == 0 || (r & 0xFF) == 0;
}

// INI/IND and OUTI/OUTD count B down. S, Z, 5 and 3 come from the new B,
// N from bit 7 of the byte moved; with k the byte plus `addend` (C + 1 or
// C - 1 for INI and IND, the new L for OUTI and OUTD), H and C are its
// carry out of bit 7 and P/V the parity of its low three bits XOR B.
inline bool z80_block_io_flags(Z80State *cpu, uint8_t v, uint8_t addend) {
    const unsigned k = unsigned(v) + addend;
    const uint8_t b = cpu->bc.b.h;
    const uint8_t carry = k > 0xFF ? Z80_FLAG_H | Z80_FLAG_C : 0;
    cpu->af.b.l = uint8_t(sz53_table[b] | ((v >> 6) & Z80_FLAG_N) | carry |
                          (sz53p_table[(k & 7) ^ b] & Z80_FLAG_PV));
    return b == 0;
}

// INI leaves the old BC plus DIR in memptr, OUTI the new BC plus DIR.
template <int DIR, class Bus>
bool z80_block_in(Z80State *cpu, Bus &bus) {
    cpu->memptr = uint16_t(cpu->bc.w + DIR);
    const uint8_t v = bus.port_read(cpu->bc.b.l);
    bus.mem_write(cpu->hl.w, v);
    cpu->hl.w = uint16_t(cpu->hl.w + DIR);
    --cpu->bc.b.h;
    return z80_block_io_flags(cpu, v, uint8_t(cpu->bc.b.l + DIR));
}

template <int DIR, class Bus>
bool z80_block_out(Z80State *cpu, Bus &bus) {
    const uint8_t v = bus.mem_read(cpu->hl.w);
    --cpu->bc.b.h;
    cpu->memptr = uint16_t(cpu->bc.w + DIR);
    bus.port_write(cpu->bc.b.l, v);
    cpu->hl.w = uint16_t(cpu->hl.w + DIR);
    return z80_block_io_flags(cpu, v, cpu->hl.b.l);
}

// The single instruction: one step, charged 16 from cycles_ed.
template <class Bus, Z80BlockStep<Bus> STEP>
Z80Next z80_op_block_once(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    z80_note_budget(bus, cycles_left);   // for OUTI and OUTD
    STEP(cpu, bus);
    return z80_next(pc);
}

// The repeating instruction, suspended when the slice budget runs out.
// A step of LDIR, LDDR, CPIR or CPDR that repeats leaves the address of
// the instruction's second byte in memptr.
template <class Bus, Z80BlockStep<Bus> STEP, bool REPEAT_MEMPTR>
Z80Next z80_op_block_repeat(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    int32_t left = cycles_left;
    for (;;) {
        z80_note_budget(bus, z80_charge(left, Z80_BLOCK_STEP));   // for OTIR and OTDR
        const bool done = STEP(cpu, bus);
        left = z80_charge(left, Z80_BLOCK_STEP);
        if (done) return z80_next_budget(pc, cycles_left, z80_charge(left, -Z80_BLOCK_LAST_REFUND));
        if (REPEAT_MEMPTR) cpu->memptr = uint16_t(pc - 1);
        if (left <= 0) return z80_next_budget(uint16_t(pc - 2), cycles_left, left);
    }
}
