// The flag and DAA tables against rules written independently of the
// code that builds them.
#include <gtest/gtest.h>

#include <bitset>

#include "cpu/z80_cycles.h"
#include "cpu/z80_tables.h"

TEST(Z80Tables, SignZeroParity) {
    for (unsigned v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        const bool negative = v >= 0x80, zero = v == 0, even = std::bitset<8>(v).count() % 2 == 0;
        EXPECT_EQ(sz_table[v], (negative ? 0x80 : 0) | (zero ? 0x40 : 0));
        EXPECT_EQ(szp_table[v], sz_table[v] | (even ? 0x04 : 0));
    }
    EXPECT_EQ(szp_table[0x00], 0x44);
    EXPECT_EQ(szp_table[0x01], 0x00);
    EXPECT_EQ(szp_table[0xFF], 0x84);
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
                EXPECT_EQ(af & 0xEC, szp_table[new_a] | (new_a & 0x28));      // S Z 5 3 P of A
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
// table of its last opcode byte.
TEST(Z80Tables, PrefixBytesCostNothing) {
    for (uint8_t prefix : {0xCB, 0xDD, 0xED, 0xFD}) EXPECT_EQ(cycles_main[prefix], 0) << int(prefix);
    EXPECT_EQ(cycles_index[0xCB], 0);
    for (int op = 0; op < 256; ++op) {
        const bool hl_operand = (op & 7) == 6;
        EXPECT_EQ(cycles_cb[op], hl_operand ? (op >= 0x40 && op < 0x80 ? 12 : 15) : 8) << op;
        EXPECT_EQ(cycles_index_cb[op], op >= 0x40 && op < 0x80 ? 20 : hl_operand ? 23 : 0) << op;
    }
}
