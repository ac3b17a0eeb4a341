// Register settings that measure what the machine's sound costs: each
// case sets both chips' registers through their ports on a machine whose
// CPU idles (a JR $ at 0x0000), so running its frames costs little but
// the sound. Shared by the sound benchmark and tools/sound_cost.cpp.
#pragma once

#include <cstddef>

#include "core/machine.h"

struct SoundCase {
    const char *name;
    void (*set)(Machine *machine);   // the registers, written at a frame's start
};

extern const SoundCase sound_cases[];
extern const size_t sound_case_count;

// The case called `name`, or nullptr.
const SoundCase *sound_case_find(const char *name);

// Powers `machine` on (no BIOS, the module plugged in, 44100 Hz) and
// applies the case.
void sound_case_start(Machine *machine, const SoundCase &sound_case);

// Runs frames until `frames` stereo frames of sound are made and read.
void sound_case_play(Machine *machine, size_t frames);
