// The Super Game Module's AY-3-8910 made audible: three square tones, the
// 17-bit noise, the mixer register, the volumes and the envelope, from the
// chip's registers handed over once per frame, added to the sound chip's
// band-limited step buffer at the same loudness (level 15 swings as far as
// a full tone channel of the console's own sound chip).
//
// Made: tone edges every 8 TP chip clocks and noise shifts every 16 NP for
// the chip's clock of half the CPU's (TP and NP of 0 act as 1), a channel
// up while its enabled sources are high and down otherwise (with none
// enabled it holds its level up), 16 levels 3 dB apart with 0 silent, the
// envelope's 16 shapes stepping every 16 EP chip clocks, taken up from the
// chip's own position whenever the game restarts it. Every change of a
// channel's output (a tone edge, a noise shift, an envelope step, a new
// register value) is a band-limited step at its exact time. Not made:
// changes inside a frame.
//
// Sharing with the audio thread: the registers and the envelope position
// handed over are relaxed atomics of 32 bits; a counter of restarts,
// stored with release after the position and read with acquire, tells the
// callback to take the position up. Everything else belongs to the
// callback.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/ay.h"
#include "frontend/mixer_steps.h"

constexpr int MIXER_AY_CHANNELS = 3;
constexpr int MIXER_AY_REGISTER_WORDS = AY_REGISTER_COUNT / 4;
constexpr int32_t MIXER_AY_FULL = 5280;            // level 15: one full tone of the console's chip
constexpr uint32_t MIXER_AY_LFSR_START = 1;

struct MixerAy {
    std::atomic<uint32_t> regs[MIXER_AY_REGISTER_WORDS];   // four registers a word, register 0 lowest
    std::atomic<uint32_t> envelope_cycles;                 // the position handed over with a restart
    std::atomic<uint32_t> envelope_place;                  // step | attack << 8 | holding << 16 | level << 24
    std::atomic<uint32_t> restarts;                        // restarts handed over so far
    // The callback's own. Times are step-buffer units from the start of
    // the chunk being mixed.
    uint32_t seen_restarts;
    uint8_t reg[AY_REGISTER_COUNT];        // the registers this callback mixes with
    uint64_t tone_next[MIXER_AY_CHANNELS]; // to each tone's next edge
    bool tone_high[MIXER_AY_CHANNELS];
    uint64_t noise_next;                   // to the noise register's next shift
    uint32_t noise_lfsr;                   // 17 bits
    uint64_t envelope_next;                // to the envelope's next step
    AyEnvelope envelope;
    int32_t level[MIXER_AY_CHANNELS];      // what each channel has put into the step buffer
};

// The amplitude of a level 0..15.
int32_t mixer_ay_level(int level);

// Silent, registers 0, the envelope held at 0, phases 0.
void mixer_ay_init(MixerAy *ay);

// Silences the chip (registers 0, envelope held at 0); phases kept.
void mixer_ay_reset(MixerAy *ay);

// The chip's registers, and its envelope position when it was restarted.
// Main thread: the sound chip's sink.
void mixer_ay_update(MixerAy *ay, const AyState &state);
void mixer_ay_sink(void *mixer_ay, const AyState &state);

// Reads what the main thread handed over, once a callback. Audio thread.
void mixer_ay_take(MixerAy *ay);

// Adds the chip's level changes over the chunk that ends at `end` (time
// units) to `steps` and moves the chip on. Audio thread.
void mixer_ay_run(MixerAy *ay, MixerSteps *steps, uint32_t end);
