// The four-channel mixer behind the audio device: three square-wave tones
// and one noise channel, each with a frequency and a volume that the
// sound generator hands over once per frame.
//
// Made: square tones at the sound chip's real pitch (3579545 / (32 N) Hz
// for tone period N), noise from the chip's 15-bit shift register at its
// shift rates, white or periodic (one pulse every 15 shifts), 16 volume
// steps as linear factors. Every level change is a band-limited step at
// its exact time (frontend/mixer_steps.h), so high notes carry no folded,
// inharmonic tones, and the output is AC-coupled like the console's.
// The Super Game Module's AY-3-8910 (frontend/mixer_ay.h) adds its steps
// to the same buffer, at the same loudness.
// Not made: the chip's logarithmic volume curve, changes within a frame
// (the sound generator hands over one value per frame).
//
// Sharing with the audio thread: the main thread writes each channel's
// interval and volume and the noise kind; the callback reads them. All
// of them are relaxed atomics of 32 bits, so there is no data race, and
// each is read once per callback, so a change reaches the output at the
// next callback. Everything else in the Mixer is the audio thread's.
#pragma once

#include <atomic>
#include <cstdint>

#include "frontend/mixer_ay.h"
#include "frontend/mixer_steps.h"

constexpr int MIXER_CHANNEL_COUNT = 4;
constexpr int MIXER_TONE_COUNT = 3;
constexpr int MIXER_NOISE_CHANNEL = 3;
constexpr int MIXER_SAMPLE_RATE = 44100;      // output frames per second
constexpr int32_t MIXER_VOLUME_MAX = 240;     // the sound generator's loudest
// Output units per volume unit: a channel at volume 240 swings between
// +5280 and -5280. Four channels at their loudest then stay inside the
// 16-bit range with room for what band-limited steps overshoot (about a
// fifth of a high tone's swing) and for periodic noise, whose pulses
// stand out of their AC-coupled mean by up to twice the amplitude.
constexpr int32_t MIXER_LEVEL_PER_VOLUME = 22;

// The chip's noise shift register: 15 bits, the output in bit 0, fed back
// into bit 14; white noise feeds back bit 0 XOR bit 1 (a sequence of
// 32767 shifts), periodic noise bit 0 alone (one pulse every 15 shifts).
// A change of the noise kind restarts it from MIXER_NOISE_START.
constexpr uint16_t MIXER_NOISE_START = 0x4000;
constexpr int MIXER_NOISE_WHITE_PERIOD = 32767;
constexpr int MIXER_NOISE_PERIODIC_PERIOD = 15;

struct MixerChannel {
    // Written by the main thread:
    std::atomic<uint32_t> interval;   // step-buffer time units between level changes; 0 silent
    std::atomic<int32_t> volume;      // 0..240
    // The audio thread's:
    uint32_t next;    // time units from the next frame mixed to the next level change
    int32_t level;    // the level the channel has put into the step buffer
    bool high;        // tones: in the upper half of the wave
};

struct Mixer {
    MixerChannel channels[MIXER_CHANNEL_COUNT];   // 0-2 tones, 3 noise
    std::atomic<int32_t> noise_periodic;          // main thread: 1 periodic, 0 white
    // The audio thread's:
    uint16_t noise_register;                      // the 15-bit shift register
    int32_t noise_register_periodic;              // the kind it is running as
    MixerSteps steps;
    MixerAy ay;   // the Super Game Module's sound chip, added to the mix
};

// A mixer as the program starts it: silent, white noise, nothing pending.
// Not while the audio thread may be mixing.
void mixer_init(Mixer *mixer);

// What one callback reads of the shared values, so a whole callback mixes
// with one set of intervals and volumes.
struct MixerSnapshot {
    uint32_t interval[MIXER_CHANNEL_COUNT];
    int32_t volume[MIXER_CHANNEL_COUNT];   // clamped to 0..240
    int32_t noise_periodic;
};

// Silences all four channels (intervals and volumes 0) and makes the
// noise white again. Only the shared values change: the callback then
// brings every channel to rest with a band-limited step, as any change.
void mixer_reset(Mixer *mixer);

// The sound generator's sink: channel 0..3 (3 noise), frequency value
// (0 silent), volume 0..240. Channels outside 0..3 are ignored.
void mixer_set_channel(Mixer *mixer, int channel, int32_t frequency, int32_t volume);

// The noise channel's kind: non-zero periodic, 0 white.
void mixer_set_noise_periodic(Mixer *mixer, int periodic);

// mixer_set_channel and mixer_set_noise_periodic as the sound chip's
// sink (the context is the Mixer).
void mixer_sound_sink(void *mixer, int channel, int32_t frequency, int32_t volume);
void mixer_sound_noise_sink(void *mixer, int periodic);

// Step-buffer time units between two level changes of a channel whose
// sound generator frequency value is `frequency`, at the chip's own
// pitch: a tone changes level twice a period, the noise register shifts
// once. 0 for a silent channel.
uint32_t mixer_tone_interval(int32_t frequency);
uint32_t mixer_noise_interval(int32_t frequency);

// One shift of the noise register.
uint16_t mixer_noise_shift(uint16_t shift_register, bool periodic);

// Reads the shared intervals and volumes once.
MixerSnapshot mixer_snapshot(const Mixer *mixer);

// Mixes `frames` stereo frames into out (left, right, left, ...) and
// moves every channel on. Audio thread (or a test with the device paused).
void mixer_render(Mixer *mixer, const MixerSnapshot &snapshot, int16_t *out, int frames);
