// ED instructions other than the block group: ports through C, 16-bit
// arithmetic with carry, NEG, RETN/RETI, IM, I and R, RRD/RLD, and the
// undefined opcodes that do nothing.
#include <gtest/gtest.h>

#include <cstdio>

#include "z80_case.h"

using namespace z80t;

// P/V is signed overflow for NEG, SBC and ADC but parity for RRD and RLD. In the 16-bit forms S,
// Z, 5 and 3 describe the whole result or its high byte: 0x8000 - 1 = 0x7FFF gives 5, H, 3, P/V
// and N, 0x3E.
TEST(Z80EdOps, Arithmetic) {
    // RRD and RLD rotate three nibbles through the low half of A and leave the high half alone.
    // RRD with A = 0x84 and 0x20 in memory moves the 0 into A (0x80), the 2 down and the 4 up,
    // which stores 0x42.
    const std::vector<CpuCase> cases = {
        {"NEG of 0x80", {0xED, 0x44}, {{A, 0x80}}, {{A, 0x80}, {F, 0x87}}, 8},
        {"NEG of 0 clears C", {0xED, 0x44}, {{A, 0x00}, {F, 0x01}}, {{A, 0x00}, {F, 0x42}}, 8},
        {"NEG of 1", {0xED, 0x44}, {{A, 0x01}}, {{A, 0xFF}, {F, 0xBB}}, 8},
        {"NEG with its last byte at the bottom of memory", {0xED, 0x44}, {{PC, 0xFFFF}, {A, 0x01}},
         {{A, 0xFF}, {F, 0xBB}}, 8},
        {"SBC HL,DE overflow", {0xED, 0x52}, {{HL, 0x8000}, {DE, 0x0001}}, {{HL, 0x7FFF}, {F, 0x3E}}, 15},
        {"SBC HL,HL with carry", {0xED, 0x62}, {{HL, 0x1234}, {F, 0x01}}, {{HL, 0xFFFF}, {F, 0xBB}}, 15},
        {"SBC HL,BC to zero clears bits 5 and 3", {0xED, 0x42}, {{HL, 0x2800}, {BC, 0x2800}, {F, 0x28}},
         {{HL, 0x0000}, {F, 0x42}}, 15},
        {"ADC HL,BC overflow", {0xED, 0x4A}, {{HL, 0x7FFF}, {BC, 0x0000}, {F, 0x01}}, {{HL, 0x8000}, {F, 0x94}}, 15},
        {"ADC HL,SP carry out to zero", {0xED, 0x7A}, {{HL, 0xFFFF}, {SP, 0x0001}}, {{HL, 0x0000}, {F, 0x51}}, 15},
        {"RRD", {0xED, 0x67}, {{A, 0x84}, {HL, 0x5000}, {F, 0x01}}, {{A, 0x80}, {F, 0x81}}, 18, {{0x5000, 0x20}},
         {{0x5000, 0x42}}},
        {"RLD", {0xED, 0x6F}, {{A, 0x7A}, {HL, 0x5000}}, {{A, 0x73}, {F, 0x20}}, 18, {{0x5000, 0x31}},
         {{0x5000, 0x1A}}},
    };
    run_cases(cases);
}

TEST(Z80EdOps, Loads) {
    const std::vector<CpuCase> cases = {
        {"LD (nn),BC", {0xED, 0x43, 0x00, 0x50}, {{BC, 0x1234}}, {}, 20, {}, {{0x5000, 0x34}, {0x5001, 0x12}}},
        {"LD (nn),HL through ED", {0xED, 0x63, 0x00, 0x50}, {{HL, 0xABCD}}, {}, 20, {},
         {{0x5000, 0xCD}, {0x5001, 0xAB}}},
        {"LD DE,(nn)", {0xED, 0x5B, 0x00, 0x50}, {}, {{DE, 0x5678}}, 20, {{0x5000, 0x78}, {0x5001, 0x56}}},
        {"LD SP,(nn)", {0xED, 0x7B, 0x00, 0x50}, {}, {{SP, 0xC000}}, 20, {{0x5000, 0x00}, {0x5001, 0xC0}}},
        {"LD I,A", {0xED, 0x47}, {{A, 0x12}}, {{I, 0x12}}, 9},
        {"LD R,A does nothing", {0xED, 0x4F}, {{A, 0x12}, {R, 0x34}}, {}, 9},
        {"LD A,I with I = 0, IFF1 and C set", {0xED, 0x57}, {{I, 0x00}, {A, 0x55}, {INTF, INT_IFF1}, {F, 0x01}},
         {{A, 0x00}, {F, 0x45}}, 9},
        {"LD A,I shows IFF1, not the saved copy", {0xED, 0x57}, {{I, 0x80}, {INTF, INT_IFF_SAVED}},
         {{A, 0x80}, {F, 0x80}}, 9},
        {"LD A,R steps R and mixes in the cycles left", {0xED, 0x5F}, {{R, 0x40}, {CYCLES, 100}},
         {{R, 0x41}, {A, 0xE6}, {F, 0xA0}}, 9},
    };
    run_cases(cases);
}

// The mode bits exclude each other and mode 0 is neither INT_IM1 nor INT_IM2, so an IM instruction
// has to clear the old mode while keeping IFF1. RETN copies the saved enable into IFF1 in both
// directions; RETI names no INTF in `after`, so it must return with IFF1 still clear.
TEST(Z80EdOps, InterruptControl) {
    const std::vector<CpuCase> cases = {
        {"IM 0", {0xED, 0x46}, {{INTF, INT_IFF1 | INT_IM2}}, {{INTF, INT_IFF1}}, 8},
        {"IM 1", {0xED, 0x56}, {{INTF, INT_IM2}}, {{INTF, INT_IM1}}, 8},
        {"IM 2", {0xED, 0x5E}, {{INTF, INT_IFF1 | INT_IM1}}, {{INTF, INT_IFF1 | INT_IM2}}, 8},
        {"RETN restores IFF1 from the saved copy", {0xED, 0x45}, {{INTF, INT_IFF_SAVED}, {SP, 0x4000}},
         {{INTF, INT_IFF_SAVED | INT_IFF1}, {PC, 0x1234}, {SP, 0x4002}}, 14, {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"RETN with the saved copy clear disables", {0xED, 0x45}, {{INTF, INT_IFF1}, {SP, 0x4000}},
         {{INTF, 0}, {PC, 0x1234}, {SP, 0x4002}}, 14, {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"RETI leaves the flags", {0xED, 0x4D}, {{INTF, INT_IFF_SAVED}, {SP, 0x4000}},
         {{PC, 0x1234}, {SP, 0x4002}}, 14, {{0x4000, 0x34}, {0x4001, 0x12}}},
    };
    run_cases(cases);
}

// The (C) forms put C alone on the port; B is not part of the number.
TEST(Z80EdOps, PortsThroughC) {
    const std::vector<CpuCase> cases = {
        {"IN B,(C) zero keeps C", {0xED, 0x40}, {{BC, 0x12FE}, {F, 0x01}}, {{B, 0x00}, {F, 0x45}}, 12, {}, {},
         {{0xFE, 0x00}}, {0xFE}},
        {"IN A,(C) sign and parity", {0xED, 0x78}, {{BC, 0x0080}}, {{A, 0x81}, {F, 0x84}}, 12, {}, {},
         {{0x80, 0x81}}, {0x80}},
        {"IN F,(C) drops the value", {0xED, 0x70}, {{BC, 0x0180}, {F, 0x28}}, {{F, 0x80}}, 12, {}, {},
         {{0x80, 0x80}}, {0x80}},
        {"OUT (C),A", {0xED, 0x79}, {{BC, 0x55BE}, {A, 0x12}}, {}, 12, {}, {}, {}, {}, {{0xBE, 0x12}}},
        {"OUT (C),H", {0xED, 0x61}, {{BC, 0x0001}, {H, 0x99}}, {}, 12, {}, {}, {}, {}, {{0x01, 0x99}}},
    };
    run_cases(cases);
}

// Undefined ED opcodes change nothing and cost 8, their two bytes.
TEST(Z80EdOps, UndefinedOpcodesAreNoOpsOfEight) {
    // A sample from each undefined range, edges included. 0xFD is among them: after ED it is an
    // ordinary second byte and not a prefix, so PC still moves by two.
    const uint8_t undefined[] = {0x00, 0x3F, 0x77, 0x7F, 0x80, 0x9F, 0xA4, 0xA7, 0xAC,
                                 0xAF, 0xB4, 0xB7, 0xBC, 0xBF, 0xC0, 0xED, 0xFD, 0xFF};
    for (uint8_t op : undefined) {
        // Holds "ED FF" and its terminator. The case keeps only a pointer to it, so run_case() has
        // to be called while the buffer is in scope.
        char name[8];
        std::snprintf(name, sizeof name, "ED %02X", op);
        // The state is chosen so that a wrongly decoded opcode shows: all flags set, the register
        // pairs nonzero, HL and SP on memory with known bytes, and IFF1 differing from its saved
        // copy so that a RETN would change INTF.
        run_case({name, {0xED, op},
                  {{AF, 0x80FF}, {BC, 0x0102}, {DE, 0x0304}, {HL, 0x4000}, {INTF, INT_IFF_SAVED}, {SP, 0x4000}},
                  {}, 8, {{0x4000, 0x12}, {0x4001, 0x34}}});
    }
}

// The Zilog part's duplicates of NEG, RETN and IM act as those, and
// ED 71 puts 0 out through C.
TEST(Z80EdOps, DuplicatesActAsTheirInstruction) {
    const std::vector<CpuCase> cases = {
        {"ED 4C NEG", {0xED, 0x4C}, {{A, 0x01}}, {{A, 0xFF}, {F, 0xBB}}, 8},
        {"ED 7C NEG", {0xED, 0x7C}, {{A, 0x80}}, {{A, 0x80}, {F, 0x87}}, 8},
        {"ED 55 RETN", {0xED, 0x55}, {{INTF, INT_IFF_SAVED}, {SP, 0x4000}},
         {{INTF, INT_IFF_SAVED | INT_IFF1}, {PC, 0x1234}, {SP, 0x4002}}, 14, {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"ED 7D RETN", {0xED, 0x7D}, {{INTF, INT_IFF1}, {SP, 0x4000}}, {{INTF, 0}, {PC, 0x1234}, {SP, 0x4002}}, 14,
         {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"ED 4E IM 0", {0xED, 0x4E}, {{INTF, INT_IM2}}, {{INTF, 0}}, 8},
        {"ED 66 IM 0", {0xED, 0x66}, {{INTF, INT_IM1}}, {{INTF, 0}}, 8},
        {"ED 6E IM 0", {0xED, 0x6E}, {{INTF, INT_IM1}}, {{INTF, 0}}, 8},
        {"ED 76 IM 1", {0xED, 0x76}, {}, {{INTF, INT_IM1}}, 8},
        {"ED 7E IM 2", {0xED, 0x7E}, {}, {{INTF, INT_IM2}}, 8},
        {"ED 71 OUT (C),0", {0xED, 0x71}, {{BC, 0x12BE}, {A, 0x55}}, {}, 12, {}, {}, {}, {}, {{0xBE, 0x00}}},
    };
    run_cases(cases);
}

// Empty `after` holds the instruction to its two bytes and 8 T-states, with AF and all other state
// as before.
TEST(Z80EdOps, Trap) {
    const std::vector<CpuCase> cases = {
        {"ED FE calls the trap hook and nothing else", {0xED, 0xFE}, {{AF, 0x1234}}, {}, 8},
    };
    run_cases(cases);
}
