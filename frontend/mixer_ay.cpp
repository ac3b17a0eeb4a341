// The AY-3-8910's sound as band-limited steps.
#include "frontend/mixer_ay.h"

#include <cmath>

// Plays the AY chip by working out when its tones, noise and envelope next change and adding a
// step to the mixer's buffer for each change in a channel's level. The main thread publishes
// registers and envelope restarts through atomics; mixer_ay_take copies them into the audio
// thread's own fields, and mixer_ay_run then plays one chunk from those. Chip periods are counted
// in CPU cycles and converted to step-buffer time by mixer_ay_units. Between restarts the audio
// thread advances the envelope by itself.
constexpr uint64_t MIXER_AY_CPU_CLOCK = 3579545;   // the chip runs at half of it
constexpr uint64_t MIXER_AY_RATE = 44100;          // output frames per second
// At two CPU cycles per chip clock, a tone period of 254 changes level every 16 * 254 = 4064
// cycles, a full wave of 8128 cycles or about 440 Hz.
constexpr uint64_t MIXER_AY_EDGE_CYCLES = 8 * AY_CPU_CYCLES_PER_CLOCK;    // x TP: half a tone period
constexpr uint64_t MIXER_AY_SHIFT_CYCLES = 16 * AY_CPU_CYCLES_PER_CLOCK;  // x NP: one noise shift
// Larger than any event time, so a source set to it is never the earliest.
constexpr uint64_t MIXER_AY_NEVER = ~uint64_t{0};
constexpr double MIXER_AY_STEP_DB = 3.0;           // between neighbouring levels

struct MixerAyLevels {
    int32_t amplitude[16];
};

// Level 15 is the full 5280, level 14 is 3 dB less, 3738, and level 1 is 42 dB less, 42. Level 0
// is left at the initial 0, true silence rather than another 3 dB down.
static MixerAyLevels mixer_ay_build_levels() {
    MixerAyLevels levels{};
    for (int level = 1; level < 16; level++) {
        const double below_full_db = (15 - level) * MIXER_AY_STEP_DB;
        levels.amplitude[level] = static_cast<int32_t>(std::lround(MIXER_AY_FULL * std::pow(10.0, -below_full_db / 20)));
    }
    return levels;
}

static const MixerAyLevels mixer_ay_level_table = mixer_ay_build_levels();

int32_t mixer_ay_level(int level) {
    return mixer_ay_level_table.amplitude[level & 0x0F];
}

// Step-buffer time units of `cycles` CPU cycles, to the nearest.
static uint64_t mixer_ay_units(uint64_t cycles) {
    // Adding half the divisor rounds to the nearest unit. One output frame is about 81.17 CPU
    // cycles. The product needs 64 bits: one second of cycles times the rate alone is about
    // 1.6e11.
    return (cycles * (MIXER_AY_RATE << MIXER_STEPS_TIME_BITS) + MIXER_AY_CPU_CLOCK / 2) / MIXER_AY_CPU_CLOCK;
}

static void mixer_ay_store_registers(MixerAy *ay, const uint8_t *reg) {
    for (int w = 0; w < MIXER_AY_REGISTER_WORDS; w++) {
        // Four registers to a word, the lowest in the lowest byte: register 5 lands in bits 8 to
        // 15 of word 1. mixer_ay_take unpacks in the same order, and reg must hold four bytes for
        // every word.
        const uint32_t word = uint32_t(reg[4 * w]) | uint32_t(reg[4 * w + 1]) << 8 | uint32_t(reg[4 * w + 2]) << 16 |
                              uint32_t(reg[4 * w + 3]) << 24;
        ay->regs[w].store(word, std::memory_order_relaxed);
    }
}

static void mixer_ay_store_envelope(MixerAy *ay, const AyEnvelope &envelope) {
    ay->envelope_cycles.store(envelope.cycles, std::memory_order_relaxed);
    ay->envelope_place.store(uint32_t(envelope.step) | uint32_t(envelope.attack) << 8 |
                                 uint32_t(envelope.holding) << 16 | uint32_t(envelope.level) << 24,
                             std::memory_order_relaxed);
    // Must come last: its release pairs with the acquire in mixer_ay_take, so a reader that sees
    // the new count also sees the envelope stored above.
    ay->restarts.fetch_add(1, std::memory_order_release);
}

// Cycles, step, attack, holding, level: an envelope that holds at level 0 and so causes no events.
static const AyEnvelope MIXER_AY_SILENT_ENVELOPE = {0, 0, 0, 1, 0};

void mixer_ay_init(MixerAy *ay) {
    ay->seen_restarts = 0;
    ay->restarts.store(0, std::memory_order_relaxed);
    for (int c = 0; c < MIXER_AY_CHANNELS; c++) {
        ay->tone_next[c] = 0;
        ay->tone_high[c] = false;
        ay->level[c] = 0;
    }
    for (uint8_t &value : ay->reg) value = 0;
    ay->noise_next = 0;
    ay->noise_lfsr = MIXER_AY_LFSR_START;
    ay->envelope_next = 0;
    ay->envelope = MIXER_AY_SILENT_ENVELOPE;
    // Raises restarts to 1 while seen_restarts is 0, so the first take loads the silent envelope
    // through the usual path.
    mixer_ay_reset(ay);
}

// Touches shared values only. With all volumes 0, the next mixer_ay_run brings each channel from
// its present level to 0 with a step.
void mixer_ay_reset(MixerAy *ay) {
    const uint8_t zero[AY_REGISTER_COUNT] = {};
    mixer_ay_store_registers(ay, zero);
    mixer_ay_store_envelope(ay, MIXER_AY_SILENT_ENVELOPE);
}

void mixer_ay_update(MixerAy *ay, const AyState &state) {
    mixer_ay_store_registers(ay, state.reg);
    // Without a restart the audio thread's envelope runs on by itself; publishing the position
    // every time would keep pulling it back.
    if (state.envelope_restarted) {
        mixer_ay_store_envelope(ay, state.envelope);
    }
}

void mixer_ay_sink(void *mixer_ay, const AyState &state) {
    mixer_ay_update(static_cast<MixerAy *>(mixer_ay), state);
}

static uint32_t mixer_ay_envelope_step_cycles(const uint8_t *reg) {
    const uint32_t period = ay_envelope_period_of(reg);
    // A period of 0 counts as 1, as for the tones and the noise below.
    return (period ? period : 1) * AY_CLOCKS_PER_ENVELOPE_STEP * AY_CPU_CYCLES_PER_CLOCK;
}

void mixer_ay_take(MixerAy *ay) {
    for (int w = 0; w < MIXER_AY_REGISTER_WORDS; w++) {
        const uint32_t word = ay->regs[w].load(std::memory_order_relaxed);
        for (int b = 0; b < 4; b++) ay->reg[4 * w + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    const uint32_t restarts = ay->restarts.load(std::memory_order_acquire);
    // Only a difference matters, so several restarts between two takes end in one load of the
    // latest envelope.
    if (restarts == ay->seen_restarts) {
        return;
    }
    ay->seen_restarts = restarts;
    const uint32_t place = ay->envelope_place.load(std::memory_order_relaxed);
    ay->envelope = AyEnvelope{ay->envelope_cycles.load(std::memory_order_relaxed), uint8_t(place & 0x0F),
                              uint8_t((place >> 8) & 1), uint8_t((place >> 16) & 1), uint8_t((place >> 24) & 0x0F)};
    // Uses the registers unpacked above, so the new envelope is timed with its new period.
    const uint32_t step_cycles = mixer_ay_envelope_step_cycles(ay->reg);
    // At least one cycle of the step is left over. In a step of 512 cycles, 200 done leaves 312;
    // 600 done, possible after the period was shortened, is capped at 511 and leaves 1.
    const uint32_t done = ay->envelope.cycles < step_cycles ? ay->envelope.cycles : step_cycles - 1;
    ay->envelope_next = mixer_ay_units(step_cycles - done);
}

// Whether no channel can sound: every volume 0 without the envelope.
static bool mixer_ay_silent(const uint8_t *reg) {
    return reg[AY_VOLUME_A] == 0 && reg[AY_VOLUME_B] == 0 && reg[AY_VOLUME_C] == 0;
}

// The chip's 17-bit noise register: the new bit is bits 0 and 3 combined.
static uint32_t mixer_ay_shift(uint32_t lfsr) {
    // From 0x00008 bit 3 gives a new bit of 1 and the result is 0x10004. As with the other noise
    // register, 0 would never change again.
    const uint32_t bit = (lfsr ^ (lfsr >> 3)) & 1;
    return (lfsr >> 1) | (bit << 16);
}

// Moves channel c to `level` at `time`.
static void mixer_ay_move(MixerAy *ay, MixerSteps *steps, int c, uint32_t time, int32_t level) {
    if (level != ay->level[c]) {
        mixer_steps_add(steps, time, level - ay->level[c]);
        ay->level[c] = level;
    }
}

// Every channel's output as the tones, the noise and the envelope stand.
static void mixer_ay_settle(MixerAy *ay, MixerSteps *steps, uint32_t time) {
    const uint8_t mixer = ay->reg[AY_MIXER];
    const uint32_t noise = ay->noise_lfsr & 1;
    const int envelope_level = ay_envelope_level(ay->envelope);
    for (int c = 0; c < MIXER_AY_CHANNELS; c++) {
        const uint8_t volume = ay->reg[AY_VOLUME_A + c];
        const int32_t amplitude =
            mixer_ay_level_table.amplitude[(volume & AY_VOLUME_ENVELOPE) ? envelope_level : volume & 0x0F];
        const uint32_t tone = ay->tone_high[c] ? 1 : 0;
        // A set mixer bit switches a source off by holding its input high, so it no longer affects
        // the AND. With mixer 0x38 the noise is off in all three channels and each follows its
        // tone. With both sources off the channel stays at +amplitude, and only volume or envelope
        // changes move it.
        const uint32_t high = (tone | ((mixer >> c) & 1)) & (noise | ((mixer >> (c + 3)) & 1));
        mixer_ay_move(ay, steps, c, time, high ? amplitude : -amplitude);
    }
}

// A shorter period takes over at once rather than after the old one.
static uint64_t mixer_ay_interval(uint64_t *next, uint64_t cycles) {
    const uint64_t interval = mixer_ay_units(cycles);
    if (*next > interval) *next = interval;
    return interval;
}

void mixer_ay_run(MixerAy *ay, MixerSteps *steps, uint32_t end) {
    const uint8_t *reg = ay->reg;
    // The sources are not advanced here; their remaining times and phases wait for the next chunk
    // that sounds.
    if (mixer_ay_silent(reg)) {   // at rest, every source keeping its place
        for (int c = 0; c < MIXER_AY_CHANNELS; c++) mixer_ay_move(ay, steps, c, 0, 0);
        return;
    }
    uint64_t tone_interval[MIXER_AY_CHANNELS];
    for (int c = 0; c < MIXER_AY_CHANNELS; c++) {
        // Twelve bits, the upper four from the second register: 0x34 and 0x12 give 0x234, or 564.
        const uint32_t period = reg[2 * c] | (reg[2 * c + 1] & 0x0F) << 8;
        tone_interval[c] = mixer_ay_interval(&ay->tone_next[c], (period ? period : 1) * MIXER_AY_EDGE_CYCLES);
    }
    const uint32_t noise_period = reg[AY_NOISE_PERIOD] & 0x1F;
    const uint64_t noise_interval =
        mixer_ay_interval(&ay->noise_next, (noise_period ? noise_period : 1) * MIXER_AY_SHIFT_CYCLES);
    const uint8_t shape = reg[AY_ENVELOPE_SHAPE];
    const uint16_t envelope_period = ay_envelope_period_of(reg);
    const uint32_t step_cycles = mixer_ay_envelope_step_cycles(reg);
    const uint64_t envelope_interval = mixer_ay_interval(&ay->envelope_next, step_cycles);
    mixer_ay_settle(ay, steps, 0);   // new registers take effect at the chunk's start
    for (;;) {
        // Finds the earliest pending change among the tones, the noise and the envelope, so
        // changes are handled in order of time.
        uint64_t time = ay->noise_next;
        for (uint64_t next : ay->tone_next) time = next < time ? next : time;
        const uint64_t envelope_next = ay->envelope.holding ? MIXER_AY_NEVER : ay->envelope_next;
        time = envelope_next < time ? envelope_next : time;
        if (time >= end) break;
        for (int c = 0; c < MIXER_AY_CHANNELS; c++) {
            // Every source due at this same time is moved on before the single settle below, so
            // changes that coincide become one step per channel.
            if (ay->tone_next[c] == time) {
                ay->tone_high[c] = !ay->tone_high[c];
                ay->tone_next[c] += tone_interval[c];
            }
        }
        if (ay->noise_next == time) {
            ay->noise_lfsr = mixer_ay_shift(ay->noise_lfsr);
            ay->noise_next += noise_interval;
        }
        if (envelope_next == time) {
            const uint32_t done = ay->envelope.cycles < step_cycles ? ay->envelope.cycles : step_cycles - 1;
            // Advances by just the cycles left in the current step, 312 of 512 when 200 are done,
            // which takes the envelope to its next step.
            ay_envelope_advance(&ay->envelope, shape, envelope_period, step_cycles - done);
            ay->envelope_next += envelope_interval;
        }
        mixer_ay_settle(ay, steps, static_cast<uint32_t>(time));
    }
    // Makes the times relative to the next chunk. The loop ended with the earliest event at or
    // after end, so none of these unsigned subtractions can wrap.
    for (uint64_t &next : ay->tone_next) next -= end;
    ay->noise_next -= end;
    // A holding envelope was left out of the search and its time may lie before end, where
    // subtracting would wrap. It keeps the old value until a restart sets a new one in
    // mixer_ay_take.
    if (!ay->envelope.holding) ay->envelope_next -= end;
}
