// The audio feed: the ring between the machine's samples and the device.
#include "frontend/audio.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

// Carries stereo frames from the main thread to the device's callback through a ring addressed by
// two running counts, one for frames queued and one for frames played. The main thread advances
// only the first and the callback only the second, so neither needs a lock. Once a frame the
// machine's samples are queued, and the smoothed fill is turned into a small correction of the
// machine's resampling. audio_init comes before anything else, since it sets the counts and
// switches that the other functions read.
constexpr uint32_t AUDIO_RING_MASK = AUDIO_RING_FRAMES - 1;
static_assert((AUDIO_RING_FRAMES & AUDIO_RING_MASK) == 0, "the ring's size is a power of two");

void audio_init(AudioFeed *feed) {
    feed->volume.store(AUDIO_VOLUME_START, std::memory_order_relaxed);
    feed->enabled.store(0, std::memory_order_relaxed);
    feed->open.store(false, std::memory_order_relaxed);
    feed->written.store(0, std::memory_order_relaxed);
    feed->played.store(0, std::memory_order_relaxed);
    feed->playing.store(false, std::memory_order_relaxed);
    feed->fill_average = 0;
    feed->skew_ppm = 0;
}

bool audio_open(AudioFeed *feed) {
    if (!platform_audio_open(audio_callback, feed)) {
        fprintf(stderr, "Couldn't open audio: %s\n", platform_error());
        return false;
    }
    feed->open.store(true, std::memory_order_release);
    platform.delay_ms(AUDIO_OPEN_SETTLE_MS);
    platform_audio_pause(false);
    return true;
}

// Copies `frames` from the ring at `from` (a running count) at the volume.
static void audio_play_from_ring(AudioFeed *feed, uint8_t *stream, uint32_t from, int frames, int volume) {
    // Each piece ends at the scratch buffer's size or the ring's end, whichever is nearer. From
    // count 8190, for example, the first piece is 2 frames and the next starts at index 0.
    while (frames > 0) {
        const uint32_t at = from & AUDIO_RING_MASK;
        const uint32_t run = AUDIO_RING_FRAMES - at;
        int piece = frames < AUDIO_SAMPLES ? frames : AUDIO_SAMPLES;
        if (static_cast<uint32_t>(piece) > run) piece = static_cast<int>(run);
        const uint32_t bytes = static_cast<uint32_t>(piece * AUDIO_FRAME_BYTES);
        std::memcpy(feed->buffer, feed->ring + 2 * at, bytes);
        platform_audio_mix(stream, reinterpret_cast<const uint8_t *>(feed->buffer), bytes, volume);
        stream += bytes;
        from += static_cast<uint32_t>(piece);
        frames -= piece;
    }
}

// What the ring has goes out (all of it once it is playing); the rest of
// the buffer stays silent. A trailing partial frame is left as it is.
void audio_callback(void *context, uint8_t *stream, int len) {
    AudioFeed *feed = static_cast<AudioFeed *>(context);
    if (!feed->open.load(std::memory_order_acquire)) {
        return;
    }
    // Silence goes in first, so every early return below and any shortfall leaves a quiet buffer,
    // and the mixing starts from zero.
    memset(stream, 0, static_cast<size_t>(len));
    const uint32_t played = feed->played.load(std::memory_order_relaxed);
    // The counts may wrap: unsigned subtraction still gives the fill, and the mask still finds the
    // slot because the ring's size divides 2^32. The acquire makes the samples behind the count
    // visible here.
    const uint32_t available = feed->written.load(std::memory_order_acquire) - played;
    if (!feed->playing.load(std::memory_order_relaxed)) {
        if (available < static_cast<uint32_t>(AUDIO_TARGET_FRAMES)) return;
        feed->playing.store(true, std::memory_order_relaxed);
    }
    const int wanted = len / AUDIO_FRAME_BYTES;
    const int frames = available < static_cast<uint32_t>(wanted) ? static_cast<int>(available) : wanted;
    // A short ring still gives up what it holds, then playback waits for the full target again.
    if (frames < wanted) feed->playing.store(false, std::memory_order_relaxed);
    if (feed->enabled.load(std::memory_order_relaxed) != 0) {
        audio_play_from_ring(feed, stream, played, frames, audio_mix_volume(feed));
    }
    // The count advances even with sound disabled, so the ring drains silently. The release comes
    // after the copying because it hands these slots back to the writer.
    feed->played.store(played + static_cast<uint32_t>(frames), std::memory_order_release);
}

int32_t audio_queued_frames(const AudioFeed *feed) {
    return static_cast<int32_t>(feed->written.load(std::memory_order_relaxed) -
                                feed->played.load(std::memory_order_acquire));
}

int32_t audio_skew_for_fill(int32_t fill_average) {
    // Positive below the target, negative above it: an empty ring gives 5000, half the target
    // 2500, the target 0, and twice the target or more -5000.
    const int64_t away = int64_t(AUDIO_TARGET_FRAMES << AUDIO_FILL_SMOOTHING_SHIFT) - fill_average;
    const int64_t ppm = away * AUDIO_SKEW_MAX_PPM / (int64_t(AUDIO_TARGET_FRAMES) << AUDIO_FILL_SMOOTHING_SHIFT);
    return static_cast<int32_t>(ppm > AUDIO_SKEW_MAX_PPM ? AUDIO_SKEW_MAX_PPM
                                : ppm < -AUDIO_SKEW_MAX_PPM ? -AUDIO_SKEW_MAX_PPM
                                                            : ppm);
}

// The ring is written past what was played, never over it.
void audio_queue_samples(AudioFeed *feed, const int16_t *samples, uint32_t frames) {
    const uint32_t written = feed->written.load(std::memory_order_relaxed);
    const uint32_t room = AUDIO_RING_FRAMES - (written - feed->played.load(std::memory_order_acquire));
    // What does not fit is cut from the end of the batch: with 8000 frames waiting, only the first
    // 192 are taken.
    if (frames > room) frames = room;
    for (uint32_t i = 0; i < frames; i++) {
        const uint32_t at = (written + i) & AUDIO_RING_MASK;
        feed->ring[2 * at] = samples[2 * i];
        feed->ring[2 * at + 1] = samples[2 * i + 1];
    }
    feed->written.store(written + frames, std::memory_order_release);
}

void audio_queue_frame(AudioFeed *feed, Machine *machine) {
    // Read before the check below, so the machine's samples are taken even when they are then
    // dropped.
    const size_t frames = machine_read_audio(machine, feed->frame, MACHINE_AUDIO_QUEUE);
    if (!feed->open.load(std::memory_order_relaxed) || feed->enabled.load(std::memory_order_relaxed) == 0) {
        return;
    }
    audio_queue_samples(feed, feed->frame, static_cast<uint32_t>(frames));
    const int32_t fill = audio_queued_frames(feed) << AUDIO_FILL_SMOOTHING_SHIFT;
    // Moves a sixteenth of the way to the current fill: from 0, a fill of 1600 frames (25600)
    // brings the average to 1600, which is 100 frames.
    feed->fill_average += (fill - feed->fill_average) >> AUDIO_FILL_SMOOTHING_SHIFT;
    const int32_t skew = audio_skew_for_fill(feed->fill_average);
    if (skew != feed->skew_ppm) {
        feed->skew_ppm = skew;
        machine_set_audio_skew(machine, skew);
    }
}

void audio_set_enabled(AudioFeed *feed, int32_t enabled) {
    feed->enabled.store(enabled, std::memory_order_relaxed);
}

// Stops only the device; frames already in the ring stay there.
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

void audio_set_volume(AudioFeed *feed, int32_t volume) {
    feed->volume.store(volume < 0 ? 0 : volume > AUDIO_VOLUME_MAX ? AUDIO_VOLUME_MAX : volume, std::memory_order_relaxed);
}

void audio_volume_down(AudioFeed *feed) {
    // Clamped because an odd volume can step past the end: 1 gives -1, stored as 0.
    int32_t volume = audio_get_volume(feed) - AUDIO_VOLUME_STEP;
    feed->volume.store(volume < 0 ? 0 : volume, std::memory_order_relaxed);
}

void audio_volume_up(AudioFeed *feed) {
    int32_t volume = audio_get_volume(feed) + AUDIO_VOLUME_STEP;
    feed->volume.store(volume > AUDIO_VOLUME_MAX ? AUDIO_VOLUME_MAX : volume, std::memory_order_relaxed);
}

int audio_mix_volume(const AudioFeed *feed) {
    // Multiplies before dividing to keep the precision of whole numbers: 50 gives 64 of 128.
    return audio_get_volume(feed) * PLATFORM_MIX_MAX_VOLUME / AUDIO_VOLUME_MAX;
}
