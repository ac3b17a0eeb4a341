// Run-ahead: the picture a game shows a frame or two later with the input
// held now, so it answers a press that much sooner on the screen. The
// machine is run ahead and then put back exactly as the ordinary frame left
// it: only the changing part of the machine (frontend/rewind/rewind_state.h)
// is saved and restored, not the 1 MB cartridge image.
//
// The frames run ahead hand nothing to the sound sinks; their samples, if
// any, go back with the rest of the state.
#pragma once

#include <cstdint>

#include "core/machine.h"
#include "core/vdp.h"

constexpr int RUN_AHEAD_MAX = 2;

struct RunAhead {
    uint8_t *saved;                                 // the machine's changing part while it runs ahead
    uint8_t picture[FRAME_WIDTH * FRAME_HEIGHT];    // the frame it showed ahead
};

bool run_ahead_init(RunAhead *ahead);
void run_ahead_free(RunAhead *ahead);

// Call after the ordinary frame (machine_run_frame and what the host does
// with it). Runs `frames` (clamped to 0..RUN_AHEAD_MAX) more frames with the
// controller words as they are, puts the machine back, and returns the
// picture to show: the machine's own frame for 0.
const uint8_t *run_ahead_picture(RunAhead *ahead, Machine *machine, int frames);
