// The SN76489-family sound chip's waveforms on the CPU clock: three tone
// counters with their flip-flops and the noise counter with its 15-bit
// shift register, read from the chip's registers (core/psg.h) and turned
// into band-limited steps of the frame's sound (core/sound_steps.h).
//
// The chip divides the CPU clock by 16; a tone of period N flips its output
// every 16 N T-states (N = 0 counts as 1024), the noise register shifts
// every 512, 1024 or 2048 T-states or once a period of tone 2 (32 N).
// White noise feeds bit 0 XOR bit 1 back into bit 14 (32767 shifts
// before it repeats), periodic noise bit 0 alone (one pulse every 15);
// a write of the noise control starts the register again (while the noise
// channel is silent its register keeps its bits). A channel's
// output swings between 0 and its volume (the 16 attenuation steps taken
// as linear loudness), so a tone above the output band is heard as its
// mean, half its volume, and writing the volume plays samples. A wave in
// the band swings about 0 instead, from minus to plus half its volume:
// the console's output coupling takes that mean away anyway, and four
// channels starting at their loudest then do not overload the output.
// A tone whose harmonics all lie above the band (periods 6-16 at 44100
// Hz) is made as its fundamental alone, a sine, sample by sample; noise
// shifting faster than the output frames come takes box steps
// (core/sound_steps.h), which cost two additions instead of a kernel.
// Not emulated: the chip's logarithmic volume curve.
#pragma once

#include <cstdint>

#include "core/psg.h"
#include "core/sound_clock.h"
#include "core/sound_steps.h"

constexpr int PSG_WAVE_CHANNELS = 4;                // 0-2 tones, 3 noise
constexpr int32_t PSG_CYCLES_PER_TICK = 16;          // the chip's divider
constexpr int32_t PSG_PERIOD_ZERO = 1024;            // what a tone period of 0 counts as
constexpr int32_t PSG_VOLUME_MAX = 240;
constexpr int32_t PSG_LEVEL_PER_VOLUME = 44;         // output units at the top of a channel's swing per volume unit
constexpr uint16_t PSG_NOISE_START = 0x4000;

struct PsgWave {
    int32_t count[PSG_WAVE_CHANNELS];   // T-states to the channel's next flip (noise: next shift), 0..period
    uint8_t high[3];                    // the tones' flip-flops
    uint8_t reserved;
    uint16_t lfsr;                      // the noise shift register, 15 bits, output in bit 0
    uint16_t reserved2;
    int32_t level[PSG_WAVE_CHANNELS];   // what each channel has put into the step buffer, output units, +-5280
    int32_t time;                       // T-states of the frame the chip has been run to
};

// Counters at their first T-state, flip-flops low, the noise register at
// its start, every level 0, time 0.
void psg_wave_reset(PsgWave *wave);

// Runs the chip from its time to T-state `to` of the frame with the
// registers as they are, adding its level changes to `steps`. A `to`
// before the chip's time does nothing.
void psg_wave_run(PsgWave *wave, const PsgState *psg, const PsgPeriods *periods, const SoundClock *clock,
                  SoundSteps *steps, int32_t to);

// A write of the noise control: the shift register starts again.
void psg_wave_noise_written(PsgWave *wave);

// One shift of the noise register, white or periodic.
uint16_t psg_noise_shift(uint16_t lfsr, bool periodic);

// The frame has ended `cycles` T-states in: the chip's time counts from the next.
void psg_wave_next_frame(PsgWave *wave, int32_t cycles);
