// The AY-3-8910's sound, one output frame at a time.
#include "frontend/mixer_ay.h"

#include <cmath>

constexpr uint64_t MIXER_AY_CPU_CLOCK = 3579545;   // the chip runs at half of it
constexpr uint64_t MIXER_AY_RATE = 44100;          // output frames per second
constexpr int64_t MIXER_AY_CYCLES_PER_PERIOD = 16 * AY_CPU_CYCLES_PER_CLOCK;   // x TP (or NP)
// CPU cycles per output frame, x 65536 (81.17 cycles).
constexpr uint32_t MIXER_AY_CYCLES_PER_FRAME = uint32_t((MIXER_AY_CPU_CLOCK << 16) / MIXER_AY_RATE);
constexpr double MIXER_AY_STEP_DB = 3.0;           // between neighbouring levels

struct MixerAyLevels {
    int16_t amplitude[16];
};

static MixerAyLevels mixer_ay_build_levels() {
    MixerAyLevels levels{};
    for (int level = 1; level < 16; level++) {
        const double below_full_db = (15 - level) * MIXER_AY_STEP_DB;
        levels.amplitude[level] = static_cast<int16_t>(std::lround(MIXER_AY_FULL * std::pow(10.0, -below_full_db / 20)));
    }
    return levels;
}

static const MixerAyLevels mixer_ay_level_table = mixer_ay_build_levels();

int16_t mixer_ay_level(int level) {
    return mixer_ay_level_table.amplitude[level & 0x0F];
}

static void mixer_ay_store_registers(MixerAy *ay, const uint8_t *reg) {
    for (int w = 0; w < MIXER_AY_REGISTER_WORDS; w++) {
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
    ay->restarts.fetch_add(1, std::memory_order_release);
}

static const AyEnvelope MIXER_AY_SILENT_ENVELOPE = {0, 0, 0, 1, 0};

void mixer_ay_init(MixerAy *ay) {
    ay->seen_restarts = 0;
    ay->restarts.store(0, std::memory_order_relaxed);
    for (uint32_t &phase : ay->tone_phase) phase = 0;
    ay->noise_phase = 0;
    ay->noise_lfsr = MIXER_AY_LFSR_START;
    ay->cycle_fraction = 0;
    ay->envelope = MIXER_AY_SILENT_ENVELOPE;
    mixer_ay_reset(ay);
}

void mixer_ay_reset(MixerAy *ay) {
    const uint8_t zero[AY_REGISTER_COUNT] = {};
    mixer_ay_store_registers(ay, zero);
    mixer_ay_store_envelope(ay, MIXER_AY_SILENT_ENVELOPE);
}

void mixer_ay_update(MixerAy *ay, const AyState &state) {
    mixer_ay_store_registers(ay, state.reg);
    if (state.envelope_restarted) {
        mixer_ay_store_envelope(ay, state.envelope);
    }
}

void mixer_ay_sink(void *mixer_ay, const AyState &state) {
    mixer_ay_update(static_cast<MixerAy *>(mixer_ay), state);
}

// Phase units (2^32 a period or a shift) per output frame for a period of
// `period` x 32 CPU cycles.
static uint64_t mixer_ay_step(uint32_t period) {
    const uint64_t cycles = uint64_t(period ? period : 1) * MIXER_AY_CYCLES_PER_PERIOD;
    return (MIXER_AY_CPU_CLOCK << 32) / (cycles * MIXER_AY_RATE);
}

// The chip's 17-bit noise register: the new bit is bits 0 and 3 combined.
static uint32_t mixer_ay_shift(uint32_t lfsr) {
    const uint32_t bit = (lfsr ^ (lfsr >> 3)) & 1;
    return (lfsr >> 1) | (bit << 16);
}

void mixer_ay_render(MixerAy *ay, int16_t *out, int frames) {
    uint8_t reg[AY_REGISTER_COUNT];
    for (int w = 0; w < MIXER_AY_REGISTER_WORDS; w++) {
        const uint32_t word = ay->regs[w].load(std::memory_order_relaxed);
        for (int b = 0; b < 4; b++) reg[4 * w + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    const uint32_t restarts = ay->restarts.load(std::memory_order_acquire);
    if (restarts != ay->seen_restarts) {
        ay->seen_restarts = restarts;
        const uint32_t place = ay->envelope_place.load(std::memory_order_relaxed);
        ay->envelope = AyEnvelope{ay->envelope_cycles.load(std::memory_order_relaxed), uint8_t(place & 0x0F),
                                  uint8_t((place >> 8) & 1), uint8_t((place >> 16) & 1), uint8_t((place >> 24) & 0x0F)};
        ay->cycle_fraction = 0;
    }
    const uint8_t mixer = reg[AY_MIXER];
    const uint8_t shape = reg[AY_ENVELOPE_SHAPE];
    const uint16_t envelope_period = ay_envelope_period_of(reg);
    uint32_t tone_step[MIXER_AY_CHANNELS];
    bool silent = true;
    for (int c = 0; c < MIXER_AY_CHANNELS; c++) {
        tone_step[c] = static_cast<uint32_t>(mixer_ay_step(reg[2 * c] | (reg[2 * c + 1] & 0x0F) << 8));
        if (reg[AY_VOLUME_A + c] != 0) silent = false;
    }
    const uint64_t noise_step = mixer_ay_step(reg[AY_NOISE_PERIOD] & 0x1F);
    for (int i = 0; i < frames; i++) {
        ay->cycle_fraction += MIXER_AY_CYCLES_PER_FRAME;
        const uint32_t cycles = ay->cycle_fraction >> 16;
        ay->cycle_fraction &= 0xFFFF;
        if (!ay->envelope.holding) ay_envelope_advance(&ay->envelope, shape, envelope_period, cycles);
        ay->noise_phase += noise_step;
        while (ay->noise_phase >> 32) {
            ay->noise_phase -= uint64_t(1) << 32;
            ay->noise_lfsr = mixer_ay_shift(ay->noise_lfsr);
        }
        const uint32_t noise = ay->noise_lfsr & 1;
        int32_t mixed = 0;
        for (int c = 0; c < MIXER_AY_CHANNELS; c++) {
            const uint32_t tone = ay->tone_phase[c] < 0x80000000u ? 1 : 0;
            ay->tone_phase[c] += tone_step[c];
            const uint8_t volume = reg[AY_VOLUME_A + c];
            const int level = (volume & AY_VOLUME_ENVELOPE) ? ay_envelope_level(ay->envelope) : volume & 0x0F;
            const uint32_t high = (tone | ((mixer >> c) & 1)) & (noise | ((mixer >> (c + 3)) & 1));
            mixed += high ? mixer_ay_level_table.amplitude[level] : -mixer_ay_level_table.amplitude[level];
        }
        if (silent) continue;
        for (int side = 0; side < 2; side++) {
            int32_t sample = out[2 * i + side] + mixed;
            out[2 * i + side] = static_cast<int16_t>(sample > 32767 ? 32767 : sample < -32768 ? -32768 : sample);
        }
    }
}
