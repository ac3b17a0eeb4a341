// The device around the ring of the machine's samples: output volume, sound enable, pause and
// resume, and the failure to open, on the real SDL with the dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio_test_device.h"
#include "frontend/audio.h"
#include "sound_rig.h"

class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        feed = audio_test_open_paused();
        start_tone();
    }

    // Channel 0 alone at its loudest, N = 60, from the start of its wave:
    // enough of it queued for the callback to start and play four buffers.
    void start_tone() {
        audio_test_restart(feed);
        SoundRig rig;
        rig.tone(0, 60, 240);
        rig.queue(feed, AUDIO_TARGET_FRAMES + 4 * AUDIO_SAMPLES);
    }

    AudioFeed *feed = nullptr;
};

TEST_F(AudioDevice, VolumeStepsStayWithinZeroToHundred) {
    feed->volume = 100;
    audio_volume_up(feed);
    EXPECT_EQ(audio_get_volume(feed), 100);
    feed->volume = 0;
    audio_volume_down(feed);
    EXPECT_EQ(audio_get_volume(feed), 0);
    feed->volume = 1;
    audio_volume_down(feed);
    EXPECT_EQ(audio_get_volume(feed), 0);
    feed->volume = AUDIO_VOLUME_START;
    for (int i = 0; i < 25; i++) {
        audio_volume_up(feed);
    }
    EXPECT_EQ(audio_get_volume(feed), 100);
}

// SDL_MixAudio scales each sample by volume / 128, so every sample shows
// the volume value the callback passed.
TEST_F(AudioDevice, OutputVolumeReachesSdlMixAudioAsEighthsOfOneTwentyEight) {
    const std::vector<int16_t> full = audio_test_render(feed, AUDIO_SAMPLES);
    struct Row {
        int32_t volume;
        int mix_volume;
    } rows[] = {{0, 0}, {1, 1}, {50, 64}, {99, 126}, {100, 128}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "volume " << row.volume);
        start_tone();
        feed->volume = row.volume;
        EXPECT_EQ(audio_mix_volume(feed), row.mix_volume);
        const std::vector<int16_t> heard = audio_test_render(feed, AUDIO_SAMPLES);
        for (int i = 0; i < AUDIO_SAMPLES; i++) {
            ASSERT_EQ(heard[i], full[i] * row.mix_volume / SDL_MIX_MAXVOLUME) << "frame " << i;
        }
    }
}

TEST_F(AudioDevice, SoundDisabledWritesSilence) {
    const std::vector<int16_t> fresh = audio_test_render(feed, AUDIO_SAMPLES);
    start_tone();
    audio_set_enabled(feed, 0);
    std::vector<uint8_t> stream(AUDIO_SAMPLES * AUDIO_FRAME_BYTES, 0x55);
    audio_callback(feed, stream.data(), static_cast<int>(stream.size()));
    for (uint8_t byte : stream) {
        ASSERT_EQ(byte, 0);
    }
    audio_set_enabled(feed, 1);
    start_tone();
    EXPECT_EQ(audio_test_render(feed, AUDIO_SAMPLES), fresh);
}

// Until the device is open the callback has nothing to rely on: it
// leaves the stream and the ring as they are, whatever the option says.
TEST(AudioFeedClosed, CallbackLeavesTheStreamAndTheRingAlone) {
    static AudioFeed feed;
    audio_init(&feed);
    SoundRig rig;
    rig.tone(0, 60, 240);
    rig.queue(&feed, AUDIO_TARGET_FRAMES + AUDIO_SAMPLES);
    for (int32_t enabled : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "enabled " << enabled);
        audio_set_enabled(&feed, enabled);
        std::vector<uint8_t> stream(AUDIO_SAMPLES * AUDIO_FRAME_BYTES, 0x55);
        audio_callback(&feed, stream.data(), static_cast<int>(stream.size()));
        for (uint8_t byte : stream) {
            ASSERT_EQ(byte, 0x55);
        }
        EXPECT_EQ(feed.played.load(), 0u) << "something was played";
    }
}

TEST_F(AudioDevice, ResumeWithSoundDisabledStaysPaused) {
    audio_set_enabled(feed, 0);
    audio_resume(feed);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    audio_set_enabled(feed, 1);
    audio_resume(feed);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    audio_pause(feed);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
}

// A longer request plays on exactly as buffer-sized requests one after
// the other would.
TEST_F(AudioDevice, RequestLongerThanTheMixBufferIsMixedInPieces) {
    const int frames = 3 * AUDIO_SAMPLES + 5;
    std::vector<int16_t> pieces;
    for (int done = 0; done < frames; done += AUDIO_SAMPLES) {
        const int piece = frames - done < AUDIO_SAMPLES ? frames - done : AUDIO_SAMPLES;
        const std::vector<int16_t> heard = audio_test_render(feed, piece);
        pieces.insert(pieces.end(), heard.begin(), heard.end());
    }
    start_tone();
    const std::vector<int16_t> whole = audio_test_render(feed, frames);
    EXPECT_EQ(whole, pieces);
    EXPECT_TRUE(std::any_of(whole.end() - 100, whole.end(), [](int16_t s) { return s != 0; }));
}

TEST(AudioOpen, FailureIsReportedOnStandardError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            SDL_Init(0);
            static AudioFeed feed;
            audio_init(&feed);
            exit(audio_open(&feed) ? 2 : 0);
        },
        testing::ExitedWithCode(0), "^Couldn't open audio: .+\n");
}
