// Band-limited steps: the buffer both sound chips add their level changes
// to, on the CPU clock, and the output stage that turns them into the
// frame's 16-bit samples.
//
// A chip whose output changes by `delta` at an exact time between two
// output frames adds that step here; the step is spread over the frames
// around it by a windowed-sinc kernel (an integrated Kaiser-windowed sinc,
// cut off below half the sample rate), so no harmonic above half the rate
// folds back into the audible band. Reading sums the steps up
// (integration) and removes the DC the way a coupling capacitor on the
// console's output does (a first-order high-pass at about 7 Hz at 44100).
//
// Times are in units of 1/2^20 output frame, counted from the first frame
// the next read writes (SoundClock turns CPU cycles into them). The kernel
// puts every step SOUND_STEPS_DELAY frames late, the same for all sources.
// Every step adds exactly its delta to the sum: each kernel phase adds up
// to a whole step and the buffer keeps the kernel's whole precision, so
// the sum never wanders.
//
// Sources too dense for a kernel a change add cheaper kin: box steps
// (two frames each) for noise and envelopes faster than the output
// frames, and waves made sample by sample straight into a frame (a sine).
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

constexpr int SOUND_STEPS_TIME_BITS = 20;      // time units per output frame: 2^20
constexpr uint32_t SOUND_STEPS_FRAME = 1u << SOUND_STEPS_TIME_BITS;
constexpr int SOUND_STEPS_CAPACITY = 4096;     // frames one read writes at most
constexpr int SOUND_STEPS_TAPS = 32;           // frames one step reaches over
constexpr int SOUND_STEPS_DELAY = 14;          // frames from a step's time to its middle in the output
constexpr int SOUND_STEPS_PHASE_BITS = 7;      // kernel phases per frame: 128
constexpr int SOUND_STEPS_PHASES = 1 << SOUND_STEPS_PHASE_BITS;
constexpr int SOUND_STEPS_BLEND_BITS = 8;      // linear blend between two phases
constexpr int SOUND_STEPS_KERNEL_BITS = 15;    // kernel entries: 32768 is a whole step
constexpr int SOUND_STEPS_LEAK_SHIFT = 10;     // high-pass: 1/1024 of the sum leaks per frame
// A single step's delta stays within this (it is split into two 16-bit
// weights of neighbouring phases).
constexpr int32_t SOUND_STEPS_DELTA_MAX = 32767;

// One kernel phase: how much of a step lands on each of the frames it
// reaches, side by side with the same for the next phase (1/128 of a
// frame later), so a step between the two is one multiply-add of pairs a
// frame.
struct SoundStepPhase {
    int16_t pair[SOUND_STEPS_TAPS][2];
};

struct SoundStepKernel {
    SoundStepPhase phase[SOUND_STEPS_PHASES];
};

struct SoundSteps {
    // What each coming frame adds to the sum, in 1/32768 output units; the
    // frames past the ones due hold the tails of the latest steps.
    int32_t delta[SOUND_STEPS_CAPACITY + SOUND_STEPS_TAPS];
    int64_t sum;   // the high-passed sum at the last frame read, 1/32768 units
};

// The kernel, built once on first use (a constant: every machine shares it).
const SoundStepKernel *sound_steps_kernel();

// A sine: SOUND_SINE_SIZE points of a whole turn and the first point
// again, in 1/32767, built once on first use.
constexpr int SOUND_SINE_BITS = 12;
constexpr int SOUND_SINE_SIZE = 1 << SOUND_SINE_BITS;
const int16_t *sound_steps_sine_table();

// sin(2 pi turn / 2^32) in 1/32767, interpolated between the table's
// points (some 100 dB below the sine).
inline int32_t sound_steps_sine(const int16_t *table, uint32_t turn) {
    const uint32_t at = turn >> (32 - SOUND_SINE_BITS);
    const int32_t between = static_cast<int32_t>((turn >> (16 - SOUND_SINE_BITS)) & 0xFFFF);
    return table[at] + (((table[at + 1] - table[at]) * between) >> 16);
}

// No steps pending, the output at rest at 0.
void sound_steps_clear(SoundSteps *steps);


// Writes `frames` (at most SOUND_STEPS_CAPACITY) stereo frames, the same
// sample left and right, and moves time 0 on by that many frames.
void sound_steps_read(SoundSteps *steps, int16_t *out, int frames);

// Adds a level change of `delta` output units at `time`, whose frame must
// lie below SOUND_STEPS_CAPACITY. Inline: the chips call it in their
// innermost loops.
//
// The step lies between two neighbouring phases; its delta is split into
// their weights by the time's next 8 bits, so it lands within 1/32768 of
// a frame of its exact time. Both phases add up to a whole step and the
// weights to the delta, so every step adds exactly `delta`. With SSE2 a
// frame pair is one multiply-add of 16-bit pairs into 32 bits (pmaddwd).
//
// A loop that adds many steps fetches the kernel once and passes it.
inline void sound_steps_add_with(SoundSteps *steps, const SoundStepKernel *kernel, uint32_t time, int32_t delta) {
    constexpr int phase_shift = SOUND_STEPS_TIME_BITS - SOUND_STEPS_PHASE_BITS;
    constexpr int blend_shift = phase_shift - SOUND_STEPS_BLEND_BITS;
    constexpr int32_t blend_half = 1 << (SOUND_STEPS_BLEND_BITS - 1);
    const SoundStepPhase &phase = kernel->phase[(time >> phase_shift) & (SOUND_STEPS_PHASES - 1)];
    const int32_t blend = static_cast<int32_t>((time >> blend_shift) & ((1u << SOUND_STEPS_BLEND_BITS) - 1));
    const int32_t later = (delta * blend + blend_half) >> SOUND_STEPS_BLEND_BITS;
    const int32_t here = delta - later;
    int32_t *out = steps->delta + (time >> SOUND_STEPS_TIME_BITS);
#if defined(__SSE2__)
    const __m128i weights = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint16_t>(here) |
                                                                static_cast<uint32_t>(static_cast<uint16_t>(later)) << 16));
    for (int k = 0; k < SOUND_STEPS_TAPS; k += 4) {
        const __m128i shares = _mm_loadu_si128(reinterpret_cast<const __m128i *>(phase.pair[k]));
        __m128i *at = reinterpret_cast<__m128i *>(out + k);
        _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), _mm_madd_epi16(shares, weights)));
    }
#else
    for (int k = 0; k < SOUND_STEPS_TAPS; k++) {
        out[k] += phase.pair[k][0] * here + phase.pair[k][1] * later;
    }
#endif
}

inline void sound_steps_add(SoundSteps *steps, uint32_t time, int32_t delta) {
    sound_steps_add_with(steps, sound_steps_kernel(), time, delta);
}

// The same step seen through a box one frame wide instead of the kernel:
// two frames take its delta, split by where in the frame it falls. For
// sources whose changes come faster than the output frames (noise at the
// highest rates, the fastest envelope): what they put above half the
// rate folds back, but as more of the same noise, and a step costs two
// additions instead of a kernel's 32. Its middle lies SOUND_STEPS_DELAY
// frames late, as the kernel's does.
inline void sound_steps_add_box(SoundSteps *steps, uint32_t time, int32_t delta) {
    const uint32_t at = time + (uint32_t(SOUND_STEPS_DELAY) << SOUND_STEPS_TIME_BITS) - SOUND_STEPS_FRAME / 2;
    const int32_t later = delta * static_cast<int32_t>((at >> (SOUND_STEPS_TIME_BITS - SOUND_STEPS_KERNEL_BITS)) &
                                                       ((1 << SOUND_STEPS_KERNEL_BITS) - 1));
    int32_t *out = steps->delta + (at >> SOUND_STEPS_TIME_BITS);
    out[0] += delta * (1 << SOUND_STEPS_KERNEL_BITS) - later;
    out[1] += later;
}

// Adds `delta` in 1/32768 output units to what frame `frame` (below
// SOUND_STEPS_CAPACITY + 1) adds to the sum, SOUND_STEPS_DELAY frames late
// as every step: for waves made sample by sample (a sine).
inline void sound_steps_add_at_frame(SoundSteps *steps, uint32_t frame, int32_t delta) {
    steps->delta[frame + SOUND_STEPS_DELAY] += delta;
}
