// Sprite collision test, run at the frame end over the lines of the
// picture: two sprites collide where set pixels of both fall on the same
// line and column. The chip compares pattern pixels, not colours, so a
// colour 0 (transparent) sprite collides as well. Counted: lines 0..191,
// columns 0..255, the four sprites a line takes (not the fifth and later),
// set pattern bits; positions with early clock, magnification and the wrap
// above the picture applied.
#include "core/vdp.h"
#include "core/vdp_render.h"

namespace {

// Two shown sprites of a line meet in a set pixel. Each row sits in a
// 64-bit value with its leftmost pixel in bit 63, the right sprite's moved
// onto the left one's columns.
bool vdp_pair_meets(const VdpState *vdp, const VdpCachedSprite &a, const VdpCachedSprite &b, int line,
                    uint8_t shape) {
    const int span = vdp_shape_span(shape);
    const VdpCachedSprite &left = a.x <= b.x ? a : b;
    const VdpCachedSprite &right = a.x <= b.x ? b : a;
    const int distance = right.x - left.x;
    if (distance >= span) return false;
    const uint64_t l = uint64_t(vdp_sprite_line_bits(vdp, left, line, shape)) << (64 - span);
    const uint64_t r = uint64_t(vdp_sprite_line_bits(vdp, right, line, shape)) << (64 - span);
    return (l & (r >> distance)) != 0;
}

}  // namespace

bool vdp_check_collisions(VdpState *vdp) {
    vdp_update_sprite_lists(vdp);
    const VdpRenderCache &cache = vdp->render;
    const uint8_t shape = vdp_sprite_shape(vdp);
    for (int line = cache.pairs_first; line <= cache.pairs_last; ++line) {
        // The drawn sprites and then the colour 0 ones, together.
        uint8_t list[VDP_CACHE_SPRITES_PER_LINE];
        const int drawn = cache.line_count[line], count = drawn + cache.line_hidden[line];
        for (int i = 0; i < count; ++i) {
            list[i] = cache.line_sprites[line][i < drawn ? i : VDP_CACHE_SPRITES_PER_LINE - count + i];
        }
        for (int i = 0; i + 1 < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (vdp_pair_meets(vdp, cache.sprite[list[i]], cache.sprite[list[j]], line, shape)) return true;
            }
        }
    }
    return false;
}
