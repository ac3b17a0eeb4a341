// Sprites of one line: at most four per line, lower numbers in front.
#include "core/vdp.h"
#include "core/vdp_render.h"

namespace {

constexpr int VDP_SPRITES_PER_LINE = 4;
constexpr int VDP_EARLY_CLOCK_SHIFT = 32;
constexpr int VDP_PICTURE_WIDTH = 256;
constexpr int VDP_Y_RANGE = 256;                 // Y bytes count lines modulo 256

struct VdpLineSprite {
    uint32_t entry;  // VRAM offset of the attribute entry
    int top;         // Y' : the sprite covers lines top + 1 .. top + size
};

// Sprites whose Y is within `size` of the bottom of the 256-line space sit
// partly above the picture.
int vdp_sprite_top(uint8_t y, int size) { return y > VDP_Y_RANGE - size ? y - VDP_Y_RANGE : y; }

// Drops the bits of a 16-pixel row that fall outside columns 0..255 when
// its leftmost pixel is at column x (x > -16).
uint16_t vdp_clip_row(uint16_t bits, int x) {
    if (x < 0) bits &= uint16_t(0xFFFF >> -x);
    if (x > VDP_PICTURE_WIDTH - 16) bits &= uint16_t(0xFFFF << (x - (VDP_PICTURE_WIDTH - 16)));
    return bits;
}

void vdp_draw_sprite(const VdpState *vdp, uint8_t *picture, int line, const VdpLineSprite &sprite, int size) {
    const uint8_t flags = vdp_vram_at(vdp, sprite.entry + 3);
    const uint8_t colour = flags & VDP_SPRITE_COLOUR;
    int x = vdp_vram_at(vdp, sprite.entry + 1);
    if (flags & VDP_SPRITE_EARLY_CLOCK) x -= VDP_EARLY_CLOCK_SHIFT;
    if (colour == 0 || x <= -size) return;

    const uint8_t name = vdp_vram_at(vdp, sprite.entry + 2);
    uint16_t bits = vdp_clip_row(vdp_sprite_row(vdp, name, line - sprite.top - 1, size), x);
    const uint8_t ink = vdp->colour_map[colour];
    for (int k = 0; bits; ++k, bits = uint16_t(bits << 1)) {
        if (bits & 0x8000) picture[x + k] = ink;
    }
}

}  // namespace

void vdp_line_sprites(VdpState *vdp, int line) {
    const int size = vdp_sprite_size(vdp);
    VdpLineSprite chosen[VDP_SPRITES_PER_LINE];
    int count = 0;
    for (int n = 0; n < VDP_SPRITE_COUNT && count < VDP_SPRITES_PER_LINE; ++n) {
        const uint32_t entry = vdp->sprite_attribute_table + uint32_t(n) * VDP_SPRITE_ENTRY_SIZE;
        const uint8_t y = vdp_vram_at(vdp, entry);
        if (y == VDP_SPRITE_TERMINATOR) break;
        const int top = vdp_sprite_top(y, size);
        if (line > top && line <= top + size) chosen[count++] = {entry, top};
    }
    uint8_t *picture = vdp->frame + (line + FRAME_TOP_BORDER) * FRAME_WIDTH + FRAME_BORDER;
    // Back to front, so the lowest-numbered sprite ends up on top.
    while (count > 0) vdp_draw_sprite(vdp, picture, line, chosen[--count], size);
}
