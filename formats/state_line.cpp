// The chip's line to and from the record.
#include "formats/state_line.h"

#include <algorithm>

// Folds the machine's current line and its leftover cycles into the record's byte and cycle count,
// and unfolds them on load. A picture line is saved with its own number and cycles; a running
// blank line has the whole lines still after it added as cycles, and the restore divides that sum
// back into a line and a remainder.
static int32_t state_lines_after(const Machine *machine) {
    return machine->frame_lines - 1 - machine->scanline;
}

uint8_t state_line_record_byte(const Machine *machine) {
    return static_cast<uint8_t>(std::min<int>(machine->scanline, COLECO_VISIBLE_LINES));
}

int32_t state_line_record_cycles(const Machine *machine) {
    const int32_t left = machine->cpu.cycles_left;
    if (machine->scanline < COLECO_VISIBLE_LINES || left <= 0) {
        return left;
    }
    return left + std::max(state_lines_after(machine), 0) * machine->line_cycles;
}

int32_t state_line_record_budget(const Machine *machine) {
    if (machine->scanline < COLECO_VISIBLE_LINES) {
        return machine->cpu.cycles_per_slice;
    }
    return machine->ntsc ? STATE_RECORD_BLANK_BUDGET_NTSC : STATE_RECORD_BLANK_BUDGET_PAL;
}

static int32_t state_clamp(int32_t value, int32_t limit) {
    return value > limit ? limit : value < -limit ? -limit : value;
}

void state_line_restore(uint8_t scanline, int32_t cycles_left, Machine *machine) {
    const int32_t line_cycles = machine->line_cycles;
    machine->cpu.cycles_per_slice = line_cycles;   // every slice is a line
    machine->scanline = scanline;
    if (scanline < COLECO_VISIBLE_LINES || cycles_left <= 0) {
        machine->cpu.cycles_left = state_clamp(cycles_left, line_cycles);
        return;
    }
    const int32_t blank_lines = machine->frame_lines - COLECO_VISIBLE_LINES;
    const int32_t to_end = std::min(cycles_left, blank_lines * line_cycles);
    const int32_t lines_left = (to_end + line_cycles - 1) / line_cycles;
    machine->scanline = static_cast<uint16_t>(machine->frame_lines - lines_left);
    machine->cpu.cycles_left = to_end - (lines_left - 1) * line_cycles;
}
