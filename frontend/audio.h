// The audio feed: the platform's output device (44100 Hz, 16-bit stereo)
// playing the samples the machine makes each frame, with the program's
// output volume.
//
// The main thread queues each frame's samples (audio_queue_frame) into a
// ring the device's callback plays from on the audio thread. The picture
// keeps its own pace, so the machine's resampling ratio is nudged (by at
// most 0.5%) to hold the ring near AUDIO_TARGET_FRAMES: more than a
// device buffer, so it does not run dry between frames at 60 frames a
// second, and it cannot grow. The callback starts playing once the ring
// holds the target and stops (silence) when it runs dry.
//
// Sharing with the audio thread: the ring's two positions are atomics, the
// writer's published with release after its samples, the reader's after
// it has copied them; the volume and the switches are relaxed atomics.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/machine.h"
#include "platform/platform_audio.h"

constexpr int AUDIO_FREQUENCY = PLATFORM_AUDIO_FREQUENCY;
constexpr int AUDIO_CHANNELS = PLATFORM_AUDIO_CHANNELS;
constexpr int AUDIO_SAMPLES = PLATFORM_AUDIO_SAMPLES;
constexpr int AUDIO_FRAME_BYTES = 2 * AUDIO_CHANNELS;    // one 16-bit stereo frame
constexpr int AUDIO_VOLUME_START = 50;
constexpr int AUDIO_VOLUME_MAX = 100;
constexpr int AUDIO_VOLUME_STEP = 2;
constexpr uint32_t AUDIO_OPEN_SETTLE_MS = 1000;
constexpr uint32_t AUDIO_RING_FRAMES = 8192;             // a power of two
constexpr int32_t AUDIO_TARGET_FRAMES = 2 * AUDIO_SAMPLES + 512;
constexpr int32_t AUDIO_SKEW_MAX_PPM = 5000;
constexpr int AUDIO_FILL_SMOOTHING_SHIFT = 4;             // the fill is averaged over some 16 frames

struct AudioFeed {
    std::atomic<int32_t> volume;      // output volume 0..100, 50 at program start; not saved
    std::atomic<int32_t> enabled;     // the sound-enable option, as the audio thread sees it
    std::atomic<bool> open;           // the device is open and the callback may play
    std::atomic<uint32_t> written;    // frames queued so far (main thread)
    std::atomic<uint32_t> played;     // frames taken so far (audio thread)
    std::atomic<bool> playing;        // audio thread: the ring reached its target since it ran dry
    int32_t fill_average;             // main thread: the ring's fill, smoothed, in 1/16 frames
    int32_t skew_ppm;                 // main thread: the nudge last given to the machine
    int16_t ring[2 * AUDIO_RING_FRAMES];
    int16_t frame[2 * MACHINE_AUDIO_QUEUE];   // main thread: one frame's samples on their way
    int16_t buffer[AUDIO_SAMPLES * AUDIO_CHANNELS];   // audio thread only: one piece at the volume
};

// A feed as the program starts it: nothing queued, volume 50, sound off
// until the options are set, device closed.
void audio_init(AudioFeed *feed);

// Opens the device and leaves it playing; false (with "Couldn't open
// audio: ..." on standard error) when it cannot be opened.
bool audio_open(AudioFeed *feed);

// The device's fill callback (the context is the AudioFeed): plays len
// bytes from the ring, silence where it has none or sound is disabled.
// Untouched while the device is not open.
void audio_callback(void *feed, uint8_t *stream, int len);

// Takes the frame's samples from the machine into the ring (dropped while
// the device is closed or sound is off, and what does not fit), and nudges
// the machine's resampling ratio towards the ring's target. Once a frame.
void audio_queue_frame(AudioFeed *feed, Machine *machine);

// Queues stereo frames into the ring as they are, those that fit.
void audio_queue_samples(AudioFeed *feed, const int16_t *samples, uint32_t frames);

// The ring's fill in frames, as the main thread sees it.
int32_t audio_queued_frames(const AudioFeed *feed);

// The skew for a smoothed fill (in 1/16 frames): proportional to its
// distance from the target, the whole 0.5% a target's width away.
int32_t audio_skew_for_fill(int32_t fill_average);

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
// The volume kept from the last run (frontend/program_settings.h), 0..100.
void audio_set_volume(AudioFeed *feed, int32_t volume);

// The volume the device's mixing gets: 0..128 for 0..100.
int audio_mix_volume(const AudioFeed *feed);
