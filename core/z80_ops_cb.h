// The CB group: rotates and shifts (with the undocumented SLL), BIT, RES
// and SET on the eight register operands, (HL) included.
#pragma once

#include <cstddef>
#include <utility>

#include "core/z80_alu.h"
#include "core/z80_internal.h"

// The operand is read, rotated and written back, so with R = 6 a single instruction does one bus
// read and then one bus write at (HL).
template <int OP, int R, class Bus>
Z80Next z80_op_rotate(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_set8<R>(cpu, bus, z80_rotate8<OP>(cpu, z80_get8<R>(cpu, bus)));
    return z80_next(pc);
}

// BIT n,(HL) shows the high byte of memptr in bits 5 and 3.
template <int BIT, int R, class Bus>
Z80Next z80_op_bit(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint8_t v = z80_get8<R>(cpu, bus);
    z80_bit<BIT>(cpu, v, R == Z80_R_HL_MEM ? uint8_t(cpu->memptr >> 8) : v);
    return z80_next(pc);
}

template <int BIT, int R, class Bus>
Z80Next z80_op_res(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    // For BIT = 3 the low byte of the mask is 0xF7, and the cast drops the upper bits. F is left
    // alone, as it is in SET.
    z80_set8<R>(cpu, bus, uint8_t(z80_get8<R>(cpu, bus) & ~(1u << BIT)));
    return z80_next(pc);
}

template <int BIT, int R, class Bus>
Z80Next z80_op_set(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_set8<R>(cpu, bus, uint8_t(z80_get8<R>(cpu, bus) | (1u << BIT)));
    return z80_next(pc);
}

// Bits 7-6 pick the family, 5-3 the operation or bit number, 2-0 the operand.
template <class Bus, int OP>
constexpr Z80Handler<Bus> z80_cb_handler() {
    // 0xDE gives x = 3, y = 3, z = 6, which is SET 3,(HL).
    constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
    // The handlers' Bus argument is not spelled out; it is deduced from the return type.
    if constexpr (x == 0) return z80_op_rotate<y, z>;
    else if constexpr (x == 1) return z80_op_bit<y, z>;
    else if constexpr (x == 2) return z80_op_res<y, z>;
    else return z80_op_set<y, z>;
}

template <class Bus, std::size_t... OPS>
constexpr Z80HandlerTable<Bus> z80_make_cb_ops(std::index_sequence<OPS...>) {
    // The pack expands in order, so entry n handles opcode n; the sequence must run from 0 to 255.
    return {{z80_cb_handler<Bus, int(OPS)>()...}};
}

template <class Bus>
inline constexpr Z80HandlerTable<Bus> z80_cb_ops = z80_make_cb_ops<Bus>(std::make_index_sequence<256>{});

template <class Bus>
Z80Next z80_exec_cb(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    // The fetch moves pc past the opcode byte, so it must precede the dispatch: handlers return
    // the pc they are given as the next one.
    const uint8_t opcode = z80_fetch8(bus, pc);
    return z80_charged_ops<Bus, z80_cb_ops<Bus>, cycles_cb>[opcode](cpu, bus, pc, cycles_left);
}
