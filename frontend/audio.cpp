// The SDL audio device around the mixer.
#include "frontend/audio.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "frontend/mixer.h"
#include "frontend/settings.h"

std::atomic<int32_t> audio_volume{AUDIO_VOLUME_START};

// Allocated once the device is open and kept; the callback does nothing
// while it is null.
static std::atomic<int16_t *> audio_mix_buffer{nullptr};
static SDL_AudioSpec audio_spec;

bool audio_open() {
    audio_spec = SDL_AudioSpec{};
    audio_spec.freq = AUDIO_FREQUENCY;
    audio_spec.format = AUDIO_S16LSB;
    audio_spec.channels = AUDIO_CHANNELS;
    audio_spec.samples = AUDIO_SAMPLES;
    audio_spec.callback = audio_callback;
    audio_spec.userdata = nullptr;
    // No obtained format: SDL converts to the device's real format and always
    // calls back in this one.
    if (SDL_OpenAudio(&audio_spec, nullptr) < 0) {
        fprintf(stderr, "Couldn't open audio: %s\n", SDL_GetError());
        return false;
    }
    settings.audio_spec = &audio_spec;
    if (audio_mix_buffer.load(std::memory_order_acquire) == nullptr) {
        void *buffer = malloc(AUDIO_SAMPLES * AUDIO_FRAME_BYTES);
        audio_mix_buffer.store(static_cast<int16_t *>(buffer), std::memory_order_release);
    }
    platform.delay_ms(AUDIO_OPEN_SETTLE_MS);
    SDL_PauseAudio(0);
    return true;
}

// SDL asks for one buffer of AUDIO_SAMPLES frames; should it ever ask for
// more, the rest is mixed in further buffer-sized pieces rather than read
// past the buffer. A trailing partial frame is left as it is.
void audio_callback(void *, uint8_t *stream, int len) {
    int16_t *buffer = audio_mix_buffer.load(std::memory_order_acquire);
    if (buffer == nullptr) {
        return;
    }
    if (__atomic_load_n(&settings.cv_snd_enable, __ATOMIC_RELAXED) == 0) {
        memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    const MixerSnapshot snapshot = mixer_snapshot();
    const int volume = audio_mix_volume();
    int frames = len / AUDIO_FRAME_BYTES;
    while (frames > 0) {
        int piece = frames < AUDIO_SAMPLES ? frames : AUDIO_SAMPLES;
        mixer_render(snapshot, buffer, piece);
        uint32_t bytes = static_cast<uint32_t>(piece * AUDIO_FRAME_BYTES);
        SDL_MixAudio(stream, reinterpret_cast<uint8_t *>(buffer), bytes, volume);
        stream += bytes;
        frames -= piece;
    }
}

void audio_pause() {
    SDL_PauseAudio(1);
}

void audio_resume() {
    if (settings.cv_snd_enable != 0) {
        SDL_PauseAudio(0);
    }
}

void audio_close() {
    SDL_CloseAudio();
}

int32_t audio_get_volume() {
    return audio_volume.load(std::memory_order_relaxed);
}

void audio_volume_down() {
    int32_t volume = audio_get_volume() - AUDIO_VOLUME_STEP;
    audio_volume.store(volume < 0 ? 0 : volume, std::memory_order_relaxed);
}

void audio_volume_up() {
    int32_t volume = audio_get_volume() + AUDIO_VOLUME_STEP;
    audio_volume.store(volume > AUDIO_VOLUME_MAX ? AUDIO_VOLUME_MAX : volume,
                       std::memory_order_relaxed);
}

int audio_mix_volume() {
    return audio_get_volume() * SDL_MIX_MAXVOLUME / AUDIO_VOLUME_MAX;
}
