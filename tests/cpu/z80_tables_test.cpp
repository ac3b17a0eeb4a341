// The flag and DAA tables against rules written independently of the
// code that builds them.
#include <gtest/gtest.h>

#include <bitset>
#include <vector>

#include "core/z80_cycles.h"
#include "core/z80_tables.h"

TEST(Z80Tables, SignZeroBits53Parity) {
    for (unsigned v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        const bool negative = v >= 0x80, zero = v == 0, even = std::bitset<8>(v).count() % 2 == 0;
        EXPECT_EQ(sz_table[v], (negative ? 0x80 : 0) | (zero ? 0x40 : 0));
        EXPECT_EQ(sz53_table[v], sz_table[v] | (v & 0x20) | (v & 0x08));
        EXPECT_EQ(sz53p_table[v], sz53_table[v] | (even ? 0x04 : 0));
    }
    EXPECT_EQ(sz53p_table[0x00], 0x44);
    EXPECT_EQ(sz53p_table[0x01], 0x00);
    EXPECT_EQ(sz53p_table[0x28], 0x2C);
    EXPECT_EQ(sz53p_table[0xFF], 0xAC);
}

namespace {

// One row of Zilog's DAA table: for the flags and digit ranges before DAA,
// what is added to A and what C becomes.
struct DaaRow {
    bool n, c;
    unsigned high_min, high_max;
    bool h;
    unsigned low_min, low_max;
    uint8_t added;
    bool c_after;
};

const DaaRow ZILOG_DAA[] = {
    // after ADD, ADC, INC
    {false, false, 0x0, 0x9, false, 0x0, 0x9, 0x00, false},
    {false, false, 0x0, 0x8, false, 0xA, 0xF, 0x06, false},
    {false, false, 0x0, 0x9, true, 0x0, 0x3, 0x06, false},
    {false, false, 0xA, 0xF, false, 0x0, 0x9, 0x60, true},
    {false, false, 0x9, 0xF, false, 0xA, 0xF, 0x66, true},
    {false, false, 0xA, 0xF, true, 0x0, 0x3, 0x66, true},
    {false, true, 0x0, 0x2, false, 0x0, 0x9, 0x60, true},
    {false, true, 0x0, 0x2, false, 0xA, 0xF, 0x66, true},
    {false, true, 0x0, 0x3, true, 0x0, 0x3, 0x66, true},
    // after SUB, SBC, DEC, NEG
    {true, false, 0x0, 0x9, false, 0x0, 0x9, 0x00, false},
    {true, false, 0x0, 0x8, true, 0x6, 0xF, 0xFA, false},
    {true, true, 0x7, 0xF, false, 0x0, 0x9, 0xA0, true},
    {true, true, 0x6, 0x7, true, 0x6, 0xF, 0x9A, true},
};

}  // namespace

TEST(Z80Tables, DaaFollowsZilogsTable) {
    for (const DaaRow &row : ZILOG_DAA) {
        for (unsigned high = row.high_min; high <= row.high_max; ++high) {
            for (unsigned low = row.low_min; low <= row.low_max; ++low) {
                const uint8_t a = uint8_t(high << 4 | low);
                const uint8_t f = uint8_t((row.n ? 0x02 : 0) | (row.h ? 0x10 : 0) | (row.c ? 0x01 : 0));
                const uint16_t af = daa_table[z80_daa_index(a, f)];
                const uint8_t new_a = uint8_t(a + row.added);
                SCOPED_TRACE(testing::Message() << "A " << unsigned(a) << " F " << unsigned(f));
                EXPECT_EQ(af >> 8, new_a);
                EXPECT_EQ((af & 0x01) != 0, row.c_after);
                EXPECT_EQ(af & 0x02, f & 0x02);                              // N kept
                EXPECT_EQ(af & 0xEC, sz53p_table[new_a]);                     // S Z 5 3 P of A
            }
        }
    }
}

TEST(Z80Tables, DaaHalfCarry) {
    struct Row {
        uint8_t a, f;
        uint16_t af;
    };
    const Row rows[] = {
        {0x3C, 0x00, 0x4214},  // 0x15 + 0x27: low digit corrected, H from it
        {0x9A, 0x00, 0x0055},  // 0x99 + 0x01: both digits, Z P H C
        {0x2D, 0x12, 0x2726},  // 0x42 - 0x15: H was set and the digit is not below 6
        {0x0F, 0x12, 0x090E},  // 0x10 - 0x01: H set, low digit F
        {0x34, 0x12, 0x2E3E},  // H set and low digit below 6 after a subtraction: H stays
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "A " << unsigned(row.a) << " F " << unsigned(row.f));
        EXPECT_EQ(daa_table[z80_daa_index(row.a, row.f)], row.af);
    }
}

// Prefix bytes cost nothing: a prefixed instruction's whole cost sits in the
// table of its last opcode byte. DDCB BIT costs 20 and every other DDCB
// form 23, the register-copy forms too.
TEST(Z80Tables, PrefixBytesCostNothing) {
    for (uint8_t prefix : {0xCB, 0xDD, 0xED, 0xFD}) EXPECT_EQ(cycles_main[prefix], 0) << int(prefix);
    EXPECT_EQ(cycles_index[0xCB], 0);
    for (int op = 0; op < 256; ++op) {
        const bool hl_operand = (op & 7) == 6;
        EXPECT_EQ(cycles_cb[op], hl_operand ? (op >= 0x40 && op < 0x80 ? 12 : 15) : 8) << op;
        EXPECT_EQ(cycles_index_cb[op], op >= 0x40 && op < 0x80 ? 20 : 23) << op;
    }
}

namespace {

// One line of a T-state list: every opcode named costs `cycles`.
struct CycleRow {
    int cycles;
    std::vector<int> opcodes;
};

// Checks a 256-entry table against rows; opcodes no row names cost 0.
void expect_cycle_table(const uint8_t (&table)[256], const std::vector<CycleRow> &rows, const char *name) {
    int expected[256] = {};
    for (const CycleRow &row : rows)
        for (int op : row.opcodes) expected[op] = row.cycles;
    for (int op = 0; op < 256; ++op) EXPECT_EQ(table[op], expected[op]) << name << " opcode " << op;
}

}  // namespace

// The ED and DD/FD T-states as Zilog lists them for the defined opcodes,
// and as the documentation of the undocumented ones gives them: the ED
// duplicates at their instruction's time, every other undefined ED opcode a
// no-op of 8; after DD or FD an opcode that does not touch HL at its
// unprefixed time plus 4. The repeats (charged per step) and the CB
// prefix hold 0.
TEST(Z80Tables, EdCycles) {
    // Undefined: 00-3F, 80-9F, C0-FF and the four of A0-BF in each row that
    // are no block instruction (A4-A7, AC-AF, B4-B7, BC-BF).
    std::vector<int> undefined;
    for (int op = 0; op < 256; ++op) {
        const bool block_row = op >= 0xA0 && op < 0xC0;
        if (op < 0x40 || (op >= 0x80 && !block_row) || (block_row && (op & 0x04))) undefined.push_back(op);
    }
    std::vector<CycleRow> rows = {
        {8, {0x44, 0x4C, 0x54, 0x5C, 0x64, 0x6C, 0x74, 0x7C, 0x46, 0x4E, 0x56, 0x5E, 0x66, 0x6E, 0x76, 0x7E, 0x77,
             0x7F}},
        {9, {0x47, 0x4F, 0x57, 0x5F}},
        {12, {0x40, 0x41, 0x48, 0x49, 0x50, 0x51, 0x58, 0x59, 0x60, 0x61, 0x68, 0x69, 0x70, 0x71, 0x78, 0x79}},
        {14, {0x45, 0x4D, 0x55, 0x5D, 0x65, 0x6D, 0x75, 0x7D}},
        {15, {0x42, 0x4A, 0x52, 0x5A, 0x62, 0x6A, 0x72, 0x7A}},
        {16, {0xA0, 0xA1, 0xA2, 0xA3, 0xA8, 0xA9, 0xAA, 0xAB}},
        {18, {0x67, 0x6F}},
        {20, {0x43, 0x4B, 0x53, 0x5B, 0x63, 0x6B, 0x73, 0x7B}},
    };
    rows.push_back({8, undefined});
    expect_cycle_table(cycles_ed, rows, "ED");
}

TEST(Z80Tables, IndexCycles) {
    const std::vector<CycleRow> index_forms = {
        {8, {0x24, 0x25, 0x2C, 0x2D, 0x44, 0x45, 0x4C, 0x4D, 0x54, 0x55, 0x5C, 0x5D, 0x60, 0x61, 0x62, 0x63, 0x64,
             0x65, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6F, 0x7C, 0x7D, 0x84, 0x85, 0x8C, 0x8D, 0x94, 0x95,
             0x9C, 0x9D, 0xA4, 0xA5, 0xAC, 0xAD, 0xB4, 0xB5, 0xBC, 0xBD, 0xE9}},
        {10, {0x23, 0x2B, 0xF9}},
        {11, {0x26, 0x2E}},
        {14, {0x21, 0xE1}},
        {15, {0x09, 0x19, 0x29, 0x39, 0xE5}},
        {19, {0x36, 0x46, 0x4E, 0x56, 0x5E, 0x66, 0x6E, 0x7E, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x77, 0x86,
              0x8E, 0x96, 0x9E, 0xA6, 0xAE, 0xB6, 0xBE}},
        {20, {0x22, 0x2A}},
        {23, {0x34, 0x35, 0xE3}},
    };
    int expected[256];
    for (int op = 0; op < 256; ++op) expected[op] = 4 + cycles_main[op];  // the prefix, then the opcode
    for (const CycleRow &row : index_forms)
        for (int op : row.opcodes) expected[op] = row.cycles;
    expected[0xCB] = 0;
    for (int op : {0xDD, 0xED, 0xFD}) expected[op] = 4;  // the dropped prefix
    for (int op = 0; op < 256; ++op) EXPECT_EQ(cycles_index[op], expected[op]) << "DD/FD opcode " << op;
}

// The unprefixed table holds the not-taken times of the conditional
// branches; their handlers add the rest when the branch is taken.
TEST(Z80Tables, MainBranchCycles) {
    struct Row {
        const char *what;
        int cycles;
        std::vector<int> opcodes;
    };
    const Row rows[] = {
        {"JR cc not taken", 7, {0x20, 0x28, 0x30, 0x38}},
        {"DJNZ falling through", 8, {0x10}},
        {"JR", 12, {0x18}},
        {"JP cc", 10, {0xC2, 0xCA, 0xD2, 0xDA, 0xE2, 0xEA, 0xF2, 0xFA}},
        {"CALL cc not taken", 10, {0xC4, 0xCC, 0xD4, 0xDC, 0xE4, 0xEC, 0xF4, 0xFC}},
        {"RET cc not taken", 5, {0xC0, 0xC8, 0xD0, 0xD8, 0xE0, 0xE8, 0xF0, 0xF8}},
        {"HALT", 4, {0x76}},
    };
    for (const Row &row : rows)
        for (int op : row.opcodes) EXPECT_EQ(cycles_main[op], row.cycles) << row.what << " opcode " << op;
}
