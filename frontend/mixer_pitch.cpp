// From the sound generator's frequency values to mixer steps.
//
// The sound generator hands over f = 131072 / (N + 1) for tone period N
// (and keeps that value, since save states store it), but the chip plays
// 3579545 / (32 N) Hz; turning f into a step directly would play every
// tone about 1.58 times too high. So the period is recovered from f and
// the step computed for the real pitch. For large N several periods give
// the same f; taking the middle of the matching range keeps the pitch
// within half a percent for every N from 8 to 1023.
//
// Noise: the values 20000, 10000 and 5000 select the chip's fixed shift
// rates, the clock divided by 512, 1024 and 2048 (as if N were 16, 32,
// 64); any other value is tone 2's frequency, followed at tone 2's rate.
// The noise table advances one entry per shift.
#include "frontend/mixer.h"

constexpr uint64_t MIXER_CHIP_CLOCK = 3579545;    // NTSC colour burst crystal
constexpr int64_t MIXER_PSG_BASE = 131072;        // the sound generator's f x (N + 1)

// The sound generator's value for each fixed noise shift rate, and the
// tone period that shifts at that rate.
struct MixerNoiseRate {
    int32_t frequency;
    int64_t period;
};

constexpr MixerNoiseRate MIXER_NOISE_RATES[] = {
    {20000, 16},   // clock / 512
    {10000, 32},   // clock / 1024
    {5000, 64},    // clock / 2048
};

// N from f: the dividers d with 131072 / d rounding down to f lie in
// (131072 / (f + 1), 131072 / f]; the one nearest 131072 / (f + 1/2) is the
// middle of that range.
static int64_t mixer_period_from_frequency(int32_t frequency) {
    int64_t f = frequency;
    int64_t divider = (2 * MIXER_PSG_BASE + f) / (2 * f + 1);
    return divider >= 2 ? divider - 1 : 1;
}

// Steps in 1/65536 phase units for a chip event rate of clock / (32 N) per
// second, where one event spans `units` phase units, rounded.
static uint64_t mixer_step_for_period(int64_t period, uint64_t units) {
    uint64_t numerator = (MIXER_CHIP_CLOCK * units) << MIXER_FRACTION_BITS;
    uint64_t denominator = 32u * static_cast<uint64_t>(period) * MIXER_SAMPLE_RATE;
    return (numerator + denominator / 2) / denominator;
}

uint64_t mixer_tone_step(int32_t frequency) {
    if (frequency <= 0) {
        return 0;
    }
    return mixer_step_for_period(mixer_period_from_frequency(frequency), MIXER_TONE_PERIOD);
}

uint64_t mixer_noise_step(int32_t frequency) {
    if (frequency <= 0) {
        return 0;
    }
    const uint64_t units = 1u << MIXER_PHASE_SHIFT;
    for (const MixerNoiseRate &rate : MIXER_NOISE_RATES) {
        if (frequency == rate.frequency) {
            return mixer_step_for_period(rate.period, units);
        }
    }
    return mixer_step_for_period(mixer_period_from_frequency(frequency), units);
}
