// The sound chip's counters, flip-flops and noise register, as steps.
#include "core/psg_sound.h"

constexpr uint8_t PSG_NOISE_MODE_TONE2 = 3;    // the noise follows tone 2
constexpr int32_t PSG_NOISE_BASE_TICKS = 16;   // rate 0 shifts as a tone of period 16 would flip twice

void psg_wave_reset(PsgWave *wave) {
    *wave = PsgWave{};
    for (int32_t &count : wave->count) count = 1;
    wave->lfsr = PSG_NOISE_START;
}

void psg_wave_noise_written(PsgWave *wave) {
    wave->lfsr = PSG_NOISE_START;
}

void psg_wave_next_frame(PsgWave *wave, int32_t cycles) {
    wave->time = wave->time > cycles ? wave->time - cycles : 0;
}

static int32_t psg_tone_period(const PsgPeriods *periods, int channel) {
    const int32_t n = periods->tone[channel] & 0x3FF;
    return n == 0 ? PSG_PERIOD_ZERO : n;
}

// A volume from a save state may be anything: held to the chip's 0..240.
static int32_t psg_wave_volume(const PsgState *psg, int c) {
    const int32_t volume = psg->volume[c];
    return volume < 0 ? 0 : volume > PSG_VOLUME_MAX ? PSG_VOLUME_MAX : volume;
}

// Moves channel c to `level` at T-state `cycle`.
static void psg_wave_move(PsgWave *wave, const SoundClock *clock, SoundSteps *steps, int c, int32_t cycle,
                          int32_t level) {
    if (level != wave->level[c]) {
        sound_steps_add(steps, sound_clock_time(clock, cycle), level - wave->level[c]);
        wave->level[c] = level;
    }
}

// A counter runs `span` T-states without being heard: how many times it
// reloads, and where it stands after.
static int32_t psg_count_through(int32_t *count, int32_t period, int32_t span) {
    if (span < *count) {
        *count -= span;
        return 0;
    }
    const int32_t past = span - *count;
    *count = period - past % period;
    return 1 + past / period;
}

// One tone from the chip's time to `to`: a flip every half period, or,
// above the band or silent, only the counter moving on.
static void psg_tone_run(PsgWave *wave, const PsgState *psg, const PsgPeriods *periods, const SoundClock *clock,
                         SoundSteps *steps, int c, int32_t to) {
    const int32_t half = psg_tone_period(periods, c) * PSG_CYCLES_PER_TICK;
    const int32_t top = psg_wave_volume(psg, c) * PSG_LEVEL_PER_VOLUME;
    int32_t *count = &wave->count[c];
    // A shorter period takes over at once rather than after the old one.
    if (*count > half) *count = half;
    if (half < clock->band_half_period || top == 0) {
        psg_wave_move(wave, clock, steps, c, wave->time, top / 2);
        if (psg_count_through(count, half, to - wave->time) & 1) wave->high[c] ^= 1;
        return;
    }
    psg_wave_move(wave, clock, steps, c, wave->time, wave->high[c] ? top / 2 : -top / 2);
    int32_t at = wave->time + *count;
    while (at < to) {
        wave->high[c] ^= 1;
        sound_steps_add(steps, sound_clock_time(clock, at), wave->high[c] ? top : -top);
        at += half;
    }
    wave->level[c] = wave->high[c] ? top / 2 : -top / 2;
    *count = at - to;   // 0: the next flip falls on `to`
}

uint16_t psg_noise_shift(uint16_t lfsr, bool periodic) {
    const unsigned feedback = periodic ? lfsr & 1u : (lfsr ^ (lfsr >> 1)) & 1u;
    return static_cast<uint16_t>((lfsr >> 1) | (feedback << 14));
}

// The noise from the chip's time to `to`: a shift every period, the
// channel up while bit 0 is set.
static void psg_noise_run(PsgWave *wave, const PsgState *psg, const PsgPeriods *periods, const SoundClock *clock,
                          SoundSteps *steps, int32_t to) {
    const int32_t ticks = psg->noise_mode == PSG_NOISE_MODE_TONE2 ? psg_tone_period(periods, 2)
                                                                   : PSG_NOISE_BASE_TICKS << (psg->noise_mode & 3);
    const int32_t period = 2 * ticks * PSG_CYCLES_PER_TICK;
    const int32_t top = psg_wave_volume(psg, 3) * PSG_LEVEL_PER_VOLUME;
    const bool periodic = psg->noise_periodic != 0;
    int32_t *count = &wave->count[3];
    if (*count > period) *count = period;
    if (top == 0) {   // unheard, the register keeps its bits (the same noise goes on later)
        psg_wave_move(wave, clock, steps, 3, wave->time, 0);
        psg_count_through(count, period, to - wave->time);
        return;
    }
    uint16_t lfsr = wave->lfsr;
    psg_wave_move(wave, clock, steps, 3, wave->time, (lfsr & 1) ? top / 2 : -top / 2);
    int32_t at = wave->time + *count;
    while (at < to) {
        lfsr = psg_noise_shift(lfsr, periodic);
        psg_wave_move(wave, clock, steps, 3, at, (lfsr & 1) ? top / 2 : -top / 2);
        at += period;
    }
    wave->lfsr = lfsr;
    *count = at - to;
}

void psg_wave_run(PsgWave *wave, const PsgState *psg, const PsgPeriods *periods, const SoundClock *clock,
                  SoundSteps *steps, int32_t to) {
    if (to <= wave->time) return;
    for (int c = 0; c < 3; c++) psg_tone_run(wave, psg, periods, clock, steps, c, to);
    psg_noise_run(wave, psg, periods, clock, steps, to);
    wave->time = to;
}
