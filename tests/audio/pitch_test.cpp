// Pitch as heard: the callback's output for a channel set through the
// sound generator's sink, measured from its rising edges.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/audio.h"
#include "frontend/mixer.h"
#include "audio_test_device.h"

// Average frequency from the first to the last rising zero crossing,
// from the point where the first step's kernel has passed on: a tone that
// starts from silence rings about 0 for those frames before it sets in.
static double pitch_measure_hz(const std::vector<int16_t> &samples) {
    int first = -1;
    int last = -1;
    int edges = 0;
    for (size_t i = MIXER_STEPS_TAPS + 1; i < samples.size(); i++) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (first < 0) {
                first = static_cast<int>(i);
            }
            last = static_cast<int>(i);
            edges++;
        }
    }
    if (edges < 2) {
        return 0;
    }
    return (edges - 1) * static_cast<double>(MIXER_SAMPLE_RATE) / (last - first);
}

class Pitch : public ::testing::Test {
protected:
    void SetUp() override {
        feed = audio_test_open_paused();
        mixer = &feed->mixer;
        audio_test_restart(feed);
    }

    AudioFeed *feed = nullptr;
    Mixer *mixer = nullptr;   // the feed's
};

// Tone period N: the sound generator hands over 131072 / (N + 1); the chip
// plays 3579545 / (32 N) Hz.
TEST_F(Pitch, ToneSoundsAtTheChipsPitchWithinOnePercent) {
    const int periods[] = {8, 9, 10, 16, 50, 100, 254, 294, 500, 767, 900, 1000, 1022, 1023};
    for (int n : periods) {
        SCOPED_TRACE(testing::Message() << "N = " << n);
        audio_test_restart(feed);
        mixer_set_channel(mixer, 1, 131072 / (n + 1), 240);
        double expected = 3579545.0 / (32.0 * n);
        EXPECT_NEAR(pitch_measure_hz(audio_test_render(feed, MIXER_SAMPLE_RATE)), expected, expected / 100);
    }
}

// Every period the chip can sound, heard through the callback for a
// quarter of a second each: even the lowest tone (N = 1023, 109 Hz) gives
// some 27 rising edges, enough to measure it to a small fraction of 1%.
TEST_F(Pitch, EveryPeriodFromEightToTenTwentyThreeIsWithinOnePercent) {
    for (int n = 8; n <= 1023; n++) {
        audio_test_restart(feed);
        mixer_set_channel(mixer, 1, 131072 / (n + 1), 240);
        double hz = pitch_measure_hz(audio_test_render(feed, MIXER_SAMPLE_RATE / 4));
        double expected = 3579545.0 / (32.0 * n);
        ASSERT_NEAR(hz, expected, expected / 100) << "N = " << n;
    }
}

// Frequency 0 (a period too short to hear) is silence at any volume: the
// channel comes to rest at the middle of its wave.
TEST_F(Pitch, SilentFrequencyIsSilentAtAnyVolume) {
    audio_test_tone(mixer, 0, 100, 240);
    audio_test_render(feed, MIXER_SAMPLE_RATE / 10);
    mixer_set_channel(mixer, 0, 0, 240);
    const std::vector<int16_t> after = audio_test_render(feed, MIXER_SAMPLE_RATE);
    for (size_t i = after.size() / 2; i < after.size(); i++) {
        ASSERT_EQ(after[i], 0) << "frame " << i;
    }
}
