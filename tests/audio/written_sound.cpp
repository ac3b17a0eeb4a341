#include "written_sound.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "frontend/mixer.h"
#include "platform/platform.h"
#include "spectrum.h"

namespace fs = std::filesystem;

namespace {

constexpr int WRITTEN_FRAME_BYTES = 4;                 // 16-bit stereo
constexpr size_t WRITTEN_START_SLACK = 8 * AUDIO_SAMPLES;   // room for silence written before the device is resumed
constexpr int WRITTEN_TIMEOUT_S = 60;

// Also when the program is run by hand rather than through CTest. A disk
// delay of 0 lets the device write as fast as the callback mixes.
const int written_env = [] {
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIODELAY", "0", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return 0;
}();

// The device's context for the whole run.
AudioFeed written_feed;
bool written_sdl_up = false;
int written_files = 0;

void written_no_delay(uint32_t) {}

class WrittenShutdown : public ::testing::Environment {
public:
    void TearDown() override {
        if (written_sdl_up) SDL_Quit();
    }
};

testing::Environment *const written_shutdown = testing::AddGlobalTestEnvironment(new WrittenShutdown);

std::vector<int16_t> written_read_left(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left;
    for (size_t i = 0; i + WRITTEN_FRAME_BYTES <= bytes.size(); i += WRITTEN_FRAME_BYTES) {
        left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
        EXPECT_EQ(bytes[i], bytes[i + 2]);
        EXPECT_EQ(bytes[i + 1], bytes[i + 3]);
    }
    return left;
}

}  // namespace

void WrittenSound::SetUp() {
    if (!written_sdl_up) {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        written_sdl_up = true;
        platform.delay_ms = written_no_delay;
    }
    feed = &written_feed;
    audio_init(feed);
    audio_set_enabled(feed, 1);
    feed->volume = AUDIO_VOLUME_MAX;
    psg_reset(&psg);
}

void WrittenSound::write(const std::vector<uint8_t> &bytes) {
    const PsgSink sink{mixer_sound_sink, &feed->mixer, mixer_sound_noise_sink};
    for (uint8_t value : bytes) psg_write(&psg, sink, value);
}

std::vector<int16_t> WrittenSound::play(size_t frames) {
    const fs::path path = testing::TempDir() + "written_sound_" + std::to_string(getpid()) + "_" +
                          std::to_string(written_files++) + ".raw";
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    if (!audio_open(feed)) {
        ADD_FAILURE() << "the disk audio device did not open";
        return {};
    }
    // The device writes silence until it is resumed, as much as it likes
    // on a busy machine, so the sound is waited for past its first frame.
    std::vector<int16_t> left;
    size_t wanted = frames + WRITTEN_START_SLACK;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WRITTEN_TIMEOUT_S);
    std::error_code error;
    while (std::chrono::steady_clock::now() < deadline) {
        const uintmax_t size = fs::file_size(path, error);
        if (!error && size >= wanted * WRITTEN_FRAME_BYTES) {
            left = written_read_left(path);
            const size_t first = spectrum_first_sound(left);
            if (first == left.size() || left.size() >= first + frames) break;
            wanted = first + frames;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    audio_close(feed);
    left = written_read_left(path);
    fs::remove(path, error);
    const size_t first = spectrum_first_sound(left);
    EXPECT_GE(left.size(), (first < left.size() ? first : 0) + frames) << "the device wrote too little";
    return left;
}

std::vector<uint8_t> written_tone(int channel, int period, int attenuation) {
    const uint8_t command = static_cast<uint8_t>(0x80 | channel << 5);
    return {static_cast<uint8_t>(command | (period & 0x0F)), static_cast<uint8_t>((period >> 4) & 0x3F),
            static_cast<uint8_t>(command | 0x10 | attenuation)};
}
