// Band-limited steps: the buffer every square-wave and noise source of the
// mixer adds its level changes to, and the output stage that turns them
// into 16-bit samples.
//
// A source that changes its level by `delta` at an exact time between two
// output frames adds that step here; the step is spread over the frames
// around it by a windowed-sinc kernel (an integrated Kaiser-windowed sinc,
// cut off below half the sample rate), so no harmonic above 22050 Hz folds
// back into the audible band. Reading sums the steps up (integration) and
// removes the DC the way a coupling capacitor on the console's output
// does (a first-order high-pass at about 7 Hz).
//
// Times are in units of 1/2^20 output frame, counted from the first frame
// the next read writes. The kernel puts every step MIXER_STEPS_DELAY
// frames late, the same for all sources.
//
// Audio thread only (or a test with the device paused): nothing here is
// shared with the main thread.
#pragma once

#include <cstdint>

constexpr int MIXER_STEPS_TIME_BITS = 20;      // time units per output frame: 2^20
constexpr uint32_t MIXER_STEPS_FRAME = 1u << MIXER_STEPS_TIME_BITS;
constexpr int MIXER_STEPS_CHUNK = 1024;        // frames one read writes at most
constexpr int MIXER_STEPS_TAPS = 32;           // frames one step reaches over
constexpr int MIXER_STEPS_DELAY = 14;          // frames from a step's time to its middle in the output
constexpr int MIXER_STEPS_PHASE_BITS = 7;      // kernel phases per frame: 128
constexpr int MIXER_STEPS_PHASES = 1 << MIXER_STEPS_PHASE_BITS;
constexpr int MIXER_STEPS_BLEND_BITS = 8;      // linear blend between two phases
constexpr int MIXER_STEPS_KERNEL_BITS = 15;    // kernel entries: 32768 is a whole step
constexpr int MIXER_STEPS_SUM_BITS = 12;       // sums carry 1/4096 of an output unit
constexpr int MIXER_STEPS_LEAK_SHIFT = 10;     // high-pass: 1/1024 of the sum leaks per frame

// One kernel phase: how much of a step lands on each of the frames it
// reaches, and how that changes towards the next phase.
struct MixerStepPhase {
    int16_t value[MIXER_STEPS_TAPS];
    int16_t slope[MIXER_STEPS_TAPS];
};

struct MixerStepKernel {
    MixerStepPhase phase[MIXER_STEPS_PHASES];
};

struct MixerSteps {
    const MixerStepKernel *kernel;
    // What each coming frame adds to the sum; the frames past the current
    // chunk hold the tails of steps near its end.
    int32_t delta[MIXER_STEPS_CHUNK + MIXER_STEPS_TAPS];
    int32_t sum;   // the high-passed sum at the last frame read, 1/4096 units
};

// The kernel, built on first use (the main thread builds it when the
// mixer is made, before any audio thread reads it).
const MixerStepKernel *mixer_steps_kernel();

// No steps pending, the output at rest at 0.
void mixer_steps_clear(MixerSteps *steps);

// Adds a level change of `delta` output units (|delta| below 32768) at
// `time`, which must lie before the end of the next read.
void mixer_steps_add(MixerSteps *steps, uint32_t time, int32_t delta);

// Writes `frames` (at most MIXER_STEPS_CHUNK) stereo frames, the same
// sample left and right, and moves time 0 on by that many frames.
void mixer_steps_read(MixerSteps *steps, int16_t *out, int frames);
