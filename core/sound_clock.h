// From the CPU clock to the sound's output frames: where a T-state of the
// current frame falls in the step buffer (core/sound_steps.h), and which
// tones are too high for the output band.
//
// The position is a fixed-point count of output frames, 32 fractional
// bits: the place of the frame's first T-state (`phase`, below one output
// frame) plus T-states times the output frames per T-state. That ratio is
// the output rate over the CPU clock, nudged by the host's skew; integer
// arithmetic only, so the same state gives the same samples on every host.
#pragma once

#include <cstdint>

#include "core/sound_steps.h"

constexpr int64_t SOUND_CPU_CLOCK = 3579545;      // Hz, the NTSC colour burst crystal, PAL consoles too
constexpr int SOUND_CLOCK_FRACTION_BITS = 32;
constexpr int32_t SOUND_RATE_MIN = 8000;
constexpr int32_t SOUND_RATE_MAX = 96000;
constexpr int32_t SOUND_RATE_DEFAULT = 44100;
constexpr int32_t SOUND_SKEW_MAX_PPM = 5000;
// The highest tone the output carries as a wave, as a part of the output
// rate; above it a tone is heard as its mean level.
constexpr int32_t SOUND_BAND_PER_MILLE = 450;

struct SoundClock {
    uint64_t phase;           // output frames before the frame's first T-state, 32 fractional bits (< 1.0)
    uint64_t per_cycle;       // output frames per T-state, 32 fractional bits
    int32_t rate;             // output frames per second
    int32_t skew_ppm;         // the host's nudge, -5000..5000
    int32_t band_half_period; // T-states: a tone whose half period is shorter is above the band
    int32_t sine_half_period; // T-states: a tone whose half period is shorter has no harmonic in the band
};

// Rate and skew are clamped to their ranges; the phase is kept.
void sound_clock_set(SoundClock *clock, int32_t rate, int32_t skew_ppm);

// The step-buffer time of T-state `cycle` of the frame.
inline uint32_t sound_clock_time(const SoundClock *clock, int32_t cycle) {
    const uint64_t at = clock->phase + uint64_t(cycle) * clock->per_cycle;
    return static_cast<uint32_t>(at >> (SOUND_CLOCK_FRACTION_BITS - SOUND_STEPS_TIME_BITS));
}

// Whole output frames the frame's first `cycles` T-states make, and the
// phase the next frame starts at.
inline int32_t sound_clock_frames(const SoundClock *clock, int32_t cycles) {
    return static_cast<int32_t>((clock->phase + uint64_t(cycles) * clock->per_cycle) >> SOUND_CLOCK_FRACTION_BITS);
}
void sound_clock_next_frame(SoundClock *clock, int32_t cycles);

// The longest frame the buffer takes, in T-states, at the clock's rate.
int32_t sound_clock_cycles_limit(const SoundClock *clock);
