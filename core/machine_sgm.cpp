// The Super Game Module: its RAM paged into the memory image and its
// AY-3-8910 on the ports.
//
// Reads stay one array access: mapped module RAM lives in the memory image
// itself, and what it covers (the BIOS, the console's 1 KB, the empty
// 0xFF area) is kept aside and put back when it is unmapped.
#include "core/machine_sgm.h"

#include <cstring>

// Port writes become a two-bit map, and machine_sgm_map turns each changed bit into block copies.
// The shared sgm_map says where an area's module bytes are current: in the memory image while
// mapped, in sgm_ram otherwise. It must therefore change only together with those copies.
constexpr uint32_t SGM_UPPER_SIZE = SGM_RAM_SIZE - SGM_UPPER_START;

static void sgm_map_upper(Machine *machine, bool on) {
    uint8_t *area = machine->memory + SGM_UPPER_START;
    if (on) {
        // Saved before the next copy overwrites 0x6000; one mirror is enough, as machine_ram_write
        // keeps all eight equal.
        std::memcpy(machine->console_ram, machine->memory + COLECO_RAM_START, COLECO_RAM_SIZE);
        std::memcpy(area, machine->sgm_ram + SGM_UPPER_START, SGM_UPPER_SIZE);
        return;
    }
    // The module's bytes must be saved first, since the fill and the mirrors below overwrite them.
    std::memcpy(machine->sgm_ram + SGM_UPPER_START, area, SGM_UPPER_SIZE);
    std::memset(area, COLECO_FILL, COLECO_RAM_START - SGM_UPPER_START);
    for (int k = 0; k < COLECO_RAM_MIRRORS; ++k) {
        std::memcpy(machine->memory + COLECO_RAM_START + k * COLECO_RAM_SIZE, machine->console_ram, COLECO_RAM_SIZE);
    }
}

static void sgm_map_lower(Machine *machine, bool on) {
    if (on) {
        std::memcpy(machine->memory, machine->sgm_ram, SGM_LOWER_END);
        return;
    }
    std::memcpy(machine->sgm_ram, machine->memory, SGM_LOWER_END);
    std::memcpy(machine->memory, machine->bios, COLECO_BIOS_SIZE);
}

void machine_sgm_map(Machine *machine, uint8_t map) {
    map &= SGM_MAP_UPPER | SGM_MAP_LOWER;
    // Only areas whose bit changes are copied: going from map 1 to 3 gives flips 2, the lower area
    // alone. Mapping an area twice would put stale sgm_ram bytes over live ones.
    const uint8_t flips = machine->sgm_map ^ map;
    if (flips & SGM_MAP_UPPER) sgm_map_upper(machine, map & SGM_MAP_UPPER);
    if (flips & SGM_MAP_LOWER) sgm_map_lower(machine, map & SGM_MAP_LOWER);
    machine->sgm_map = map;
}

void machine_sgm_write(Machine *machine, uint16_t address, uint8_t value) {
    const uint8_t map = machine->sgm_map;
    const bool upper = (map & SGM_MAP_UPPER) && address >= SGM_UPPER_START && address < SGM_RAM_SIZE;
    const bool lower = (map & SGM_MAP_LOWER) && address < SGM_LOWER_END;
    if (upper || lower) {
        machine->memory[address] = value;
        return;
    }
    // With only the upper area mapped, a write to 0x0000 ends here and is dropped as read-only;
    // with only the lower one, 0x6000 still reaches all eight mirrors.
    machine_ram_write(machine, address, value);
}

void machine_set_sgm(Machine *machine, int present) {
    machine->sgm_present = present ? 1 : 0;
    if (!present) {
        machine_sgm_map(machine, 0);
        ay_reset(&machine->ay);
    }
}

void machine_set_ay_sink(Machine *machine, AySink sink) {
    machine->ay_sound = sink;
}

bool machine_sgm_port_write(Machine *machine, uint8_t port, uint8_t value) {
    if (!machine->sgm_present) return false;
    switch (port) {
    case SGM_PORT_AY_ADDRESS:
        ay_select(&machine->ay, value);
        return true;
    case SGM_PORT_AY_WRITE:
        machine_ay_port_write(machine, value);
        return true;
    case SGM_PORT_UPPER_RAM: {
        const uint8_t upper = (value & SGM_UPPER_RAM_ON) ? SGM_MAP_UPPER : 0;
        machine_sgm_map(machine, static_cast<uint8_t>((machine->sgm_map & ~SGM_MAP_UPPER) | upper));
        return true;
    }
    case SGM_PORT_LOWER_RAM: {
        // The sense is inverted against the upper port: a set bit shows the BIOS, a clear one maps
        // RAM.
        const uint8_t lower = (value & SGM_LOWER_BIOS_ON) ? 0 : SGM_MAP_LOWER;
        machine_sgm_map(machine, static_cast<uint8_t>((machine->sgm_map & ~SGM_MAP_LOWER) | lower));
        return true;
    }
    default:
        return false;
    }
}

bool machine_sgm_port_read(Machine *machine, uint8_t port, uint8_t *value) {
    // On false `value` stays untouched, so the caller's preset open-bus 0xFF stands.
    if (!machine->sgm_present || port != SGM_PORT_AY_READ) return false;
    *value = ay_read(&machine->ay);
    return true;
}
