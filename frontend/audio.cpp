// The audio feed around the mixer.
#include "frontend/audio.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

// Starts, stops and fills the sound output, with the program and the audio thread sharing one
// AudioFeed through its atomics and mixer. The feed is initialised before it is opened; after that
// the device calls back for sound, and the mixer's output goes through the feed's buffer into the
// stream at the current volume. Switching sound off keeps the callback writing silence, while
// pausing acts on the device itself.
void audio_init(AudioFeed *feed) {
    mixer_init(&feed->mixer);
    feed->volume.store(AUDIO_VOLUME_START, std::memory_order_relaxed);
    feed->enabled.store(0, std::memory_order_relaxed);
    feed->open.store(false, std::memory_order_relaxed);
}

bool audio_open(AudioFeed *feed) {
    if (!platform_audio_open(audio_callback, feed)) {
        fprintf(stderr, "Couldn't open audio: %s\n", platform_error());
        return false;
    }
    // Set before the device is unpaused, because a callback that finds it false returns without
    // filling the stream.
    feed->open.store(true, std::memory_order_release);
    platform.delay_ms(AUDIO_OPEN_SETTLE_MS);
    platform_audio_pause(false);
    return true;
}

// The device asks for one buffer of AUDIO_SAMPLES frames; should it ever ask
// for more, the rest is mixed in further buffer-sized pieces rather than
// read past the buffer. A trailing partial frame is left as it is.
void audio_callback(void *context, uint8_t *stream, int len) {
    AudioFeed *feed = static_cast<AudioFeed *>(context);
    if (!feed->open.load(std::memory_order_acquire)) {
        return;
    }
    if (feed->enabled.load(std::memory_order_relaxed) == 0) {
        memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    // Snapshot and volume are taken once per call, so a request split into several pieces is mixed
    // from the same values throughout.
    const MixerSnapshot snapshot = mixer_snapshot(&feed->mixer);
    const int volume = audio_mix_volume(feed);
    int frames = len / AUDIO_FRAME_BYTES;
    while (frames > 0) {
        int piece = frames < AUDIO_SAMPLES ? frames : AUDIO_SAMPLES;
        mixer_render(&feed->mixer, snapshot, feed->buffer, piece);
        uint32_t bytes = static_cast<uint32_t>(piece * AUDIO_FRAME_BYTES);
        platform_audio_mix(stream, reinterpret_cast<const uint8_t *>(feed->buffer), bytes, volume);
        stream += bytes;
        frames -= piece;
    }
}

void audio_set_enabled(AudioFeed *feed, int32_t enabled) {
    feed->enabled.store(enabled, std::memory_order_relaxed);
}

void audio_pause(AudioFeed *) {
    platform_audio_pause(true);
}

void audio_resume(AudioFeed *feed) {
    if (feed->enabled.load(std::memory_order_relaxed) != 0) {
        platform_audio_pause(false);
    }
}

void audio_close(AudioFeed *feed) {
    platform_audio_close();
    feed->open.store(false, std::memory_order_release);
}

int32_t audio_get_volume(const AudioFeed *feed) {
    return feed->volume.load(std::memory_order_relaxed);
}

void audio_volume_down(AudioFeed *feed) {
    // Load and store are separate steps, so this relies on a single thread changing the volume;
    // the callback just reads it.
    int32_t volume = audio_get_volume(feed) - AUDIO_VOLUME_STEP;
    feed->volume.store(volume < 0 ? 0 : volume, std::memory_order_relaxed);
}

void audio_volume_up(AudioFeed *feed) {
    int32_t volume = audio_get_volume(feed) + AUDIO_VOLUME_STEP;
    feed->volume.store(volume > AUDIO_VOLUME_MAX ? AUDIO_VOLUME_MAX : volume, std::memory_order_relaxed);
}

// Integer division rounds down: 50 gives 50 * 128 / 100 = 64, and 98 gives 125.
int audio_mix_volume(const AudioFeed *feed) {
    return audio_get_volume(feed) * PLATFORM_MIX_MAX_VOLUME / AUDIO_VOLUME_MAX;
}
