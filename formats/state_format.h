// The save-state record: a 176-byte header, the 64 KB CPU address space
// (0x0000 to 0xFFFF in order) and the 16 KB of video memory, 82096 bytes in
// all, made from a Machine and put back into one. ".stz" files hold these
// bytes as a gzip stream (formats/state_gzip.h), ".sta" files as they are.
// Multi-byte values are little-endian, the byte order of every machine the
// program runs on, so the records are copied as they lie in memory.
//
// The record may be followed by an extension (formats/state_extension.h)
// with what the record has no room for, and the extension by sections
// (formats/state_section.h: the CPU's, the spinners', a banked
// cartridge's); files without them still load.
//
// Not stored: the held first byte of a control-port pair, the 16 mapped
// screen colours, the indexed frame, the video standard, the sound
// generator's live sink, the cartridge's banks (a section names a
// banked cartridge, which must be running) and whether the Super Game
// Module is plugged in (the machine's own are kept).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "core/z80.h"
#include "formats/state_cart.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "state files are little-endian memory images");

struct StateHeader {
    Z80State cpu;                       // byte for byte
    PsgState psg;                       // byte for byte, sink slot 0
    uint8_t joystick_mode;
    uint8_t reserved_125;
    uint16_t controller[2];             // controller 1 and 2
    uint16_t reserved_130;
    uint32_t pattern_table;             // table bases as offsets into video memory
    uint32_t name_table;
    uint32_t colour_table;
    uint32_t sprite_pattern_table;
    uint32_t sprite_attribute_table;
    uint32_t write_address;             // low 16 bits used, upper bytes 0
    uint32_t read_address;
    uint8_t expect_first_byte;
    uint8_t text_colour;
    uint8_t backdrop_colour;
    uint8_t mode;
    uint8_t scanline;
    uint8_t reg[VDP_REGISTER_COUNT];    // R0 to R7
    uint8_t status;
    uint16_t reserved_174;
};

constexpr size_t STATE_HEADER_SIZE = 176;
constexpr size_t STATE_MEMORY_OFFSET = STATE_HEADER_SIZE;
constexpr size_t STATE_VRAM_OFFSET = STATE_MEMORY_OFFSET + COLECO_MEMORY_SIZE;
constexpr size_t STATE_FILE_SIZE = STATE_VRAM_OFFSET + VDP_VRAM_SIZE;
// The record, the extension and the sections this program writes after it.
size_t state_extended_size();

static_assert(sizeof(StateHeader) == STATE_HEADER_SIZE, "the state header is 176 bytes");
static_assert(STATE_FILE_SIZE == 82096, "a state file holds 82096 bytes");
static_assert(offsetof(StateHeader, cpu) == 0 && sizeof(Z80State) == 76);
static_assert(offsetof(StateHeader, psg) == 76 && sizeof(PsgState) == 48);
static_assert(offsetof(StateHeader, joystick_mode) == 124);
static_assert(offsetof(StateHeader, reserved_125) == 125);
static_assert(offsetof(StateHeader, controller) == 126);
static_assert(offsetof(StateHeader, reserved_130) == 130);
static_assert(offsetof(StateHeader, pattern_table) == 132);
static_assert(offsetof(StateHeader, name_table) == 136);
static_assert(offsetof(StateHeader, colour_table) == 140);
static_assert(offsetof(StateHeader, sprite_pattern_table) == 144);
static_assert(offsetof(StateHeader, sprite_attribute_table) == 148);
static_assert(offsetof(StateHeader, write_address) == 152);
static_assert(offsetof(StateHeader, read_address) == 156);
static_assert(offsetof(StateHeader, expect_first_byte) == 160);
static_assert(offsetof(StateHeader, text_colour) == 161);
static_assert(offsetof(StateHeader, backdrop_colour) == 162);
static_assert(offsetof(StateHeader, mode) == 163);
static_assert(offsetof(StateHeader, scanline) == 164);
static_assert(offsetof(StateHeader, reg) == 165);
static_assert(offsetof(StateHeader, status) == 173);
static_assert(offsetof(StateHeader, reserved_174) == 174);

// A pending vector that older builds used inside the CPU record to stop the
// CPU loop. The CPU no longer knows it, and a state holding it is refused.
constexpr uint16_t STATE_STOP_REQUEST = 0xFFFE;

// Whether a header read from a file can be restored: display mode 0 to 3,
// every table offset inside the 16 KB of video memory, scanline at most 192,
// expect_first_byte 0 or 1, no stop request waiting in the CPU record, and
// the sound generator's volumes (0 to 240 in steps of 16), frequencies (0 to
// 15000 for the tones, 20000 for the noise), noise rate (0 to 3) and
// deferred flag (0 or 1) as its own writes leave them.
// Headers this program writes always pass.
bool state_header_valid(const StateHeader &header);

// Whether `bytes` hold a state that state_decode takes: at least
// STATE_FILE_SIZE bytes whose header passes state_header_valid, and, when
// what follows them starts with the extension's magic, a valid extension
// whose known sections are valid.
// Anything else after the record is ignored, as a longer ".sta" file's
// tail always was.
bool state_check(const uint8_t *bytes, size_t size);

// Why state_check refuses the bytes, in words for the user.
const char *state_refusal_text(const uint8_t *bytes, size_t size);

// The machine as a state record of STATE_FILE_SIZE bytes into `out`: the
// header (sound generator's sink slot 0, reserved fields 0), the memory
// image, the video memory.
void state_encode(const Machine *machine, uint8_t *out);

// The record and then, when the machine needs one (state_extension_needed,
// or a section after it needed), its extension; the sound section when it
// is needed (state_sound_needed, formats/state_sound.h); then the other
// sections needed, into `out` of state_extended_size() bytes; the count
// written. The CPU record's pending request is written as none while it is
// the spinners' (their section brings it back).
size_t state_encode_extended(const Machine *machine, uint8_t *out);

// The banked cartridge a state that state_check takes names in its
// cartridge section ({0, 0}: none; the state then loads with any cartridge).
StateCart state_names_cart(const uint8_t *bytes, size_t size);

// Whether the machine runs the cartridge the state names (or it names none).
bool state_cart_runs(const uint8_t *bytes, size_t size, const Machine *machine);

// Whether the bytes after a record (`tail`) are only ours, whole and valid
// as state_check reads them: nothing, or the extension or the sound
// section first, then whole sections to the very end
// (formats/state_section.h).
bool state_tail_whole(const uint8_t *tail, size_t tail_size);

// Puts a state into the machine: false, with the machine untouched, when
// state_check refuses it or the machine does not run the banked cartridge
// it names (state_cart_runs). Otherwise the machine is reset (machine_reset),
// gets the memory image and video memory, then the header's CPU record,
// sound generator (keeping the machine's own sink slot), controllers,
// joystick mode, video registers, table bases and scanline. The CPU's
// slice budget comes from the machine's own timing for the restored
// scanline, and the cycle counters are kept within it; in the blank the
// cycles left tell the line (formats/state_line.h). The sound
// generator's four channels then go to the machine's sound sink at once,
// so the restored sound plays from the first frame. Then the extension is
// restored, or, without one, its parts take their power-on values
// (state_extension_power_on); the module's sound chip goes to its sink.
// Then the spinners' section, when there is one (state_spinner_restore).
bool state_decode(const uint8_t *bytes, size_t size, Machine *machine);
