// Running our own assembled cartridges (roms/) on our boot ROM, and reading
// back what they leave: RAM results, picture pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/coleco.h"
#include "core/vdp_render.h"
#include "machine_harness.h"

// Boots cartridge CV_ROM_DIR/<stem>.rom on the boot ROM.
inline void rom_boot(const char *stem) {
    ASSERT_TRUE(machine_boot(machine_rom_path(stem).c_str())) << stem;
}

inline uint8_t rom_ram(uint16_t address) {
    return coleco_state.memory[address];
}

inline uint16_t rom_ram_word(uint16_t address) {
    return static_cast<uint16_t>(rom_ram(address) | rom_ram(address + 1) << 8);
}

// Runs one frame at a time until done() holds; returns the number of
// frames run, or -1 when it still does not hold after max_frames.
template <typename Done>
int rom_run_until(Done done, int max_frames) {
    for (int frames = 0; frames <= max_frames; ++frames) {
        if (done()) {
            return frames;
        }
        machine_run_frames(1);
    }
    return -1;
}

// Colour index of picture pixel (x, line) of the last frame: x 0..255 in the
// graphics modes, the 8-pixel border left of it.
inline int rom_picture_pixel(int x, int line) {
    return vdp_frame.pixels[(line + FRAME_TOP_BORDER) * FRAME_WIDTH + 8 + x];
}

// One pixel a picture must have: "lines 72-75 of sprite 4 are magenta".
struct RomPixel {
    int x;
    int line;
    int colour;
};
