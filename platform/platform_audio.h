// The sound output device: SDL's one audio device at 44100 Hz, signed
// 16-bit little-endian stereo, buffers of 1024 frames, filled from SDL's
// audio thread by a callback the program supplies.
#pragma once

#include <cstdint>

constexpr int PLATFORM_AUDIO_FREQUENCY = 44100;
constexpr int PLATFORM_AUDIO_CHANNELS = 2;
constexpr int PLATFORM_AUDIO_SAMPLES = 1024;   // smallest power of two >= 735 (1/60 s)
constexpr int PLATFORM_MIX_MAX_VOLUME = 128;   // SDL_MIX_MAXVOLUME

// Called on the audio thread with `len` bytes to fill.
using PlatformAudioCallback = void (*)(void *context, uint8_t *stream, int len);

// Opens the device paused; false (with SDL's error in platform_error) when
// it cannot be opened. SDL converts to the device's real format, so the
// callback always sees this one.
bool platform_audio_open(PlatformAudioCallback callback, void *context);

void platform_audio_pause(bool paused);
void platform_audio_close();

// Adds `len` bytes of 16-bit samples from `from` into `to` at a volume of
// 0..128, clipping (SDL_MixAudio).
void platform_audio_mix(uint8_t *to, const uint8_t *from, uint32_t len, int volume);
