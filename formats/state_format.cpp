// The save-state record: a Machine turned into its 82096 bytes and back.
#include "formats/state_format.h"

#include <cstring>

#include "formats/state_extension.h"
#include "formats/state_cart.h"
#include "formats/state_cpu.h"
#include "formats/state_line.h"
#include "formats/state_section.h"
#include "formats/state_sound.h"
#include "formats/state_spinner.h"

constexpr int STATE_PSG_CHANNELS = 4;   // three tones and the noise
constexpr int STATE_PSG_NOISE = 3;

static StateHeader state_header_capture(const Machine *machine) {
    StateHeader header = {};
    const VdpState &vdp = machine->vdp;
    header.cpu = machine->cpu;
    header.cpu.memptr = 0;   // not part of the record: the CPU's section keeps it
    header.cpu.cycles_left = state_line_record_cycles(machine);
    header.cpu.cycles_per_slice = state_line_record_budget(machine);
    // The spinners' request comes back with their section; a reader of the
    // record alone must not find it pending with nothing to clear it.
    if (machine->spinners.int_line && header.cpu.pending_vector == SPINNER_INT_VECTOR) {
        header.cpu.pending_vector = Z80_VEC_NONE;
    }
    header.psg = machine->psg;
    header.psg.sink_slot = 0;
    header.joystick_mode = machine->joystick_mode;
    header.controller[0] = machine->controller[0];
    header.controller[1] = machine->controller[1];
    header.pattern_table = vdp.pattern_table;
    header.name_table = vdp.name_table;
    header.colour_table = vdp.colour_table;
    header.sprite_pattern_table = vdp.sprite_pattern_table;
    header.sprite_attribute_table = vdp.sprite_attribute_table;
    header.write_address = vdp.write_address;
    header.read_address = vdp.read_address;
    header.expect_first_byte = vdp.expect_first_byte;
    header.text_colour = vdp.text_colour;
    header.backdrop_colour = vdp.backdrop_colour;
    header.mode = vdp.mode;
    header.scanline = state_line_record_byte(machine);
    for (int r = 0; r < VDP_REGISTER_COUNT; ++r) {
        header.reg[r] = vdp.reg[r];
    }
    header.status = vdp.status;
    return header;
}

// The sound generator's values as its own writes leave them: volumes in
// steps of 16 up to 240, tone frequencies up to the highest audible one,
// the noise at one of its rates or tone 2's, a rate selection 0..3 and a
// deferred flag 0 or 1. A file's 1023 would play at four times the loudest
// channel, a negative one inverted.
constexpr int32_t STATE_PSG_VOLUME_MAX = 240;
constexpr int32_t STATE_PSG_VOLUME_STEP = 16;
constexpr int32_t STATE_PSG_TONE_MAX = 15000;
constexpr int32_t STATE_PSG_NOISE_MAX = 20000;
constexpr uint8_t STATE_PSG_NOISE_MODES = 4;

static bool state_psg_valid(const PsgState &psg) {
    for (int channel = 0; channel < STATE_PSG_CHANNELS; ++channel) {
        const int32_t volume = psg.volume[channel];
        const int32_t highest = channel == STATE_PSG_NOISE ? STATE_PSG_NOISE_MAX : STATE_PSG_TONE_MAX;
        if (volume < 0 || volume > STATE_PSG_VOLUME_MAX || volume % STATE_PSG_VOLUME_STEP != 0 ||
            psg.frequency[channel] < 0 || psg.frequency[channel] > highest) {
            return false;
        }
    }
    return psg.noise_mode < STATE_PSG_NOISE_MODES && (psg.deferred == 0 || psg.deferred == 1);
}

bool state_header_valid(const StateHeader &header) {
    if (!state_psg_valid(header.psg)) {
        return false;
    }
    const uint32_t tables[] = {header.pattern_table, header.name_table, header.colour_table,
                               header.sprite_pattern_table, header.sprite_attribute_table};
    for (uint32_t offset : tables) {
        if (offset >= VDP_VRAM_SIZE) {
            return false;
        }
    }
    // Older builds stopped the CPU loop, and with it the program, on this
    // vector; a state holding it was never meant to be loaded.
    return header.mode < VDP_MODE_COUNT && header.scanline <= COLECO_VISIBLE_LINES &&
           header.expect_first_byte <= 1 && header.cpu.pending_vector != STATE_STOP_REQUEST;
}

size_t state_extended_size() {
    return STATE_FILE_SIZE + STATE_EXTENSION_SIZE + STATE_SOUND_SIZE + STATE_CPU_SECTION_SIZE +
           STATE_SPINNER_SECTION_SIZE + STATE_CART_SECTION_SIZE;
}

// The extension's sections: each valid, or not there.
static bool state_sections_valid(const uint8_t *tail, size_t tail_size) {
    return state_cpu_valid(tail, tail_size) && state_spinner_valid(tail, tail_size) &&
           state_cart_valid(tail, tail_size);
}

// Where the sound section may start: after the extension when there is
// one, else right after the record. It comes first of the sections, so
// the readers of the others, which start after the extension, step over
// it as a section they do not know.
static size_t state_sound_offset(const uint8_t *tail, size_t tail_size) {
    return state_extension_present(tail, tail_size) && tail_size >= STATE_EXTENSION_SIZE ? STATE_EXTENSION_SIZE : 0;
}

static bool state_sound_refused(const uint8_t *tail, size_t tail_size) {
    const size_t at = state_sound_offset(tail, tail_size);
    return state_sound_present(tail + at, tail_size - at) && !state_sound_valid(tail + at, tail_size - at);
}

// What follows the record, as far as it is ours: a valid extension with
// valid known sections, or none; a valid sound section, or none.
static bool state_tail_valid(const uint8_t *tail, size_t tail_size) {
    if (state_extension_present(tail, tail_size) &&
        !(state_extension_valid(tail, tail_size) && state_sections_valid(tail, tail_size))) {
        return false;
    }
    return !state_sound_refused(tail, tail_size);
}

bool state_check(const uint8_t *bytes, size_t size) {
    if (bytes == nullptr || size < STATE_FILE_SIZE) {
        return false;
    }
    StateHeader header;
    memcpy(&header, bytes, sizeof header);
    if (!state_header_valid(header)) {
        return false;
    }
    return state_tail_valid(bytes + STATE_FILE_SIZE, size - STATE_FILE_SIZE);
}

const char *state_refusal_text(const uint8_t *bytes, size_t size) {
    if (bytes == nullptr || size < STATE_FILE_SIZE) {
        return "not a save state (too short)";
    }
    StateHeader header;
    memcpy(&header, bytes, sizeof header);
    if (!state_header_valid(header)) {
        return "damaged save state";
    }
    const uint8_t *tail = bytes + STATE_FILE_SIZE;
    const size_t tail_size = size - STATE_FILE_SIZE;
    if (state_extension_present(tail, tail_size) && !state_extension_valid(tail, tail_size)) {
        return "the save state's extension is damaged or of an unknown version";
    }
    if (state_extension_present(tail, tail_size) && !state_sections_valid(tail, tail_size)) {
        return "a section of the save state's extension is damaged or of an unknown version";
    }
    if (state_sound_refused(tail, tail_size)) {
        return "the save state's sound section is damaged or of an unknown version";
    }
    return "save state accepted";
}

void state_encode(const Machine *machine, uint8_t *out) {
    const StateHeader header = state_header_capture(machine);
    memcpy(out, &header, sizeof header);
    memcpy(out + STATE_MEMORY_OFFSET, machine->memory, COLECO_MEMORY_SIZE);
    memcpy(out + STATE_VRAM_OFFSET, machine->vdp.vram, VDP_VRAM_SIZE);
}

size_t state_encode_extended(const Machine *machine, uint8_t *out) {
    state_encode(machine, out);
    const bool spinners = state_spinner_needed(machine);
    const bool cart = state_cart_needed(machine);
    size_t size = STATE_FILE_SIZE;
    // The other sections follow the extension, so it is written whenever one is.
    const bool extension = state_extension_needed(machine) || spinners || cart;
    if (extension) {
        state_extension_encode(machine, out + size);
        size += STATE_EXTENSION_SIZE;
    }
    if (state_sound_needed(machine)) {
        state_sound_encode(machine, out + size);
        size += STATE_SOUND_SIZE;
    }
    if (extension && state_cpu_needed(machine)) {
        size += state_cpu_encode(machine, out + size);
    }
    if (spinners) {
        size += state_spinner_encode(machine, out + size);
    }
    if (cart) {
        size += state_cart_encode(machine, out + size);
    }
    return size;
}

static int32_t state_clamp(int32_t value, int32_t limit) {
    return value > limit ? limit : value < -limit ? -limit : value;
}

static void state_header_restore(const StateHeader &header, Machine *machine) {
    Z80State &cpu = machine->cpu;
    cpu = header.cpu;
    cpu.memptr = 0;          // the CPU's section, when there is one, brings it back
    state_line_restore(header.scanline, header.cpu.cycles_left, machine);
    // An EI delay keeps the rest of its slice here: in the blank an old
    // state's long slice, which the CPU takes as it comes.
    const int32_t saved_limit = header.scanline == COLECO_VISIBLE_LINES
                                    ? (machine->frame_lines - COLECO_VISIBLE_LINES) * machine->line_cycles
                                    : machine->line_cycles;
    cpu.cycles_saved = state_clamp(cpu.cycles_saved, saved_limit);
    const uint32_t own_sink_slot = machine->psg.sink_slot;   // the file's slot means nothing here
    machine->psg = header.psg;
    machine->psg.sink_slot = own_sink_slot;
    // The reset before the load silenced the mixer, and the sound generator
    // only hands over channels that change: without this a note held in the
    // saved state would stay silent until the game writes that channel again.
    for (int channel = 0; channel < STATE_PSG_CHANNELS; ++channel) {
        psg_hand_over(&machine->psg, machine->sound, channel);
    }
    machine->joystick_mode = header.joystick_mode;
    machine->controller[0] = header.controller[0];
    machine->controller[1] = header.controller[1];
    VdpState &vdp = machine->vdp;
    vdp.pattern_table = header.pattern_table;
    vdp.name_table = header.name_table;
    vdp.colour_table = header.colour_table;
    vdp.sprite_pattern_table = header.sprite_pattern_table;
    vdp.sprite_attribute_table = header.sprite_attribute_table;
    vdp.write_address = static_cast<uint16_t>(header.write_address);
    vdp.read_address = static_cast<uint16_t>(header.read_address);
    vdp.expect_first_byte = header.expect_first_byte;
    vdp.text_colour = header.text_colour;
    vdp.backdrop_colour = header.backdrop_colour;
    vdp.mode = header.mode;
    for (int r = 0; r < VDP_REGISTER_COUNT; ++r) {
        vdp.reg[r] = header.reg[r];
    }
    vdp.status = header.status;
    // The record has no read-ahead byte: a read takes the one at the read
    // address, as it did when the state was written.
    vdp.read_ahead_held = 0;
}

StateCart state_names_cart(const uint8_t *bytes, size_t size) {
    if (!state_check(bytes, size)) {
        return StateCart{0, 0};
    }
    return state_cart_named(bytes + STATE_FILE_SIZE, size - STATE_FILE_SIZE);
}

// Whether the cartridge a checked state names (none: any) runs.
static bool state_named_cart_runs(const StateCart &named, const Machine *machine) {
    if (named.size == 0) {
        return true;
    }
    const StateCart running = state_cart_of(machine);
    return running.size == named.size && running.crc == named.crc;
}

bool state_cart_runs(const uint8_t *bytes, size_t size, const Machine *machine) {
    return state_named_cart_runs(state_names_cart(bytes, size), machine);
}

bool state_tail_whole(const uint8_t *tail, size_t tail_size) {
    if (tail_size == 0) {
        return true;
    }
    // The extension first, or, without one, the sound section.
    const bool ours = state_sound_offset(tail, tail_size) != 0 || state_sound_present(tail, tail_size);
    return ours && state_tail_valid(tail, tail_size) && state_sections_whole(tail, tail_size);
}

bool state_decode(const uint8_t *bytes, size_t size, Machine *machine) {
    // Checked once: the check sums every section it finds.
    if (!state_check(bytes, size) ||
        !state_named_cart_runs(state_cart_named(bytes + STATE_FILE_SIZE, size - STATE_FILE_SIZE), machine)) {
        return false;
    }
    StateHeader header;
    memcpy(&header, bytes, sizeof header);
    machine_reset(machine);
    memcpy(machine->memory, bytes + STATE_MEMORY_OFFSET, COLECO_MEMORY_SIZE);
    vdp_load_vram(&machine->vdp, bytes + STATE_VRAM_OFFSET);
    state_header_restore(header, machine);
    const uint8_t *tail = bytes + STATE_FILE_SIZE;
    const size_t tail_size = size - STATE_FILE_SIZE;
    if (state_extension_present(tail, tail_size)) {
        state_extension_restore(tail, machine);
    } else {
        state_extension_power_on(machine);
    }
    state_cpu_restore(tail, size - STATE_FILE_SIZE, machine);
    state_spinner_restore(tail, size - STATE_FILE_SIZE, machine);
    const size_t at = state_sound_offset(tail, tail_size);
    if (state_sound_present(tail + at, tail_size - at)) {
        state_sound_restore(tail + at, machine);
    } else {
        machine_sound_reset(machine);
    }
    return true;
}
