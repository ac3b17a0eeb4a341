// The Super Game Module's AY-3-8910 made audible: three square tones, the
// 17-bit noise, the mixer register, the volumes and the envelope, from the
// chip's registers handed over once per frame, added to the sound chip's
// mix at the same loudness (level 15 swings as far as a full tone channel
// of the console's own sound chip).
//
// Made: tones at clock / (16 TP) and noise shifts at clock / (16 NP) for
// the chip's clock of half the CPU's (TP and NP of 0 act as 1), a channel
// sounding while its enabled sources are high (with none enabled it holds
// its level), 16 levels 3 dB apart with 0 silent, the envelope's 16
// shapes at clock / (256 EP) a cycle, taken up from the chip's own
// position whenever the game restarts it. Not made: changes inside a frame.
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

constexpr int MIXER_AY_CHANNELS = 3;
constexpr int MIXER_AY_REGISTER_WORDS = AY_REGISTER_COUNT / 4;
constexpr int32_t MIXER_AY_FULL = 7679;            // level 15: one full tone of the console's chip
constexpr uint32_t MIXER_AY_LFSR_START = 1;

struct MixerAy {
    std::atomic<uint32_t> regs[MIXER_AY_REGISTER_WORDS];   // four registers a word, register 0 lowest
    std::atomic<uint32_t> envelope_cycles;                 // the position handed over with a restart
    std::atomic<uint32_t> envelope_place;                  // step | attack << 8 | holding << 16 | level << 24
    std::atomic<uint32_t> restarts;                        // restarts handed over so far
    // The callback's own.
    uint32_t seen_restarts;
    uint32_t tone_phase[MIXER_AY_CHANNELS];   // 2^32 a period
    uint64_t noise_phase;                     // 2^32 a shift
    uint32_t noise_lfsr;                      // 17 bits
    uint32_t cycle_fraction;                  // CPU cycles not yet given to the envelope, x 65536
    AyEnvelope envelope;
};

// The amplitude of a level 0..15.
int16_t mixer_ay_level(int level);

// Silent, registers 0, the envelope held at 0, phases 0.
void mixer_ay_init(MixerAy *ay);

// Silences the chip (registers 0, envelope held at 0); phases kept.
void mixer_ay_reset(MixerAy *ay);

// The chip's registers, and its envelope position when it was restarted.
// Main thread: the sound chip's sink.
void mixer_ay_update(MixerAy *ay, const AyState &state);
void mixer_ay_sink(void *mixer_ay, const AyState &state);

// Adds `frames` stereo frames of the chip's sound to out, saturating.
// Audio thread.
void mixer_ay_render(MixerAy *ay, int16_t *out, int frames);
