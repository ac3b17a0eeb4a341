#include "bench/flat_bus.h"

// cycles_left is zero or the negative overshoot of the slice just ended, so
// the slice ran cycles_per_slice - cycles_left T-states.
bool bench_slice_end(const Z80State *cpu, BenchClock *clock) {
    clock->tstates_run += cpu->cycles_per_slice - cpu->cycles_left;
    return clock->tstates_run >= clock->tstates_limit;
}
