// Stand-ins until the screen exists. gfx_map_rgb already gives the real
// answer: the handheld's surface is RGB565, 5 bits red, 6 green, 5 blue.
#include "display/gfx.h"

uint16_t gfx_map_rgb(int r, int g, int b) {
    const unsigned red = static_cast<unsigned>(r) & 0xFF;
    const unsigned green = static_cast<unsigned>(g) & 0xFF;
    const unsigned blue = static_cast<unsigned>(b) & 0xFF;
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

void gfx_clear_both_buffers() {}
