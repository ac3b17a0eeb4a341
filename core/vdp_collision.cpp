// Sprite collision test, run once per frame over the whole attribute table.
//
// Positions are compared as raw attribute bytes modulo 256 (no early clock,
// no wrap above the screen), so sprites below the picture and sprites that
// meet across the right or bottom edge take part too.
#include "core/vdp.h"

namespace {

struct VdpSpriteEntry {
    uint8_t y, x, name, flags;
};

VdpSpriteEntry vdp_sprite_entry(const VdpState *vdp, int number) {
    const uint32_t at = vdp->sprite_attribute_table + uint32_t(number) * VDP_SPRITE_ENTRY_SIZE;
    return {vdp_vram_at(vdp, at), vdp_vram_at(vdp, at + 1), vdp_vram_at(vdp, at + 2), vdp_vram_at(vdp, at + 3)};
}

// True when a byte distance modulo 256 lies in the upper range 257-s..255,
// that is, the first operand is the smaller one by less than s.
bool vdp_wraps_below(int distance, int size) { return distance >= 257 - size; }
bool vdp_within(int distance, int size) { return distance < size || vdp_wraps_below(distance, size); }

// Sprites i and j (i < j) overlap in a set pixel.
bool vdp_pair_collides(const VdpState *vdp, const VdpSpriteEntry &i, const VdpSpriteEntry &j, int size) {
    const int dy = (i.y - j.y) & 0xFF;
    const int dx = (i.x - j.x) & 0xFF;
    if (!vdp_within(dy, size) || !vdp_within(dx, size)) return false;

    // The upper sprite's rows start where the lower sprite's top row meets it.
    int row_i = 0, row_j = 0, d;
    if (vdp_wraps_below(dy, size)) {
        d = 256 - dy;
        row_i = d;
    } else {
        d = dy;
        row_j = d;
    }
    // The right sprite's row is shifted onto the left sprite's columns.
    const bool i_left = vdp_wraps_below(dx, size);
    const int h = i_left ? 256 - dx : dx;
    const VdpSpriteEntry &left = i_left ? i : j;
    const VdpSpriteEntry &right = i_left ? j : i;
    int row_left = i_left ? row_i : row_j;
    int row_right = i_left ? row_j : row_i;

    for (int k = 0; k < size - d; ++k, ++row_left, ++row_right) {
        const uint16_t a = vdp_sprite_row(vdp, left.name, row_left, size);
        const uint16_t b = vdp_sprite_row(vdp, right.name, row_right, size);
        if (a & (b >> h)) return true;
    }
    return false;
}

}  // namespace

bool vdp_check_collisions(const VdpState *vdp) {
    // The sprites before the first terminator Y byte (at most 32), read once;
    // transparent ones take no part.
    VdpSpriteEntry shown[VDP_SPRITE_COUNT];
    int n = 0;
    for (int number = 0; number < VDP_SPRITE_COUNT; ++number) {
        const VdpSpriteEntry sprite = vdp_sprite_entry(vdp, number);
        if (sprite.y == VDP_SPRITE_TERMINATOR) break;
        if (sprite.flags & VDP_SPRITE_COLOUR) shown[n++] = sprite;
    }
    const int size = vdp_sprite_size(vdp);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (vdp_pair_collides(vdp, shown[i], shown[j], size)) return true;
        }
    }
    return false;
}
