#include "bench/flat_bus.h"

#include "core/z80.h"
#include "core/z80_bus.h"

uint8_t bench_memory[65536];
BenchClock bench_clock;

uint8_t coleco_mem_read(uint16_t address) { return bench_memory[address]; }
void coleco_mem_write(uint16_t address, uint8_t value) { bench_memory[address] = value; }
uint8_t coleco_port_read(uint8_t) { return 0xFF; }
void coleco_port_write(uint8_t, uint8_t) {}

// cycles_left is zero or the negative overshoot of the slice just ended, so
// the slice ran cycles_per_slice - cycles_left T-states.
uint16_t coleco_slice_end() {
    bench_clock.tstates_run += z80_state.cycles_per_slice - z80_state.cycles_left;
    return bench_clock.tstates_run >= bench_clock.tstates_limit ? Z80_VEC_QUIT : Z80_VEC_NONE;
}
