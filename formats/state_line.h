// The line the video chip is on, in the save-state record's scanline byte
// and the CPU record's cycles left. The byte keeps its meaning: 0 to 191 a
// picture line, 192 the vertical blank, which older builds ran as one long
// slice from the frame end to the frame's end with its cycles left in the
// CPU record. A frame of 262 (PAL 313) lines of 228 cycles has its blank
// lines 192 up; the record writes one of them as that old slice would
// stand at the same moment, the cycles left to the blank's end, so
// the record needs no new field and an old state saves back byte for byte:
//
//   line 192..last, c cycles of it left (0 < c <= 228):
//       byte 192, cycles left c + (last - line) * 228
//   line 192 at the frame end, before its budget (c <= 0): byte 192, c
//
// and the CPU record's slice budget in the blank is the earlier builds'
// blank slice, 14,930 cycles NTSC and 17,840 PAL (a frame of 233- and
// 280-cycle lines); a line's is the machine's 228. Readers, earlier ones
// too, take the budget from their own timing, so the field only tells.
//
// Reading turns the cycles left back into the line and its cycles; more
// than the loading machine's blank holds (an old PAL state on NTSC) start
// at line 192's start. An old state inside a picture line keeps at most
// 228 of its 233 (280) cycles.
#pragma once

#include <cstdint>

#include "core/machine.h"

constexpr int32_t STATE_RECORD_BLANK_BUDGET_NTSC = 14930;
constexpr int32_t STATE_RECORD_BLANK_BUDGET_PAL = 17840;

// The record's scanline byte, cycles left and slice budget for the
// machine's line.
uint8_t state_line_record_byte(const Machine *machine);
int32_t state_line_record_cycles(const Machine *machine);
int32_t state_line_record_budget(const Machine *machine);

// The machine's line and its cycles left from the record's byte (at most
// 192, as checked) and cycles left; the CPU's slice budget is the line's.
void state_line_restore(uint8_t scanline, int32_t cycles_left, Machine *machine);
