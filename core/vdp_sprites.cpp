// Sprites of one line: at most four per line, lower numbers in front.
//
// Which sprites a line shows depends only on the attribute table, the
// sprite size and the table's place, and games change those once a frame
// at most. So the lists of all 192 lines are made in one pass over the
// table and kept with a copy of the table's 128 bytes; each line compares
// the table with the copy and makes the lists anew only when it differs.
// Lines whose list is empty then cost that comparison alone. The pattern
// bytes are read as each line is drawn.
#include <cstring>

#include "core/vdp.h"
#include "core/vdp_render.h"

namespace {

constexpr int VDP_SPRITES_PER_LINE = VDP_CACHE_SPRITES_PER_LINE;
constexpr int VDP_EARLY_CLOCK_SHIFT = 32;
constexpr int VDP_PICTURE_WIDTH = 256;
constexpr int VDP_Y_RANGE = 256;                 // Y bytes count lines modulo 256

// Sprites whose Y is within `size` of the bottom of the 256-line space sit
// partly above the picture.
int vdp_sprite_top(uint8_t y, int size) { return y > VDP_Y_RANGE - size ? y - VDP_Y_RANGE : y; }

// The bits of a 16-pixel row that fall inside columns 0..255 when its
// leftmost pixel is at column x (x > -16).
uint16_t vdp_clip_mask(int x) {
    uint16_t bits = 0xFFFF;
    if (x < 0) bits &= uint16_t(0xFFFF >> -x);
    if (x > VDP_PICTURE_WIDTH - 16) bits &= uint16_t(0xFFFF << (x - (VDP_PICTURE_WIDTH - 16)));
    return bits;
}

// The attribute table's 128 bytes as they stand, wrapped at 16 KB.
const uint8_t *vdp_attributes(const VdpState *vdp, uint32_t base, uint8_t *wrapped) {
    if (base + VDP_CACHE_ATTRIBUTE_BYTES <= VDP_VRAM_SIZE) return vdp->vram + base;
    for (int i = 0; i < VDP_CACHE_ATTRIBUTE_BYTES; ++i) wrapped[i] = vdp_vram_at(vdp, base + uint32_t(i));
    return wrapped;
}

// The lists of every line from the attribute bytes: entries from 0 upward
// up to the terminator, at most four per line, the fifth and later dropped.
void vdp_make_line_lists(VdpRenderCache &cache, const uint8_t *colour_map, const uint8_t *attributes, int size) {
    std::memset(cache.line_count, 0, sizeof cache.line_count);
    // Lines that already hold four selected sprites, drawn or not.
    uint8_t selected[VDP_CACHE_LINES] = {};
    for (int n = 0; n < VDP_CACHE_SPRITES; ++n) {
        const uint8_t *entry = attributes + n * VDP_SPRITE_ENTRY_SIZE;
        if (entry[0] == VDP_SPRITE_TERMINATOR) break;
        const int top = vdp_sprite_top(entry[0], size);
        const uint8_t flags = entry[3];
        int x = entry[1];
        if (flags & VDP_SPRITE_EARLY_CLOCK) x -= VDP_EARLY_CLOCK_SHIFT;
        const bool drawn = (flags & VDP_SPRITE_COLOUR) != 0 && x > -size;
        const uint16_t pattern = uint16_t((size == 16 ? entry[2] & 0xFC : entry[2]) * 8);
        const uint64_t ink = colour_map[flags & VDP_SPRITE_COLOUR] * 0x0101010101010101ull;
        cache.sprite[n] = {ink, int16_t(x), int16_t(top + 1), vdp_clip_mask(x), pattern};
        const int first = top + 1 < 0 ? 0 : top + 1;
        const int last = top + size < VDP_CACHE_LINES ? top + size : VDP_CACHE_LINES - 1;
        for (int line = first; line <= last; ++line) {
            if (selected[line] == VDP_SPRITES_PER_LINE) continue;
            ++selected[line];
            if (drawn) cache.line_sprites[line][cache.line_count[line]++] = uint8_t(n);
        }
    }
}

// Makes the lists anew when the attribute table, the size or the table's
// place differ from those kept; the table read wrapped at 16 KB.
[[gnu::noinline]] void vdp_remake_line_lists(VdpState *vdp, uint32_t base, int size) {
    VdpRenderCache &cache = vdp->render;
    uint8_t wrapped[VDP_CACHE_ATTRIBUTE_BYTES];
    const uint8_t *attributes = vdp_attributes(vdp, base, wrapped);
    if (cache.sprites_valid && cache.sprites_size == size && cache.sprites_base == base &&
        std::memcmp(cache.attributes, attributes, VDP_CACHE_ATTRIBUTE_BYTES) == 0) {
        return;
    }
    std::memcpy(cache.attributes, attributes, VDP_CACHE_ATTRIBUTE_BYTES);
    cache.sprites_valid = 1;
    cache.sprites_size = uint8_t(size);
    cache.sprites_base = base;
    vdp_make_line_lists(cache, vdp->colour_map, cache.attributes, size);
}

// Brings the lists up to date with the attribute table; the usual case, a
// table inside VRAM that has not changed, is one comparison.
inline void vdp_update_line_lists(VdpState *vdp, int size) {
    const VdpRenderCache &cache = vdp->render;
    const uint32_t base = vdp->sprite_attribute_table & VDP_ADDRESS_MASK;
    if (cache.sprites_valid && cache.sprites_size == size && cache.sprites_base == base &&
        base + VDP_CACHE_ATTRIBUTE_BYTES <= VDP_VRAM_SIZE &&
        std::memcmp(cache.attributes, vdp->vram + base, VDP_CACHE_ATTRIBUTE_BYTES) == 0) {
        return;
    }
    vdp_remake_line_lists(vdp, base, size);
}

// Eight pixels of `ink` where `mask` has 0xFF bytes, the rest left as drawn.
inline void vdp_merge8(uint8_t *at, uint64_t mask, uint64_t ink) {
    uint64_t v;
    std::memcpy(&v, at, sizeof v);
    v ^= (v ^ ink) & mask;
    std::memcpy(at, &v, sizeof v);
}

// Row `line - top - 1` of each sprite, clipped by masking, onto the
// picture row, from the last to the first. A 16-pixel row is written as two
// groups of 8 from column x; the bytes a group covers outside the picture
// (the border, or the next or previous frame row when x is near an edge)
// are masked off and stay as they are. An 8x8 row is the high byte of the
// 16-bit row, as in vdp_sprite_row.
// Wrap is false when every pattern byte the sprites can reach lies below
// 16 KB, so that no address needs wrapping.
template <int Size, bool Wrap>
void vdp_draw_sprites(VdpState *vdp, uint32_t patterns, int line, const uint8_t *list, int count) {
    const VdpRenderCache &cache = vdp->render;
    const uint8_t *row_bytes = vdp->vram + (Wrap ? 0 : patterns) + line;
    const uint32_t table = patterns + uint32_t(line);
    uint8_t *picture = vdp->frame + (line + FRAME_TOP_BORDER) * FRAME_WIDTH + FRAME_BORDER;
    while (count > 0) {
        const VdpCachedSprite &sprite = cache.sprite[list[--count]];
        unsigned bits;
        if (Wrap) {
            const uint32_t at = table + sprite.pattern - uint32_t(sprite.first_line);
            bits = unsigned(vdp->vram[at & VDP_ADDRESS_MASK]) << 8;
            if (Size == 16) bits |= vdp->vram[(at + 16) & VDP_ADDRESS_MASK];
        } else {
            const uint8_t *at = row_bytes + sprite.pattern - sprite.first_line;
            bits = unsigned(at[0]) << 8;
            if (Size == 16) bits |= at[16];
        }
        bits &= sprite.clip;
        if (bits == 0) continue;
        uint8_t *out = picture + sprite.x;
        vdp_merge8(out, vdp_pixel_masks.mask[bits >> 8], sprite.ink);
        if (Size == 16) vdp_merge8(out + 8, vdp_pixel_masks.mask[bits & 0xFF], sprite.ink);
    }
}

// The highest pattern byte a sprite row can read: name 255's last row (8x8)
// or the right half of name 252's last row (16x16).
constexpr uint32_t VDP_SPRITE_PATTERN_REACH = 256 * 8;

template <int Size>
void vdp_draw_line_sprites(VdpState *vdp, int line, const uint8_t *list, int count) {
    const uint32_t patterns = vdp->sprite_pattern_table & VDP_ADDRESS_MASK;
    if (patterns + VDP_SPRITE_PATTERN_REACH <= VDP_VRAM_SIZE) {
        vdp_draw_sprites<Size, false>(vdp, patterns, line, list, count);
    } else {
        vdp_draw_sprites<Size, true>(vdp, patterns, line, list, count);
    }
}

}  // namespace

void vdp_line_sprites(VdpState *vdp, int line) {
    if (line < 0 || line >= VDP_CACHE_LINES) return;
    const int size = vdp_sprite_size(vdp);
    vdp_update_line_lists(vdp, size);
    const int count = vdp->render.line_count[line];
    if (count == 0) return;
    // Back to front, so the lowest-numbered sprite ends up on top.
    if (size == 16) vdp_draw_line_sprites<16>(vdp, line, vdp->render.line_sprites[line], count);
    else vdp_draw_line_sprites<8>(vdp, line, vdp->render.line_sprites[line], count);
}
