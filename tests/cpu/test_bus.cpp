#include "test_bus.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/z80.h"
#include "core/z80_bus.h"

uint8_t test_memory[65536];
uint8_t test_port_in[256];
std::vector<TestPortWrite> test_port_writes;
std::vector<uint8_t> test_port_reads;
int test_slice_end_calls;

static uint16_t quit_at_slice_end() { return Z80_VEC_QUIT; }
uint16_t (*test_slice_end)() = quit_at_slice_end;

void test_bus_reset() {
    std::memset(test_memory, 0, sizeof test_memory);
    std::memset(test_port_in, 0, sizeof test_port_in);
    test_port_writes.clear();
    test_port_reads.clear();
    test_slice_end_calls = 0;
    test_slice_end = quit_at_slice_end;
}

size_t test_bus_load_rom(const char *stem) {
    const std::string path = std::string(CV_ROM_DIR) + "/" + stem + ".rom";
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    const size_t size = std::fread(test_memory, 1, sizeof test_memory, f);
    std::fclose(f);
    return size;
}

uint8_t coleco_mem_read(uint16_t address) { return test_memory[address]; }
void coleco_mem_write(uint16_t address, uint8_t value) { test_memory[address] = value; }
uint8_t coleco_port_read(uint8_t port) {
    test_port_reads.push_back(port);
    return test_port_in[port];
}
void coleco_port_write(uint8_t port, uint8_t value) { test_port_writes.push_back({port, value}); }
uint16_t coleco_slice_end() {
    ++test_slice_end_calls;
    return test_slice_end();
}
