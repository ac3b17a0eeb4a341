// What the Z80 instruction handlers share: the handler types, the prefix
// dispatchers, memory and stack access through the bus, and the 8-bit
// register operands as compile-time codes.
//
// Everything that touches the bus is a template over the bus type (see
// core/z80_bus.h). Handlers and helpers take the bus as their last template
// parameter, deduced from the call or from the table entry's pointer type,
// so a decoder writes z80_op_ld_r_r<y, z> and gets the form for its bus.
// Decoders and tables, which nothing can deduce from, take the bus first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/z80.h"
#include "core/z80_bus.h"
#include "core/z80_cycles.h"

// While a slice runs, the PC and the budget live in registers, not in the
// record: the run loop passes them to each handler as arguments and the
// handler returns the PC it leaves, and they reach cpu->pc and
// cpu->cycles_left only where a slice or a step ends. Kept in the record,
// every instruction waits for its own stores to be read back before the next
// opcode can even be fetched, and every bus write (the bus may write
// anywhere in the machine) forces them to be reloaded.
//
// A handler returns a Z80Next: the PC in bits 0-15 and, above it, the
// T-states it takes from the budget (32 bits wrapping two's complement, so
// that any new budget can be expressed). Returning what it takes rather
// than the new budget keeps the PC, and so the next opcode fetch, from
// waiting for the cycle arithmetic. One 64-bit integer comes back in
// registers on x86-64 and on ARM (whose AAPCS would return a struct of
// eight bytes through memory). Where a register holds all 64 bits, the
// cycles sit right above the PC, so that adding a cost is one addition of
// a small constant; where the value takes two 32-bit registers, they fill
// the high one on their own.
using Z80Next = uint64_t;

constexpr int Z80_NEXT_CYCLES_SHIFT = sizeof(void *) >= 8 ? 16 : 32;

constexpr Z80Next z80_next(uint16_t pc, int32_t cycles_taken = 0) {
    return Z80Next(uint32_t(cycles_taken)) << Z80_NEXT_CYCLES_SHIFT | pc;
}

constexpr uint16_t z80_next_pc(Z80Next next) { return uint16_t(next); }

constexpr int32_t z80_next_cycles(Z80Next next) { return int32_t(uint32_t(next >> Z80_NEXT_CYCLES_SHIFT)); }

// The result with more T-states taken. Carries run up out of the word,
// never into the PC.
constexpr Z80Next z80_next_plus(Z80Next next, int32_t cycles_taken) {
    return next + (Z80Next(uint32_t(cycles_taken)) << Z80_NEXT_CYCLES_SHIFT);
}

// A budget less the T-states taken, wrapping as they were computed.
constexpr int32_t z80_charge(int32_t cycles_left, int32_t cycles_taken) {
    return int32_t(uint32_t(cycles_left) - uint32_t(cycles_taken));
}

// What leaves the budget at new_cycles_left.
constexpr Z80Next z80_next_budget(uint16_t pc, int32_t cycles_left, int32_t new_cycles_left) {
    return z80_next(pc, z80_charge(cycles_left, new_cycles_left));
}

// One instruction after its last opcode byte has been fetched and charged
// from its cycle table: pc is past that byte, cycles_left the budget after
// the charge. It returns only what it takes beyond the table (a taken
// branch, a block repeat); z80_charged below adds the table's part.
template <class Bus>
using Z80Handler = Z80Next (*)(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left);
// One DDCB/FDCB instruction, given the address IX+d or IY+d.
template <class Bus>
using Z80IndexCbHandler = void (*)(Z80State *cpu, Bus &bus, uint16_t address);
template <class Bus>
using Z80HandlerTable = std::array<Z80Handler<Bus>, 256>;

// The entry of an opcode in a dispatch table: its handler with the cost of
// the opcode byte charged before it runs and added to what it returns. The
// cost is a constant in the code, so the run loop needs no cycle table and
// a prefix dispatcher jumps straight to the entry with nothing to add
// afterwards.
template <class Bus, Z80Handler<Bus> HANDLER, int CYCLES>
Z80Next z80_charged(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    return z80_next_plus(HANDLER(cpu, bus, pc, z80_charge(cycles_left, CYCLES)), CYCLES);
}

template <class Bus, const Z80HandlerTable<Bus> &HANDLERS, const uint8_t (&CYCLES)[256], std::size_t... OPS>
constexpr Z80HandlerTable<Bus> z80_make_charged_ops(std::index_sequence<OPS...>) {
    return {{z80_charged<Bus, HANDLERS[OPS], CYCLES[OPS]>...}};
}

// A dispatch table: HANDLERS with the costs of CYCLES.
template <class Bus, const Z80HandlerTable<Bus> &HANDLERS, const uint8_t (&CYCLES)[256]>
inline constexpr Z80HandlerTable<Bus> z80_charged_ops =
    z80_make_charged_ops<Bus, HANDLERS, CYCLES>(std::make_index_sequence<256>{});

// A register pair of the record, as a template argument.
using Z80PairMember = Z80Pair Z80State::*;

// The prefix handlers, which dispatch through their own tables. The
// unprefixed decoder names them before their headers define them.
template <class Bus>
Z80Next z80_exec_cb(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left);
template <class Bus>
Z80Next z80_exec_ed(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left);
// DD when X is ix, FD when X is iy.
template <Z80PairMember X, class Bus>
Z80Next z80_exec_index(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left);

// Memory: words are two byte accesses, low byte first, the address wrapping
// at 64 KB.

template <class Bus>
inline uint8_t z80_fetch8(Bus &bus, uint16_t &pc) { return bus.mem_read(pc++); }

template <class Bus>
inline uint16_t z80_fetch16(Bus &bus, uint16_t &pc) {
    const uint8_t low = z80_fetch8(bus, pc);
    return uint16_t(low | z80_fetch8(bus, pc) << 8);
}

// The displacement byte of an (IX+d) form, added to the index register.
template <class Bus>
inline uint16_t z80_fetch_indexed(Bus &bus, uint16_t &pc, const Z80Pair &index) {
    const int8_t d = int8_t(z80_fetch8(bus, pc));
    return uint16_t(index.w + d);
}

template <class Bus>
inline uint16_t z80_read16(Bus &bus, uint16_t address) {
    const uint8_t low = bus.mem_read(address);
    return uint16_t(low | bus.mem_read(uint16_t(address + 1)) << 8);
}

template <class Bus>
inline void z80_write16(Bus &bus, uint16_t address, uint16_t value) {
    bus.mem_write(address, uint8_t(value));
    bus.mem_write(uint16_t(address + 1), uint8_t(value >> 8));
}

// The stack: high byte first on the way down. SP is updated before the
// memory accesses, so that the compiler need not read it back after a bus
// write (which, for all it knows, may have changed it).
template <class Bus>
inline void z80_push(Z80State *cpu, Bus &bus, uint16_t value) {
    const uint16_t sp = uint16_t(cpu->sp.w - 2);
    cpu->sp.w = sp;
    bus.mem_write(uint16_t(sp + 1), uint8_t(value >> 8));
    bus.mem_write(sp, uint8_t(value));
}

template <class Bus>
inline uint16_t z80_pop(Z80State *cpu, Bus &bus) {
    const uint16_t sp = cpu->sp.w;
    cpu->sp.w = uint16_t(sp + 2);
    const uint8_t low = bus.mem_read(sp);
    return uint16_t(low | bus.mem_read(uint16_t(sp + 1)) << 8);
}

// 8-bit operands. The first eight follow the opcode's 3-bit register field;
// Z80_R_HL_MEM is the byte at HL. The index halves stand in for H and L
// after DD and FD.
enum Z80Reg8 : int {
    Z80_R_B,
    Z80_R_C,
    Z80_R_D,
    Z80_R_E,
    Z80_R_H,
    Z80_R_L,
    Z80_R_HL_MEM,
    Z80_R_A,
    Z80_R_IXH,
    Z80_R_IXL,
    Z80_R_IYH,
    Z80_R_IYL,
};

template <int R>
inline uint8_t &z80_reg8(Z80State *cpu) {
    static_assert(R != Z80_R_HL_MEM, "(HL) is memory, not a register");
    if constexpr (R == Z80_R_B) return cpu->bc.b.h;
    else if constexpr (R == Z80_R_C) return cpu->bc.b.l;
    else if constexpr (R == Z80_R_D) return cpu->de.b.h;
    else if constexpr (R == Z80_R_E) return cpu->de.b.l;
    else if constexpr (R == Z80_R_H) return cpu->hl.b.h;
    else if constexpr (R == Z80_R_L) return cpu->hl.b.l;
    else if constexpr (R == Z80_R_A) return cpu->af.b.h;
    else if constexpr (R == Z80_R_IXH) return cpu->ix.b.h;
    else if constexpr (R == Z80_R_IXL) return cpu->ix.b.l;
    else if constexpr (R == Z80_R_IYH) return cpu->iy.b.h;
    else return cpu->iy.b.l;
}

template <int R, class Bus>
inline uint8_t z80_get8(Z80State *cpu, Bus &bus) {
    if constexpr (R == Z80_R_HL_MEM) return bus.mem_read(cpu->hl.w);
    else return z80_reg8<R>(cpu);
}

template <int R, class Bus>
inline void z80_set8(Z80State *cpu, Bus &bus, uint8_t value) {
    if constexpr (R == Z80_R_HL_MEM) bus.mem_write(cpu->hl.w, value);
    else z80_reg8<R>(cpu) = value;
}

// The condition of a 3-bit cc field: NZ, Z, NC, C, PO, PE, P, M.
template <int CC>
inline bool z80_condition(const Z80State *cpu) {
    constexpr uint8_t flag[4] = {Z80_FLAG_Z, Z80_FLAG_C, Z80_FLAG_PV, Z80_FLAG_S};
    const bool set = cpu->af.b.l & flag[CC >> 1];
    return (CC & 1) ? set : !set;
}

// The pair of a 2-bit rr field: BC, DE, HL, SP (loads, INC, DEC, ADD) or
// BC, DE, HL, AF (PUSH, POP).
constexpr Z80PairMember z80_pair_rp(int p) {
    return p == 0 ? &Z80State::bc : p == 1 ? &Z80State::de : p == 2 ? &Z80State::hl : &Z80State::sp;
}
constexpr Z80PairMember z80_pair_rp_af(int p) {
    return p == 3 ? &Z80State::af : z80_pair_rp(p);
}
