// Inside the machine: the Super Game Module's share of the bus.
#pragma once

#include <cstdint>

#include "core/machine.h"

constexpr uint8_t SGM_PORT_AY_ADDRESS = 0x50;
constexpr uint8_t SGM_PORT_AY_WRITE = 0x51;
constexpr uint8_t SGM_PORT_AY_READ = 0x52;
constexpr uint8_t SGM_PORT_UPPER_RAM = 0x53;   // bit 0 set: RAM at 0x2000-0x7FFF
constexpr uint8_t SGM_PORT_LOWER_RAM = 0x7F;   // bit 1 clear: RAM over the BIOS
constexpr uint8_t SGM_UPPER_RAM_ON = 0x01;
constexpr uint8_t SGM_LOWER_BIOS_ON = 0x02;

// A CPU write while module RAM is mapped: to module RAM, or else as the
// console takes it (machine_ram_write).
void machine_sgm_write(Machine *machine, uint16_t address, uint8_t value);

// A CPU write as the console alone takes it: RAM and its mirrors, nothing else.
void machine_ram_write(Machine *machine, uint16_t address, uint8_t value);

// The module's ports; false when the port is not one of them (or the
// module is out), so the console's own decoding goes on.
bool machine_sgm_port_write(Machine *machine, uint8_t port, uint8_t value);
bool machine_sgm_port_read(Machine *machine, uint8_t port, uint8_t *value);
