// The feed's rate control: the machine's samples queued once a frame at
// the host's pace, the device taking its buffers at its own, for a minute
// of simulated time. The queue never runs dry once it has started, never
// fills the ring, and the nudge stays within 0.5%.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio_test_device.h"
#include "sound_rig.h"

namespace {

// A positive skew makes a frame yield more samples. A queue at half its target gets half the
// largest skew upward, and one at three times the target would get twice the largest downward if
// it were not clamped.
TEST(AudioFeedRate, SkewIsProportionalToTheDistanceFromTheTarget) {
    const struct {
        int32_t fill;
        int32_t ppm;
    } rows[] = {
        {AUDIO_TARGET_FRAMES, 0},
        {AUDIO_TARGET_FRAMES / 2, AUDIO_SKEW_MAX_PPM / 2},   // short: more samples a frame
        {0, AUDIO_SKEW_MAX_PPM},
        {AUDIO_TARGET_FRAMES * 3 / 2, -AUDIO_SKEW_MAX_PPM / 2},
        {AUDIO_TARGET_FRAMES * 3, -AUDIO_SKEW_MAX_PPM},   // held to 0.5%
    };
    for (const auto &row : rows) {
        // The function takes the fill in the fixed-point scale of the feed's running average, so
        // the plain frame count is shifted up first.
        EXPECT_EQ(audio_skew_for_fill(row.fill << AUDIO_FILL_SMOOTHING_SHIFT), row.ppm) << row.fill;
    }
}

TEST(AudioFeedRate, QueueStaysNearItsTargetAtTheHostsPace) {
    // A host rate off the machine's own leaves a steady surplus or shortage for the skew to
    // absorb: 60 against 59.92 frames/s queues about 0.13% too many samples.
    const struct {
        const char *name;
        int ntsc;
        double host_fps;
    } rows[] = {
        {"NTSC at 60 frames/s", 1, 60.0},
        {"NTSC at 59.94 frames/s", 1, 59.94},
        {"NTSC at its own 59.92 frames/s", 1, machine_frame_rate(1)},
        {"PAL at its own 50.16 frames/s", 0, machine_frame_rate(0)},
        {"PAL at 50.1 frames/s", 0, 50.1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        AudioFeed *feed = audio_test_open_paused();
        audio_test_restart(feed);
        // Every row shares one feed, and the restart resets only the ring's position and the
        // playing flag. Without these two lines a row would begin with the previous row's average
        // and skew.
        feed->fill_average = 0;
        feed->skew_ppm = 0;
        SoundRig rig;
        machine_set_video_standard(rig.machine.get(), row.ntsc);
        rig.tone(0, 254, 240);
        static uint8_t stream[AUDIO_SAMPLES * AUDIO_FRAME_BYTES];
        const double buffer_s = static_cast<double>(AUDIO_SAMPLES) / AUDIO_FREQUENCY;
        double next_frame = 0;
        double next_buffer = 0;
        bool started = false;
        int32_t lowest = INT32_MAX, highest = 0;
        int32_t skew_low = 0, skew_high = 0;
        // Two simulated clocks take turns, the earlier event going first and setting the time. On
        // a tie the frame is queued before the buffer is taken.
        for (double now = 0; now < 60.0;) {
            if (next_frame <= next_buffer) {
                now = next_frame;
                machine_run_frame(rig.machine.get());
                audio_queue_frame(feed, rig.machine.get());
                next_frame += 1.0 / row.host_fps;
                skew_low = std::min(skew_low, feed->skew_ppm);
                skew_high = std::max(skew_high, feed->skew_ppm);
            } else {
                now = next_buffer;
                audio_callback(feed, stream, sizeof stream);
                // Latched, because the callback stays silent until the queue reaches its target;
                // only after that does a cleared flag mean the queue ran dry.
                started |= feed->playing.load();
                if (started && now > 5.0) {   // the control has settled
                    // Read just after a buffer has been taken, when the queue is at its shortest.
                    const int32_t fill = audio_queued_frames(feed);
                    lowest = std::min(lowest, fill);
                    highest = std::max(highest, fill);
                    ASSERT_TRUE(feed->playing.load()) << "ran dry at " << now << " s";
                }
                next_buffer += buffer_s;
            }
        }
        EXPECT_GT(lowest, 0);
        EXPECT_LT(highest, AUDIO_TARGET_FRAMES + 2 * AUDIO_SAMPLES);
        EXPECT_GE(skew_low, -AUDIO_SKEW_MAX_PPM);
        EXPECT_LE(skew_high, AUDIO_SKEW_MAX_PPM);
        RecordProperty(std::string("fill_") + (row.ntsc ? "ntsc" : "pal"), std::to_string(lowest) + ".." + std::to_string(highest));
    }
}

}  // namespace
