// DD and FD instructions (IX and IY forms, the index halves, the opcodes
// that run as unprefixed for nothing) and the DDCB and FDCB groups.
#include <gtest/gtest.h>

#include <cstdio>

#include "z80_case.h"

using namespace z80t;

// Each costs 4 more than its HL form, as in 10 + 4 for LD IX,nn and 19 + 4 for EX (SP),IX. Several
// rows load HL with a different value to catch a form that forgets the prefix.
TEST(Z80IndexOps, IndexRegisterForms) {
    // In ADD IX,IX both operands are the index register: 0x8001 twice gives 0x0002 with carry,
    // while adding HL would give 0x9112. ADD IX,BC keeps S, Z and P/V, sets H for the carry out of
    // bit 11 and clears N and C, so 0xFF becomes 0xD4.
    const std::vector<CpuCase> cases = {
        {"DD 21 LD IX,nn", {0xDD, 0x21, 0x34, 0x12}, {}, {{IX, 0x1234}}, 14},
        {"FD 21 LD IY,nn", {0xFD, 0x21, 0x34, 0x12}, {}, {{IY, 0x1234}}, 14},
        {"FD 22 LD (nn),IY", {0xFD, 0x22, 0x00, 0x50}, {{IY, 0xBEEF}}, {}, 20, {}, {{0x5000, 0xEF}, {0x5001, 0xBE}}},
        {"DD 2A LD IX,(nn)", {0xDD, 0x2A, 0x00, 0x50}, {}, {{IX, 0x5678}}, 20, {{0x5000, 0x78}, {0x5001, 0x56}}},
        {"DD 23 INC IX", {0xDD, 0x23}, {{IX, 0xFFFF}}, {{IX, 0x0000}}, 10},
        {"FD 2B DEC IY", {0xFD, 0x2B}, {{IY, 0x0000}}, {{IY, 0xFFFF}}, 10},
        {"DD 09 ADD IX,BC", {0xDD, 0x09}, {{IX, 0x0FFF}, {BC, 1}, {F, 0xFF}}, {{IX, 0x1000}, {F, 0xD4}}, 15},
        {"DD 29 ADD IX,IX", {0xDD, 0x29}, {{IX, 0x8001}, {HL, 0x1111}}, {{IX, 0x0002}, {F, 0x01}}, 15},
        {"FD 39 ADD IY,SP", {0xFD, 0x39}, {{IY, 0x1000}, {SP, 0x0234}}, {{IY, 0x1234}}, 15},
        {"DD E1 POP IX", {0xDD, 0xE1}, {{SP, 0x4000}}, {{IX, 0x1234}, {SP, 0x4002}}, 14, {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"FD E5 PUSH IY", {0xFD, 0xE5}, {{IY, 0x1234}}, {{SP, 0xEFFE}}, 15, {}, {{0xEFFF, 0x12}, {0xEFFE, 0x34}}},
        {"DD E3 EX (SP),IX", {0xDD, 0xE3}, {{IX, 0x1234}, {SP, 0x4000}}, {{IX, 0x5678}}, 23,
         {{0x4000, 0x78}, {0x4001, 0x56}}, {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"DD E9 JP (IX)", {0xDD, 0xE9}, {{IX, 0x3000}, {HL, 0x2000}}, {{PC, 0x3000}}, 8},
        {"FD F9 LD SP,IY", {0xFD, 0xF9}, {{IY, 0x4321}}, {{SP, 0x4321}}, 10},
    };
    run_cases(cases);
}

// Once (HL) has become (IX+d), H and L in the same instruction mean the real registers: DD 66
// loads H and not IXH. The displacement is signed and the sum wraps at 16 bits: 0xFE from 0x4002
// reaches 0x4000, and 0x80 from 0x4080 goes back 128 to the same place.
TEST(Z80IndexOps, IndexedMemory) {
    // The plain loads and the arithmetic cost 19. INC and DEC read and write the byte and cost 23.
    const std::vector<CpuCase> cases = {
        {"DD 66 d loads H from (IX+d)", {0xDD, 0x66, 0x05}, {{IX, 0x4000}}, {{H, 0x99}}, 19, {{0x4005, 0x99}}},
        {"FD 74 d stores H at (IY+d), d negative", {0xFD, 0x74, 0xFE}, {{IY, 0x4002}, {H, 0x77}}, {}, 19, {},
         {{0x4000, 0x77}}},
        {"DD 7E d LD A,(IX+d) wraps at 64 KB", {0xDD, 0x7E, 0x01}, {{IX, 0xFFFF}}, {{A, 0x42}}, 19, {{0x0000, 0x42}}},
        {"DD 36 d n: displacement before the value", {0xDD, 0x36, 0x02, 0xAB}, {{IX, 0x4000}}, {}, 19, {},
         {{0x4002, 0xAB}}},
        {"DD 34 d INC (IX+d)", {0xDD, 0x34, 0x10}, {{IX, 0x4000}}, {{F, 0x94}}, 23, {{0x4010, 0x7F}}, {{0x4010, 0x80}}},
        {"FD 35 d DEC (IY+d)", {0xFD, 0x35, 0x80}, {{IY, 0x4080}, {F, 0x01}}, {{F, 0x43}}, 23, {{0x4000, 0x01}},
         {{0x4000, 0x00}}},
        {"DD 86 d ADD A,(IX+d)", {0xDD, 0x86, 0x01}, {{IX, 0x4000}, {A, 0x7F}}, {{A, 0x80}, {F, 0x94}}, 19,
         {{0x4001, 0x01}}},
        {"FD BE d CP (IY+d)", {0xFD, 0xBE, 0x00}, {{IY, 0x4000}, {A, 0x42}}, {{F, 0x42}}, 19, {{0x4000, 0x42}}},
    };
    run_cases(cases);
}

// Without a memory operand the prefix turns both H and L into index halves, so DD 65 copies IXL to
// IXH: 0x1234 becomes 0x3434. The flags follow the 8-bit rules of the unprefixed opcode, for
// example 0x7F + 1 = 0x80 giving S, H and P/V, 0x94.
TEST(Z80IndexOps, IndexHalves) {
    const std::vector<CpuCase> cases = {
        {"DD 26 n LD IXH,n", {0xDD, 0x26, 0x55}, {{IX, 0x1234}}, {{IX, 0x5534}}, 11},
        {"DD 2E n LD IXL,n", {0xDD, 0x2E, 0x55}, {{IX, 0x1234}}, {{IX, 0x1255}}, 11},
        {"DD 24 INC IXH", {0xDD, 0x24}, {{IX, 0x7F00}}, {{IX, 0x8000}, {F, 0x94}}, 8},
        {"FD 2D DEC IYL", {0xFD, 0x2D}, {{IY, 0x1201}}, {{IY, 0x1200}, {F, 0x42}}, 8},
        {"DD 44 LD B,IXH", {0xDD, 0x44}, {{IX, 0xAB00}, {H, 0x11}}, {{B, 0xAB}}, 8},
        {"DD 7D LD A,IXL", {0xDD, 0x7D}, {{IX, 0x00CD}}, {{A, 0xCD}}, 8},
        {"FD 67 LD IYH,A", {0xFD, 0x67}, {{A, 0x12}}, {{IY, 0x1200}}, 8},
        {"DD 65 LD IXH,IXL", {0xDD, 0x65}, {{IX, 0x1234}}, {{IX, 0x3434}}, 8},
        {"FD 6C LD IYL,IYH", {0xFD, 0x6C}, {{IY, 0x1234}}, {{IY, 0x1212}}, 8},
        {"DD 64 LD IXH,IXH loads onto itself", {0xDD, 0x64}, {{IX, 0x1234}}, {}, 8},
        {"DD 84 ADD A,IXH", {0xDD, 0x84}, {{IX, 0x0100}, {A, 0x7F}}, {{A, 0x80}, {F, 0x94}}, 8},
        {"FD AD XOR IYL", {0xFD, 0xAD}, {{IY, 0x00FF}, {A, 0x0F}}, {{A, 0xF0}, {F, 0xA4}}, 8},
        {"FD 9C SBC A,IYH", {0xFD, 0x9C}, {{IY, 0x0100}, {A, 0x02}, {F, 0x01}}, {{A, 0x00}, {F, 0x42}}, 8},
    };
    run_cases(cases);
}

// Opcodes that touch none of HL, H, L, (HL) run as unprefixed and cost
// their unprefixed time plus the prefix's 4, taken branches included.
TEST(Z80IndexOps, UnprefixedFormsCostFourMore) {
    // The last three rows end after the first prefix alone, with PC on the second. In DD ED 44 A
    // must still be 1, as the NEG belongs to the next step. DJNZ needs 0xFD, -3, to get back to
    // its own prefix.
    const std::vector<CpuCase> cases = {
        {"DD 01 nn nn loads BC", {0xDD, 0x01, 0x34, 0x12}, {}, {{BC, 0x1234}}, 14},
        {"FD 47 LD B,A", {0xFD, 0x47}, {{A, 0x12}}, {{B, 0x12}}, 8},
        {"DD 80 ADD A,B", {0xDD, 0x80}, {{A, 0x7F}, {B, 0x01}}, {{A, 0x80}, {F, 0x94}}, 8},
        {"DD EB EX DE,HL still on HL", {0xDD, 0xEB}, {{DE, 0x1111}, {HL, 0x2222}, {IX, 0x3333}},
         {{DE, 0x2222}, {HL, 0x1111}}, 8},
        {"FD D9 EXX still on HL", {0xFD, 0xD9}, {{HL, 0x1111}, {HL2, 0x2222}}, {{HL, 0x2222}, {HL2, 0x1111}}, 8},
        {"DD 20 JR NZ taken", {0xDD, 0x20, 0x10}, {}, {{PC, 0x1013}}, 16},
        {"DD 10 DJNZ taken", {0xDD, 0x10, 0xFD}, {{B, 2}}, {{B, 1}, {PC, 0x1000}}, 17},
        {"FD CC CALL Z taken", {0xFD, 0xCC, 0x00, 0x30}, {{F, 0x40}}, {{PC, 0x3000}, {SP, 0xEFFE}}, 21, {},
         {{0xEFFF, 0x10}, {0xEFFE, 0x04}}},
        {"FD C8 RET Z taken", {0xFD, 0xC8}, {{F, 0x40}, {SP, 0x4000}}, {{PC, 0x1234}, {SP, 0x4002}}, 15,
         {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"DD D3 OUT (n),A", {0xDD, 0xD3, 0x10}, {{A, 0x77}}, {}, 15, {}, {}, {}, {}, {{0x10, 0x77}}},
        {"DD ED: the DD is dropped and ED starts anew", {0xDD, 0xED, 0x44}, {{A, 0x01}}, {{PC, 0x1001}}, 4},
        {"DD DD: the second prefix is fetched again", {0xDD, 0xDD}, {}, {{PC, 0x1001}}, 4},
        {"FD DD: the second prefix is fetched again", {0xFD, 0xDD}, {}, {{PC, 0x1001}}, 4},
    };
    run_cases(cases);
}

// PC rests on 0x1001, so the prefix is not fetched again while halted. The last 0 is no cost:
// CYCLES in `after` demands that the rest of the slice is used up.
TEST(Z80IndexOps, HaltAfterPrefix) {
    run_case({"DD 76 halts on the 76 byte", {0xDD, 0x76}, {},
              {{INTF, INT_HALTED}, {PC, 0x1001}, {CYCLES, 0}}, 0});
}

namespace {

// Written by the hook below and read after test_run() returns.
int32_t cycles_at_slice_end;

// Stops at the first slice end, so the test sees one slice and what was left of it.
int32_t stop_recording_cycles(Z80State *cpu, TestBus &) {
    cycles_at_slice_end = cpu->cycles_left;
    return TEST_STOP;
}

}  // namespace

// Each prefix dropped for the next costs its 4: with exactly the 14 cycles
// of LD IX,nn and 4 for every dropped prefix the slice ends at 0 with the
// load done.
TEST(Z80IndexOps, DoubledPrefixRunsTheLastOne) {
    struct Row {
        const char *name;
        std::vector<uint8_t> bytes;
        // Expected values; the index register that the last prefix does not choose has to stay 0.
        uint16_t ix, iy;
    };
    const Row rows[] = {
        {"DD DD 21 nn nn", {0xDD, 0xDD, 0x21, 0x34, 0x12}, 0x1234, 0x0000},
        {"DD FD 21 nn nn", {0xDD, 0xFD, 0x21, 0x34, 0x12}, 0x0000, 0x1234},
        {"FD FD DD 21 nn nn", {0xFD, 0xFD, 0xDD, 0x21, 0x34, 0x12}, 0x1234, 0x0000},
    };
    for (const Row &row : rows) {
        // Adds the row's name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(row.name);
        test_bus_reset(test_bus);
        // Four bytes belong to the load with its own prefix and the rest are dropped prefixes:
        // five bytes give 14 + 4 = 18 cycles, six give 22. A prefix charged too little would leave
        // cycles over and the slice would run on into the next byte.
        prepare_cpu({{PC, 0x1000}}, int(14 + 4 * (row.bytes.size() - 4)));
        // A plain loop, because poke() takes an initializer list and the row holds a vector.
        for (std::size_t k = 0; k < row.bytes.size(); ++k) test_bus.memory[0x1000 + k] = row.bytes[k];
        test_bus.slice_end = stop_recording_cycles;

        // PC just past the row shows that the load ran to its end and that nothing after it was
        // started.
        EXPECT_EQ(test_run(&test_cpu, test_bus), 0x1000 + row.bytes.size());
        EXPECT_EQ(cycles_at_slice_end, 0);
        EXPECT_EQ(test_cpu.ix.w, row.ix);
        EXPECT_EQ(test_cpu.iy.w, row.iy);
    }
}

// The displacement comes before the last opcode byte, so FD CB FF 1E is RR on IY - 1. Rotates, RES
// and SET write the byte back and cost 23; BIT only reads and costs 20.
TEST(Z80IndexCbOps, OperationsOnTheIndexedByte) {
    // BIT takes flags 5 and 3 from the high byte of the address, not from the data: 0x2800 + 0x10
    // = 0x2810 has the high byte 0x28, which with H gives 0x38. In the 41 form the low field names
    // C, yet the bit is still taken from memory: C is 0 here and would have set Z.
    const std::vector<CpuCase> cases = {
        {"DD CB 01 06 RLC with IX = 0xFFFF wraps to 0x0000", {0xDD, 0xCB, 0x01, 0x06}, {{IX, 0xFFFF}},
         {{F, 0x01}}, 23, {{0x0000, 0x80}}, {{0x0000, 0x01}}},
        {"FD CB FF 1E RR (IY-1)", {0xFD, 0xCB, 0xFF, 0x1E}, {{IY, 0x4001}}, {{F, 0x45}}, 23, {{0x4000, 0x01}},
         {{0x4000, 0x00}}},
        {"DD CB 00 36 SLL (IX+0)", {0xDD, 0xCB, 0x00, 0x36}, {{IX, 0x4000}}, {{F, 0x01}}, 23, {{0x4000, 0x80}},
         {{0x4000, 0x01}}},
        {"DD CB 02 7E BIT 7 sets S, 5 and 3 from IX+d", {0xDD, 0xCB, 0x02, 0x7E}, {{IX, 0x4000}}, {{F, 0x90}}, 20,
         {{0x4002, 0x80}}},
        {"FD CB 00 46 BIT 0 of a clear bit", {0xFD, 0xCB, 0x00, 0x46}, {{IY, 0x4000}, {F, 0x01}}, {{F, 0x55}}, 20},
        {"DD CB 10 46 BIT 0: bits 5 and 3 from the high byte of IX+d", {0xDD, 0xCB, 0x10, 0x46}, {{IX, 0x2800}},
         {{F, 0x38}}, 20, {{0x2810, 0x01}}},
        {"DD CB 00 41 BIT 0 with another low field", {0xDD, 0xCB, 0x00, 0x41}, {{IX, 0x4000}, {B, 0x00}},
         {{F, 0x10}}, 20, {{0x4000, 0x01}}},
        {"DD CB 05 86 RES 0", {0xDD, 0xCB, 0x05, 0x86}, {{IX, 0x4000}, {F, 0xFF}}, {}, 23, {{0x4005, 0xFF}},
         {{0x4005, 0xFE}}},
        {"FD CB 80 FE SET 7, d = -128", {0xFD, 0xCB, 0x80, 0xFE}, {{IY, 0x4080}}, {}, 23, {}, {{0x4000, 0x80}}},
    };
    run_cases(cases);
}

// The forms whose low three bits are not 6 also copy the byte they write
// back into that register (H and L themselves, not the index halves).
TEST(Z80IndexCbOps, RegisterCopyFormsCopyTheResult) {
    struct Row {
        // The last of the four bytes; its low three bits choose the register that gets the copy.
        uint8_t op;
        uint8_t result;               // the byte written back: 0x81 before
        // Rows for RES and SET leave F out, which requires the 0xFF it starts with to survive.
        std::vector<RegValue> after;  // the register it lands in, and F
    };
    // All rows work on 0x81, which has both end bits set: a left rotate gives 0x03 with C, SRL
    // gives 0x40 with C, and RES 0 gives 0x80. SET 0 changes nothing in memory but must still copy
    // 0x81 into the register.
    const Row rows[] = {
        {0x00, 0x03, {{B, 0x03}, {F, 0x05}}},   // RLC into B: C out, even parity
        {0x07, 0x03, {{A, 0x03}, {F, 0x05}}},   // RLC into A
        {0x10, 0x03, {{B, 0x03}, {F, 0x05}}},   // RL with C set
        {0x3F, 0x40, {{A, 0x40}, {F, 0x01}}},   // SRL into A
        {0x04, 0x03, {{H, 0x03}, {F, 0x05}}},   // RLC into H, IX left alone
        {0x80, 0x80, {{B, 0x80}}},              // RES 0 into B, F kept
        {0x87, 0x80, {{A, 0x80}}},
        {0xBD, 0x01, {{L, 0x01}}},              // RES 7 into L
        {0xC0, 0x81, {{B, 0x81}}},              // SET 0, already set
        {0xFF, 0x81, {{A, 0x81}}},
    };
    for (const Row &row : rows) {
        // Each row runs under both prefixes, which must give the same result.
        for (uint8_t prefix : {uint8_t(0xDD), uint8_t(0xFD)}) {
            char name[16];
            // Eleven characters and the terminator fit in 16; the case points into this buffer,
            // which lives until the end of the loop body.
            std::snprintf(name, sizeof name, "%02X CB 00 %02X", prefix, row.op);
            // IX and IY both point at 0x4000, so one expected result serves either prefix. F =
            // 0xFF supplies the carry that RL shifts in and shows which flags get cleared; B =
            // 0x55 shows a copy that lands in B by mistake.
            CpuCase c{name, {prefix, 0xCB, 0x00, row.op}, {{IX, 0x4000}, {IY, 0x4000}, {AF, 0x12FF}, {B, 0x55}},
                      {}, 23, {{0x4000, 0x81}}, {{0x4000, row.result}}};
            // The register and flag expectations differ per row, so they replace the empty list
            // given above.
            c.after = row.after;
            run_case(c);
        }
    }
}
