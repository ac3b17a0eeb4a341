// The bus of the CPU benchmark: a flat 64 KB memory, ports that read 0xFF
// and ignore writes, and a slice end that counts the T-states run and tells
// when a budget is used up.
#pragma once

#include <cstdint>

#include "core/z80.h"

struct BenchBus {
    uint8_t memory[65536];

    uint8_t mem_read(uint16_t address) { return memory[address]; }
    void mem_write(uint16_t address, uint8_t value) { memory[address] = value; }
    uint8_t port_read(uint8_t) { return 0xFF; }
    void port_write(uint8_t, uint8_t) {}
};

struct BenchClock {
    int64_t tstates_run;    // T-states executed since the budget was set
    int64_t tstates_limit;  // the run ends at the first slice end past this
};

// The benchmark's slice end, called after every z80_run_slice: adds the
// slice's T-states to the clock and returns true once the budget is used
// up. It lives in its own file, out of line, as a machine's slice end would.
bool bench_slice_end(const Z80State *cpu, BenchClock *clock);
