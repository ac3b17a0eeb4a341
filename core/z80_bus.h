// The five bus operations the Z80 core calls.
//
// The core knows nothing else about the machine around it. The console
// defines these for the real system; a test or benchmark links its own
// definitions (a flat 64 KB memory and a port array) to run the core alone.
#pragma once

#include <cstdint>

uint8_t coleco_mem_read(uint16_t address);
void coleco_mem_write(uint16_t address, uint8_t value);
uint8_t coleco_port_read(uint8_t port);
void coleco_port_write(uint8_t port, uint8_t value);

// Called whenever the current slice's cycles are used up. Returns the
// interrupt request for the CPU (Z80_VEC_NONE, Z80_VEC_QUIT, Z80_VEC_NMI or
// a maskable vector) and may change cycles_per_slice before returning.
uint16_t coleco_slice_end();
