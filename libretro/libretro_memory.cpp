// The console's memory for the frontend's achievements, cheat search and
// memory viewer: RETRO_MEMORY_SYSTEM_RAM is the 1 KB of RAM, and the
// memory map gives the CPU's view of 0x6000-0x7FFF (the RAM at all eight
// mirrors) and, with the Super Game Module plugged in, of 0x0000-0x7FFF
// (its RAM where the game has mapped it, the BIOS where not).
//
// The map points into the machine's memory image, where each mirror is a
// copy of its own. A byte the frontend writes into one copy is given to
// all eight at the next frame's start, as a write of the game would.
#include <cstring>

#include "libretro/libretro_core.h"

// Whether module RAM covers the console's RAM (which then waits in
// console_ram).
static bool libretro_ram_covered(const Machine *machine) {
    return (machine->sgm_map & SGM_MAP_UPPER) != 0;
}

void libretro_memory_declare(LibretroCore *core) {
    static retro_memory_descriptor descriptors[1];
    static retro_memory_map map;
    descriptors[0] = {};
    descriptors[0].flags = RETRO_MEMDESC_SYSTEM_RAM;
    descriptors[0].ptr = core->machine->memory;
    if (core->sgm) {
        descriptors[0].offset = 0;
        descriptors[0].start = 0;
        descriptors[0].len = SGM_RAM_SIZE;
    } else {
        descriptors[0].offset = COLECO_RAM_START;
        descriptors[0].start = COLECO_RAM_START;
        descriptors[0].len = COLECO_RAM_AREA;
    }
    map.descriptors = descriptors;
    map.num_descriptors = 1;
    core->environment(RETRO_ENVIRONMENT_SET_MEMORY_MAPS, &map);
    libretro_memory_after_frame(core);
}

void *libretro_memory_data(LibretroCore *core, unsigned id) {
    if (id != RETRO_MEMORY_SYSTEM_RAM) {
        return nullptr;
    }
    Machine *machine = core->machine;
    return libretro_ram_covered(machine) ? machine->console_ram : machine->memory + COLECO_RAM_START;
}

size_t libretro_memory_size(const LibretroCore *, unsigned id) {
    return id == RETRO_MEMORY_SYSTEM_RAM ? COLECO_RAM_SIZE : 0;
}

// A byte of any mirror that differs from what the last frame left was
// written by the frontend: it goes to every mirror through the bus.
void libretro_memory_before_frame(LibretroCore *core) {
    Machine *machine = core->machine;
    if (libretro_ram_covered(machine)) {
        return;
    }
    ColecoBus bus{machine};
    for (int mirror = 0; mirror < COLECO_RAM_MIRRORS; ++mirror) {
        const uint16_t base = static_cast<uint16_t>(COLECO_RAM_START + mirror * COLECO_RAM_SIZE);
        const uint8_t *copy = machine->memory + base;
        if (std::memcmp(copy, core->ram_shadow, COLECO_RAM_SIZE) == 0) continue;
        for (uint16_t i = 0; i < COLECO_RAM_SIZE; ++i) {
            if (copy[i] != core->ram_shadow[i]) bus.mem_write(static_cast<uint16_t>(base + i), copy[i]);
        }
    }
}

void libretro_memory_after_frame(LibretroCore *core) {
    const Machine *machine = core->machine;
    if (!libretro_ram_covered(machine)) {
        std::memcpy(core->ram_shadow, machine->memory + COLECO_RAM_START, COLECO_RAM_SIZE);
    }
}
