// The output rate, its skew and the frame's phase.
#include "core/sound_clock.h"

void sound_clock_set(SoundClock *clock, int32_t rate, int32_t skew_ppm) {
    rate = rate < SOUND_RATE_MIN ? SOUND_RATE_MIN : rate > SOUND_RATE_MAX ? SOUND_RATE_MAX : rate;
    skew_ppm = skew_ppm < -SOUND_SKEW_MAX_PPM ? -SOUND_SKEW_MAX_PPM
               : skew_ppm > SOUND_SKEW_MAX_PPM ? SOUND_SKEW_MAX_PPM
                                               : skew_ppm;
    clock->rate = rate;
    clock->skew_ppm = skew_ppm;
    const int64_t base = (int64_t(rate) << SOUND_CLOCK_FRACTION_BITS) / SOUND_CPU_CLOCK;
    clock->per_cycle = static_cast<uint64_t>(base + base * skew_ppm / 1000000);
    // f = clock / (2 h) above rate x 0.45 means h below clock / (0.9 rate).
    const int64_t band_hz = int64_t(rate) * SOUND_BAND_PER_MILLE / 1000;
    clock->band_half_period = static_cast<int32_t>((SOUND_CPU_CLOCK + 2 * band_hz - 1) / (2 * band_hz));
    // Its third harmonic, 3 f, above the band: h below 3 clock / (0.9 rate).
    clock->sine_half_period = static_cast<int32_t>((3 * SOUND_CPU_CLOCK + 2 * band_hz - 1) / (2 * band_hz));
}

void sound_clock_next_frame(SoundClock *clock, int32_t cycles) {
    const uint64_t at = clock->phase + uint64_t(cycles) * clock->per_cycle;
    clock->phase = at & ((uint64_t(1) << SOUND_CLOCK_FRACTION_BITS) - 1);
}

// The buffer must also hold the kernel's delay past the last frame.
int32_t sound_clock_cycles_limit(const SoundClock *clock) {
    const uint64_t frames = SOUND_STEPS_CAPACITY - 1;
    return static_cast<int32_t>((frames << SOUND_CLOCK_FRACTION_BITS) / clock->per_cycle);
}
