// The mixing loop and its tables, seen through the real audio callback.
#include <gtest/gtest.h>

#include "frontend/audio.h"
#include "frontend/mixer.h"
#include "audio_test_device.h"

// Sets phase, step and volume by hand, renders through the feed and compares the samples with
// exact sums, so a changed table entry or rounding shows up. SetUp puts the shift register at its
// start value before mixer_reset, because a reset fills the noise table from wherever the register
// stands. A reset keeps the phases, so the loop after it zeroes them together with the steps and
// volumes. The mixer lives inside the feed: rendering the feed advances the same channels the
// tests set and inspect.
class Mixing : public ::testing::Test {
protected:
    void SetUp() override {
        feed = audio_test_open_paused();
        mixer = &feed->mixer;
        mixer->noise_lfsr = MIXER_LFSR_START;
        mixer_reset(mixer);
        for (int c = 0; c < MIXER_CHANNEL_COUNT; c++) {
            audio_test_set_channel(mixer, c, 0, 0, 0);
        }
    }

    AudioFeed *feed = nullptr;
    Mixer *mixer = nullptr;   // the feed's
};

// The first sample is -6144 - 2048 - 7680 = -15872. One step takes channel 0 from 0x3F00 to
// 0x402C, past the table's end and back to its high entry 0, so the next is 6143 - 2048 - 7680 =
// -3585. The stored phase is not cut to the table's length: 0x3F00 + 4 * 300 = 0x43B0.
TEST_F(Mixing, WorkedExampleGivesExactSamplesAndPhases) {
    audio_test_set_channel(mixer, 0, 0x3F00, 300, 192);
    audio_test_set_channel(mixer, 1, 0, 0, 0);
    audio_test_set_channel(mixer, 2, 0x2000, 1000, 64);
    audio_test_set_channel(mixer, 3, 0x0100, 5000, 240);

    EXPECT_EQ(audio_test_render(feed, 4), (std::vector<int16_t>{-15872, -3585, -3585, -3585}));
    EXPECT_EQ(mixer->channels[0].phase, 0x43B0u);
    EXPECT_EQ(mixer->channels[1].phase, 0u);
    EXPECT_EQ(mixer->channels[2].phase, 0x2FA0u);
    EXPECT_EQ(mixer->channels[3].phase, 0x4F20u);
}

// The shift rounds down, so the halves differ by one: 240 * -32768 >> 10 is -7680, while 240 *
// 32767 >> 10 is 7679.
TEST_F(Mixing, OneChannelSampleIsVolumeTimesWaveShiftedByTen) {
    struct Row {
        int channel;
        uint32_t phase;
        int32_t volume;
        int16_t sample;
    } rows[] = {
        {0, 0x3F00, 192, -6144},   // index 63, the low half
        {0, 0x0000, 192, 6143},    // index 0, the high half
        {1, 0x1F00, 240, 7679},    // last high entry, loudest
        {2, 0x2000, 240, -7680},   // first low entry
        {1, 0x4000, 16, 511},      // phase wraps the 64-entry table
        {3, 0x1E00, 240, 7679},    // noise entry 30, the first high one
        {3, 0x1D00, 240, -7680},   // noise entry 29
        {0, 0x0000, 0x10000 + 240, 7679},  // only the low 16 bits count
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "channel " << row.channel << " phase " << row.phase);
        // The previous row's channel would otherwise still add to this sample.
        for (int c = 0; c < MIXER_CHANNEL_COUNT; c++) {
            audio_test_set_channel(mixer, c, 0, 0, 0);
        }
        audio_test_set_channel(mixer, row.channel, row.phase, 0, row.volume);
        EXPECT_EQ(audio_test_render(feed, 1)[0], row.sample);
    }
}

TEST_F(Mixing, AllVolumesZeroGiveSilenceWhateverThePhases) {
    audio_test_set_channel(mixer, 0, 0x1234, 777, 0);
    // 0xFFFFFF00 plus 5000 passes 2^32 on the first advance.
    audio_test_set_channel(mixer, 1, 0xFFFFFF00, 5000, 0);
    audio_test_set_channel(mixer, 2, 0x2000, 1, 0);
    audio_test_set_channel(mixer, 3, 0x7FFF00, 9999, 0);
    for (int16_t sample : audio_test_render(feed, AUDIO_SAMPLES)) {
        ASSERT_EQ(sample, 0);
    }
}

TEST_F(Mixing, FourFullChannelsStayInRange) {
    for (int c = 0; c < MIXER_CHANNEL_COUNT; c++) {
        audio_test_set_channel(mixer, c, 0x3F00, 0, 240);
    }
    // The sum, -30720, still fits in 16 bits.
    EXPECT_EQ(audio_test_render(feed, 1)[0], 4 * -7680);
}

TEST_F(Mixing, NoiseTableStartsWithThirtyLowEntries) {
    for (int i = 0; i < 30; i++) {
        ASSERT_EQ(mixer->noise_wave[i].load(), MIXER_WAVE_LOW) << "entry " << i;
    }
    EXPECT_EQ(mixer->noise_wave[30].load(), MIXER_WAVE_HIGH);
    int high = 0;
    for (const auto &entry : mixer->noise_wave) {
        ASSERT_TRUE(entry.load() == MIXER_WAVE_HIGH || entry.load() == MIXER_WAVE_LOW);
        high += entry.load() == MIXER_WAVE_HIGH;
    }
    // White noise: about as many high entries as low ones.
    EXPECT_NEAR(high, MIXER_NOISE_LENGTH / 2, MIXER_NOISE_LENGTH / 20);
}

TEST_F(Mixing, ResetSilencesKeepsPhasesAndContinuesTheNoise) {
    int16_t first[64];
    for (int i = 0; i < 64; i++) {
        first[i] = mixer->noise_wave[i].load();
    }
    mixer_set_channel(mixer, 0, 445, 192);
    mixer_set_channel(mixer, 3, 10000, 240);
    mixer->channels[0].phase = 0x1234;
    mixer_reset(mixer);

    EXPECT_EQ(mixer->channels[0].phase, 0x1234u);
    for (const MixerChannel &c : mixer->channels) {
        EXPECT_EQ(c.step.load(), 0);
        EXPECT_EQ(c.step_fraction.load(), 0u);
        EXPECT_EQ(c.volume.load(), 0);
    }
    // With only two possible values many entries match by chance, so one difference is enough; a
    // restarted register would match all 64.
    int same = 0;
    for (int i = 0; i < 64; i++) {
        same += mixer->noise_wave[i].load() == first[i];
    }
    EXPECT_LT(same, 64) << "a reset continues the shift register, it does not restart it";
}

// SetUp left the four volumes at 0, so a stray number folded onto a real channel would show as
// 240.
TEST_F(Mixing, ChannelOutsideZeroToThreeIsIgnored) {
    mixer_set_channel(mixer, 4, 445, 240);
    mixer_set_channel(mixer, -1, 445, 240);
    mixer_set_channel(mixer, 1000000, 445, 240);
    for (const MixerChannel &c : mixer->channels) {
        EXPECT_EQ(c.volume.load(), 0);
    }
}
