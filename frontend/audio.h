// The audio device: SDL's output at 44100 Hz, 16-bit stereo, fed by the
// mixer from SDL's audio thread, with the program's output volume.
//
// Sharing with the audio thread: the output volume is a relaxed atomic;
// the sound-enable setting is read with a relaxed atomic load once per
// callback.
#pragma once

#include <atomic>
#include <cstdint>

constexpr int AUDIO_FREQUENCY = 44100;
constexpr int AUDIO_CHANNELS = 2;
constexpr int AUDIO_SAMPLES = 1024;                      // smallest power of two >= 735 (1/60 s)
constexpr int AUDIO_FRAME_BYTES = 2 * AUDIO_CHANNELS;    // one 16-bit stereo frame
constexpr int AUDIO_VOLUME_START = 50;
constexpr int AUDIO_VOLUME_MAX = 100;
constexpr int AUDIO_VOLUME_STEP = 2;
constexpr uint32_t AUDIO_OPEN_SETTLE_MS = 1000;

// Output volume 0..100, 50 at program start; not saved with the settings.
extern std::atomic<int32_t> audio_volume;

// Opens the device and leaves it playing; false (with "Couldn't open
// audio: ..." on standard error) when SDL cannot open it.
bool audio_open();

// SDL's fill callback: mixes len bytes of sound into stream, or writes
// silence when sound is disabled. Untouched when no mix buffer exists.
void audio_callback(void *userdata, uint8_t *stream, int len);

void audio_pause();
// Restarts the output only when sound is enabled.
void audio_resume();
void audio_close();

int32_t audio_get_volume();
void audio_volume_down();   // -2, not below 0
void audio_volume_up();     // +2, not above 100

// The volume SDL_MixAudio gets: 0..128 for 0..100.
int audio_mix_volume();
