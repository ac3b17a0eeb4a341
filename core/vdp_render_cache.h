// What the line renderer keeps between lines so that a line costs little
// more than its pixels: colour tables that turn a pattern byte's 8 pixels
// into one 64-bit store, and the sprites of every line, found once and
// found again only when the sprite attribute table, the sprite size or
// magnification, or the table's place has changed. Everything here is derived from the chip's
// state and checked against it before use, so a copied, reset or restored
// chip simply rebuilds what no longer matches; the VRAM bytes a table was
// made from are compared again only once the chip's vram_version has moved
// on. It is not part of save states.
#pragma once

#include <cstdint>

constexpr int VDP_CACHE_LINES = 192;            // visible lines
constexpr int VDP_CACHE_SPRITES_PER_LINE = 4;
constexpr int VDP_CACHE_SPRITES = 32;
constexpr int VDP_CACHE_ATTRIBUTE_BYTES = 128;  // 32 entries of 4 bytes

// One sprite as its attribute entry left it.
struct VdpCachedSprite {
    uint64_t ink;       // its colour (1..15) in each of 8 bytes
    int16_t x;          // picture column of the leftmost pixel, early clock applied
    int16_t first_line; // Y' + 1: the sprite covers lines first_line .. Y' + size
    uint32_t clip;      // the bits of its row (16 or, magnified 16x16, 32 pixels) in columns 0..255
    uint16_t pattern;   // offset of the sprite's first pattern byte in the sprite pattern table
    uint8_t whole;      // 1: no pixel of its row lies outside columns 0..255 (clip has every bit)
    int32_t row_at;     // pattern - first_line: unmagnified, its byte on line L is at
                        // table + L + row_at
};

struct VdpRenderCache {
    // Colour tables for colour_map[0] = colours_key - 1 (0: not made yet).
    // For a colour byte k (foreground in the high nibble): background[k] is
    // 8 pixels of the background colour, difference[k] the foreground XOR
    // the background in each byte; blocks[k] is 4 pixels of the high nibble's
    // colour, then 4 of the low nibble's (multicolour).
    uint8_t colours_key;
    uint64_t background[256];
    uint64_t difference[256];
    uint64_t blocks[256];

    // Text mode: the 8 pixels of every pattern byte in the text colour t on
    // the backdrop b, for text_key 0x100 | t << 4 | b (0: not made yet).
    uint16_t text_key;
    uint64_t text_cells[256];

    // Graphics I gives every group of 8 names one colour byte: the two
    // colour tables above, looked up per name for the 32 colour bytes kept
    // here, from the colour table at name_colours_base, made for
    // colours_key name_colours_key (0: not made yet).
    uint8_t name_colours_key;
    uint32_t name_colours_base;
    uint64_t name_colours_version;  // the chip's vram_version when name_colours was last compared
    uint8_t name_colours[32];
    uint64_t name_background[256];
    uint64_t name_difference[256];

    // The sprites of every line, drawn back to front from the last entry,
    // valid while sprites_valid is 1 and the attribute bytes, the shape
    // (R1's size and magnification bits) and the table base are the ones
    // kept here. A line's list holds the sprites it draws, line_count of
    // them from the front, and at its back line_hidden sprites of colour 0,
    // which draw nothing but collide; sprites wholly left of the picture,
    // which count towards the four of a line but show nothing, are left
    // out. sprite_status is what the table gives the status register's
    // bits 0-6: the fifth-sprite flag with the number of the fifth sprite
    // of the first such line from the top, or without one the number of
    // the last entry looked at (the terminator, or 31).
    uint8_t sprites_valid;
    uint8_t sprites_shape;
    uint8_t sprite_status;
    // The first and last line shared by two shown sprites less than a
    // row's width apart (first > last: none), the only lines where sprites
    // can collide.
    uint8_t pairs_first, pairs_last;
    uint32_t sprites_base;
    uint64_t attributes_version;    // the chip's vram_version when attributes was last compared
    uint8_t attributes[VDP_CACHE_ATTRIBUTE_BYTES];
    VdpCachedSprite sprite[VDP_CACHE_SPRITES];
    uint8_t line_count[VDP_CACHE_LINES];
    uint8_t line_hidden[VDP_CACHE_LINES];
    uint8_t line_sprites[VDP_CACHE_LINES][VDP_CACHE_SPRITES_PER_LINE];
};
