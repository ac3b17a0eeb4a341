// Background line renderers of the four display modes and the borders.
#include "core/vdp_render.h"

#include <cstddef>
#include <cstring>

#include "core/vdp.h"

// The 16 screen colours, 8 bits per channel, in the chip's colour order.
const PaletteColour vdp_palette[16] = {
    {0, 0, 0},        // 0 transparent
    {0, 0, 0},        // 1 black
    {32, 192, 32},    // 2 medium green
    {96, 224, 96},    // 3 light green
    {32, 32, 224},    // 4 dark blue
    {64, 96, 224},    // 5 light blue
    {160, 32, 32},    // 6 dark red
    {64, 192, 224},   // 7 cyan
    {224, 32, 32},    // 8 medium red
    {224, 96, 96},    // 9 light red
    {192, 192, 32},   // 10 dark yellow
    {192, 192, 128},  // 11 light yellow
    {32, 128, 32},    // 12 dark green
    {192, 64, 160},   // 13 magenta
    {160, 160, 160},  // 14 grey
    {224, 224, 224},  // 15 white
};

namespace {

constexpr int VDP_BLACK_ENTRY = 16;
constexpr int VDP_TEXT_COLUMNS = 40;
constexpr int VDP_TEXT_CELL_WIDTH = 6;
constexpr int VDP_COLUMNS = 32;
constexpr int VDP_CELL_WIDTH = 8;
constexpr int VDP_THIRD_LINES = 64;        // graphics II: the screen's thirds
constexpr int VDP_BORDER_ROWS = FRAME_TOP_BORDER;
constexpr uint32_t VDP_PATTERN_SPAN = 256 * 8;  // the bytes 256 names of 8 rows reach
constexpr uint64_t VDP_SPLAT = 0x0101010101010101ull;

// Draws the picture pixels of one line, starting at the first picture pixel.
using VdpPicture = void (*)(VdpState *vdp, uint8_t *out, int line, uint8_t backdrop);

uint8_t *vdp_frame_row(VdpState *vdp, int row) { return vdp->frame + row * FRAME_WIDTH; }

// Points colour 0 at the backdrop for this line and returns the backdrop.
uint8_t vdp_line_backdrop(VdpState *vdp) {
    const uint8_t backdrop = vdp->backdrop_colour & 0x0F;
    const uint8_t colour = vdp->colour_map[backdrop ? backdrop : VDP_BLACK_ENTRY];
    vdp->colour_map[0] = colour;
    return colour;
}

// A table walk of `span` bytes from `base` that stays below 16 KB needs no
// wrapping on every access: the fast renderers run on such walks, and the
// rare rest (bases near the top of VRAM, damaged save states) takes the
// byte-by-byte forms further down, which wrap every address.
bool vdp_inside(uint32_t base, uint32_t span) { return base + span <= VDP_VRAM_SIZE; }

// Pixels go to the frame 8 at a time, in memory order, whatever the host's
// byte order: a 64-bit value is only ever moved or combined bytewise.
inline void vdp_store8(uint8_t *at, uint64_t v) { std::memcpy(at, &v, sizeof v); }

// 8 bytes of one colour; as the splat is the same byte 8 times it needs no byte order.
inline uint64_t vdp_splat(uint8_t colour) { return colour * VDP_SPLAT; }

// The colour tables of the cache for the current colour 0.
void vdp_update_colour_tables(VdpState *vdp) {
    VdpRenderCache &cache = vdp->render;
    const uint8_t key = uint8_t(vdp->colour_map[0] + 1);
    if (cache.colours_key == key) return;
    for (unsigned k = 0; k < 256; ++k) {
        const uint8_t fg = vdp->colour_map[k >> 4], bg = vdp->colour_map[k & 15];
        cache.background[k] = vdp_splat(bg);
        cache.difference[k] = vdp_splat(uint8_t(fg ^ bg));
        uint8_t bytes[8];
        std::memset(bytes, fg, 4);
        std::memset(bytes + 4, bg, 4);
        std::memcpy(&cache.blocks[k], bytes, sizeof bytes);
    }
    cache.colours_key = key;
}

// The text cells for text colour `text` on `backdrop` (both 0..15).
void vdp_update_text_cells(VdpState *vdp, uint8_t text, uint8_t backdrop) {
    VdpRenderCache &cache = vdp->render;
    const uint16_t key = uint16_t(0x100 | text << 4 | backdrop);
    if (cache.text_key == key) return;
    const uint64_t background = vdp_splat(backdrop), difference = vdp_splat(uint8_t(text ^ backdrop));
    for (unsigned p = 0; p < 256; ++p) cache.text_cells[p] = background ^ (difference & vdp_pixel_masks.mask[p]);
    cache.text_key = key;
}

// The per-name colour tables of graphics I for the colour table at `base`
// (32 bytes inside VRAM), made again when those bytes or the backdrop differ.
void vdp_update_name_colours(VdpState *vdp, uint32_t base) {
    VdpRenderCache &cache = vdp->render;
    const uint8_t *colours = vdp->vram + base;
    if (cache.name_colours_key == cache.colours_key && cache.name_colours_base == base) {
        // The bytes can only differ after a VRAM write.
        if (cache.name_colours_version == vdp->vram_version) return;
        cache.name_colours_version = vdp->vram_version;
        if (std::memcmp(cache.name_colours, colours, sizeof cache.name_colours) == 0) return;
    }
    cache.name_colours_version = vdp->vram_version;
    std::memcpy(cache.name_colours, colours, sizeof cache.name_colours);
    for (unsigned n = 0; n < 256; ++n) {
        cache.name_background[n] = cache.background[colours[n >> 3]];
        cache.name_difference[n] = cache.difference[colours[n >> 3]];
    }
    cache.name_colours_base = base;
    cache.name_colours_key = cache.colours_key;
}

// Eight pixels of a pattern byte p in colour byte k's two colours.
inline uint64_t vdp_cell(const VdpRenderCache &cache, uint8_t p, uint8_t k) {
    return (vdp_pixel_masks.mask[p] & cache.difference[k]) ^ cache.background[k];
}

// Graphics II: the chip forms a pattern address from the pattern offset
// (the screen third in bits 12-11, the name in bits 10-3, the pixel row in
// bits 2-0) with R4 bit 2 as bit 13 and bits 12-11 ANDed with R4 bits 1-0,
// and a colour address from the same offset with R3 bit 7 as bit 13 and
// bits 12-6 ANDed with R3 bits 6-0. With all those mask bits set each third
// has its own tables; games clear some to share one third's patterns or
// colours over the whole screen. The third's part of each address is
// fixed for a line; of the name's part only the colour address loses bits:
// colour_names is the mask on name x 8 (bits 10-3).
struct VdpThirdTables {
    uint32_t patterns;      // the line's pattern address for name 0
    uint32_t colours;       // the line's colour address for name 0
    uint32_t colour_names;  // the bits of name x 8 the colour address keeps
};

constexpr uint32_t VDP_G2_THIRD_SHIFT = 11;
constexpr uint32_t VDP_G2_NAME_BITS = 0x7F8;  // name x 8

inline VdpThirdTables vdp_third_tables(const VdpState *vdp, int line) {
    const uint32_t third = uint32_t(line) / VDP_THIRD_LINES;
    const uint32_t row = uint32_t(line & 7);
    const uint8_t r3 = vdp->reg[3], r4 = vdp->reg[4];
    const uint32_t pattern_third = (third & r4 & 3u) << VDP_G2_THIRD_SHIFT;
    const uint32_t colour_third = (third & (r3 >> 5) & 3u) << VDP_G2_THIRD_SHIFT;
    const uint32_t colour_names = (uint32_t(r3 & 0x1F) << 6 | 0x3F) & VDP_G2_NAME_BITS;
    return {(vdp->pattern_table & VDP_ADDRESS_MASK) + pattern_third + row,
            (vdp->colour_table & VDP_ADDRESS_MASK) + colour_third + row, colour_names};
}

// The byte-by-byte forms, wrapping every VRAM address at 16 KB.

// The top `Width` bits of a pattern byte, left to right.
template <int Width>
inline void vdp_put_pattern(uint8_t *out, uint8_t bits, uint8_t set, uint8_t clear) {
    for (int k = 0; k < Width; ++k) out[k] = (bits & (0x80 >> k)) ? set : clear;
}

void vdp_picture_text_wrapped(const VdpState *vdp, uint8_t *out, int line, uint8_t backdrop) {
    const uint8_t *vram = vdp->vram;
    const uint32_t names = vdp->name_table + uint32_t(line / 8) * VDP_TEXT_COLUMNS;
    const uint32_t patterns = vdp->pattern_table + uint32_t(line & 7);
    const uint8_t text = vdp->colour_map[vdp->text_colour & 0x0F];
    for (int i = 0; i < VDP_TEXT_COLUMNS; ++i, out += VDP_TEXT_CELL_WIDTH) {
        const uint8_t n = vram[(names + i) & VDP_ADDRESS_MASK];
        const uint8_t p = vram[(patterns + n * 8u) & VDP_ADDRESS_MASK];
        vdp_put_pattern<VDP_TEXT_CELL_WIDTH>(out, p, text, backdrop);
    }
}

void vdp_picture_graphics1_wrapped(const VdpState *vdp, uint8_t *out, int line) {
    const uint8_t *vram = vdp->vram;
    const uint32_t names = vdp->name_table + uint32_t(line / 8) * VDP_COLUMNS;
    const uint32_t patterns = vdp->pattern_table + uint32_t(line & 7);
    const uint32_t colours = vdp->colour_table;
    for (int i = 0; i < VDP_COLUMNS; ++i, out += VDP_CELL_WIDTH) {
        const uint8_t n = vram[(names + i) & VDP_ADDRESS_MASK];
        const uint8_t p = vram[(patterns + n * 8u) & VDP_ADDRESS_MASK];
        const uint8_t k = vram[(colours + n / 8u) & VDP_ADDRESS_MASK];
        vdp_put_pattern<VDP_CELL_WIDTH>(out, p, vdp->colour_map[k >> 4], vdp->colour_map[k & 15]);
    }
}

void vdp_picture_graphics2_wrapped(const VdpState *vdp, uint8_t *out, int line) {
    const uint8_t *vram = vdp->vram;
    const uint32_t names = vdp->name_table + uint32_t(line / 8) * VDP_COLUMNS;
    const VdpThirdTables t = vdp_third_tables(vdp, line);
    for (int i = 0; i < VDP_COLUMNS; ++i, out += VDP_CELL_WIDTH) {
        const uint32_t n8 = vram[(names + i) & VDP_ADDRESS_MASK] * 8u;
        const uint8_t p = vram[(t.patterns + n8) & VDP_ADDRESS_MASK];
        const uint8_t k = vram[(t.colours + (n8 & t.colour_names)) & VDP_ADDRESS_MASK];
        vdp_put_pattern<VDP_CELL_WIDTH>(out, p, vdp->colour_map[k >> 4], vdp->colour_map[k & 15]);
    }
}

void vdp_picture_multicolour_wrapped(const VdpState *vdp, uint8_t *out, int line) {
    const uint8_t *vram = vdp->vram;
    const uint32_t names = vdp->name_table + uint32_t(line / 8) * VDP_COLUMNS;
    const uint32_t blocks = vdp->pattern_table + uint32_t((line >> 2) & 7);
    for (int i = 0; i < VDP_COLUMNS; ++i, out += VDP_CELL_WIDTH) {
        const uint8_t n = vram[(names + i) & VDP_ADDRESS_MASK];
        const uint8_t b = vram[(blocks + n * 8u) & VDP_ADDRESS_MASK];
        std::memset(out, vdp->colour_map[b >> 4], 4);
        std::memset(out + 4, vdp->colour_map[b & 15], 4);
    }
}

// The fast forms: one table step per pattern byte and one store per cell.
// The cell loops are unrolled so that every name, pattern and store offset
// is a constant of the instruction.
#define VDP_UNROLL _Pragma("GCC unroll 40")

// The cell loops of the four modes, given the line's row of names and the
// pattern (or block) bytes of its pixel row. They are kept out of line:
// inside the callers the compiler sees that these pointers share the VRAM
// base and spends an instruction per cell adding the base back.

// Text cells are 6 pixels: each store writes 8, and the next cell (or the
// right border, drawn after the picture) covers the 2 beyond.
[[gnu::noinline]] void vdp_cells_text(const uint8_t *name, const uint8_t *pattern, const uint64_t *cells,
                                      uint8_t *out) {
    VDP_UNROLL
    for (int i = 0; i < VDP_TEXT_COLUMNS; ++i) {
        vdp_store8(out + i * VDP_TEXT_CELL_WIDTH, cells[pattern[size_t(name[i]) * 8]]);
    }
}

// Graphics I: the colours of name n are those of its group of 8 names.
[[gnu::noinline]] void vdp_cells_graphics1(const uint8_t *name, const uint8_t *pattern, const uint64_t *background,
                                           const uint64_t *difference, uint8_t *out) {
    VDP_UNROLL
    for (int i = 0; i < VDP_COLUMNS; ++i) {
        const size_t n = name[i];
        const uint64_t mask = vdp_pixel_masks.mask[pattern[n * 8]];
        vdp_store8(out + i * VDP_CELL_WIDTH, (mask & difference[n]) ^ background[n]);
    }
}

// Graphics II: every pattern byte has its own colour byte. Masked, the
// colour byte of a name comes from the name with bits cleared (see
// vdp_third_tables).
template <bool Masked>
[[gnu::noinline]] void vdp_cells_graphics2(const uint8_t *name, const uint8_t *pattern, const uint8_t *colour,
                                           size_t colour_names, const VdpRenderCache &cache, uint8_t *out) {
    VDP_UNROLL
    for (int i = 0; i < VDP_COLUMNS; ++i) {
        const size_t n8 = size_t(name[i]) * 8;
        const size_t c8 = Masked ? n8 & colour_names : n8;
        vdp_store8(out + i * VDP_CELL_WIDTH, vdp_cell(cache, pattern[n8], colour[c8]));
    }
}

[[gnu::noinline]] void vdp_cells_multicolour(const uint8_t *name, const uint8_t *block, const uint64_t *blocks,
                                             uint8_t *out) {
    VDP_UNROLL
    for (int i = 0; i < VDP_COLUMNS; ++i) {
        vdp_store8(out + i * VDP_CELL_WIDTH, blocks[block[size_t(name[i]) * 8]]);
    }
}

// Text cells are 6 pixels: each store writes 8, and the next cell (or the
// right border, drawn after the picture) covers the 2 beyond.
void vdp_picture_text(VdpState *vdp, uint8_t *out, int line, uint8_t backdrop) {
    const uint32_t names = (vdp->name_table & VDP_ADDRESS_MASK) + uint32_t(line) / 8 * VDP_TEXT_COLUMNS;
    const uint32_t patterns = (vdp->pattern_table & VDP_ADDRESS_MASK) + uint32_t(line & 7);
    if (!vdp_inside(names, VDP_TEXT_COLUMNS) || !vdp_inside(patterns, VDP_PATTERN_SPAN)) {
        vdp_picture_text_wrapped(vdp, out, line, backdrop);
        return;
    }
    vdp_update_text_cells(vdp, vdp->colour_map[vdp->text_colour & 0x0F], backdrop);
    vdp_cells_text(vdp->vram + names, vdp->vram + patterns, vdp->render.text_cells, out);
}

void vdp_picture_graphics1(VdpState *vdp, uint8_t *out, int line, uint8_t) {
    const uint32_t names = (vdp->name_table & VDP_ADDRESS_MASK) + uint32_t(line) / 8 * VDP_COLUMNS;
    const uint32_t patterns = (vdp->pattern_table & VDP_ADDRESS_MASK) + uint32_t(line & 7);
    const uint32_t colours = vdp->colour_table & VDP_ADDRESS_MASK;
    if (!vdp_inside(names, VDP_COLUMNS) || !vdp_inside(patterns, VDP_PATTERN_SPAN) ||
        !vdp_inside(colours, VDP_COLUMNS)) {
        vdp_picture_graphics1_wrapped(vdp, out, line);
        return;
    }
    vdp_update_colour_tables(vdp);
    vdp_update_name_colours(vdp, colours);
    const VdpRenderCache &cache = vdp->render;
    vdp_cells_graphics1(vdp->vram + names, vdp->vram + patterns, cache.name_background, cache.name_difference, out);
}

void vdp_picture_graphics2(VdpState *vdp, uint8_t *out, int line, uint8_t) {
    const uint32_t names = (vdp->name_table & VDP_ADDRESS_MASK) + uint32_t(line) / 8 * VDP_COLUMNS;
    const VdpThirdTables t = vdp_third_tables(vdp, line);
    if (!vdp_inside(names, VDP_COLUMNS) || !vdp_inside(t.patterns, VDP_PATTERN_SPAN) ||
        !vdp_inside(t.colours, VDP_PATTERN_SPAN)) {
        vdp_picture_graphics2_wrapped(vdp, out, line);
        return;
    }
    vdp_update_colour_tables(vdp);
    const VdpRenderCache &cache = vdp->render;
    const uint8_t *name = vdp->vram + names;
    if (t.colour_names == VDP_G2_NAME_BITS) {
        vdp_cells_graphics2<false>(name, vdp->vram + t.patterns, vdp->vram + t.colours, t.colour_names, cache, out);
    } else {
        vdp_cells_graphics2<true>(name, vdp->vram + t.patterns, vdp->vram + t.colours, t.colour_names, cache, out);
    }
}

// Each name picks a pattern whose bytes hold two 4x4 colour blocks; a
// character row of 8 lines uses two bytes, one per 4 lines.
void vdp_picture_multicolour(VdpState *vdp, uint8_t *out, int line, uint8_t) {
    const uint32_t names = (vdp->name_table & VDP_ADDRESS_MASK) + uint32_t(line) / 8 * VDP_COLUMNS;
    const uint32_t blocks = (vdp->pattern_table & VDP_ADDRESS_MASK) + uint32_t((line >> 2) & 7);
    if (!vdp_inside(names, VDP_COLUMNS) || !vdp_inside(blocks, VDP_PATTERN_SPAN)) {
        vdp_picture_multicolour_wrapped(vdp, out, line);
        return;
    }
    vdp_update_colour_tables(vdp);
    const VdpRenderCache &cache = vdp->render;
    vdp_cells_multicolour(vdp->vram + names, vdp->vram + blocks, cache.blocks, out);
}

// The top border with line 0, the bottom border with line 191, in the
// backdrop of that line.
inline void vdp_fill_border_rows(VdpState *vdp, int first, int end, uint8_t backdrop) {
    if (first == 0) std::memset(vdp_frame_row(vdp, 0), backdrop, VDP_BORDER_ROWS * FRAME_WIDTH);
    if (end == FRAME_LINES) std::memset(vdp_frame_row(vdp, FRAME_BOTTOM_ROW), backdrop, VDP_BORDER_ROWS * FRAME_WIDTH);
}

// A side border of `Border` pixels (8 or 16): one or two stores, not a
// call to memset.
template <int Border>
inline void vdp_fill_side(uint8_t *at, uint64_t backdrop) {
    static_assert(Border % 8 == 0, "side borders are whole groups of 8");
    for (int k = 0; k < Border; k += 8) vdp_store8(at + k, backdrop);
}

// The frame every mode shares: backdrop, picture, borders, sprites, for a
// run of lines first .. end - 1 (within 0..191) drawn from one state of the
// chip: the backdrop, the blanking and the sprite lists hold for the whole
// run. The right border comes after the picture, which may write 2 pixels
// into it; sprites touch only picture pixels, so they may follow the run.
template <int Border, VdpPicture Picture, bool Sprites>
inline void vdp_draw_lines(VdpState *vdp, int first, int end) {
    if (first < 0) first = 0;
    if (end > FRAME_LINES) end = FRAME_LINES;
    if (first >= end) return;
    const uint8_t backdrop = vdp_line_backdrop(vdp);
    if (vdp->reg[1] & VDP_R1_DISPLAY_ENABLE) {
        const uint64_t sides = vdp_splat(backdrop);
        for (int line = first; line < end; ++line) {
            uint8_t *row = vdp_frame_row(vdp, line + FRAME_TOP_BORDER);
            vdp_fill_side<Border>(row, sides);
            Picture(vdp, row + Border, line, backdrop);
            vdp_fill_side<Border>(row + FRAME_WIDTH - Border, sides);
        }
        if (Sprites) vdp_lines_sprites(vdp, first, end);
    } else {
        std::memset(vdp_frame_row(vdp, first + FRAME_TOP_BORDER), backdrop, size_t(end - first) * FRAME_WIDTH);
    }
    vdp_fill_border_rows(vdp, first, end, backdrop);
}

}  // namespace

void vdp_render_reset(VdpState *vdp) {
    vdp->render.colours_key = 0;
    vdp->render.text_key = 0;
    vdp->render.name_colours_key = 0;
    vdp->render.sprites_valid = 0;
    for (int i = 1; i < 16; ++i) vdp->colour_map[i] = uint8_t(i);
    vdp->colour_map[0] = 0;
    vdp->colour_map[VDP_BLACK_ENTRY] = 0;
    std::memset(vdp->frame, 0, sizeof vdp->frame);
}

void vdp_lines_text(VdpState *vdp, int first, int end) {
    vdp_draw_lines<FRAME_TEXT_BORDER, vdp_picture_text, false>(vdp, first, end);
}
void vdp_lines_graphics1(VdpState *vdp, int first, int end) {
    vdp_draw_lines<FRAME_BORDER, vdp_picture_graphics1, true>(vdp, first, end);
}
void vdp_lines_graphics2(VdpState *vdp, int first, int end) {
    vdp_draw_lines<FRAME_BORDER, vdp_picture_graphics2, true>(vdp, first, end);
}
void vdp_lines_multicolour(VdpState *vdp, int first, int end) {
    vdp_draw_lines<FRAME_BORDER, vdp_picture_multicolour, true>(vdp, first, end);
}

