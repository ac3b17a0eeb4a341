// The bus of the CPU benchmark: a flat 64 KB memory, ports that read 0xFF
// and ignore writes, and a slice end that counts the T-states run and stops
// the CPU once a budget is used up.
#pragma once

#include <cstdint>

extern uint8_t bench_memory[65536];

struct BenchClock {
    int64_t tstates_run;    // T-states executed since the budget was set
    int64_t tstates_limit;  // z80_run returns at the first slice end past this
};

extern BenchClock bench_clock;
