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

// The first output frame at or after T-state `cycle`, and how far into
// the frame before it `cycle` lies, in 1/2^32 frame (the clock's units).
static uint64_t psg_frame_after(const SoundClock *clock, int32_t cycle, uint32_t *frame) {
    const uint64_t at = clock->phase + uint64_t(cycle) * clock->per_cycle;
    const uint64_t whole = uint64_t(1) << SOUND_CLOCK_FRACTION_BITS;
    *frame = static_cast<uint32_t>((at + whole - 1) >> SOUND_CLOCK_FRACTION_BITS);
    return (uint64_t(*frame) << SOUND_CLOCK_FRACTION_BITS) - at;
}

// A tone whose harmonics all lie above the band is heard as its
// fundamental alone: a sine of the square wave's, 4 / pi of its half
// swing, made sample by sample (a few instructions a frame instead of a
// kernel's step 37,000 times a second). The flip-flop and counter move on
// as ever; the sine's place in its turn comes from them, so it keeps in
// step with them through register writes and saved states. Between runs
// the channel stands at its square wave's level: each run starts by
// stepping from it to the sine at its first frame and ends by stepping
// back at the frame after its last, on the same frames as the runs
// before and after it, so the sine goes on unbroken.
static void psg_tone_sine(PsgWave *wave, const SoundClock *clock, SoundSteps *steps, int c, int32_t half,
                          int32_t top, int32_t to) {
    int32_t *count = &wave->count[c];
    const int32_t into = (wave->high[c] ? half : 2 * half) - *count;   // T-states since the rise
    uint32_t turn = static_cast<uint32_t>((uint64_t(into) << 31) / uint32_t(half));
    // A turn of 2^32 is 2 half T-states; a frame 2^32 / per_cycle of them.
    const uint64_t per_frame = (uint64_t(1) << 63) / (clock->per_cycle * uint64_t(half));
    uint32_t first;
    uint32_t end;
    const uint64_t lead = psg_frame_after(clock, wave->time, &first);
    psg_frame_after(clock, to, &end);
    turn += static_cast<uint32_t>(((lead >> 16) * per_frame) >> 16);
    const int32_t amplitude = (top * 20861 + 16384) >> 15;   // 2 / pi of the whole swing
    const int16_t *table = sound_steps_sine_table();
    int32_t last = wave->level[c] * (1 << SOUND_STEPS_KERNEL_BITS);
    for (uint32_t f = first; f < end; f++) {
        const int32_t value = amplitude * sound_steps_sine(table, turn);
        sound_steps_add_at_frame(steps, f, value - last);
        last = value;
        turn += static_cast<uint32_t>(per_frame);
    }
    if (psg_count_through(count, half, to - wave->time) & 1) wave->high[c] ^= 1;
    wave->level[c] = wave->high[c] ? top / 2 : -top / 2;
    sound_steps_add_at_frame(steps, end, wave->level[c] * (1 << SOUND_STEPS_KERNEL_BITS) - last);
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
    if (half < clock->sine_half_period) {
        psg_tone_sine(wave, clock, steps, c, half, top, to);
        return;
    }
    psg_wave_move(wave, clock, steps, c, wave->time, wave->high[c] ? top / 2 : -top / 2);
    int32_t at = wave->time + *count;
    const SoundStepKernel *kernel = sound_steps_kernel();
    while (at < to) {
        wave->high[c] ^= 1;
        sound_steps_add_with(steps, kernel, sound_clock_time(clock, at), wave->high[c] ? top : -top);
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
    if (period < clock->band_half_period) {   // shifts faster than the output frames come
        int32_t level = wave->level[3];
        while (at < to) {
            lfsr = psg_noise_shift(lfsr, periodic);
            const int32_t next = (lfsr & 1) ? top / 2 : -top / 2;
            if (next != level) sound_steps_add_box(steps, sound_clock_time(clock, at), next - level);
            level = next;
            at += period;
        }
        wave->level[3] = level;
    }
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
