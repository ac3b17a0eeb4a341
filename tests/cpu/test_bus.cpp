#include "test_bus.h"

#include <cstdio>
#include <cstring>
#include <string>

template void z80_step<TestBus>(Z80State *cpu, TestBus &bus);
template void z80_run_slice<TestBus>(Z80State *cpu, TestBus &bus);
template void z80_interrupt<TestBus>(Z80State *cpu, TestBus &bus, uint16_t vector);

TestBus test_bus;
Z80State test_cpu;

static int32_t stop_at_slice_end(Z80State *, TestBus &) { return TEST_STOP; }

void test_bus_reset(TestBus &bus) {
    std::memset(bus.memory, 0, sizeof bus.memory);
    std::memset(bus.port_in, 0, sizeof bus.port_in);
    bus.port_writes.clear();
    bus.port_reads.clear();
    bus.slice_end_calls = 0;
    bus.slice_end = stop_at_slice_end;
}

size_t test_bus_load_rom(TestBus &bus, const char *stem) {
    const std::string path = std::string(CV_ROM_DIR) + "/" + stem + ".rom";
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    const size_t size = std::fread(bus.memory, 1, sizeof bus.memory, f);
    std::fclose(f);
    return size;
}

// The loop of core/z80_run.h, with the budget reloaded before the script's
// answer is looked at: a run that stops leaves the CPU as a machine's next
// slice would find it.
uint16_t test_run(Z80State *cpu, TestBus &bus) {
    for (;;) {
        z80_run_slice(cpu, bus);
        ++bus.slice_end_calls;
        const int32_t next = bus.slice_end(cpu, bus);
        cpu->cycles_left = cpu->cycles_per_slice;
        if (next == TEST_STOP) return cpu->pc.w;
        if (uint16_t(next) != Z80_VEC_NONE) z80_interrupt(cpu, bus, uint16_t(next));
    }
}
