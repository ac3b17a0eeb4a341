// Drawing primitives on the handheld's 320x240 RGB565 screen.
//
// Only the colour mapping and the double-buffer clear are declared so far.
// The colour mapping is already the handheld's: RGB565, which is the
// screen's pixel format. The clear is an empty stand-in (no screen yet).
#pragma once

#include <cstdint>

// The screen pixel value of a colour; each component is taken modulo 256.
uint16_t gfx_map_rgb(int r, int g, int b);

// Fills the screen black and flips, twice, so neither display page keeps a
// stale picture.
void gfx_clear_both_buffers();
