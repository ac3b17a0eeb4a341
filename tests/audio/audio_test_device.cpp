#include "audio_test_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

// Also when the program is run by hand rather than through CTest.
static const int audio_test_env = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return 0;
}();

// The device's context for the whole run: it must outlive the device.
static AudioFeed audio_test_feed;
static bool audio_test_opened = false;

static void audio_test_no_delay(uint32_t) {}

// SDL's audio thread must be gone before the process exits, as the
// program's own exit routine makes sure.
class AudioTestShutdown : public ::testing::Environment {
public:
    void TearDown() override {
        if (audio_test_opened) {
            audio_close(&audio_test_feed);
        }
        SDL_Quit();
    }
};

static testing::Environment *const audio_test_shutdown =
    testing::AddGlobalTestEnvironment(new AudioTestShutdown);

AudioFeed *audio_test_open_paused() {
    AudioFeed *feed = &audio_test_feed;
    if (!audio_test_opened) {
        EXPECT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        platform.delay_ms = audio_test_no_delay;
        audio_init(feed);
        audio_test_opened = audio_open(feed);
        EXPECT_TRUE(audio_test_opened);
    }
    audio_pause(feed);
    audio_set_enabled(feed, 1);
    feed->volume = AUDIO_VOLUME_MAX;
    return feed;
}

std::vector<int16_t> audio_test_render(AudioFeed *feed, int frames) {
    std::vector<int16_t> stereo(static_cast<size_t>(frames) * 2, 0);
    audio_callback(feed, reinterpret_cast<uint8_t *>(stereo.data()), frames * AUDIO_FRAME_BYTES);
    std::vector<int16_t> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; i++) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
        left[i] = stereo[2 * i];
    }
    return left;
}

void audio_test_restart(AudioFeed *feed) {
    feed->played.store(feed->written.load());
    feed->playing.store(false);
}
