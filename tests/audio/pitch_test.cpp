// Pitch as heard: the machine's sound for a channel set through the
// sound chip's port, measured from its rising edges.
#include <gtest/gtest.h>

#include <vector>

#include "sound_rig.h"

// Average frequency from the first to the last rising zero crossing,
// from the point where the output coupling has taken up the tone's mean: a
// channel swings between 0 and its volume, so a tone that starts from
// silence rings about 0 at the bottom of its wave until then.
constexpr size_t PITCH_SETTLE = 1 << SOUND_STEPS_LEAK_SHIFT;   // the coupling's time constant, in frames

static double pitch_measure_hz(const std::vector<int16_t> &samples) {
    int first = -1;
    int last = -1;
    int edges = 0;
    for (size_t i = PITCH_SETTLE; i < samples.size(); i++) {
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
    return (edges - 1) * static_cast<double>(RIG_RATE) / (last - first);
}

class Pitch : public ::testing::Test {
protected:
    void SetUp() override { rig = std::make_unique<SoundRig>(); }
    std::unique_ptr<SoundRig> rig;
};

// Tone period N: the sound generator hands over 131072 / (N + 1); the chip
// plays 3579545 / (32 N) Hz.
TEST_F(Pitch, ToneSoundsAtTheChipsPitchWithinOnePercent) {
    const int periods[] = {8, 9, 10, 16, 50, 100, 254, 294, 500, 767, 900, 1000, 1022, 1023};
    for (int n : periods) {
        SCOPED_TRACE(testing::Message() << "N = " << n);
        SoundRig rig;
        rig.tone(1, n, 240);
        double expected = 3579545.0 / (32.0 * n);
        EXPECT_NEAR(pitch_measure_hz(rig.listen(RIG_RATE)), expected, expected / 100);
    }
}

// Every period the chip can sound, heard through the callback for a
// quarter of a second each: even the lowest tone (N = 1023, 109 Hz) gives
// some 27 rising edges, enough to measure it to a small fraction of 1%.
TEST_F(Pitch, EveryPeriodFromEightToTenTwentyThreeIsWithinOnePercent) {
    for (int n = 8; n <= 1023; n++) {
        SoundRig rig;
        rig.tone(1, n, 240);
        double hz = pitch_measure_hz(rig.listen(RIG_RATE / 4));
        double expected = 3579545.0 / (32.0 * n);
        ASSERT_NEAR(hz, expected, expected / 100) << "N = " << n;
    }
}

// A period too short to hear (above the output band) is heard as its mean
// level at any volume: once the output coupling has let go of that level,
// silence.
TEST_F(Pitch, ToneAboveTheBandIsSilentAtAnyVolume) {
    rig->tone(0, 100, 240);
    rig->listen(RIG_RATE / 10);
    rig->tone(0, 1, 240);
    const std::vector<int16_t> after = rig->listen(RIG_RATE);
    for (size_t i = after.size() / 2; i < after.size(); i++) {
        ASSERT_EQ(after[i], 0) << "frame " << i;
    }
}
