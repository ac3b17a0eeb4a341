// Line rendering of the video chip into an indexed frame of 272 x 208
// colour indexes: the 256 x 192 picture (240 wide in text mode) with its
// border. Converted to screen pixels later, once per presented frame.
//
// Emulated: the four display modes, the backdrop through colour 0, display
// blanking, four sprites per line with the fifth dropped, 8x8 and 16x16
// sprites, magnification, early clock, clipping at both picture edges.
// Not emulated: mid-line register changes (a line is drawn at once from the
// registers current at its slice end).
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

// Byte k of entry b is 0xFF where bit 7 - k of b is set: the 8 pixels of a
// pattern byte as a mask, leftmost pixel first in memory, so that a line
// renderer writes a whole group of 8 pixels with one 64-bit store.
struct VdpPixelMasks {
    uint64_t mask[256];
};

constexpr VdpPixelMasks vdp_make_pixel_masks() {
    VdpPixelMasks t{};
    constexpr bool little_endian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    for (unsigned b = 0; b < 256; ++b) {
        uint64_t v = 0;
        for (int k = 0; k < 8; ++k) {
            if (b & (0x80u >> k)) v |= uint64_t(0xFF) << (little_endian ? 8 * k : 8 * (7 - k));
        }
        t.mask[b] = v;
    }
    return t;
}

inline constexpr VdpPixelMasks vdp_pixel_masks = vdp_make_pixel_masks();

// Sprite shape: R1's size (bit 1) and magnification (bit 0) bits.
inline uint8_t vdp_sprite_shape(const VdpState *vdp) { return vdp->reg[1] & (VDP_R1_SPRITES_16 | VDP_R1_MAGNIFY); }
// Pattern pixels across (8 or 16), and screen lines and columns (8 to 32).
constexpr int vdp_shape_size(uint8_t shape) { return (shape & VDP_R1_SPRITES_16) ? 16 : 8; }
constexpr int vdp_shape_height(uint8_t shape) { return vdp_shape_size(shape) << (shape & VDP_R1_MAGNIFY); }
// Bits of a sprite's row value: 16, or 32 for a magnified 16x16 sprite.
constexpr int vdp_shape_span(uint8_t shape) { return vdp_shape_height(shape) == 32 ? 32 : 16; }

// Makes the kept sprite lists of every line again if VRAM, R1 or the
// attribute table's place no longer give the ones kept.
void vdp_remake_sprite_lists(VdpState *vdp);
// Brings the kept sprite lists up to date; the usual case, nothing changed
// since the last line, costs a few comparisons.
inline void vdp_update_sprite_lists(VdpState *vdp) {
    const VdpRenderCache &cache = vdp->render;
    if (cache.sprites_valid && cache.sprites_shape == vdp_sprite_shape(vdp) &&
        cache.sprites_base == (vdp->sprite_attribute_table & VDP_ADDRESS_MASK) &&
        cache.attributes_version == vdp->vram_version) {
        return;
    }
    vdp_remake_sprite_lists(vdp);
}
// The status bits 0-6 the sprite attribute table gives (see VdpRenderCache).
uint8_t vdp_sprite_status(VdpState *vdp);
// The pixels a listed sprite shows on `line` (one it covers): its row value,
// leftmost pixel in bit vdp_shape_span - 1, clipped to columns 0..255.
uint32_t vdp_sprite_line_bits(const VdpState *vdp, const VdpCachedSprite &sprite, int line, uint8_t shape);

// The sprites listed for lines first .. end - 1 (within 0..191) onto them.
void vdp_lines_sprites(VdpState *vdp, int first, int end);

// A run of lines first .. end - 1 of one mode, from the chip's state as it
// stands.
void vdp_lines_text(VdpState *vdp, int first, int end);
void vdp_lines_graphics1(VdpState *vdp, int first, int end);
void vdp_lines_graphics2(VdpState *vdp, int first, int end);
void vdp_lines_multicolour(VdpState *vdp, int first, int end);
