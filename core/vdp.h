// TMS9918-family video display processor: 16 KB of VRAM, eight write-only
// registers, the status register, the two-byte control-port protocol, the
// display mode and table bases, and the sprite flags of the status.
//
// Emulated: text, graphics I, graphics II (with R3 and R4 masking its
// colour and pattern addresses) and multicolour modes; 8x8 and 16x16
// sprites, magnified or not, with early clock; the frame flag, the
// collision flag (of pattern pixels, colour 0 sprites included) and the
// fifth-sprite flag with its sprite number, found at each frame end over
// the lines the frame showed; the control port's pair, which a status read
// or any data-port access starts anew; the data port's
// read-ahead byte (setting the read address fetches the byte there, and a
// read returns the byte fetched before and fetches the next; before the
// first of these since power-on, a read takes the byte at the address).
// Not emulated: the timing of the sprite flags within a frame (they appear
// at the frame end, with the frame flag), external video. Reads and writes
// keep separate addresses; a write does not touch the read-ahead byte.
//
// Every VRAM access stays inside the 16 KB: table bases are reduced to 14
// bits when they are formed, as the chip's 14 address lines do, and every
// table walk wraps at 16 KB as well (bases may also come from a save state).
#pragma once

#include <cstdint>

#include "core/vdp_render_cache.h"

constexpr uint32_t VDP_VRAM_SIZE = 16384;
constexpr uint16_t VDP_ADDRESS_MASK = 0x3FFF;
constexpr int VDP_REGISTER_COUNT = 8;

constexpr uint8_t VDP_R1_DISPLAY_ENABLE = 0x40;
constexpr uint8_t VDP_R1_FRAME_INTERRUPT = 0x20;
constexpr uint8_t VDP_R1_SPRITES_16 = 0x02;
constexpr uint8_t VDP_R1_MAGNIFY = 0x01;

constexpr uint8_t VDP_STATUS_FRAME = 0x80;
constexpr uint8_t VDP_STATUS_FIFTH = 0x40;
constexpr uint8_t VDP_STATUS_COLLISION = 0x20;
constexpr uint8_t VDP_STATUS_SPRITE_NUMBER = 0x1F;
// The flags a status read clears; the sprite number stays.
constexpr uint8_t VDP_STATUS_FLAGS = VDP_STATUS_FRAME | VDP_STATUS_FIFTH | VDP_STATUS_COLLISION;

// Sprite attribute table: 32 entries of Y, X, pattern name, flags.
constexpr int VDP_SPRITE_COUNT = 32;
constexpr int VDP_SPRITE_ENTRY_SIZE = 4;
constexpr uint8_t VDP_SPRITE_TERMINATOR = 0xD0;   // a Y byte that ends the table
constexpr uint8_t VDP_SPRITE_EARLY_CLOCK = 0x80;  // flags: shift the sprite 32 pixels left
constexpr uint8_t VDP_SPRITE_COLOUR = 0x0F;       // flags: colour, 0 = transparent

enum VdpMode : uint8_t { VDP_MODE_TEXT = 0, VDP_MODE_GRAPHICS1 = 1, VDP_MODE_GRAPHICS2 = 2, VDP_MODE_MULTICOLOUR = 3 };
constexpr int VDP_MODE_COUNT = 4;

// The picture the chip draws: 272 x 208 colour indexes 0..15, the 256 x 192
// picture (240 wide in text mode) with its border, row-major.
constexpr int FRAME_WIDTH = 272;
constexpr int FRAME_HEIGHT = 208;
constexpr int FRAME_TOP_BORDER = 8;
constexpr int FRAME_LINES = 192;                 // visible lines, rows 8..199
constexpr int FRAME_BORDER = 8;                  // side border, graphics modes
constexpr int FRAME_TEXT_BORDER = 16;            // side border, text mode
constexpr int FRAME_BOTTOM_ROW = FRAME_TOP_BORDER + FRAME_LINES;  // first bottom border row
constexpr int VDP_COLOUR_MAP_SIZE = 17;          // 16 colours and the fixed black

struct VdpState {
    uint8_t reg[8];                  // R0..R7 as last written (R6 stored AND 0x3F)
    uint8_t status;                  // bit 7 frame, 6 fifth sprite, 5 collision, 0-4 sprite number
    uint16_t read_address;           // where the read-ahead byte was fetched from, 14 bits
    uint16_t write_address;          // next data-port write, 14 bits
    uint8_t expect_first_byte;       // 1: next control byte starts a pair
    uint8_t first_byte;              // first byte of a half-written pair
    uint8_t read_ahead;              // the byte the next data-port read returns, when held
    uint8_t read_ahead_held;         // 0 until the read address is set or a read is made:
                                     // a read then takes the byte at read_address
    uint8_t mode;                    // VdpMode
    uint8_t text_colour;             // R7 >> 4
    uint8_t backdrop_colour;         // R7 & 0x0F
    uint32_t name_table;             // VRAM offsets of the five tables, always < 16384
    uint32_t colour_table;
    uint32_t pattern_table;
    uint32_t sprite_attribute_table;
    uint32_t sprite_pattern_table;
    uint16_t palette565[16];         // screen pixel values of the 16 colours, from the host
    uint8_t colour_map[VDP_COLOUR_MAP_SIZE];  // line renderer's colours; entry 0 tracks the backdrop
    uint8_t vram[VDP_VRAM_SIZE];     // 0xFF at power-on
    uint64_t vram_version;           // changes with every data-port write and every whole
                                     // load: the renderer's caches look at their VRAM
                                     // bytes again only after it changed
    uint8_t frame[FRAME_WIDTH * FRAME_HEIGHT];  // the indexed frame, one row per FRAME_WIDTH bytes
    uint8_t queued_first;            // lines queued_first .. queued_end - 1 are due to be drawn
    uint8_t queued_end;              // (none when equal), from the state the chip has now
    VdpRenderCache render;           // the line renderer's own tables, rebuilt from the above when stale
};

// One row of the display mode table: the mode's line renderer (a run of
// lines first .. end - 1) and the masks applied to R2, R3, R4 and R5
// before the table bases are formed.
struct VdpModeEntry {
    void (*render_lines)(VdpState *vdp, int first, int end);
    uint8_t name_mask;
    uint8_t colour_mask;
    uint8_t pattern_mask;
    uint8_t sprite_attribute_mask;
};

extern const VdpModeEntry vdp_mode_table[4];

void vdp_write_data(VdpState *vdp, uint8_t value);       // even port 0xA0-0xBF, write
void vdp_load_vram(VdpState *vdp, const uint8_t *bytes); // all 16 KB at once (power-on, save states)
uint8_t vdp_read_data(VdpState *vdp);                    // even port 0xA0-0xBF, read
void vdp_fetch_read_ahead(VdpState *vdp);                // the read-ahead byte from read_address
void vdp_write_control(VdpState *vdp, uint8_t value);    // odd port 0xA0-0xBF, write
uint8_t vdp_read_status(VdpState *vdp);                  // odd port 0xA0-0xBF, read
void vdp_write_register(VdpState *vdp, int reg, uint8_t value);
void vdp_end_frame(VdpState *vdp);                       // frame flag and the sprite flags
bool vdp_check_collisions(VdpState *vdp);                // true when two shown sprites overlap

// Renders line `line` (0..191) of the current mode into the indexed frame.
// The mask keeps a mode byte restored from a damaged save state inside the table.
inline void vdp_render_line(VdpState *vdp, int line) { vdp_mode_table[vdp->mode & 3].render_lines(vdp, line, line + 1); }

// A line is due when its scanline ends, and it shows the chip's state at
// that moment. Games change that state in the vertical blank and rarely
// while the picture is drawn, so due lines wait in a queue and are drawn
// together, each run with one set-up, just before the state next changes
// (a register, VRAM, a reset) or at the frame end. The picture comes out
// the same as if each line had been drawn at once.
void vdp_draw_queued_lines(VdpState *vdp);
inline void vdp_queue_line(VdpState *vdp, int line) {
    if (unsigned(line) >= unsigned(FRAME_LINES)) return;
    if (vdp->queued_end != line || vdp->queued_first == vdp->queued_end) {
        vdp_draw_queued_lines(vdp);
        vdp->queued_first = uint8_t(line);
    }
    vdp->queued_end = uint8_t(line + 1);
}
// Draws what is queued, before anything the lines depend on changes.
inline void vdp_before_change(VdpState *vdp) {
    if (vdp->queued_first != vdp->queued_end) vdp_draw_queued_lines(vdp);
}

// The VRAM byte at a table offset, wrapped to the chip's 14 address lines.
inline uint8_t vdp_vram_at(const VdpState *vdp, uint32_t offset) { return vdp->vram[offset & VDP_ADDRESS_MASK]; }
