// The CPU tests' machine: a bus with a flat 64 KB memory and 256 ports
// that logs the port traffic, a test-owned CPU, and a runner that plays the
// machine's slice end from a script of the test's choosing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/z80.h"
#include "core/z80_run.h"

struct TestPortWrite {
    uint8_t port;
    uint8_t value;
};

struct TestBus;

// What a test's slice end returns: the vector for the CPU (Z80_VEC_NONE for
// no interrupt) or TEST_STOP, which ends test_run. TEST_STOP is outside the
// 16-bit vectors, so no request can be mistaken for it.
constexpr int32_t TEST_STOP = -1;
using TestSliceEnd = int32_t (*)(Z80State *cpu, TestBus &bus);

struct TestBus {
    uint8_t memory[65536];
    uint8_t port_in[256];                  // what IN returns, per port
    std::vector<TestPortWrite> port_writes; // every OUT, in order
    std::vector<uint8_t> port_reads;       // every IN port, in order
    int slice_end_calls;                   // slice ends test_run has played
    TestSliceEnd slice_end;                // the default stops at the first

    uint8_t mem_read(uint16_t address) { return memory[address]; }
    void mem_write(uint16_t address, uint8_t value) { memory[address] = value; }
    uint8_t port_read(uint8_t port) {
        port_reads.push_back(port);
        return port_in[port];
    }
    void port_write(uint8_t port, uint8_t value) { port_writes.push_back({port, value}); }
};

// The bus and CPU most tests share; a test that needs more makes its own.
extern TestBus test_bus;
extern Z80State test_cpu;

// Zeroes memory and ports, clears the logs and the slice end count,
// restores the default slice end.
void test_bus_reset(TestBus &bus);

// Copies the assembled program CV_ROM_DIR/<stem>.rom into memory from
// address 0 and returns its size (at most 64 KB); 0 when it cannot be read.
size_t test_bus_load_rom(TestBus &bus, const char *stem);

// Runs slices as a machine does, calling bus.slice_end after each one and
// then reloading the budget and offering the vector it returned, until it
// returns TEST_STOP. Returns the PC at that moment.
uint16_t test_run(Z80State *cpu, TestBus &bus);

// The core is compiled for TestBus once, in test_bus.cpp, and every test
// file calls that copy instead of compiling its own.
extern template void z80_step<TestBus>(Z80State *cpu, TestBus &bus);
extern template void z80_run_slice<TestBus>(Z80State *cpu, TestBus &bus);
extern template void z80_interrupt<TestBus>(Z80State *cpu, TestBus &bus, uint16_t vector);
