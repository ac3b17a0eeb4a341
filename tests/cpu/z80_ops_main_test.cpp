// Unprefixed instructions: results, flags (bits 5 and 3 included) and
// T-states, one row per case.
#include <gtest/gtest.h>

#include "z80_case.h"

using namespace z80t;

// P/V is signed overflow for the add, subtract and compare rows and parity for AND, XOR and OR. A
// register operand costs 4, an immediate or (HL) 7. The CP rows name only F, so A must be
// unchanged even when the comparison borrows.
TEST(Z80MainOps, Arithmetic8) {
    // Adding 0x7F and 1 gives 0x80: S, H and overflow make 0x94. Subtracting 1 from 0x80 overflows
    // the other way to 0x7F, whose bits 5 and 3 are set, so F is 5, H, 3, P/V and N, 0x3E. ADC
    // counts the carry for H as well: 0x0F and 1 already fill the low nibble.
    run_cases({
        {"ADD A,B overflow", {0x80}, {{A, 0x7F}, {B, 0x01}}, {{A, 0x80}, {F, 0x94}}, 4},
        {"ADD A,n carry out to zero", {0xC6, 0x01}, {{A, 0xFF}}, {{A, 0x00}, {F, 0x51}}, 7},
        {"ADC A,(HL) adds the carry", {0x8E}, {{A, 0x10}, {HL, 0x4000}, {F, 0x01}}, {{A, 0x20}, {F, 0x30}}, 7,
         {{0x4000, 0x0F}}},
        {"SUB C borrow", {0x91}, {{A, 0x00}, {C, 0x01}}, {{A, 0xFF}, {F, 0xBB}}, 4},
        {"SUB n overflow", {0xD6, 0x01}, {{A, 0x80}}, {{A, 0x7F}, {F, 0x3E}}, 7},
        {"SBC A,A with carry: bits 5 and 3 from the result", {0x9F}, {{A, 0x28}, {F, 0x29}}, {{A, 0xFF}, {F, 0xBB}}, 4},
        {"CP n equal keeps A", {0xFE, 0x42}, {{A, 0x42}}, {{F, 0x42}}, 7},
        {"CP (HL) below borrows", {0xBE}, {{A, 0x10}, {HL, 0x5000}}, {{F, 0xA3}}, 7, {{0x5000, 0x20}}},
        {"AND B sets H and parity", {0xA0}, {{A, 0xF0}, {B, 0x3C}}, {{A, 0x30}, {F, 0x34}}, 4},
        {"XOR A clears A and the carry", {0xAF}, {{A, 0x5A}, {F, 0xFF}}, {{A, 0x00}, {F, 0x44}}, 4},
        {"OR n sign and even parity", {0xF6, 0x01}, {{A, 0x80}}, {{A, 0x81}, {F, 0x84}}, 7},
        {"OR (HL) odd parity", {0xB6}, {{A, 0x00}, {HL, 0x4000}}, {{A, 0x01}, {F, 0x00}}, 7, {{0x4000, 0x01}}},
    });
}

// C is never touched, neither set by a wrap nor cleared: INC of 0xFF with C set gives Z, H and C,
// 0x51, and DEC of 0x00 with C clear wraps to 0xFF and leaves it clear. A multi-byte loop can
// therefore count with INC or DEC while its carry waits in F.
TEST(Z80MainOps, IncDec8) {
    // P/V is set only on crossing the sign boundary, 0x7F to 0x80 for INC and 0x80 to 0x7F for
    // DEC. The (HL) forms cost 11 because they read the byte and write it back.
    run_cases({
        {"INC A wraps to zero keeping C", {0x3C}, {{A, 0xFF}, {F, 0x01}}, {{A, 0x00}, {F, 0x51}}, 4},
        {"INC B to 0x80 overflows", {0x04}, {{B, 0x7F}}, {{B, 0x80}, {F, 0x94}}, 4},
        {"INC L: bits 5 and 3 from the result", {0x2C}, {{L, 0x27}, {F, 0x28}}, {{L, 0x28}, {F, 0x28}}, 4},
        {"DEC A from 0x80 keeping C", {0x3D}, {{A, 0x80}, {F, 0x01}}, {{A, 0x7F}, {F, 0x3F}}, 4},
        {"DEC E to zero", {0x1D}, {{E, 0x01}}, {{E, 0x00}, {F, 0x42}}, 4},
        {"INC (HL) carries into the high nibble", {0x34}, {{HL, 0x4000}}, {{F, 0x10}}, 11, {{0x4000, 0x0F}},
         {{0x4000, 0x10}}},
        {"DEC (HL) from zero wraps", {0x35}, {{HL, 0x4000}}, {{F, 0xBA}}, 11, {{0x4000, 0x00}}, {{0x4000, 0xFF}}},
    });
}

// The four rotates of A keep S, Z and P/V, unlike their CB counterparts, and clear H and N: RLCA
// on 0x80 turns F = 0xFF into 0xC5. CCF moves the old carry into H before it inverts C, so 0x01
// becomes 0x10.
TEST(Z80MainOps, AccumulatorAndFlags) {
    // DAA corrects by 6 per digit and looks at N for the direction. 0x15 + 0x27 left 0x3C, whose
    // low digit is above 9, so 6 is added for 0x42. 0x9A needs both digits corrected and wraps to
    // 0x00 with C set. After the subtraction H asks for 6 off: 0x2D becomes 0x27.
    run_cases({
        {"RLCA keeps S Z P/V, 5 and 3 from A", {0x07}, {{A, 0x80}, {F, 0xFF}}, {{A, 0x01}, {F, 0xC5}}, 4},
        {"RRCA", {0x0F}, {{A, 0x01}}, {{A, 0x80}, {F, 0x01}}, 4},
        {"RLA shifts the carry in", {0x17}, {{A, 0x40}, {F, 0x01}}, {{A, 0x81}, {F, 0x00}}, 4},
        {"RRA", {0x1F}, {{A, 0x01}, {F, 0x01}}, {{A, 0x80}, {F, 0x01}}, 4},
        {"DAA after 0x15+0x27", {0x27}, {{A, 0x3C}, {F, 0x00}}, {{A, 0x42}, {F, 0x14}}, 4},
        {"DAA after 0x99+0x01", {0x27}, {{A, 0x9A}, {F, 0x00}}, {{A, 0x00}, {F, 0x55}}, 4},
        {"DAA after 0x42-0x15 copies bits 5 and 3", {0x27}, {{A, 0x2D}, {F, 0x12}}, {{A, 0x27}, {F, 0x26}}, 4},
        {"CPL", {0x2F}, {{A, 0x5A}, {F, 0x00}}, {{A, 0xA5}, {F, 0x32}}, 4},
        {"SCF", {0x37}, {{F, 0xFF}}, {{F, 0xC5}}, 4},
        {"CCF with C set", {0x3F}, {{F, 0x01}}, {{F, 0x10}}, 4},
        {"CCF with C clear", {0x3F}, {{F, 0xC4}}, {{F, 0xC5}}, 4},
    });
}

// None of these loads names F in `after`, so the flags have to stay as they were. A 16-bit address
// in the instruction comes low byte first: 0x10, 0x40 means 0x4010.
TEST(Z80MainOps, Loads8) {
    // The cost follows the bytes moved: 4 between registers, 7 with one more access, 10 for LD
    // (HL),n with its operand and its write, 13 when a two-byte address is read first.
    run_cases({
        {"LD B,C", {0x41}, {{C, 0x55}}, {{B, 0x55}}, 4},
        {"LD A,(HL)", {0x7E}, {{HL, 0x4000}}, {{A, 0x99}}, 7, {{0x4000, 0x99}}},
        {"LD (HL),E", {0x73}, {{HL, 0x4000}, {E, 0x77}}, {}, 7, {}, {{0x4000, 0x77}}},
        {"LD (HL),n", {0x36, 0xAB}, {{HL, 0x4000}}, {}, 10, {}, {{0x4000, 0xAB}}},
        {"LD H,n", {0x26, 0x12}, {}, {{H, 0x12}}, 7},
        {"LD (BC),A", {0x02}, {{BC, 0x4000}, {A, 0x11}}, {}, 7, {}, {{0x4000, 0x11}}},
        {"LD A,(DE)", {0x1A}, {{DE, 0x4001}}, {{A, 0x22}}, 7, {{0x4001, 0x22}}},
        {"LD (nn),A", {0x32, 0x10, 0x40}, {{A, 0x33}}, {}, 13, {}, {{0x4010, 0x33}}},
        {"LD A,(nn)", {0x3A, 0x10, 0x40}, {}, {{A, 0x44}}, 13, {{0x4010, 0x44}}},
    });
}

// ADD HL changes only H, N, C and bits 5 and 3; 0x8000 doubled gives zero and F = 0x01, without Z.
// H is the carry out of bit 11, as in 0x0FFF + 1. INC and DEC of a pair touch no flag at all, not
// even on a wrap.
TEST(Z80MainOps, SixteenBit) {
    // Addresses wrap at 64 KB both for operands and for data. LD BC,nn at 0xFFFE takes its high
    // byte from 0x0000 and leaves PC at 0x0001; LD HL,(0xFFFF) reads L from the last byte of
    // memory and H from the first.
    run_cases({
        {"ADD HL,BC carry from bit 11", {0x09}, {{HL, 0x0FFF}, {BC, 0x0001}, {F, 0xFF}}, {{HL, 0x1000}, {F, 0xD4}}, 11},
        {"ADD HL,HL carry from bit 15", {0x29}, {{HL, 0x8000}}, {{HL, 0x0000}, {F, 0x01}}, 11},
        {"ADD HL,SP", {0x39}, {{HL, 0x1234}, {SP, 0x1111}}, {{HL, 0x2345}, {F, 0x20}}, 11},
        {"LD BC,nn", {0x01, 0x34, 0x12}, {}, {{BC, 0x1234}}, 10},
        {"LD SP,nn", {0x31, 0x00, 0xC0}, {}, {{SP, 0xC000}}, 10},
        {"LD BC,nn with its operand across the top of memory", {0x01, 0x34, 0x12}, {{PC, 0xFFFE}}, {{BC, 0x1234}}, 10},
        {"INC DE wraps without flags", {0x13}, {{DE, 0xFFFF}}, {{DE, 0x0000}}, 6},
        {"DEC SP wraps", {0x3B}, {{SP, 0x0000}}, {{SP, 0xFFFF}}, 6},
        {"LD (nn),HL low byte first", {0x22, 0x00, 0x50}, {{HL, 0xBEEF}}, {}, 16, {}, {{0x5000, 0xEF}, {0x5001, 0xBE}}},
        {"LD HL,(nn) wraps at 0xFFFF", {0x2A, 0xFF, 0xFF}, {}, {{HL, 0x1234}}, 16, {{0xFFFF, 0x34}, {0x0000, 0x12}}},
        {"LD SP,HL", {0xF9}, {{HL, 0x4321}}, {{SP, 0x4321}}, 6},
    });
}

// The stack grows down and keeps the low byte at the lower address. From SP = 0xF000, PUSH BC
// stores B at 0xEFFF and C at 0xEFFE; POP reads them back in the opposite order.
TEST(Z80MainOps, StackAndExchanges) {
    // SP wraps between the two bytes: PUSH HL with SP = 1 stores H at 0x0000 and L at 0xFFFF. EX
    // (SP),HL swaps through memory without moving SP. The EXX row uses six different values so
    // that a crossed pair is noticed, and AF is not part of the swap.
    run_cases({
        {"PUSH BC high byte first", {0xC5}, {{BC, 0x1234}}, {{SP, 0xEFFE}}, 11, {}, {{0xEFFF, 0x12}, {0xEFFE, 0x34}}},
        {"PUSH HL wraps SP", {0xE5}, {{HL, 0xABCD}, {SP, 0x0001}}, {{SP, 0xFFFF}}, 11, {},
         {{0x0000, 0xAB}, {0xFFFF, 0xCD}}},
        {"POP AF loads F whole", {0xF1}, {{SP, 0x4000}}, {{AF, 0x12FF}, {SP, 0x4002}}, 10,
         {{0x4000, 0xFF}, {0x4001, 0x12}}},
        {"POP DE", {0xD1}, {{SP, 0x4000}}, {{DE, 0x5678}, {SP, 0x4002}}, 10, {{0x4000, 0x78}, {0x4001, 0x56}}},
        {"POP BC wraps SP", {0xC1}, {{SP, 0xFFFF}}, {{BC, 0x1234}, {SP, 0x0001}}, 10, {{0xFFFF, 0x34}, {0x0000, 0x12}}},
        {"EX (SP),HL", {0xE3}, {{HL, 0x1234}, {SP, 0x4000}}, {{HL, 0x5678}}, 19, {{0x4000, 0x78}, {0x4001, 0x56}},
         {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"EX AF,AF'", {0x08}, {{AF, 0x1234}, {AF2, 0x5678}}, {{AF, 0x5678}, {AF2, 0x1234}}, 4},
        {"EXX", {0xD9}, {{BC, 1}, {DE, 2}, {HL, 3}, {BC2, 4}, {DE2, 5}, {HL2, 6}},
         {{BC, 4}, {DE, 5}, {HL, 6}, {BC2, 1}, {DE2, 2}, {HL2, 3}}, 4},
        {"EX DE,HL", {0xEB}, {{DE, 0x1111}, {HL, 0x2222}}, {{DE, 0x2222}, {HL, 0x1111}}, 4},
    });
}

// Offsets count from the byte after the instruction and are signed: 0x80 from 0x1002 gives 0x0F82,
// and 0xFE leads back to the jump itself. A return address is likewise that of the next
// instruction, 0x1003 for CALL and 0x1001 for the one-byte RST.
TEST(Z80MainOps, JumpsCallsReturns) {
    // Where a branch is not taken it is cheaper, 7 against 12 for JR, 10 against 17 for CALL and 5
    // against 11 for RET; JP costs 10 either way. The JP P and JP PE rows set every flag except
    // the one tested, so testing the wrong bit fails. DJNZ decrements before it tests, so B = 0
    // becomes 0xFF and the jump is taken.
    run_cases({
        {"JP nn", {0xC3, 0x00, 0x20}, {}, {{PC, 0x2000}}, 10},
        {"JP Z taken", {0xCA, 0x00, 0x20}, {{F, 0x40}}, {{PC, 0x2000}}, 10},
        {"JP Z not taken", {0xCA, 0x00, 0x20}, {}, {}, 10},
        {"JP P taken", {0xF2, 0x00, 0x20}, {{F, 0x7F}}, {{PC, 0x2000}}, 10},
        {"JP PE not taken", {0xEA, 0x00, 0x20}, {{F, 0xFB}}, {}, 10},
        {"JP (HL)", {0xE9}, {{HL, 0x3000}}, {{PC, 0x3000}}, 4},
        {"JR to itself", {0x18, 0xFE}, {}, {{PC, 0x1000}}, 12},
        {"JR NZ taken", {0x20, 0x10}, {}, {{PC, 0x1012}}, 12},
        {"JR NZ not taken", {0x20, 0x10}, {{F, 0x40}}, {}, 7},
        {"JR C taken backwards", {0x38, 0x80}, {{F, 0x01}}, {{PC, 0x0F82}}, 12},
        {"JR NC not taken", {0x30, 0x05}, {{F, 0x01}}, {}, 7},
        {"JR forwards across the top of memory", {0x18, 0x20}, {{PC, 0xFFF0}}, {{PC, 0x0012}}, 12},
        {"DJNZ taken with B = 2", {0x10, 0xFE}, {{B, 2}}, {{B, 1}, {PC, 0x1000}}, 13},
        {"DJNZ falls through with B = 1", {0x10, 0xFE}, {{B, 1}}, {{B, 0}}, 8},
        {"DJNZ with B = 0 loops 256 times", {0x10, 0xFE}, {{B, 0}}, {{B, 0xFF}, {PC, 0x1000}}, 13},
        {"CALL nn pushes the return address", {0xCD, 0x00, 0x30}, {}, {{PC, 0x3000}, {SP, 0xEFFE}}, 17, {},
         {{0xEFFF, 0x10}, {0xEFFE, 0x03}}},
        {"CALL Z taken", {0xCC, 0x00, 0x30}, {{F, 0x40}}, {{PC, 0x3000}, {SP, 0xEFFE}}, 17, {},
         {{0xEFFF, 0x10}, {0xEFFE, 0x03}}},
        {"CALL Z not taken", {0xCC, 0x00, 0x30}, {}, {}, 10},
        {"CALL nn across the top of memory returns to the bottom", {0xCD, 0x00, 0x30}, {{PC, 0xFFFE}},
         {{PC, 0x3000}, {SP, 0xEFFE}}, 17, {}, {{0xEFFF, 0x00}, {0xEFFE, 0x01}}},
        {"CALL M taken", {0xFC, 0x00, 0x30}, {{F, 0x80}}, {{PC, 0x3000}, {SP, 0xEFFE}}, 17, {},
         {{0xEFFF, 0x10}, {0xEFFE, 0x03}}},
        {"RET", {0xC9}, {{SP, 0x4000}}, {{PC, 0x1234}, {SP, 0x4002}}, 10, {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"RET C taken", {0xD8}, {{SP, 0x4000}, {F, 0x01}}, {{PC, 0x1234}, {SP, 0x4002}}, 11,
         {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"RET C not taken", {0xD8}, {{SP, 0x4000}}, {}, 5, {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"RET PO taken", {0xE0}, {{SP, 0x4000}}, {{PC, 0x1234}, {SP, 0x4002}}, 11, {{0x4000, 0x34}, {0x4001, 0x12}}},
        {"RST 38h", {0xFF}, {}, {{PC, 0x0038}, {SP, 0xEFFE}}, 11, {}, {{0xEFFF, 0x10}, {0xEFFE, 0x01}}},
        {"RST 08h", {0xCF}, {}, {{PC, 0x0008}, {SP, 0xEFFE}}, 11, {}, {{0xEFFF, 0x10}, {0xEFFE, 0x01}}},
    });
}

// Port instructions with an immediate leave F alone: IN A,(n) reads 0 and still keeps 0xFF. DI
// clears IFF1 but neither the saved copy nor the mode.
TEST(Z80MainOps, PortsAndControl) {
    // EI holds a waiting request back for one more instruction. The 996 cycles left after its own
    // 4 go to cycles_saved and cycles_left becomes 1, so whatever runs next uses up the slice; the
    // request itself stays in pending_vector. This row and HALT name CYCLES, which makes their
    // `cycles` of 0 irrelevant.
    run_cases({
        {"OUT (n),A passes the immediate port", {0xD3, 0x7F}, {{A, 0x55}, {F, 0xFF}}, {}, 11, {}, {}, {}, {},
         {{0x7F, 0x55}}},
        {"IN A,(n) keeps the flags", {0xDB, 0xFC}, {{A, 0x12}, {F, 0xFF}}, {{A, 0x00}}, 11, {}, {}, {{0xFC, 0x00}},
         {0xFC}},
        {"NOP", {0x00}, {}, {}, 4},
        {"DI clears IFF1 only", {0xF3}, {{INTF, INT_IFF1 | INT_IFF_SAVED | INT_IM1}},
         {{INTF, INT_IFF_SAVED | INT_IM1}}, 4},
        {"EI with nothing pending only enables", {0xFB}, {{INTF, INT_IM2}}, {{INTF, INT_IFF1 | INT_IM2}}, 4},
        {"EI with a request pending starts the delay", {0xFB}, {{PENDING, 0x0038}},
         {{INTF, INT_IFF1 | INT_EI_DELAY}, {SAVED, CASE_BUDGET - 4}, {CYCLES, 1}}, 0},
        {"HALT stays on its opcode and ends the slice", {0x76}, {}, {{INTF, INT_HALTED}, {PC, 0x1000}, {CYCLES, 0}},
         0},
    });
}
