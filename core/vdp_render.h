// Line rendering of the video chip into an indexed frame of 272 x 208
// colour indexes: the 256 x 192 picture (240 wide in text mode) with its
// border. Converted to screen pixels later, once per presented frame.
//
// Emulated: the four display modes, the backdrop through colour 0, display
// blanking, four sprites per line with the fifth dropped, 8x8 and 16x16
// sprites, early clock, clipping at both picture edges.
// Not emulated: sprite magnification, mid-line register changes (a line is
// drawn at once from the registers current at its slice end).
#pragma once

#include <cstdint>

#include "core/vdp.h"

struct PaletteColour {
    uint8_t r, g, b;
};

// The chip's 16 colours, 8 bits per channel.
extern const PaletteColour vdp_palette[16];

// The renderer's power-on state: the colour map and a frame of index 0.
void vdp_render_reset(VdpState *vdp);

void vdp_line_text(VdpState *vdp, int line);
void vdp_line_graphics1(VdpState *vdp, int line);
void vdp_line_graphics2(VdpState *vdp, int line);
void vdp_line_multicolour(VdpState *vdp, int line);
void vdp_line_sprites(VdpState *vdp, int line);
void vdp_line_border(VdpState *vdp, int line);
