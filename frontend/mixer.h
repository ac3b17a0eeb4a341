// The four-channel mixer behind the audio device: three square-wave tones
// and one white-noise channel, each with a frequency and a volume that the
// sound generator hands over once per frame.
//
// Made: square tones at the sound chip's real pitch (3579545 / (32 N) Hz
// for tone period N), white noise from a pre-computed table at the chip's
// shift rates, 16 volume steps as linear factors. Not made: periodic
// noise, the chip's exact noise polynomial, any filtering or band
// limiting (tones alias above a few kHz like the original's square waves).
//
// Sharing with the audio thread: the main thread writes each channel's
// step and volume and the noise table; the callback reads them. All of
// them are relaxed atomics of 32 bits (16 for table entries), so there is
// no data race, and each is read once per callback, so a change reaches
// the output at the next callback. A noise table rebuild that overlaps a
// callback may give that callback a mix of old and new entries; both are
// the same kind of white noise, so that is inaudible and needs no lock.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "frontend/mixer_ay.h"

constexpr int MIXER_CHANNEL_COUNT = 4;
constexpr int MIXER_NOISE_CHANNEL = 3;
constexpr int MIXER_SAMPLE_RATE = 44100;               // output frames per second
constexpr int MIXER_SQUARE_LENGTH = 64;                // one tone period
constexpr int MIXER_NOISE_LENGTH = 32768;
constexpr int MIXER_PHASE_SHIFT = 8;                   // phase units per table entry: 256
constexpr uint32_t MIXER_TONE_PERIOD = MIXER_SQUARE_LENGTH << MIXER_PHASE_SHIFT;  // 16384
constexpr int MIXER_FRACTION_BITS = 16;                // finer step resolution below a phase unit
constexpr int16_t MIXER_WAVE_HIGH = 32767;
constexpr int16_t MIXER_WAVE_LOW = -32767;
constexpr int MIXER_VOLUME_SHIFT = 10;                 // 240 x 32767 >> 10: +7679 per channel
constexpr uint32_t MIXER_LFSR_START = 1;
constexpr uint32_t MIXER_LFSR_OUTPUT_BIT = 30;
constexpr uint32_t MIXER_LFSR_TAPS = 0x08000001;

struct MixerChannel {
    uint32_t phase;                        // audio thread only; table index = phase >> 8
    uint32_t phase_fraction;               // audio thread only; below phase, 0..65535
    std::atomic<int32_t> step;             // phase units added per output frame
    std::atomic<uint32_t> step_fraction;   // and this many 1/65536 units, 0..65535
    std::atomic<int32_t> volume;           // 0..240; its low 16 bits are a signed factor
};

// One tone period: 32 entries high, 32 low.
extern const std::array<int16_t, MIXER_SQUARE_LENGTH> square_wave;

struct Mixer {
    MixerChannel channels[MIXER_CHANNEL_COUNT];            // 0-2 tones, 3 noise
    std::atomic<int16_t> noise_wave[MIXER_NOISE_LENGTH];   // +32767 or -32767, rebuilt by every mixer_reset
    // Shift register the noise table is drawn from; MIXER_LFSR_START at
    // first and carried on from reset to reset. Main thread only.
    uint32_t noise_lfsr;
    MixerAy ay;   // the Super Game Module's sound chip, added to the mix
};

// A mixer as the program starts it: silent, phases 0, the shift register
// at its start value and the noise table empty until the first reset.
void mixer_init(Mixer *mixer);

// What one callback reads of the shared values, so a whole callback mixes
// with one set of steps and volumes.
struct MixerSnapshot {
    int32_t step[MIXER_CHANNEL_COUNT];
    uint32_t step_fraction[MIXER_CHANNEL_COUNT];
    int16_t volume[MIXER_CHANNEL_COUNT];
};

// Silences all four channels (steps and volumes 0, phases kept) and
// rebuilds the noise table from noise_lfsr.
void mixer_reset(Mixer *mixer);

// The sound generator's sink: channel 0..3 (3 noise), frequency value
// (0 silent), volume 0..240. Channels outside 0..3 are ignored.
void mixer_set_channel(Mixer *mixer, int channel, int32_t frequency, int32_t volume);

// mixer_set_channel as the sound chip's sink (the context is the Mixer).
void mixer_sound_sink(void *mixer, int channel, int32_t frequency, int32_t volume);

// The step (in 1/65536 phase units per output frame) that plays a channel
// whose sound generator frequency value is `frequency` at the chip's own
// pitch; 0 for a silent channel.
uint64_t mixer_tone_step(int32_t frequency);
uint64_t mixer_noise_step(int32_t frequency);

// Reads the shared steps and volumes once.
MixerSnapshot mixer_snapshot(const Mixer *mixer);

// Mixes `frames` stereo frames into out (left, right, left, ...) and
// advances the phases. Audio thread (or a test with the device paused).
void mixer_render(Mixer *mixer, const MixerSnapshot &snapshot, int16_t *out, int frames);
