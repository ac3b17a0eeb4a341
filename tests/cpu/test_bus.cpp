// Flat 64 KB memory and 256 ports for running the core on its own.
#include "z80.h"
#include "z80_bus.h"

uint8_t test_memory[65536];
uint8_t test_ports_in[256];

uint8_t coleco_mem_read(uint16_t address) { return test_memory[address]; }
void coleco_mem_write(uint16_t address, uint8_t value) { test_memory[address] = value; }
uint8_t coleco_port_read(uint8_t port) { return test_ports_in[port]; }
void coleco_port_write(uint8_t, uint8_t) {}
uint16_t coleco_slice_end() { return Z80_VEC_QUIT; }
