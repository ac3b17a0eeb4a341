// T-states charged when an opcode is dispatched, one table per prefix.
//
// Every instruction costs what the Z80 takes for it, the undocumented ones
// included (Zilog's tables; for the undocumented forms the published
// documentation of the Z80's undocumented behaviour). The whole cost of a
// prefixed instruction sits in the table of its last opcode byte; the
// prefix bytes themselves cost 0 in the table before them. A prefix that
// another prefix follows (DD DD, FD ED ...) costs its own 4 and is
// dropped. Conditional branches hold their not-taken time here and their
// handlers add the rest when taken.
// Rows are the high nibble of the opcode, columns the low nibble.
#pragma once

#include <cstdint>

// Unprefixed opcodes: Zilog's T-state table.
inline constexpr uint8_t cycles_main[256] = {
    //0  1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    4, 10,  7,  6,  4,  4,  7,  4,  4, 11,  7,  6,  4,  4,  7,  4,   // 0x: LD rr,nn  INC/DEC  ADD HL,BC
    8, 10,  7,  6,  4,  4,  7,  4, 12, 11,  7,  6,  4,  4,  7,  4,   // 1x: DJNZ 8 (+5 taken), JR 12
    7, 10, 16,  6,  4,  4,  7,  4,  7, 11, 16,  6,  4,  4,  7,  4,   // 2x: JR cc 7 (+5 taken)
    7, 10, 13,  6, 11, 11, 10,  4,  7, 11, 13,  6,  4,  4,  7,  4,   // 3x: INC/DEC (HL) 11
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // 4x: LD r,r'  LD r,(HL)
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // 5x
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // 6x
    7,  7,  7,  7,  7,  7,  4,  7,  4,  4,  4,  4,  4,  4,  7,  4,   // 7x: LD (HL),r  HALT 4
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // 8x: ADD, ADC
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // 9x: SUB, SBC
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // Ax: AND, XOR
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // Bx: OR, CP
    5, 10, 10, 10, 10, 11,  7, 11,  5, 10, 10,  0, 10, 17,  7, 11,   // Cx: RET cc 5 (+6), CALL cc 10 (+7), CB 0
    5, 10, 10, 11, 10, 11,  7, 11,  5,  4, 10, 11, 10,  0,  7, 11,   // Dx: OUT (n),A  IN A,(n)  DD 0
    5, 10, 10, 19, 10, 11,  7, 11,  5,  4, 10,  4, 10,  0,  7, 11,   // Ex: EX (SP),HL 19  ED 0
    5, 10, 10,  4, 10, 11,  7, 11,  5,  6, 10,  4, 10,  0,  7, 11,   // Fx: DI, EI  FD 0
};

// CB opcodes: 8 on a register, 15 for rotate, shift, RES and SET on (HL),
// 12 for BIT n,(HL).
inline constexpr uint8_t cycles_cb[256] = {
    //0  1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // 0x: RLC, RRC
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // 1x: RL, RR
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // 2x: SLA, SRA
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // 3x: SLL, SRL
    8,  8,  8,  8,  8,  8, 12,  8,  8,  8,  8,  8,  8,  8, 12,  8,   // 4x: BIT
    8,  8,  8,  8,  8,  8, 12,  8,  8,  8,  8,  8,  8,  8, 12,  8,   // 5x
    8,  8,  8,  8,  8,  8, 12,  8,  8,  8,  8,  8,  8,  8, 12,  8,   // 6x
    8,  8,  8,  8,  8,  8, 12,  8,  8,  8,  8,  8,  8,  8, 12,  8,   // 7x
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // 8x: RES
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // 9x
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // Ax
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // Bx
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // Cx: SET
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // Dx
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // Ex
    8,  8,  8,  8,  8,  8, 15,  8,  8,  8,  8,  8,  8,  8, 15,  8,   // Fx
};

// ED opcodes. The undefined ones are no-ops of 8 T-states, as are the
// Zilog part's duplicates of NEG, RETN and IM at their own instruction's
// time; the repeating block instructions B0-BB charge per step.
inline constexpr uint8_t cycles_ed[256] = {
    //0  1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // 0x: undefined
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // 1x
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // 2x
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // 3x
   12, 12, 15, 20,  8, 14,  8,  9, 12, 12, 15, 20,  8, 14,  8,  9,   // 4x: IN/OUT (C), SBC/ADC HL, NEG, RETN, RETI, IM 0
   12, 12, 15, 20,  8, 14,  8,  9, 12, 12, 15, 20,  8, 14,  8,  9,   // 5x: IM 1, IM 2, LD A,I, LD A,R
   12, 12, 15, 20,  8, 14,  8, 18, 12, 12, 15, 20,  8, 14,  8, 18,   // 6x: RRD, RLD
   12, 12, 15, 20,  8, 14,  8,  8, 12, 12, 15, 20,  8, 14,  8,  8,   // 7x: IN F,(C), OUT (C),0
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // 8x: undefined
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // 9x
   16, 16, 16, 16,  8,  8,  8,  8, 16, 16, 16, 16,  8,  8,  8,  8,   // Ax: LDI CPI INI OUTI, LDD CPD IND OUTD
    0,  0,  0,  0,  8,  8,  8,  8,  0,  0,  0,  0,  8,  8,  8,  8,   // Bx: repeats charge 21 per step, 16 for the last
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // Cx: undefined
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // Dx
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // Ex
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // Fx: FE is the trap hook
};

// Opcodes after DD or FD: the index forms at their own times, and every
// opcode that does not touch HL, H, L or (HL) at its unprefixed time plus
// the prefix's 4. DD, FD and ED after the prefix cost the dropped prefix.
inline constexpr uint8_t cycles_index[256] = {
    //0  1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    8, 14, 11, 10,  8,  8, 11,  8,  8, 15, 11, 10,  8,  8, 11,  8,   // 0x: ADD IX,BC
   12, 14, 11, 10,  8,  8, 11,  8, 16, 15, 11, 10,  8,  8, 11,  8,   // 1x: ADD IX,DE
   11, 14, 20, 10,  8,  8, 11,  8, 11, 15, 20, 10,  8,  8, 11,  8,   // 2x: LD/INC/DEC IX, IXH, IXL
   11, 14, 17, 10, 23, 23, 19,  8, 11, 15, 17, 10,  8,  8, 11,  8,   // 3x: INC/DEC/LD (IX+d)
    8,  8,  8,  8,  8,  8, 19,  8,  8,  8,  8,  8,  8,  8, 19,  8,   // 4x: LD r,IXH/IXL/(IX+d)
    8,  8,  8,  8,  8,  8, 19,  8,  8,  8,  8,  8,  8,  8, 19,  8,   // 5x
    8,  8,  8,  8,  8,  8, 19,  8,  8,  8,  8,  8,  8,  8, 19,  8,   // 6x: LD IXH/IXL,r
   19, 19, 19, 19, 19, 19,  8, 19,  8,  8,  8,  8,  8,  8, 19,  8,   // 7x: LD (IX+d),r; 76 HALT
    8,  8,  8,  8,  8,  8, 19,  8,  8,  8,  8,  8,  8,  8, 19,  8,   // 8x: ADD, ADC
    8,  8,  8,  8,  8,  8, 19,  8,  8,  8,  8,  8,  8,  8, 19,  8,   // 9x: SUB, SBC
    8,  8,  8,  8,  8,  8, 19,  8,  8,  8,  8,  8,  8,  8, 19,  8,   // Ax: AND, XOR
    8,  8,  8,  8,  8,  8, 19,  8,  8,  8,  8,  8,  8,  8, 19,  8,   // Bx: OR, CP
    9, 14, 14, 14, 14, 15, 11, 15,  9, 14, 14,  0, 14, 21, 11, 15,   // Cx: CB 0
    9, 14, 14, 15, 14, 15, 11, 15,  9,  8, 14, 15, 14,  4, 11, 15,   // Dx: DD 4
    9, 14, 14, 23, 14, 15, 11, 15,  9,  8, 14,  8, 14,  4, 11, 15,   // Ex: POP, EX (SP), PUSH, JP (IX); ED 4
    9, 14, 14,  8, 14, 15, 11, 15,  9, 10, 14,  8, 14,  4, 11, 15,   // Fx: LD SP,IX; FD 4
};

// Last byte of DDCB and FDCB: 23 for rotate, shift, RES and SET on (IX+d)
// (with or without the copy into a register), 20 for BIT.
inline constexpr uint8_t cycles_index_cb[256] = {
    //0  1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // 0x: RLC, RRC
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // 1x: RL, RR
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // 2x: SLA, SRA
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // 3x: SLL, SRL
   20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,   // 4x: BIT
   20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,   // 5x
   20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,   // 6x
   20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,   // 7x
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // 8x: RES
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // 9x
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // Ax
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // Bx
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // Cx: SET
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // Dx
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // Ex
   23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,   // Fx
};
