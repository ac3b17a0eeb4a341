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

constexpr int FRAME_WIDTH = 272;
constexpr int FRAME_HEIGHT = 208;
constexpr int FRAME_TOP_BORDER = 8;
constexpr int FRAME_LINES = 192;                 // visible lines, rows 8..199
constexpr int FRAME_BORDER = 8;                  // side border, graphics modes
constexpr int FRAME_TEXT_BORDER = 16;            // side border, text mode
constexpr int FRAME_BOTTOM_ROW = FRAME_TOP_BORDER + FRAME_LINES;  // first bottom border row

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

// Sets colour_map and allocates the frame (once; later calls keep it);
// false when allocation fails.
bool vdp_render_init();

void vdp_line_text(int line);
void vdp_line_graphics1(int line);
void vdp_line_graphics2(int line);
void vdp_line_multicolour(int line);
void vdp_line_sprites(int line);
void vdp_line_border(int line);
