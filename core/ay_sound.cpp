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

// The register `shifts` (at most AY_NOISE_JUMP) shifts on at once: the
// bits fed in are bit k XOR bit k + 3 for k below `shifts`, all still in
// the register. Until then the output after k shifts is bit k.
constexpr int AY_NOISE_JUMP = 14;
static uint32_t ay_noise_jump(uint32_t lfsr, int shifts) {
    const uint32_t fed = (lfsr ^ (lfsr >> 3)) & ((1u << shifts) - 1);
    return (lfsr >> shifts) | (fed << (17 - shifts));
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

// Noise or envelope changing faster than the output frames come (periods
// 1 and 2 at 44100 Hz): some 100,000 changes a second.
static bool ay_wave_dense(const AySetup &s, const SoundClock *clock) {
    return (s.noise_heard && s.noise_period < clock->band_half_period) ||
           (s.envelope_heard && int64_t(s.envelope_step) < clock->band_half_period);
}

// What the three channels give for each state of the noise bit (bit 0)
// and the tones' flip-flops (bits 1-3): the fixed levels' sum, and how
// many envelope channels are up less how many are down (in halves of the
// envelope's level).
struct AyMix {
    int32_t fixed[16];
    int32_t envelope[16];
};

static AyMix ay_wave_mix(const AyState *ay, const AySetup &s, const SoundClock *clock) {
    AyMix mix{};
    const uint8_t mixer = ay->reg[AY_MIXER];
    for (int state = 0; state < 16; state++) {
        for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
            const bool noise_up = (mixer & (8 << c)) || (state & 1);
            const bool tone_on = !(mixer & (1 << c));
            const bool mean = tone_on && s.tone_half[c] < clock->band_half_period;
            const bool up = noise_up && (mean || !tone_on || (state >> (c + 1) & 1));
            const int32_t sign = up ? 1 : mean ? 0 : -1;
            if (s.top[c] < 0) {
                mix.envelope[state] += sign;
            } else {
                mix.fixed[state] += sign * (s.top[c] / 2);
            }
        }
    }
    return mix;
}

// The envelope as the dense run keeps it: the steps left in the segment,
// the index of its level and which way it goes. Steps inside a segment
// only count; the segment's end goes through ay_envelope_advance, which
// knows how the shapes go on.
struct AyDenseEnvelope {
    int32_t steps_left;   // steps before the segment's end
    int32_t index;        // the level's index
    int32_t direction;    // +1 rising, -1 falling
    bool counted;         // steps counted here, not yet in the chip's envelope
};

static void ay_dense_envelope_load(AyDenseEnvelope *dense, const AyEnvelope &envelope) {
    const int32_t step = envelope.step & 0x0F;
    dense->steps_left = AY_ENVELOPE_STEPS - 1 - step;
    dense->direction = envelope.attack ? 1 : -1;
    dense->index = ay_envelope_level(envelope);
    dense->counted = false;
}

// The steps counted here go into the chip's envelope: each left it at the
// start of its step.
static void ay_dense_envelope_store(const AyDenseEnvelope &dense, AyEnvelope *envelope) {
    if (!dense.counted) return;
    envelope->step = static_cast<uint8_t>(AY_ENVELOPE_STEPS - 1 - dense.steps_left);
    envelope->attack = dense.direction > 0 ? 1 : 0;
    envelope->cycles = 0;
}

// From the clock's frame time (1/2^32 output frame) to the step buffer's.
constexpr int AY_PLACE_TO_TIME_SHIFT = SOUND_CLOCK_FRACTION_BITS - SOUND_STEPS_TIME_BITS;

// A box step at a place of the clock (1/2^32 output frame).
static inline void ay_box(SoundSteps *steps, uint64_t place, int32_t delta) {
    sound_steps_add_box(steps, static_cast<uint32_t>(place >> AY_PLACE_TO_TIME_SHIFT), delta);
}

// A tone whose harmonics all lie above the band, on a channel that also
// takes the dense noise: the product of the two is noise above the band
// as well, and what is heard of it is its mean over each output frame,
// which box steps give. Its flips then cost a box step, not a kernel.
static bool ay_wave_box_flips(const AyState *ay, const AySetup &s, const SoundClock *clock) {
    if (!s.noise_heard || s.noise_period >= clock->band_half_period) return false;
    bool any = false;
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        if (!s.tone_heard[c]) continue;
        if ((ay->reg[AY_MIXER] & (8 << c)) || s.tone_half[c] >= clock->sine_half_period) return false;
        any = true;
    }
    return any;
}

// The dense noise's shifts as ticks of its period, each with the
// envelope's step `apart` after the shift when the two share the period,
// and the tones' flips among them (at most one a channel: a heard tone's
// half period is longer than a dense tick). What the ticks read:
struct AyTickSetup {
    const AyMix *mix;
    const int32_t *halves;
    const int32_t *tone_half;
    const SoundClock *clock;
    const SoundStepKernel *kernel;
    SoundSteps *steps;
    bool box_flips;
    bool alternates;
    int32_t period;
    int32_t apart;
};

// What they move on, kept in locals while they run.
struct AyTickState {
    uint32_t lfsr;
    int state;
    int32_t level;
    int32_t index;
    int32_t direction;
    int32_t steps_left;
    int32_t envelope_half;
    int32_t next_tone[AY_WAVE_CHANNELS];
    int32_t next_flip;
};

static int32_t ay_first_tone(const int32_t *next_tone) {
    const int32_t ab = next_tone[0] < next_tone[1] ? next_tone[0] : next_tone[1];
    return ab < next_tone[2] ? ab : next_tone[2];
}

// Where a tick's envelope step falls: none, with the shift (one change
// of the output for both), or after it.
enum AyTickSteps { AY_TICK_NO_STEP, AY_TICK_STEP_WITH, AY_TICK_STEP_APART };

// Ticks from T-state `t` while the next ends by `stop`; returns the next
// tick's T-state. An envelope segment ending among them repeats.
template <bool TONES, AyTickSteps STEPS>
static int32_t ay_wave_ticks(const AyTickSetup &k, AyTickState *run, int32_t t, int32_t stop) {
    // The setup in locals: the steps' stores could otherwise alias it.
    const int32_t *fixed = k.mix->fixed;
    const int32_t *envelope = k.mix->envelope;
    const int32_t *halves = k.halves;
    SoundSteps *steps = k.steps;
    const int32_t period = k.period;
    const int32_t apart = k.apart;
    const bool alternates = k.alternates;
    const uint64_t period_place = uint64_t(period) * k.clock->per_cycle;
    const uint64_t apart_place = uint64_t(apart) * k.clock->per_cycle;
    uint64_t place = k.clock->phase + uint64_t(t) * k.clock->per_cycle;
    uint32_t lfsr = run->lfsr;
    int state = run->state;
    int32_t level = run->level;
    int32_t index = run->index;
    int32_t direction = run->direction;
    int32_t steps_left = run->steps_left;
    int32_t half = run->envelope_half;
    int32_t next_flip = run->next_flip;
    int32_t *next_tone = run->next_tone;
    // The heard tones that flip at the next flip's T-state, and the step
    // that makes: a box step or the band-limited kernel's.
    const auto flip = [&]() {
        const int32_t at = next_flip;
        for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
            if (next_tone[c] != at) continue;
            state ^= 2 << c;
            next_tone[c] += k.tone_half[c];
        }
        next_flip = ay_first_tone(next_tone);
        const int32_t now = fixed[state] + envelope[state] * half;
        if (now == level) return;
        if (k.box_flips) {
            ay_box(steps, k.clock->phase + uint64_t(at) * k.clock->per_cycle, now - level);
        } else {
            sound_steps_add_with(steps, k.kernel, sound_clock_time(k.clock, at), now - level);
        }
        level = now;
    };
    int taken = 0;   // shifts since `lfsr`
    do {
        if (++taken > AY_NOISE_JUMP) {
            lfsr = ay_noise_jump(lfsr, AY_NOISE_JUMP);
            taken = 1;
        }
        state = (state & ~1) | static_cast<int>(lfsr >> taken & 1);
        const bool flips = TONES && next_flip < t + period;   // a third of the ticks at the band's edge
        if (STEPS != AY_TICK_STEP_WITH) {
            const int32_t now = fixed[state] + envelope[state] * half;
            if (now != level) {
                ay_box(steps, place, now - level);
                level = now;
            }
        }
        if (STEPS != AY_TICK_NO_STEP) {
            if (STEPS == AY_TICK_STEP_APART && flips) {
                while (next_flip < t + apart) flip();
            }
            if (steps_left > 0) {
                steps_left--;
                index += direction;
            } else {   // the next segment the same way or, alternating, back
                steps_left = AY_ENVELOPE_STEPS - 1;
                if (alternates) direction = -direction;
                index = direction > 0 ? 0 : AY_ENVELOPE_STEPS - 1;
            }
            half = halves[index];
            const int32_t now = fixed[state] + envelope[state] * half;
            if (now != level) {
                ay_box(steps, place + apart_place, now - level);
                level = now;
            }
        }
        if (flips) {
            while (next_flip < t + period) flip();
        }
        place += period_place;
        t += period;
    } while (t + period <= stop);
    run->lfsr = ay_noise_jump(lfsr, taken);
    run->state = state;
    run->level = level;
    run->index = index;
    run->direction = direction;
    run->steps_left = steps_left;
    run->envelope_half = half;
    run->next_flip = next_flip;
    return t;
}

// The run with dense noise or envelope: the same events in the same
// order, kept as absolute T-states so that each costs a few compares,
// the output looked up from the sources' state (AyMix), and the changes
// made as box steps (sound_steps_add_box) but for the tones' flips, which
// stay band-limited so that a tone's harmonics do not fold back (unless
// ay_wave_box_flips). Without a heard tone the loop leaves the tones out.
template <bool TONES>
static void ay_wave_run_dense(AyWave *wave, AyState *ay, const AySetup &s, const SoundClock *clock,
                              SoundSteps *steps, int32_t to) {
    const int32_t from = wave->time;
    const uint8_t shape = ay->reg[AY_ENVELOPE_SHAPE];
    const uint16_t envelope_period = ay_envelope_period(ay);
    const AyMix mix = ay_wave_mix(ay, s, clock);
    const SoundStepKernel *kernel = sound_steps_kernel();
    const bool box_flips = TONES && ay_wave_box_flips(ay, s, clock);
    int32_t halves[16];
    for (int l = 0; l < 16; l++) halves[l] = ay_wave_level(l) / 2;
    int32_t next_tone[AY_WAVE_CHANNELS];
    int state = wave->lfsr & 1;
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        next_tone[c] = s.tone_heard[c] ? from + wave->tone_count[c] : AY_NEVER;
        state |= (wave->tone_high[c] & 1) << (c + 1);
    }
    uint32_t lfsr = wave->lfsr;
    int32_t next_noise = s.noise_heard ? from + wave->noise_count : AY_NEVER;
    const int32_t envelope_left = s.envelope_heard ? ay_envelope_left(ay, s) : AY_NEVER;
    int32_t next_envelope = envelope_left == AY_NEVER ? AY_NEVER : from + envelope_left;
    int32_t last_envelope = from;
    AyDenseEnvelope envelope;
    ay_dense_envelope_load(&envelope, ay->envelope);
    int32_t envelope_half = halves[envelope.index];
    const bool repeats = (shape & AY_SHAPE_CONTINUE) && !(shape & AY_SHAPE_HOLD);
    const bool alternates = (shape & AY_SHAPE_ALTERNATE) != 0;
    int32_t level = wave->level;
    int32_t next_flip = TONES ? ay_first_tone(next_tone) : AY_NEVER;
    // The heard tones that flip at `at`, and the step that makes.
    const auto flip = [&](int32_t at) {
        for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
            if (next_tone[c] != at) continue;
            state ^= 2 << c;
            next_tone[c] += s.tone_half[c];
        }
        next_flip = ay_first_tone(next_tone);
        const int32_t now = mix.fixed[state] + mix.envelope[state] * envelope_half;
        if (now == level) return;
        if (box_flips) {
            ay_box(steps, clock->phase + uint64_t(at) * clock->per_cycle, now - level);
        } else {
            sound_steps_add_with(steps, kernel, sound_clock_time(clock, at), now - level);
        }
        level = now;
    };
    // The noise's shifts taken as ticks (ay_wave_ticks) while whole ones fit.
    const int32_t period = s.noise_period;
    const bool envelope_ticks = s.noise_heard && s.envelope_heard && period == static_cast<int32_t>(s.envelope_step);
    for (;;) {
        const bool with_envelope = envelope_ticks && next_envelope != AY_NEVER && next_noise <= next_envelope &&
                                   next_envelope < next_noise + period;
        int32_t stop = to;   // the ticks' last must end by here
        if (!with_envelope && next_envelope < stop) stop = next_envelope;
        if (with_envelope && !repeats) {   // the segment's last step ends the ticks
            const int32_t last = next_envelope + (envelope.steps_left - 1) * period;
            if (last - (next_envelope - next_noise) + period < stop) stop = last - (next_envelope - next_noise) + period;
        }
        // A flip before the first shift goes first, event by event.
        if (s.noise_heard && next_noise + period <= stop && (!TONES || next_flip >= next_noise)) {
            const AyTickSetup k{&mix, halves, s.tone_half, clock, kernel, steps, box_flips, alternates, period,
                                with_envelope ? next_envelope - next_noise : 0};
            AyTickState run{lfsr, state, level, envelope.index, envelope.direction, envelope.steps_left, envelope_half,
                            {next_tone[0], next_tone[1], next_tone[2]}, next_flip};
            const int32_t t = !with_envelope ? ay_wave_ticks<TONES, AY_TICK_NO_STEP>(k, &run, next_noise, stop)
                              : k.apart == 0 ? ay_wave_ticks<TONES, AY_TICK_STEP_WITH>(k, &run, next_noise, stop)
                                             : ay_wave_ticks<TONES, AY_TICK_STEP_APART>(k, &run, next_noise, stop);
            lfsr = run.lfsr;
            state = run.state;
            level = run.level;
            envelope_half = run.envelope_half;
            for (int c = 0; c < AY_WAVE_CHANNELS; c++) next_tone[c] = run.next_tone[c];
            next_flip = run.next_flip;
            if (with_envelope) {
                envelope.index = run.index;
                envelope.direction = run.direction;
                envelope.steps_left = run.steps_left;
                next_envelope = t + k.apart;
                last_envelope = next_envelope - period;
                envelope.counted = true;
            }
            next_noise = t;
        }
        int32_t at = next_noise < next_envelope ? next_noise : next_envelope;
        if (TONES) at = next_flip < at ? next_flip : at;
        if (at >= to) break;
        if (!TONES || next_noise == at || next_envelope == at) {
            if (next_noise == at) {
                lfsr = ay_noise_shift(lfsr);
                state = (state & ~1) | static_cast<int>(lfsr & 1);
                next_noise += s.noise_period;
            }
            if (next_envelope == at) {
                if (envelope.steps_left > 0) {
                    envelope.steps_left--;
                    envelope.index += envelope.direction;
                    envelope.counted = true;
                    next_envelope = at + static_cast<int32_t>(s.envelope_step);
                } else if (repeats) {   // the next segment the same way or, alternating, back
                    envelope.steps_left = AY_ENVELOPE_STEPS - 1;
                    if (alternates) envelope.direction = -envelope.direction;
                    envelope.index = envelope.direction > 0 ? 0 : AY_ENVELOPE_STEPS - 1;
                    envelope.counted = true;
                    next_envelope = at + static_cast<int32_t>(s.envelope_step);
                } else {
                    ay_dense_envelope_store(envelope, &ay->envelope);
                    ay_envelope_advance(&ay->envelope, shape, envelope_period, static_cast<uint32_t>(at - last_envelope));
                    ay_dense_envelope_load(&envelope, ay->envelope);
                    next_envelope = ay->envelope.holding ? AY_NEVER : at + static_cast<int32_t>(s.envelope_step);
                }
                last_envelope = at;
                envelope_half = halves[envelope.index];
            }
            const int32_t now = mix.fixed[state] + mix.envelope[state] * envelope_half;
            if (now != level) ay_box(steps, clock->phase + uint64_t(at) * clock->per_cycle, now - level);
            level = now;
        }
        if (TONES && next_flip == at) flip(at);
    }
    wave->level = level;
    wave->lfsr = lfsr;
    const int32_t span = to - from;
    for (int c = 0; c < AY_WAVE_CHANNELS; c++) {
        if (next_tone[c] != AY_NEVER) {
            wave->tone_count[c] = next_tone[c] - to;
            wave->tone_high[c] = static_cast<uint8_t>(state >> (c + 1) & 1);
        } else if (ay_count_through(&wave->tone_count[c], s.tone_half[c], span) & 1) {
            wave->tone_high[c] ^= 1;
        }
    }
    if (next_noise != AY_NEVER) {
        wave->noise_count = next_noise - to;
    } else {
        ay_count_through(&wave->noise_count, s.noise_period, span);
    }
    ay_dense_envelope_store(envelope, &ay->envelope);
    ay_envelope_advance(&ay->envelope, shape, envelope_period, static_cast<uint32_t>(to - last_envelope));
    wave->time = to;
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
    if (ay_wave_dense(s, clock)) {
        const bool tones = s.tone_heard[0] || s.tone_heard[1] || s.tone_heard[2];
        (tones ? ay_wave_run_dense<true> : ay_wave_run_dense<false>)(wave, ay, s, clock, steps, to);
        return;
    }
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
