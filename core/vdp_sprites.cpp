// Sprites of one line: at most four per line, lower numbers in front.
//
// Which sprites a line shows depends only on the attribute table, the
// sprite size and magnification, and the table's place, and games change
// those once a frame at most. So the lists of all 192 lines are made in one
// pass over the table and kept with a copy of the table's 128 bytes; after
// a VRAM write the table is compared with the copy, and the lists are made
// anew only when it differs. Lines whose list is empty then cost a few
// comparisons. The pattern bytes are read as each line is drawn.
//
// Magnification (R1 bit 0) draws every pattern pixel as 2 x 2: a sprite
// then covers twice the lines and twice the columns, and each pattern row
// shows on two lines.
#include <cstring>

#include "core/vdp.h"
#include "core/vdp_render.h"

namespace {

constexpr int VDP_SPRITES_PER_LINE = VDP_CACHE_SPRITES_PER_LINE;
constexpr int VDP_EARLY_CLOCK_SHIFT = 32;
constexpr int VDP_PICTURE_WIDTH = 256;
constexpr int VDP_Y_RANGE = 256;                 // Y bytes count lines modulo 256

// Sprites whose Y is within `height` of the bottom of the 256-line space
// sit partly above the picture.
int vdp_sprite_top(uint8_t y, int height) { return y > VDP_Y_RANGE - height ? y - VDP_Y_RANGE : y; }

// The bits of a row of `span` pixels (16 or 32, leftmost in the top bit)
// that fall inside columns 0..255 when its leftmost pixel is at column x
// (x from -32 to 255).
uint32_t vdp_clip_mask(int x, int span) {
    const uint64_t full = (uint64_t(1) << span) - 1;
    uint64_t bits = full;
    if (x < 0) bits >>= -x;
    if (x > VDP_PICTURE_WIDTH - span) bits &= full << (x - (VDP_PICTURE_WIDTH - span));
    return uint32_t(bits & full);
}

// The attribute table's 128 bytes as they stand, wrapped at 16 KB.
const uint8_t *vdp_attributes(const VdpState *vdp, uint32_t base, uint8_t *wrapped) {
    if (base + VDP_CACHE_ATTRIBUTE_BYTES <= VDP_VRAM_SIZE) return vdp->vram + base;
    for (int i = 0; i < VDP_CACHE_ATTRIBUTE_BYTES; ++i) wrapped[i] = vdp_vram_at(vdp, base + uint32_t(i));
    return wrapped;
}

// Widens the range of lines where sprites can collide by the lines that
// the drawn sprite n shares with each drawn sprite before it that lies less
// than a row's width away: only there can their pixels meet.
inline void vdp_note_close_sprites(VdpRenderCache &cache, const uint8_t *drawn, int drawn_count, int n, int height,
                                   int span) {
    const VdpCachedSprite &sprite = cache.sprite[n];
    for (int i = 0; i < drawn_count; ++i) {
        const VdpCachedSprite &other = cache.sprite[drawn[i]];
        const int distance = sprite.x - other.x;
        const int apart = sprite.first_line - other.first_line;
        if (distance >= span || distance <= -span || apart >= height || apart <= -height) continue;
        int first = apart > 0 ? sprite.first_line : other.first_line;
        int last = (apart > 0 ? other.first_line : sprite.first_line) + height - 1;
        if (first < 0) first = 0;
        if (last > VDP_CACHE_LINES - 1) last = VDP_CACHE_LINES - 1;
        if (first > last) continue;
        if (first < cache.pairs_first) cache.pairs_first = uint8_t(first);
        if (last > cache.pairs_last) cache.pairs_last = uint8_t(last);
    }
}

// The lists of every line from the attribute bytes: entries from 0 upward
// up to the terminator, at most four per line, the fifth and later dropped.
// The status bits come from the same scan: the fifth sprite of the first
// line from the top that has one, else the last entry looked at.
void vdp_make_line_lists(VdpRenderCache &cache, const uint8_t *colour_map, const uint8_t *attributes,
                         uint8_t shape) {
    const int size = vdp_shape_size(shape);
    const int height = vdp_shape_height(shape);
    const int span = vdp_shape_span(shape);
    std::memset(cache.line_count, 0, sizeof cache.line_count);
    std::memset(cache.line_hidden, 0, sizeof cache.line_hidden);
    cache.pairs_first = VDP_CACHE_LINES - 1;
    cache.pairs_last = 0;
    // Lines that already hold four selected sprites, drawn or not.
    uint8_t selected[VDP_CACHE_LINES] = {};
    // The sprites shown somewhere, colour 0 included, in table order.
    uint8_t drawn_list[VDP_CACHE_SPRITES];
    int drawn_count = 0;
    int last_looked_at = VDP_CACHE_SPRITES - 1;
    int fifth_line = VDP_CACHE_LINES, fifth = 0;
    for (int n = 0; n < VDP_CACHE_SPRITES; ++n) {
        const uint8_t *entry = attributes + n * VDP_SPRITE_ENTRY_SIZE;
        if (entry[0] == VDP_SPRITE_TERMINATOR) {
            last_looked_at = n;
            break;
        }
        const int top = vdp_sprite_top(entry[0], height);
        const uint8_t flags = entry[3];
        int x = entry[1];
        if (flags & VDP_SPRITE_EARLY_CLOCK) x -= VDP_EARLY_CLOCK_SHIFT;
        // Wholly left of the picture a sprite shows nothing; a colour 0
        // sprite draws nothing but still collides.
        const bool shown = x > -height;
        const bool drawn = shown && (flags & VDP_SPRITE_COLOUR) != 0;
        const uint16_t pattern = uint16_t((size == 16 ? entry[2] & 0xFC : entry[2]) * 8);
        const uint64_t ink = colour_map[flags & VDP_SPRITE_COLOUR] * 0x0101010101010101ull;
        const uint32_t clip = vdp_clip_mask(x, span);
        const uint8_t whole = clip == uint32_t((uint64_t(1) << span) - 1);
        cache.sprite[n] = {ink, int16_t(x), int16_t(top + 1), clip, pattern, whole, int32_t(pattern) - (top + 1)};
        const int first = top + 1 < 0 ? 0 : top + 1;
        const int last = top + height < VDP_CACHE_LINES ? top + height : VDP_CACHE_LINES - 1;
        for (int line = first; line <= last; ++line) {
            if (selected[line] == VDP_SPRITES_PER_LINE) {
                // Entries rise, so the first one found on a line is its fifth.
                if (line < fifth_line) {
                    fifth_line = line;
                    fifth = n;
                }
                continue;
            }
            ++selected[line];
            if (drawn) cache.line_sprites[line][cache.line_count[line]++] = uint8_t(n);
            else if (shown) cache.line_sprites[line][VDP_SPRITES_PER_LINE - ++cache.line_hidden[line]] = uint8_t(n);
        }
        if (shown) {
            vdp_note_close_sprites(cache, drawn_list, drawn_count, n, height, span);
            drawn_list[drawn_count++] = uint8_t(n);
        }
    }
    cache.sprite_status = fifth_line < VDP_CACHE_LINES ? uint8_t(VDP_STATUS_FIFTH | fifth) : uint8_t(last_looked_at);
}

}  // namespace

// Makes the lists anew when the attribute bytes, the shape or the table's
// place differ from those kept; the table read wrapped at 16 KB.
void vdp_remake_sprite_lists(VdpState *vdp) {
    VdpRenderCache &cache = vdp->render;
    const uint8_t shape = vdp_sprite_shape(vdp);
    const uint32_t base = vdp->sprite_attribute_table & VDP_ADDRESS_MASK;
    uint8_t wrapped[VDP_CACHE_ATTRIBUTE_BYTES];
    const uint8_t *attributes = vdp_attributes(vdp, base, wrapped);
    const bool same_table = cache.sprites_valid && cache.sprites_shape == shape && cache.sprites_base == base;
    cache.attributes_version = vdp->vram_version;
    if (same_table && std::memcmp(cache.attributes, attributes, VDP_CACHE_ATTRIBUTE_BYTES) == 0) return;
    std::memcpy(cache.attributes, attributes, VDP_CACHE_ATTRIBUTE_BYTES);
    cache.sprites_valid = 1;
    cache.sprites_shape = shape;
    cache.sprites_base = base;
    vdp_make_line_lists(cache, vdp->colour_map, cache.attributes, shape);
}

namespace {

// Eight pixels of `ink` where `mask` has 0xFF bytes, the rest left as drawn.
inline void vdp_merge8(uint8_t *at, uint64_t mask, uint64_t ink) {
    uint64_t v;
    std::memcpy(&v, at, sizeof v);
    v ^= (v ^ ink) & mask;
    std::memcpy(at, &v, sizeof v);
}

// Each bit of a pattern byte twice over: a magnified row, leftmost pixel
// in bit 15.
struct VdpDoubledBits {
    uint16_t bits[256];
};

constexpr VdpDoubledBits vdp_make_doubled_bits() {
    VdpDoubledBits t{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned v = 0;
        for (int k = 0; k < 8; ++k) {
            if (b & (1u << k)) v |= 3u << (2 * k);
        }
        t.bits[b] = uint16_t(v);
    }
    return t;
}

inline constexpr VdpDoubledBits vdp_doubled = vdp_make_doubled_bits();

// A sprite's row value from its pattern byte (and, for 16x16, the byte 16
// further on): 16 bits, or 32 for a magnified 16x16 sprite, leftmost pixel
// in the top bit. An 8x8 row fills the high byte of 16.
template <int Size, bool Magnify>
inline uint32_t vdp_row_value(unsigned left, unsigned right) {
    if (!Magnify) return Size == 16 ? left << 8 | right : left << 8;
    if (Size == 8) return vdp_doubled.bits[left];
    return uint32_t(vdp_doubled.bits[left]) << 16 | vdp_doubled.bits[right];
}

// The row of each sprite on this line, clipped by masking, onto the
// picture row, from the last to the first. A row is written as groups of 8
// from column x; the bytes a group covers outside the picture (the border,
// or the next or previous frame row when x is near an edge) are masked off
// and stay as they are. Magnified, pattern row r shows on the lines 2r and
// 2r + 1 below the sprite's top.
// Wrap is false when every pattern byte the sprites can reach lies below
// 16 KB, so that no address needs wrapping.
template <int Size, bool Magnify, bool Wrap>
void vdp_draw_sprites(VdpState *vdp, uint32_t patterns, int line, const uint8_t *list, int count) {
    const VdpRenderCache &cache = vdp->render;
    const uint8_t *row_bytes = vdp->vram + (Wrap ? 0 : patterns) + (Magnify ? 0 : line);
    const uint32_t table = patterns + uint32_t(Magnify ? 0 : line);
    uint8_t *picture = vdp->frame + (line + FRAME_TOP_BORDER) * FRAME_WIDTH + FRAME_BORDER;
    while (count > 0) {
        const VdpCachedSprite &sprite = cache.sprite[list[--count]];
        // Unmagnified, the byte's offset from the line's row of the table.
        const int row = Magnify ? sprite.pattern + ((line - sprite.first_line) >> 1) : sprite.row_at;
        unsigned left, right = 0;
        if (Wrap) {
            const uint32_t at = table + uint32_t(row);
            left = vdp->vram[at & VDP_ADDRESS_MASK];
            if (Size == 16) right = vdp->vram[(at + 16) & VDP_ADDRESS_MASK];
        } else {
            const uint8_t *at = row_bytes + row;
            left = at[0];
            if (Size == 16) right = at[16];
        }
        uint8_t *out = picture + sprite.x;
        // Read before the first store, which the compiler must assume may
        // change the record.
        const uint64_t ink = sprite.ink;
        if (!Magnify && !Wrap && sprite.whole) {
            // Wholly inside the picture: the pattern bytes are the masks.
            vdp_merge8(out, vdp_pixel_masks.mask[left], ink);
            if (Size == 16) vdp_merge8(out + 8, vdp_pixel_masks.mask[right], ink);
            continue;
        }
        const uint32_t bits = vdp_row_value<Size, Magnify>(left, right) & sprite.clip;
        if (bits == 0) continue;
        if (Size == 16 && Magnify) {
            vdp_merge8(out, vdp_pixel_masks.mask[bits >> 24], ink);
            vdp_merge8(out + 8, vdp_pixel_masks.mask[(bits >> 16) & 0xFF], ink);
            vdp_merge8(out + 16, vdp_pixel_masks.mask[(bits >> 8) & 0xFF], ink);
            vdp_merge8(out + 24, vdp_pixel_masks.mask[bits & 0xFF], ink);
        } else {
            vdp_merge8(out, vdp_pixel_masks.mask[bits >> 8], ink);
            if (Size == 16 || Magnify) vdp_merge8(out + 8, vdp_pixel_masks.mask[bits & 0xFF], ink);
        }
    }
}

// The highest pattern byte a sprite row can read: name 255's last row (8x8)
// or the right half of name 252's last row (16x16).
constexpr uint32_t VDP_SPRITE_PATTERN_REACH = 256 * 8;

template <int Size, bool Magnify>
void vdp_draw_lines_sprites(VdpState *vdp, int first, int end) {
    const uint32_t patterns = vdp->sprite_pattern_table & VDP_ADDRESS_MASK;
    const bool wrap = patterns + VDP_SPRITE_PATTERN_REACH > VDP_VRAM_SIZE;
    const VdpRenderCache &cache = vdp->render;
    for (int line = first; line < end; ++line) {
        const int count = cache.line_count[line];
        if (count == 0) continue;
        // Back to front, so the lowest-numbered sprite ends up on top.
        const uint8_t *list = cache.line_sprites[line];
        if (wrap) {
            vdp_draw_sprites<Size, Magnify, true>(vdp, patterns, line, list, count);
        } else {
            vdp_draw_sprites<Size, Magnify, false>(vdp, patterns, line, list, count);
        }
    }
}

}  // namespace

void vdp_lines_sprites(VdpState *vdp, int first, int end) {
    if (first < 0) first = 0;
    if (end > VDP_CACHE_LINES) end = VDP_CACHE_LINES;
    vdp_update_sprite_lists(vdp);
    switch (vdp_sprite_shape(vdp)) {
    case 0: vdp_draw_lines_sprites<8, false>(vdp, first, end); break;
    case VDP_R1_MAGNIFY: vdp_draw_lines_sprites<8, true>(vdp, first, end); break;
    case VDP_R1_SPRITES_16: vdp_draw_lines_sprites<16, false>(vdp, first, end); break;
    default: vdp_draw_lines_sprites<16, true>(vdp, first, end); break;
    }
}

uint8_t vdp_sprite_status(VdpState *vdp) {
    vdp_update_sprite_lists(vdp);
    return vdp->render.sprite_status;
}

uint32_t vdp_sprite_line_bits(const VdpState *vdp, const VdpCachedSprite &sprite, int line, uint8_t shape) {
    const int row = (line - sprite.first_line) >> (shape & VDP_R1_MAGNIFY);
    const uint32_t at = vdp->sprite_pattern_table + sprite.pattern + uint32_t(row);
    const unsigned left = vdp_vram_at(vdp, at), right = vdp_vram_at(vdp, at + 16);
    uint32_t bits;
    switch (shape) {
    case 0: bits = vdp_row_value<8, false>(left, right); break;
    case VDP_R1_MAGNIFY: bits = vdp_row_value<8, true>(left, right); break;
    case VDP_R1_SPRITES_16: bits = vdp_row_value<16, false>(left, right); break;
    default: bits = vdp_row_value<16, true>(left, right); break;
    }
    return bits & sprite.clip;
}
