// The AY-3-8910's counters, noise register and envelope, as steps.
#include "core/ay_sound.h"

#include <cmath>

constexpr int32_t AY_TONE_FLIP_CYCLES = 8 * AY_CPU_CYCLES_PER_CLOCK;     // x TP: half a tone period
constexpr int32_t AY_NOISE_SHIFT_CYCLES = 16 * AY_CPU_CYCLES_PER_CLOCK;  // x NP: one noise shift
constexpr double AY_STEP_DB = 3.0;                                       // between neighbouring levels
constexpr int32_t AY_NEVER = INT32_MAX;

struct AyLevels {
    int32_t top[16];
};

static AyLevels ay_build_levels() {
    AyLevels levels{};
    for (int level = 1; level < 16; level++) {
        const double below_full_db = (15 - level) * AY_STEP_DB;
        levels.top[level] = static_cast<int32_t>(std::lround(AY_WAVE_FULL * std::pow(10.0, -below_full_db / 20)));
    }
    return levels;
}

static const AyLevels &ay_levels() {
    static const AyLevels levels = ay_build_levels();
    return levels;
}

int32_t ay_wave_level(int level) {
    return ay_levels().top[level & 0x0F];
}

void ay_wave_reset(AyWave *wave) {
    *wave = AyWave{};
    wave->lfsr = AY_NOISE_START;
}

void ay_wave_next_frame(AyWave *wave, int32_t cycles) {
    wave->time = wave->time > cycles ? wave->time - cycles : 0;
}

// What the run needs of the registers, worked out once.
struct AySetup {
    int32_t tone_half[AY_WAVE_CHANNELS];   // T-states between flips
    bool tone_heard[AY_WAVE_CHANNELS];     // flips reach the output (enabled, audible, in the band)
    int32_t top[AY_WAVE_CHANNELS];         // the fixed level's top, or -1 for the envelope's
    int32_t noise_period;
    bool noise_heard;
    uint32_t envelope_step;                // T-states per envelope step
    bool envelope_heard;
};

static AySetup ay_setup(const AyState *ay, const SoundClock *clock) {
    AySetup s{};
    const uint8_t mixer = ay->reg[AY_MIXER];
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        const int32_t period = ay->reg[2 * c] | (ay->reg[2 * c + 1] & 0x0F) << 8;
        s.tone_half[c] = (period ? period : 1) * AY_TONE_FLIP_CYCLES;
        const uint8_t volume = ay->reg[AY_VOLUME_A + c];
        const bool envelope = (volume & AY_VOLUME_ENVELOPE) != 0;
        s.top[c] = envelope ? -1 : ay_wave_level(volume & 0x0F);
        const bool audible = envelope || s.top[c] != 0;
        s.tone_heard[c] = audible && !(mixer & (1 << c)) && s.tone_half[c] >= clock->band_half_period;
        s.noise_heard |= audible && !(mixer & (8 << c));
        s.envelope_heard |= envelope;
    }
    const int32_t noise = ay->reg[AY_NOISE_PERIOD] & 0x1F;
    s.noise_period = (noise ? noise : 1) * AY_NOISE_SHIFT_CYCLES;
    const uint32_t envelope = ay_envelope_period(ay);
    s.envelope_step = (envelope ? envelope : 1) * AY_CLOCKS_PER_ENVELOPE_STEP * AY_CPU_CYCLES_PER_CLOCK;
    return s;
}

// The sum of the three channels as the sources stand: a channel is up
// (half its level) while its enabled tone and noise are high, down (minus
// half) otherwise; a tone above the band gives its mean, half its level
// while the noise is high, 0 while it is low.
static int32_t ay_wave_output(const AyWave *wave, const AyState *ay, const AySetup &s, const SoundClock *clock) {
    const uint8_t mixer = ay->reg[AY_MIXER];
    const int32_t envelope_top = ay_wave_level(ay_envelope_level(ay->envelope));
    const bool noise = wave->lfsr & 1;
    int32_t sum = 0;
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        const int32_t top = s.top[c] < 0 ? envelope_top : s.top[c];
        const bool noise_up = (mixer & (8 << c)) || noise;
        const bool tone_on = !(mixer & (1 << c));
        if (tone_on && s.tone_half[c] < clock->band_half_period) {
            sum += noise_up ? top / 2 : 0;   // the tone's mean
        } else {
            sum += noise_up && (!tone_on || wave->tone_high[c]) ? top / 2 : -top / 2;
        }
    }
    return sum;
}

static void ay_wave_settle(AyWave *wave, const AyState *ay, const AySetup &s, const SoundClock *clock,
                           SoundSteps *steps, int32_t cycle) {
    const int32_t level = ay_wave_output(wave, ay, s, clock);
    if (level != wave->level) {
        sound_steps_add(steps, sound_clock_time(clock, cycle), level - wave->level);
        wave->level = level;
    }
}

static uint32_t ay_noise_shift(uint32_t lfsr) {
    const uint32_t bit = (lfsr ^ (lfsr >> 3)) & 1;
    return (lfsr >> 1) | (bit << 16);
}

// A counter moved on by `span` T-states in which it is not heard; how
// often it reloaded.
static int32_t ay_count_through(int32_t *count, int32_t period, int32_t span) {
    if (span < *count) {
        *count -= span;
        return 0;
    }
    const int32_t past = span - *count;
    *count = period - past % period;
    return 1 + past / period;
}

static int32_t ay_envelope_left(const AyState *ay, const AySetup &s) {
    if (ay->envelope.holding) return AY_NEVER;
    const uint32_t done = ay->envelope.cycles < s.envelope_step ? ay->envelope.cycles : s.envelope_step - 1;
    return static_cast<int32_t>(s.envelope_step - done);
}

// The sources nobody hears over the rest of the run: counters move on,
// the envelope too. A noise register nobody hears keeps its bits (its
// sequence is the same noise wherever it goes on), which saves shifting
// it 100000 times a second for nothing.
static void ay_wave_coast(AyWave *wave, AyState *ay, const AySetup &s, int32_t span) {
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        if (ay_count_through(&wave->tone_count[c], s.tone_half[c], span) & 1) wave->tone_high[c] ^= 1;
    }
    ay_count_through(&wave->noise_count, s.noise_period, span);
    ay_envelope_advance(&ay->envelope, ay->reg[AY_ENVELOPE_SHAPE], ay_envelope_period(ay), static_cast<uint32_t>(span));
}

// Every event that changes what is heard (a heard tone's flip, a noise
// shift, an envelope step) is taken in time order; the output is one
// step of the sum after each.
void ay_wave_run(AyWave *wave, AyState *ay, const SoundClock *clock, SoundSteps *steps, int32_t to) {
    if (to <= wave->time) return;
    const AySetup s = ay_setup(ay, clock);
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        if (wave->tone_count[c] > s.tone_half[c]) wave->tone_count[c] = s.tone_half[c];
    }
    if (wave->noise_count > s.noise_period) wave->noise_count = s.noise_period;
    int32_t at = wave->time;
    ay_wave_settle(wave, ay, s, clock, steps, at);
    for (;;) {
        int32_t next = s.noise_heard ? wave->noise_count : AY_NEVER;
        for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
            if (s.tone_heard[c] && wave->tone_count[c] < next) next = wave->tone_count[c];
        }
        const int32_t envelope_left = s.envelope_heard ? ay_envelope_left(ay, s) : AY_NEVER;
        if (envelope_left < next) next = envelope_left;
        if (next >= to - at) break;
        // Everything moves on by `next`; what reaches 0 happens now.
        for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
            if (ay_count_through(&wave->tone_count[c], s.tone_half[c], next) & 1) wave->tone_high[c] ^= 1;
        }
        if (ay_count_through(&wave->noise_count, s.noise_period, next) != 0 && s.noise_heard) {
            wave->lfsr = ay_noise_shift(wave->lfsr);   // heard noise is an event: one shift at most
        }
        ay_envelope_advance(&ay->envelope, ay->reg[AY_ENVELOPE_SHAPE], ay_envelope_period(ay),
                            static_cast<uint32_t>(next));
        at += next;
        ay_wave_settle(wave, ay, s, clock, steps, at);
    }
    ay_wave_coast(wave, ay, s, to - at);
    wave->time = to;
}
