#include "formats/state_format.h"

StateHeader state_header_capture() {
    StateHeader header = {};
    header.cpu = z80_state;
    header.psg = psg_state;
    header.psg.sink_slot = 0;
    header.joystick_mode = coleco_state.joystick_mode;
    header.controller[0] = coleco_state.controller[0];
    header.controller[1] = coleco_state.controller[1];
    header.pattern_table = vdp_state.pattern_table;
    header.name_table = vdp_state.name_table;
    header.colour_table = vdp_state.colour_table;
    header.sprite_pattern_table = vdp_state.sprite_pattern_table;
    header.sprite_attribute_table = vdp_state.sprite_attribute_table;
    header.write_address = vdp_state.write_address;
    header.read_address = vdp_state.read_address;
    header.expect_first_byte = vdp_state.expect_first_byte;
    header.text_colour = vdp_state.text_colour;
    header.backdrop_colour = vdp_state.backdrop_colour;
    header.mode = vdp_state.mode;
    header.scanline = coleco_state.scanline;
    for (int r = 0; r < VDP_REGISTER_COUNT; ++r) {
        header.reg[r] = vdp_state.reg[r];
    }
    header.status = vdp_state.status;
    return header;
}

bool state_header_valid(const StateHeader &header) {
    const uint32_t tables[] = {header.pattern_table, header.name_table, header.colour_table,
                               header.sprite_pattern_table, header.sprite_attribute_table};
    for (uint32_t offset : tables) {
        if (offset >= VDP_VRAM_SIZE) {
            return false;
        }
    }
    // The stop request would end the CPU loop, and with it the program.
    return header.mode < VDP_MODE_COUNT && header.scanline <= COLECO_VISIBLE_LINES &&
           header.expect_first_byte <= 1 && header.cpu.pending_vector != Z80_VEC_QUIT;
}

// What the slice in progress at `scanline` is given: the vertical-blank
// slice follows line 191, every other slice is a line.
static int32_t state_slice_budget(uint8_t scanline) {
    if (scanline == COLECO_VISIBLE_LINES) {
        return coleco_state.frame_cycles - COLECO_VISIBLE_LINES * coleco_state.line_cycles;
    }
    return coleco_state.line_cycles;
}

constexpr int STATE_PSG_CHANNELS = 4;   // three tones and the noise

static int32_t state_clamp(int32_t value, int32_t limit) {
    return value > limit ? limit : value < -limit ? -limit : value;
}

void state_header_restore(const StateHeader &header) {
    z80_state = header.cpu;
    z80_state.cycles_per_slice = state_slice_budget(header.scanline);
    z80_state.cycles_left = state_clamp(z80_state.cycles_left, z80_state.cycles_per_slice);
    z80_state.cycles_saved = state_clamp(z80_state.cycles_saved, z80_state.cycles_per_slice);
    const uint32_t own_sink_slot = psg_state.sink_slot;   // the file's slot means nothing here
    psg_state = header.psg;
    psg_state.sink_slot = own_sink_slot;
    // The reset before the load silenced the mixer, and the sound generator
    // only hands over channels that change: without this a note held in the
    // saved state would stay silent until the game writes that channel again.
    if (psg_sink) {
        for (int channel = 0; channel < STATE_PSG_CHANNELS; ++channel) {
            psg_sink(channel, psg_state.frequency[channel], psg_state.volume[channel]);
        }
    }
    coleco_state.joystick_mode = header.joystick_mode;
    coleco_state.controller[0] = header.controller[0];
    coleco_state.controller[1] = header.controller[1];
    vdp_state.pattern_table = header.pattern_table;
    vdp_state.name_table = header.name_table;
    vdp_state.colour_table = header.colour_table;
    vdp_state.sprite_pattern_table = header.sprite_pattern_table;
    vdp_state.sprite_attribute_table = header.sprite_attribute_table;
    vdp_state.write_address = static_cast<uint16_t>(header.write_address);
    vdp_state.read_address = static_cast<uint16_t>(header.read_address);
    vdp_state.expect_first_byte = header.expect_first_byte;
    vdp_state.text_colour = header.text_colour;
    vdp_state.backdrop_colour = header.backdrop_colour;
    vdp_state.mode = header.mode;
    coleco_state.scanline = header.scanline;
    for (int r = 0; r < VDP_REGISTER_COUNT; ++r) {
        vdp_state.reg[r] = header.reg[r];
    }
    vdp_state.status = header.status;
}
