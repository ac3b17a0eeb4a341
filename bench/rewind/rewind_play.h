// Play for the rewind benchmarks: a cartridge of ours on our boot ROM, run
// frame by frame with controller 1 moving and firing as a player would.
#pragma once

#include <cstdint>

#include "core/machine.h"

// A machine on the heap with CV_ROM_DIR/<stem>.rom booted; nullptr when the
// files are missing. Free it with std::free.
Machine *rewind_play_boot(const char *stem);

// One pass of play as the program's loop makes it: the frame, its samples
// taken as the audio feed takes them, then the input for the next frame
// (the same for the same number).
void rewind_play_frame(Machine *machine, uint32_t frame);
