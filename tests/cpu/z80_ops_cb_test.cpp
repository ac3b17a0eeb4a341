// CB instructions: rotates and shifts (SLL included), BIT, RES and SET on
// registers and (HL).
#include <gtest/gtest.h>

#include "z80_case.h"

using namespace z80t;

// The bit shifted out lands in C and P/V is the parity of the result. RLC turns 0x14 into 0x28,
// which has two bits set, so F is 5, 3 and P/V: 0x2C. Forms on (HL) cost 15, for the read and the
// write back.
TEST(Z80CbOps, RotatesAndShifts) {
    const std::vector<CpuCase> cases = {
        {"SLL B puts 1 into bit 0", {0xCB, 0x30}, {{B, 0x80}}, {{B, 0x01}, {F, 0x01}}, 8},
        {"RLC B: bits 5 and 3 from the result", {0xCB, 0x00}, {{B, 0x14}, {F, 0x28}}, {{B, 0x28}, {F, 0x2C}}, 8},
        {"RRC C", {0xCB, 0x09}, {{C, 0x01}}, {{C, 0x80}, {F, 0x81}}, 8},
        {"RL D shifts the carry in", {0xCB, 0x12}, {{D, 0x80}, {F, 0x01}}, {{D, 0x01}, {F, 0x01}}, 8},
        {"RR E to zero", {0xCB, 0x1B}, {{E, 0x01}}, {{E, 0x00}, {F, 0x45}}, 8},
        {"SLA H", {0xCB, 0x24}, {{H, 0xC0}}, {{H, 0x80}, {F, 0x81}}, 8},
        {"SRA L keeps the sign", {0xCB, 0x2D}, {{L, 0x81}}, {{L, 0xC0}, {F, 0x85}}, 8},
        {"SRL A", {0xCB, 0x3F}, {{A, 0x01}, {F, 0xFE}}, {{A, 0x00}, {F, 0x45}}, 8},
        {"RLC (HL)", {0xCB, 0x06}, {{HL, 0x4000}}, {{F, 0x05}}, 15, {{0x4000, 0x81}}, {{0x4000, 0x03}}},
        {"SRL (HL)", {0xCB, 0x3E}, {{HL, 0x4000}}, {{F, 0x00}}, 15, {{0x4000, 0x02}}, {{0x4000, 0x01}}},
    };
    run_cases(cases);
}

// BIT alone changes flags here: the RES and SET rows name no F in `after`, so it must survive. BIT
// 3,(HL) costs 12 rather than 15 because nothing is written back.
TEST(Z80CbOps, BitResSet) {
    // For BIT 0,B with B = 0xFE, Z and P/V report the clear bit, H is set, C stays, and 5 and 3
    // come from B: 0x7D.
    const std::vector<CpuCase> cases = {
        {"BIT 7,A of a negative byte sets S", {0xCB, 0x7F}, {{A, 0x80}}, {{F, 0x90}}, 8},
        {"BIT 0,B of a clear bit sets Z and P/V, 5 and 3 from B", {0xCB, 0x40}, {{B, 0xFE}, {F, 0x01}}, {{F, 0x7D}}, 8},
        {"BIT of a set bit keeps only C, clears N", {0xCB, 0x47}, {{A, 0x01}, {F, 0xFF}}, {{F, 0x11}}, 8},
        {"BIT 3,(HL)", {0xCB, 0x5E}, {{HL, 0x4000}}, {{F, 0x10}}, 12, {{0x4000, 0x08}}},
        {"RES 7,(HL)", {0xCB, 0xBE}, {{HL, 0x4000}, {F, 0xFF}}, {}, 15, {{0x4000, 0xFF}}, {{0x4000, 0x7F}}},
        {"RES 2,D", {0xCB, 0x92}, {{D, 0xFF}}, {{D, 0xFB}}, 8},
        {"SET 0,C", {0xCB, 0xC1}, {}, {{C, 0x01}}, 8},
        {"SET 7,A keeps the flags", {0xCB, 0xFF}, {{F, 0x42}}, {{A, 0x80}}, 8},
        {"SET 4,(HL)", {0xCB, 0xE6}, {{HL, 0x4000}}, {}, 15, {}, {{0x4000, 0x10}}},
    };
    run_cases(cases);
}
