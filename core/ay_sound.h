// The AY-3-8910's waveforms on the CPU clock: three tone counters, the
// 17-bit noise register, the mixer, the volumes and the envelope (whose
// position is the chip's own, AyState::envelope), turned into
// band-limited steps of the frame's sound (core/sound_steps.h).
//
// The chip runs at half the CPU clock: a tone flips every 16 TP T-states,
// the noise shifts every 32 NP, the envelope steps every 32 EP (periods
// of 0 act as 1). A channel is up while its enabled sources are high
// (with none enabled it stays up), at one of 16 levels 3 dB apart (0
// silent), swinging about 0 from minus to plus half the level as the
// console's chip does; level 15 swings as far as a full tone channel of
// the console's own chip. A tone above the output band counts as its mean,
// 0 to the level, half of it. The three channels change together, so each
// change of the chip is one step of their sum. Noise or envelope at
// periods 1-2 (changing faster than the output frames come) take a lean
// loop, the noise's shifts as ticks, whose changes are box steps; the
// tones' flips stay band-limited but for a tone whose harmonics all lie
// above the band on a channel that also takes that noise: the product is
// noise above the band too, heard as its mean per output frame.
#pragma once

#include <cstdint>

#include "core/ay.h"
#include "core/sound_clock.h"
#include "core/sound_steps.h"

constexpr int AY_WAVE_CHANNELS = 3;
constexpr int32_t AY_WAVE_FULL = 10560;   // level 15's top: a tone channel of the console's chip at its loudest
constexpr uint32_t AY_NOISE_START = 1;

struct AyWave {
    int32_t tone_count[AY_WAVE_CHANNELS];   // T-states to each tone's next flip, 0..16 TP
    uint8_t tone_high[AY_WAVE_CHANNELS];    // the tones' flip-flops
    uint8_t reserved;
    int32_t noise_count;                    // T-states to the next shift, 0..32 NP
    uint32_t lfsr;                          // the noise register, 17 bits, output in bit 0
    int32_t level;                          // what the three channels have put into the step buffer together, +-15840
    int32_t time;                           // T-states of the frame the chip has been run to
};

// The output of a level 0..15 at the top of its swing.
int32_t ay_wave_level(int level);

// Counters at their first T-state, flip-flops low, the noise register at
// its start, level 0, time 0.
void ay_wave_reset(AyWave *wave);

// Runs the chip from its time to T-state `to` with the registers as they
// are, moving its envelope on and adding its level changes to `steps`.
void ay_wave_run(AyWave *wave, AyState *ay, const SoundClock *clock, SoundSteps *steps, int32_t to);

// The frame has ended `cycles` T-states in: the chip's time counts from the next.
void ay_wave_next_frame(AyWave *wave, int32_t cycles);
