// The DD and FD groups (IX or IY in place of HL, including the
// undocumented forms on the index halves) and the DDCB and FDCB groups
// (rotates, shifts and bit operations on the byte at IX+d or IY+d).
//
// One set of templates over the index register builds both tables. An
// opcode that does not touch HL, H, L or (HL) runs its unprefixed handler
// at its unprefixed time plus the prefix's 4. EX DE,HL and EXX keep working
// on HL. Every (IX+d) form leaves IX+d in memptr.
#pragma once

#include <cstddef>
#include <utility>

#include "core/z80_ops_main.h"

// A register field of an index form: H and L become the index halves.
template <Z80PairMember X>
constexpr int z80_index_reg(int field) {
    constexpr bool ix = X == &Z80State::ix;
    if (field == Z80_R_H) return ix ? Z80_R_IXH : Z80_R_IYH;
    if (field == Z80_R_L) return ix ? Z80_R_IXL : Z80_R_IYL;
    return field;
}

// The (IX+d) forms. The other register operand keeps its meaning:
// DD 66 is LD H,(IX+d).

// The address IX+d of the displacement byte at pc, also into memptr.
template <class Bus>
inline uint16_t z80_fetch_xd(Z80State *cpu, Bus &bus, uint16_t &pc, const Z80Pair &index) {
    const uint16_t address = z80_fetch_indexed(bus, pc, index);
    cpu->memptr = address;
    return address;
}

template <Z80PairMember X, int D, class Bus>
Z80Next z80_op_ld_r_xd(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_reg8<D>(cpu) = bus.mem_read(z80_fetch_xd(cpu, bus, pc, cpu->*X));
    return z80_next(pc);
}

template <Z80PairMember X, int S, class Bus>
Z80Next z80_op_ld_xd_r(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    bus.mem_write(z80_fetch_xd(cpu, bus, pc, cpu->*X), z80_reg8<S>(cpu));
    return z80_next(pc);
}

// LD (IX+d),n: the displacement comes before the value.
template <Z80PairMember X, class Bus>
Z80Next z80_op_ld_xd_n(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = z80_fetch_xd(cpu, bus, pc, cpu->*X);
    bus.mem_write(address, z80_fetch8(bus, pc));
    return z80_next(pc);
}

template <Z80PairMember X, class Bus>
Z80Next z80_op_inc_xd(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = z80_fetch_xd(cpu, bus, pc, cpu->*X);
    bus.mem_write(address, z80_inc8(cpu, bus.mem_read(address)));
    return z80_next(pc);
}

template <Z80PairMember X, class Bus>
Z80Next z80_op_dec_xd(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = z80_fetch_xd(cpu, bus, pc, cpu->*X);
    bus.mem_write(address, z80_dec8(cpu, bus.mem_read(address)));
    return z80_next(pc);
}

template <Z80PairMember X, int OP, class Bus>
Z80Next z80_op_alu_xd(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    z80_alu8<OP>(cpu, bus.mem_read(z80_fetch_xd(cpu, bus, pc, cpu->*X)));
    return z80_next(pc);
}

// DD DD, DD FD, FD DD, FD FD, DD ED, FD ED: the first prefix is dropped
// and the second starts the instruction anew.
template <class Bus>
Z80Next z80_op_prefix_again(Z80State *, Bus &, uint16_t pc, int32_t) {
    return z80_next(uint16_t(pc - 1));
}

// DDCB and FDCB work on an address only, so one table serves both.

// The rotates, shifts, RES and SET write the byte back; the forms whose low
// three bits are not 6 (undocumented) also copy it into that register, H
// and L themselves, not the index halves.
template <int R, class Bus>
inline void z80_xcb_store(Z80State *cpu, Bus &bus, uint16_t address, uint8_t v) {
    bus.mem_write(address, v);
    if constexpr (R != Z80_R_HL_MEM) z80_reg8<R>(cpu) = v;
}

template <int OP, int R, class Bus>
void z80_xcb_rotate(Z80State *cpu, Bus &bus, uint16_t address) {
    z80_xcb_store<R>(cpu, bus, address, z80_rotate8<OP>(cpu, bus.mem_read(address)));
}

// BIT n,(IX+d) shows the high byte of the address (memptr) in bits 5 and 3.
template <int BIT, class Bus>
void z80_xcb_bit(Z80State *cpu, Bus &bus, uint16_t address) {
    z80_bit<BIT>(cpu, bus.mem_read(address), uint8_t(address >> 8));
}

template <int BIT, int R, class Bus>
void z80_xcb_res(Z80State *cpu, Bus &bus, uint16_t address) {
    z80_xcb_store<R>(cpu, bus, address, uint8_t(bus.mem_read(address) & ~(1u << BIT)));
}

template <int BIT, int R, class Bus>
void z80_xcb_set(Z80State *cpu, Bus &bus, uint16_t address) {
    z80_xcb_store<R>(cpu, bus, address, uint8_t(bus.mem_read(address) | (1u << BIT)));
}

template <class Bus, int OP>
constexpr Z80IndexCbHandler<Bus> z80_index_cb_handler() {
    constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
    if constexpr (x == 1) return z80_xcb_bit<y>;
    else if constexpr (x == 0) return z80_xcb_rotate<y, z>;
    else if constexpr (x == 2) return z80_xcb_res<y, z>;
    else return z80_xcb_set<y, z>;
}

template <class Bus, std::size_t... OPS>
constexpr std::array<Z80IndexCbHandler<Bus>, 256> z80_make_index_cb_ops(std::index_sequence<OPS...>) {
    return {{z80_index_cb_handler<Bus, int(OPS)>()...}};
}

template <class Bus>
inline constexpr std::array<Z80IndexCbHandler<Bus>, 256> z80_index_cb_ops =
    z80_make_index_cb_ops<Bus>(std::make_index_sequence<256>{});

// DD CB d op / FD CB d op: the displacement comes before the last opcode.
template <Z80PairMember X, class Bus>
Z80Next z80_exec_index_cb(Z80State *cpu, Bus &bus, uint16_t pc, int32_t) {
    const uint16_t address = z80_fetch_xd(cpu, bus, pc, cpu->*X);
    const uint8_t opcode = z80_fetch8(bus, pc);
    z80_index_cb_ops<Bus>[opcode](cpu, bus, address);
    return z80_next(pc, cycles_index_cb[opcode]);
}

// Decodes an opcode after DD (X = ix) or FD (X = iy).
template <class Bus, Z80PairMember X, int OP>
constexpr Z80Handler<Bus> z80_index_handler() {
    constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7, p = y >> 1, q = y & 1;
    constexpr bool half_y = y == Z80_R_H || y == Z80_R_L;
    constexpr bool half_z = z == Z80_R_H || z == Z80_R_L;

    if constexpr (x == 1 && OP != 0x76) {
        if constexpr (y == Z80_R_HL_MEM) return z80_op_ld_xd_r<X, z>;
        else if constexpr (z == Z80_R_HL_MEM) return z80_op_ld_r_xd<X, y>;
        else if constexpr (half_y || half_z) return z80_op_ld_r_r<z80_index_reg<X>(y), z80_index_reg<X>(z)>;
        else return z80_main_handler<Bus, OP>();
    } else if constexpr (x == 2) {
        if constexpr (z == Z80_R_HL_MEM) return z80_op_alu_xd<X, y>;
        else if constexpr (half_z) return z80_op_alu_r<y, z80_index_reg<X>(z)>;
        else return z80_main_handler<Bus, OP>();
    } else if constexpr (x == 0 && z >= 4 && z <= 6 && half_y) {
        // INC, DEC and LD n on the index halves
        if constexpr (z == 4) return z80_op_inc_r<z80_index_reg<X>(y)>;
        else if constexpr (z == 5) return z80_op_dec_r<z80_index_reg<X>(y)>;
        else return z80_op_ld_r_n<z80_index_reg<X>(y)>;
    } else if constexpr (x == 0 && z == 1 && q == 1) {
        return z80_op_add_rr<X, p == 2 ? X : z80_pair_rp(p)>;  // 29 is ADD IX,IX
    } else if constexpr (OP == 0x21) return z80_op_ld_rr_nn<X>;
    else if constexpr (OP == 0x22) return z80_op_ld_nn_rr<X>;
    else if constexpr (OP == 0x23) return z80_op_inc_rr<X>;
    else if constexpr (OP == 0x2A) return z80_op_ld_rr_ind_nn<X>;
    else if constexpr (OP == 0x2B) return z80_op_dec_rr<X>;
    else if constexpr (OP == 0x34) return z80_op_inc_xd<X>;
    else if constexpr (OP == 0x35) return z80_op_dec_xd<X>;
    else if constexpr (OP == 0x36) return z80_op_ld_xd_n<X>;
    else if constexpr (OP == 0xCB) return z80_exec_index_cb<X>;
    else if constexpr (OP == 0xDD || OP == 0xFD || OP == 0xED) return z80_op_prefix_again;
    else if constexpr (OP == 0xE1) return z80_op_pop<X>;
    else if constexpr (OP == 0xE3) return z80_op_ex_sp_rr<X>;
    else if constexpr (OP == 0xE5) return z80_op_push<X>;
    else if constexpr (OP == 0xE9) return z80_op_jp_rr<X>;
    else if constexpr (OP == 0xF9) return z80_op_ld_sp_rr<X>;
    else return z80_main_handler<Bus, OP>();  // HALT included: PC goes back onto 76
}

template <class Bus, Z80PairMember X, std::size_t... OPS>
constexpr Z80HandlerTable<Bus> z80_make_index_ops(std::index_sequence<OPS...>) {
    return {{z80_index_handler<Bus, X, int(OPS)>()...}};
}

template <class Bus, Z80PairMember X>
inline constexpr Z80HandlerTable<Bus> z80_index_ops =
    z80_make_index_ops<Bus, X>(std::make_index_sequence<256>{});

template <Z80PairMember X, class Bus>
Z80Next z80_exec_index(Z80State *cpu, Bus &bus, uint16_t pc, int32_t cycles_left) {
    const uint8_t opcode = z80_fetch8(bus, pc);
    return z80_charged_ops<Bus, z80_index_ops<Bus, X>, cycles_index>[opcode](cpu, bus, pc, cycles_left);
}
