// The console's memory map, its scanline clock and its reset.
#include "core/coleco.h"

#include "frontend/mixer.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "core/z80.h"
#include "core/z80_bus.h"
#include "frontend/video.h"
#include "frontend/settings.h"
#include "frontend/kbd.h"

ConsoleState coleco_state = {
    nullptr, 0, {CONTROLLER_IDLE, CONTROLLER_IDLE}, 0, COLECO_NTSC_LINE_CYCLES, COLECO_NTSC_FRAME_CYCLES,
};

// The code the keypad half reports for each key index of a controller word
// (0-9 digits, 10 "*", 11 "#", 12 USER1, 13 USER2, 14-15 no key), as the
// controller's key matrix encodes them.
const uint8_t keypad_code_table[16] = {
    10,  // 0
    13,  // 1
    7,   // 2
    12,  // 3
    2,   // 4
    3,   // 5
    14,  // 6
    5,   // 7
    1,   // 8
    11,  // 9
    6,   // *
    9,   // #
    8,   // USER1
    4,   // USER2
    15,  // no key
    15,  // no key
};

int coleco_stop_after_frames = 0;
uint16_t coleco_stopped_vector = Z80_VEC_NONE;

constexpr int COLECO_PSG_DEFERRED = 1;  // psg_sync mode: collect changes until the next flush
constexpr int COLECO_PSG_FLUSH = 2;     // psg_sync mode: hand the frame's changes to the mixer

// Reads need no decoding: RAM writes keep all eight mirrors equal, and the
// unmapped area and the cartridge's unused tail hold the 0xFF fill.
uint8_t coleco_mem_read(uint16_t address) {
    return coleco_state.memory[address];
}

void coleco_mem_write(uint16_t address, uint8_t value) {
    if (static_cast<uint16_t>(address - COLECO_RAM_START) >= COLECO_RAM_AREA) {
        return;  // BIOS, expansion area and cartridge are read-only
    }
    uint8_t *cell = coleco_state.memory + COLECO_RAM_START + (address & (COLECO_RAM_SIZE - 1));
    for (int k = 0; k < COLECO_RAM_MIRRORS; ++k) {
        cell[k * COLECO_RAM_SIZE] = value;
    }
}

// The vertical-blank slice: the sound, presentation and video-status steps
// of the frame end, and the frame interrupt unless a control-port pair is
// half written (the chip would take the status read of the handler as
// the second byte).
static uint16_t coleco_frame_end() {
    z80_state.cycles_per_slice = coleco_state.frame_cycles - COLECO_VISIBLE_LINES * coleco_state.line_cycles;
    kbd_frame_update();
    psg_sync(&psg_state, COLECO_PSG_FLUSH);
    video_frame_end();
    vdp_end_frame();
    uint16_t vector = Z80_VEC_NONE;
    if (vdp_state.expect_first_byte && (vdp_state.reg[1] & VDP_R1_FRAME_INTERRUPT)) {
        vector = Z80_VEC_NMI;
    }
    if (coleco_stop_after_frames > 0 && --coleco_stop_after_frames == 0) {
        coleco_stopped_vector = vector;
        return Z80_VEC_QUIT;
    }
    return vector;
}

uint16_t coleco_slice_end() {
    int line = coleco_state.scanline + 1;
    // ">=": a counter restored from a damaged save state (193..255) starts
    // a new frame instead of drawing a line below the frame.
    if (line >= COLECO_SLICES_PER_FRAME) {
        line = 0;
    }
    coleco_state.scanline = static_cast<uint8_t>(line);
    if (line == COLECO_VISIBLE_LINES) {
        return coleco_frame_end();
    }
    vdp_render_line(line);
    z80_state.cycles_per_slice = coleco_state.line_cycles;
    return Z80_VEC_NONE;
}

void coleco_run_frames(int frames) {
    if (frames <= 0) {
        return;
    }
    if (coleco_stopped_vector != Z80_VEC_NONE) {
        // The run loop would have taken this request right after the frame
        // end at which the last run stopped.
        z80_interrupt(&z80_state, coleco_stopped_vector);
        coleco_stopped_vector = Z80_VEC_NONE;
    }
    coleco_stop_after_frames = frames;
    z80_run(&z80_state);
    coleco_stop_after_frames = 0;
}

// The video chip's power-on register values: text mode bit set, display
// blanked, interrupts off.
static const uint8_t COLECO_VDP_RESET_REGS[8] = {0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t COLECO_VDP_RESET_STATUS = 0x9F;

void coleco_reset() {
    for (int r = 0; r < 8; ++r) {
        vdp_state.reg[r] = COLECO_VDP_RESET_REGS[r];
    }
    vdp_state.status = COLECO_VDP_RESET_STATUS;
    coleco_state.joystick_mode = 0;
    vdp_state.expect_first_byte = 1;
    vdp_state.backdrop_colour = 0;
    vdp_state.text_colour = 0;
    vdp_state.mode = VDP_MODE_TEXT;
    coleco_state.scanline = 0;
    coleco_stopped_vector = Z80_VEC_NONE;  // a request from before the reset is void

    vdp_state.name_table = 0;
    vdp_state.colour_table = 0;
    vdp_state.pattern_table = 0;
    vdp_state.sprite_attribute_table = 0;
    vdp_state.sprite_pattern_table = 0;

    coleco_state.controller[0] = CONTROLLER_IDLE;
    coleco_state.controller[1] = CONTROLLER_IDLE;

    psg_reset(&psg_state, mixer_set_channel);
    psg_sync(&psg_state, COLECO_PSG_DEFERRED);

    z80_reset(&z80_state);
}

void coleco_set_video_standard(int ntsc) {
    if (ntsc) {
        settings.cv_ntsc = 1;
        coleco_state.frame_cycles = COLECO_NTSC_FRAME_CYCLES;
        coleco_state.line_cycles = COLECO_NTSC_LINE_CYCLES;
    } else {
        settings.cv_ntsc = 0;
        coleco_state.frame_cycles = COLECO_PAL_FRAME_CYCLES;
        coleco_state.line_cycles = COLECO_PAL_LINE_CYCLES;
    }
}
