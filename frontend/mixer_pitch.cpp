// From the sound generator's frequency values to the time between two
// level changes of a channel.
//
// The sound generator hands over f = 131072 / (N + 1) for tone period N
// (and keeps that value, since save states store it), but the chip plays
// 3579545 / (32 N) Hz; turning f into a pitch directly would play every
// tone about 1.58 times too high. So the period is recovered from f and
// the time computed for the real pitch. For large N several periods give
// the same f; taking the middle of the matching range keeps the pitch
// within half a percent for every N from 8 to 1023.
//
// A tone's output flips every 16 N clock cycles. The noise register
// shifts every 512, 1024 or 2048 cycles at the sound generator's values
// 20000, 10000 and 5000 (as if N were 16, 32, 64), or once a period of
// tone 2 (32 N cycles), whose frequency any other value is.
#include "frontend/mixer.h"

constexpr uint64_t MIXER_CHIP_CLOCK = 3579545;    // NTSC colour burst crystal
constexpr int64_t MIXER_PSG_BASE = 131072;        // the sound generator's f x (N + 1)
constexpr int64_t MIXER_PERIOD_MAX = 1023;        // the longest 10-bit tone period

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
// middle of that range. Values below 128 come from no period (only a
// save state can hold one) and play the longest, 1023.
static int64_t mixer_period_from_frequency(int32_t frequency) {
    int64_t f = frequency;
    int64_t divider = (2 * MIXER_PSG_BASE + f) / (2 * f + 1);
    int64_t period = divider >= 2 ? divider - 1 : 1;
    return period > MIXER_PERIOD_MAX ? MIXER_PERIOD_MAX : period;
}

// Step-buffer time units for `cycles` cycles of the chip's clock, rounded.
static uint32_t mixer_time_for_cycles(uint64_t cycles) {
    const uint64_t numerator = cycles * MIXER_SAMPLE_RATE << MIXER_STEPS_TIME_BITS;
    return static_cast<uint32_t>((numerator + MIXER_CHIP_CLOCK / 2) / MIXER_CHIP_CLOCK);
}

uint32_t mixer_tone_interval(int32_t frequency) {
    if (frequency <= 0) {
        return 0;
    }
    return mixer_time_for_cycles(16 * static_cast<uint64_t>(mixer_period_from_frequency(frequency)));
}

uint32_t mixer_noise_interval(int32_t frequency) {
    if (frequency <= 0) {
        return 0;
    }
    for (const MixerNoiseRate &rate : MIXER_NOISE_RATES) {
        if (frequency == rate.frequency) {
            return mixer_time_for_cycles(32 * static_cast<uint64_t>(rate.period));
        }
    }
    return mixer_time_for_cycles(32 * static_cast<uint64_t>(mixer_period_from_frequency(frequency)));
}
