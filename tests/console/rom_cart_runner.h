// Running our own assembled cartridges (roms/) on our boot ROM, and reading
// back what they leave: RAM results, picture pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/machine.h"
#include "core/vdp.h"
#include "machine_harness.h"

// A machine booted with cartridge CV_ROM_DIR/<stem>.rom on the boot ROM; a
// test failure when it does not boot.
inline MachinePtr rom_boot(const char *stem) {
    MachinePtr machine = harness_new_machine();
    EXPECT_TRUE(harness_boot(machine.get(), harness_rom_path(stem).c_str())) << stem;
    return machine;
}

inline uint8_t rom_ram(const Machine *machine, uint16_t address) {
    return machine->memory[address];
}

inline uint16_t rom_ram_word(const Machine *machine, uint16_t address) {
    return static_cast<uint16_t>(rom_ram(machine, address) | rom_ram(machine, address + 1) << 8);
}

// Runs one frame at a time until done() holds; returns the number of
// frames run, or -1 when it still does not hold after max_frames.
template <typename Done>
int rom_run_until(Machine *machine, Done done, int max_frames) {
    for (int frames = 0; frames <= max_frames; ++frames) {
        if (done()) {
            return frames;
        }
        harness_run_frames(machine, 1);
    }
    return -1;
}

// Colour index of picture pixel (x, line) of the last frame: x 0..255 in the
// graphics modes, the 8-pixel border left of it.
inline int rom_picture_pixel(const Machine *machine, int x, int line) {
    return machine->vdp.frame[(line + FRAME_TOP_BORDER) * FRAME_WIDTH + 8 + x];
}

// One pixel a picture must have: "lines 72-75 of sprite 4 are magenta".
struct RomPixel {
    int x;
    int line;
    int colour;
};
