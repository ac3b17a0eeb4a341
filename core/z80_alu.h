// Arithmetic, logic, rotate and bit operations with their flag rules,
// shared by the unprefixed, CB, ED and index handlers.
//
// Every 8-bit result sets F as a whole from sz53_table or sz53p_table plus
// the H, P/V, N and C bits computed here, so bits 5 and 3 are those of the
// result; the exceptions (CP, BIT, the 16-bit forms) say where theirs come
// from, and the families that keep flags say which.
#pragma once

#include <cstdint>

#include "core/z80.h"
#include "core/z80_tables.h"

// The flags the accumulator rotates, SCF and CCF leave alone.
constexpr uint8_t Z80_KEEP_SZP = Z80_FLAG_S | Z80_FLAG_Z | Z80_FLAG_PV;

// The 3-bit operation field of the 8-bit arithmetic group (80-BF, C6-FE).
enum Z80AluOp : int { Z80_ALU_ADD, Z80_ALU_ADC, Z80_ALU_SUB, Z80_ALU_SBC, Z80_ALU_AND, Z80_ALU_XOR, Z80_ALU_OR, Z80_ALU_CP };

// A op v into A (CP only sets the flags). H is bit 4 of a^v^r, the
// overflow comes from the sign bits, C from bit 8 of the unsigned result
// (a borrow wraps it negative). CP takes bits 5 and 3 from v, not from
// the difference it drops.
template <int OP>
inline void z80_alu8(Z80State *cpu, uint8_t v) {
    const unsigned a = cpu->af.b.h;
    if constexpr (OP == Z80_ALU_ADD || OP == Z80_ALU_ADC) {
        const unsigned carry = OP == Z80_ALU_ADC ? (cpu->af.b.l & Z80_FLAG_C) : 0;
        const unsigned r = a + v + carry;
        cpu->af.b.l = uint8_t(sz53_table[r & 0xFF] | ((a ^ v ^ r) & Z80_FLAG_H) |
                              (((a ^ r) & (v ^ r) & 0x80) >> 5) | (r >> 8));
        cpu->af.b.h = uint8_t(r);
    } else if constexpr (OP == Z80_ALU_SUB || OP == Z80_ALU_SBC || OP == Z80_ALU_CP) {
        const unsigned carry = OP == Z80_ALU_SBC ? (cpu->af.b.l & Z80_FLAG_C) : 0;
        const unsigned r = a - v - carry;
        const uint8_t sz53 = OP == Z80_ALU_CP ? uint8_t(sz_table[r & 0xFF] | (v & Z80_FLAGS_53)) : sz53_table[r & 0xFF];
        cpu->af.b.l = uint8_t(sz53 | ((a ^ v ^ r) & Z80_FLAG_H) | (((a ^ v) & (a ^ r) & 0x80) >> 5) | Z80_FLAG_N |
                              ((r >> 8) & 1));
        if constexpr (OP != Z80_ALU_CP) cpu->af.b.h = uint8_t(r);
    } else if constexpr (OP == Z80_ALU_AND) {
        cpu->af.b.h = uint8_t(a & v);
        cpu->af.b.l = uint8_t(sz53p_table[cpu->af.b.h] | Z80_FLAG_H);
    } else if constexpr (OP == Z80_ALU_XOR) {
        cpu->af.b.h = uint8_t(a ^ v);
        cpu->af.b.l = sz53p_table[cpu->af.b.h];
    } else {
        cpu->af.b.h = uint8_t(a | v);
        cpu->af.b.l = sz53p_table[cpu->af.b.h];
    }
}

// INC and DEC keep C; V marks the step across 0x7F/0x80.
inline uint8_t z80_inc8(Z80State *cpu, uint8_t v) {
    const uint8_t r = uint8_t(v + 1);
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | sz53_table[r] | ((r & 0x0F) == 0 ? Z80_FLAG_H : 0) |
                          (r == 0x80 ? Z80_FLAG_PV : 0));
    return r;
}

inline uint8_t z80_dec8(Z80State *cpu, uint8_t v) {
    const uint8_t r = uint8_t(v - 1);
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | sz53_table[r] | ((v & 0x0F) == 0 ? Z80_FLAG_H : 0) |
                          (r == 0x7F ? Z80_FLAG_PV : 0) | Z80_FLAG_N);
    return r;
}

// The 16-bit arithmetic takes bits 5 and 3 from the high byte of its
// result, and leaves memptr one past the first operand.

// ADD HL,rr (and ADD IX,rr): S, Z and P/V kept; H from bit 11.
inline uint16_t z80_add16(Z80State *cpu, uint16_t a, uint16_t b) {
    const unsigned r = unsigned(a) + b;
    cpu->memptr = uint16_t(a + 1);
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_KEEP_SZP) | (((a ^ b ^ r) >> 8) & Z80_FLAG_H) |
                          ((r >> 8) & Z80_FLAGS_53) | (r >> 16));
    return uint16_t(r);
}

// ADC HL,rr and SBC HL,rr: the 16-bit forms of the 8-bit flag rules.
inline uint16_t z80_adc16(Z80State *cpu, uint16_t a, uint16_t b) {
    const unsigned r = unsigned(a) + b + (cpu->af.b.l & Z80_FLAG_C);
    cpu->memptr = uint16_t(a + 1);
    cpu->af.b.l = uint8_t(((r >> 8) & (Z80_FLAG_S | Z80_FLAGS_53)) | ((r & 0xFFFF) == 0 ? Z80_FLAG_Z : 0) |
                          (((a ^ b ^ r) >> 8) & Z80_FLAG_H) | ((~(a ^ b) & (a ^ r) & 0x8000) >> 13) |
                          (r >> 16));
    return uint16_t(r);
}

inline uint16_t z80_sbc16(Z80State *cpu, uint16_t a, uint16_t b) {
    const unsigned r = unsigned(a) - b - (cpu->af.b.l & Z80_FLAG_C);
    cpu->memptr = uint16_t(a + 1);
    cpu->af.b.l = uint8_t(((r >> 8) & (Z80_FLAG_S | Z80_FLAGS_53)) | ((r & 0xFFFF) == 0 ? Z80_FLAG_Z : 0) |
                          (((a ^ b ^ r) >> 8) & Z80_FLAG_H) | (((a ^ b) & (a ^ r) & 0x8000) >> 13) |
                          Z80_FLAG_N | ((r >> 16) & 1));
    return uint16_t(r);
}

// The 3-bit operation field of the CB rotates and shifts (CB 00-3F).
enum Z80RotOp : int { Z80_ROT_RLC, Z80_ROT_RRC, Z80_ROT_RL, Z80_ROT_RR, Z80_ROT_SLA, Z80_ROT_SRA, Z80_ROT_SLL, Z80_ROT_SRL };

// The rotated byte with the bit shifted out in bit 8 (a left shift puts
// it there by itself).
template <int OP>
inline unsigned z80_rotate(unsigned v, unsigned carry_in) {
    if constexpr (OP == Z80_ROT_RLC) return (v << 1) | (v >> 7);
    else if constexpr (OP == Z80_ROT_RRC) return (v >> 1) | ((v & 1) << 7) | ((v & 1) << 8);
    else if constexpr (OP == Z80_ROT_RL) return (v << 1) | carry_in;
    else if constexpr (OP == Z80_ROT_RR) return (v >> 1) | (carry_in << 7) | ((v & 1) << 8);
    else if constexpr (OP == Z80_ROT_SLA) return v << 1;
    else if constexpr (OP == Z80_ROT_SRA) return (v >> 1) | (v & 0x80) | ((v & 1) << 8);
    else if constexpr (OP == Z80_ROT_SLL) return (v << 1) | 1;  // undocumented: 1 into bit 0
    else return (v >> 1) | ((v & 1) << 8);
}

// CB rotates and shifts: S, Z, 5, 3, parity of the result, C the bit shifted out.
template <int OP>
inline uint8_t z80_rotate8(Z80State *cpu, uint8_t v) {
    const unsigned r = z80_rotate<OP>(v, cpu->af.b.l & Z80_FLAG_C);
    cpu->af.b.l = uint8_t(sz53p_table[r & 0xFF] | (r >> 8));
    return uint8_t(r);
}

// RLCA, RRCA, RLA, RRA: S, Z and P/V kept, bits 5 and 3 from the new A.
template <int OP>
inline void z80_rotate_a(Z80State *cpu) {
    const unsigned r = z80_rotate<OP>(cpu->af.b.h, cpu->af.b.l & Z80_FLAG_C);
    cpu->af.b.h = uint8_t(r);
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_KEEP_SZP) | (r & Z80_FLAGS_53) | (r >> 8));
}

// BIT b: Z and P/V when the bit is 0, S when it is bit 7 and set, H set,
// N clear, C kept; bits 5 and 3 from `bits53`: the byte tested for a
// register, the high byte of memptr for (HL), of IX+d for (IX+d).
template <int BIT>
inline void z80_bit(Z80State *cpu, uint8_t v, uint8_t bits53) {
    const uint8_t tested = uint8_t(v & (1u << BIT));
    cpu->af.b.l = uint8_t((cpu->af.b.l & Z80_FLAG_C) | Z80_FLAG_H | (bits53 & Z80_FLAGS_53) |
                          (tested & Z80_FLAG_S) | (tested ? 0 : Z80_FLAG_Z | Z80_FLAG_PV));
}
