// Line rendering of the video chip into an indexed frame of 272 x 208
// colour indexes: the 256 x 192 picture (240 wide in text mode) with its
// border. Converted to screen pixels later, once per presented frame.
#pragma once

#include <cstdint>

constexpr int FRAME_WIDTH = 272;
constexpr int FRAME_HEIGHT = 208;
constexpr int FRAME_TOP_BORDER = 8;

// One colour index 0..15 per pixel, row-major, FRAME_WIDTH bytes a row.
struct IndexedFrame {
    uint8_t *pixels;
};

struct PaletteColour {
    uint8_t r, g, b;
};

extern IndexedFrame vdp_frame;
extern uint8_t colour_map[17];                 // entry 0 tracks the backdrop colour
extern const PaletteColour vdp_palette[16];

// Sets colour_map and allocates the frame; false when allocation fails.
bool vdp_render_init();

void vdp_line_text(int line);
void vdp_line_graphics1(int line);
void vdp_line_graphics2(int line);
void vdp_line_multicolour(int line);
void vdp_line_sprites(int line);
void vdp_line_border(int line);
