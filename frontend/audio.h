// The audio feed: the platform's output device (44100 Hz, 16-bit stereo)
// fed by the mixer from the audio thread, with the program's output volume.
//
// Sharing with the audio thread: everything the callback reads of the
// main thread's (the volume, whether sound is on, whether the mix buffer
// is ready, the mixer's channels) is a relaxed atomic on both sides.
#pragma once

#include <atomic>
#include <cstdint>

#include "frontend/mixer.h"
#include "platform/platform_audio.h"

constexpr int AUDIO_FREQUENCY = PLATFORM_AUDIO_FREQUENCY;
constexpr int AUDIO_CHANNELS = PLATFORM_AUDIO_CHANNELS;
constexpr int AUDIO_SAMPLES = PLATFORM_AUDIO_SAMPLES;
constexpr int AUDIO_FRAME_BYTES = 2 * AUDIO_CHANNELS;    // one 16-bit stereo frame
constexpr int AUDIO_VOLUME_START = 50;
constexpr int AUDIO_VOLUME_MAX = 100;
constexpr int AUDIO_VOLUME_STEP = 2;
constexpr uint32_t AUDIO_OPEN_SETTLE_MS = 1000;

struct AudioFeed {
    Mixer mixer;
    std::atomic<int32_t> volume;      // output volume 0..100, 50 at program start; not saved
    std::atomic<int32_t> enabled;     // the sound-enable option, as the audio thread sees it
    std::atomic<bool> open;           // the device is open and the callback may mix
    int16_t buffer[AUDIO_SAMPLES * AUDIO_CHANNELS];   // audio thread only: one mixed piece
};

// A feed as the program starts it: mixer silent, volume 50, sound off
// until the options are set, device closed.
void audio_init(AudioFeed *feed);

// Opens the device and leaves it playing; false (with "Couldn't open
// audio: ..." on standard error) when it cannot be opened.
bool audio_open(AudioFeed *feed);

// The device's fill callback (the context is the AudioFeed): mixes len
// bytes of sound into stream, or writes silence when sound is disabled.
// Untouched while the device is not open.
void audio_callback(void *feed, uint8_t *stream, int len);

// Sets what the audio thread takes for the sound-enable option; every
// writer of cv_snd_enable calls it.
void audio_set_enabled(AudioFeed *feed, int32_t enabled);

void audio_pause(AudioFeed *feed);
// Restarts the output only when sound is enabled.
void audio_resume(AudioFeed *feed);
void audio_close(AudioFeed *feed);

int32_t audio_get_volume(const AudioFeed *feed);
void audio_volume_down(AudioFeed *feed);   // -2, not below 0
void audio_volume_up(AudioFeed *feed);     // +2, not above 100

// The volume the device's mixing gets: 0..128 for 0..100.
int audio_mix_volume(const AudioFeed *feed);
