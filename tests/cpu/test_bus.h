// A flat 64 KB memory and 256 ports, so the core runs on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct TestPortWrite {
    uint8_t port;
    uint8_t value;
};

extern uint8_t test_memory[65536];
extern uint8_t test_port_in[256];                  // what IN returns, per port
extern std::vector<TestPortWrite> test_port_writes; // every OUT, in order
extern std::vector<uint8_t> test_port_reads;       // every IN port, in order
extern int test_slice_end_calls;
// What coleco_slice_end() does; the default returns Z80_VEC_QUIT.
extern uint16_t (*test_slice_end)();

// Zeroes memory and ports, clears the logs, restores the default slice end.
void test_bus_reset();

// Copies the assembled program CV_ROM_DIR/<stem>.rom into memory from
// address 0 and returns its size (at most 64 KB); 0 when it cannot be read.
size_t test_bus_load_rom(const char *stem);
