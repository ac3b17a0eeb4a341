// PNG pictures of emulated frames, for the headless tool and the golden
// picture tests: the indexed frame turned into 8-bit RGB through a
// palette, and RGB pictures written to and read from PNG files (libpng).
#pragma once

#include <cstdint>
#include <vector>

#include "core/vdp_render.h"

// An 8-bit RGB picture, rows top to bottom, three bytes a pixel.
struct FrameRgb {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// The picture of a width x height indexed frame; each index is taken AND 15.
FrameRgb frame_rgb_from_indexed(const uint8_t *pixels, int width, int height, const PaletteColour palette[16]);

// Writes an RGB PNG; false when the file cannot be written.
bool frame_png_write(const char *path, const FrameRgb &picture);

// Reads any PNG as 8-bit RGB (alpha and palettes are converted away);
// false when the file is missing or not a PNG.
bool frame_png_read(const char *path, FrameRgb *picture);
