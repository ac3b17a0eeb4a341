// The audio device on SDL.
#include "platform/platform_audio.h"

#include <SDL.h>

bool platform_audio_open(PlatformAudioCallback callback, void *context) {
    SDL_AudioSpec platform_audio_spec = {};
    platform_audio_spec.freq = PLATFORM_AUDIO_FREQUENCY;
    platform_audio_spec.format = AUDIO_S16LSB;
    platform_audio_spec.channels = PLATFORM_AUDIO_CHANNELS;
    // Each callback is asked for 1024 frames x 2 channels x 2 bytes = 4096 bytes, about 23 ms of
    // sound.
    platform_audio_spec.samples = PLATFORM_AUDIO_SAMPLES;
    platform_audio_spec.callback = callback;
    platform_audio_spec.userdata = context;
    return SDL_OpenAudio(&platform_audio_spec, nullptr) >= 0;
}

void platform_audio_pause(bool paused) {
    SDL_PauseAudio(paused ? 1 : 0);
}

// Waits for the audio thread to finish, so the callback's context must stay alive until this
// returns.
void platform_audio_close() {
    SDL_CloseAudio();
}

void platform_audio_mix(uint8_t *to, const uint8_t *from, uint32_t len, int volume) {
    SDL_MixAudio(to, from, len, volume);
}
