#include "written_sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "harmonic_analysis.h"

namespace fs = std::filesystem;

namespace {

constexpr int WRITTEN_FRAME_BYTES = 4;                 // 16-bit stereo
constexpr size_t WRITTEN_SILENCE_LIMIT = 2 * 44100;   // frames of silence before a recording counts as silent
constexpr int WRITTEN_TIMEOUT_S = 60;

// Also when the program is run by hand rather than through CTest. A disk
// delay of 16 ms a buffer lets the device write some 3 times faster than
// it would play: the ring then holds an eighth of a second of its time,
// slack enough for the test to keep it filled on a busy machine.
const int written_env = [] {
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIODELAY", "16", 0);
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

// The file as the device writes it: what has arrived so far, read on from
// where the last look stopped, whole frames at a time.
struct WrittenFile {
    int fd = -1;
    std::vector<uint8_t> partial;   // bytes of a frame not yet complete
    std::vector<int16_t> left;
    size_t unequal = 0;             // frames whose left and right samples differ

    ~WrittenFile() {
        if (fd >= 0) close(fd);
    }

    void read_on(const fs::path &path) {
        if (fd < 0) fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        uint8_t bytes[64 * 1024];
        ssize_t got;
        while ((got = read(fd, bytes, sizeof bytes)) > 0) {
            partial.insert(partial.end(), bytes, bytes + got);
            size_t i = 0;
            for (; i + WRITTEN_FRAME_BYTES <= partial.size(); i += WRITTEN_FRAME_BYTES) {
                left.push_back(static_cast<int16_t>(partial[i] | partial[i + 1] << 8));
                unequal += partial[i] != partial[i + 2] || partial[i + 1] != partial[i + 3];
            }
            partial.erase(partial.begin(), partial.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
};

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
    rig = std::make_unique<SoundRig>();
}

void WrittenSound::write(const std::vector<uint8_t> &bytes) {
    rig->psg(bytes);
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
    // on a busy machine, so the sound is waited for past its first frame;
    // a recording still silent after WRITTEN_SILENCE_LIMIT more frames
    // than asked for is taken as silent.
    WrittenFile file;
    size_t first = 0;   // the first frame not 0, or the end of the silence so far
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WRITTEN_TIMEOUT_S);
    while (std::chrono::steady_clock::now() < deadline) {
        // The ring is kept full: the disk device plays faster than real time
        // and must never find it empty, or the recording would have gaps.
        while (audio_queued_frames(feed) < static_cast<int32_t>(AUDIO_RING_FRAMES * 3 / 4)) {
            rig->queue(feed, AUDIO_RING_FRAMES / 8);
        }
        file.read_on(path);
        while (first < file.left.size() && file.left[first] == 0) first++;
        const bool silent = first == file.left.size();
        if (silent ? file.left.size() >= frames + WRITTEN_SILENCE_LIMIT : file.left.size() >= first + frames) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    audio_close(feed);
    std::error_code error;
    fs::remove(path, error);
    EXPECT_EQ(file.unequal, 0u) << "left and right differ";
    EXPECT_GE(file.left.size(), (first < file.left.size() ? first : 0) + frames) << "the device wrote too little";
    return file.left;
}

std::vector<uint8_t> written_tone(int channel, int period, int attenuation) {
    return rig_tone_bytes(channel, period, attenuation);
}
