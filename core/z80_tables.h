// Flag lookup tables of the Z80 core, computed by the compiler.
//
// The 8-bit arithmetic and logic handlers set F as a whole from these
// tables plus the few bits (H, P/V, N, C) they compute themselves. Bits 5
// and 3 of F are copies of the same bits of a byte the instruction works
// on, most often its result, so the tables carry them along with S and Z.
#pragma once

#include <array>
#include <cstdint>

#include "core/z80.h"

constexpr bool z80_even_parity(unsigned v) {
    unsigned ones = 0;
    for (; v != 0; v >>= 1) ones += v & 1;
    return (ones & 1) == 0;
}

constexpr std::array<uint8_t, 256> z80_make_sz_table() {
    std::array<uint8_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        t[v] = uint8_t((v & Z80_FLAG_S) | (v == 0 ? Z80_FLAG_Z : 0));
    return t;
}

// S and Z of a byte alone (CP takes bits 5 and 3 from its operand).
inline constexpr std::array<uint8_t, 256> sz_table = z80_make_sz_table();

constexpr uint8_t Z80_FLAGS_53 = Z80_FLAG_5 | Z80_FLAG_3;

constexpr std::array<uint8_t, 256> z80_make_sz53_table() {
    std::array<uint8_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v) t[v] = uint8_t(sz_table[v] | (v & Z80_FLAGS_53));
    return t;
}

// S, Z and bits 5 and 3 of a byte.
inline constexpr std::array<uint8_t, 256> sz53_table = z80_make_sz53_table();

constexpr std::array<uint8_t, 256> z80_make_sz53p_table() {
    std::array<uint8_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        t[v] = uint8_t(sz53_table[v] | (z80_even_parity(v) ? Z80_FLAG_PV : 0));
    return t;
}

// S, Z, bits 5 and 3 and even parity (P/V) of a byte.
inline constexpr std::array<uint8_t, 256> sz53p_table = z80_make_sz53p_table();

// Index of daa_table for A and the C, H and N flags before DAA.
constexpr unsigned z80_daa_index(uint8_t a, uint8_t f) {
    return a | (f & Z80_FLAG_C ? 0x100 : 0) | (f & Z80_FLAG_H ? 0x200 : 0) |
           (f & Z80_FLAG_N ? 0x400 : 0);
}

// The published DAA rule: correct the low digit when H is set or it is
// above 9, the high digit (setting C) when C is set or A is above 0x99;
// add the correction after an addition, subtract it after a subtraction.
constexpr uint16_t z80_daa_entry(unsigned index) {
    const unsigned a = index & 0xFF;
    const bool c = index & 0x100, h = index & 0x200, n = index & 0x400;
    const unsigned low = a & 0x0F;
    unsigned correction = (h || low > 9) ? 0x06 : 0x00;
    const bool new_c = c || a > 0x99;
    if (new_c) correction |= 0x60;
    const uint8_t new_a = uint8_t(n ? a - correction : a + correction);
    const bool new_h = n ? (h && low < 6) : (low > 9);
    const unsigned f = sz53p_table[new_a] |
                       (n ? Z80_FLAG_N : 0) | (new_h ? Z80_FLAG_H : 0) |
                       (new_c ? Z80_FLAG_C : 0);
    return uint16_t(new_a << 8 | f);
}

constexpr std::array<uint16_t, 2048> z80_make_daa_table() {
    std::array<uint16_t, 2048> t{};
    for (unsigned i = 0; i < 2048; ++i) t[i] = z80_daa_entry(i);
    return t;
}

// The AF after DAA (A high, F low), indexed by z80_daa_index().
inline constexpr std::array<uint16_t, 2048> daa_table = z80_make_daa_table();
