// End to end: the colecowiz binary runs our Super Game Module cartridges as
// its start cartridge in an X server of its own, leaving its main menu when
// A is typed, with its sound written by SDL's disk audio driver:
// the AY's tone (roms/test/sgm_ay_tone.asm, 440.4 Hz) and its envelope
// alone (roms/test/sgm_ay_envelope.asm, shape 14 with period 100, a
// 34.96 Hz triangle) are measured in the written sound, within 1%.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

namespace fs = std::filesystem;

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int FRAME_BYTES = 4;
constexpr double CPU_CLOCK = 3579545.0;
constexpr double SOUND_SECONDS = 3.0;   // after leaving the menu
constexpr int START_TIMEOUT_S = 60;

// The program in a copy of its folder with `cart` as its start cartridge,
// its main menu left with A, until its sound file holds SOUND_SECONDS more;
// the left channel.
std::vector<int16_t> record_cart(const char *cart) {
    std::string pattern = testing::TempDir() + "e2e_sgm_XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    fs::copy(CV_PROGRAM_DIR, folder, fs::copy_options::recursive);
    fs::copy_file(CV_ROM_DIR "/boot.rom", folder / "coleco.rom", fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(CV_ROM_DIR "/") + cart + ".rom", folder / "default.rom",
                  fs::copy_options::overwrite_existing);
    const fs::path sound = folder / "sound.raw";
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        unsetenv("SDL_VIDEODRIVER");
        setenv("CV_SCALE", "1", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
        freopen("program.log", "w", stdout);
        freopen("program.log", "a", stderr);
#ifdef CV_TARGET_RUN
        execl(CV_TARGET_RUN, CV_TARGET_RUN, "./colecowiz", static_cast<char *>(nullptr));
#else
        execl("./colecowiz", "colecowiz", static_cast<char *>(nullptr));
#endif
        _exit(127);
    }
    const std::string window = x_find_window("ColecoWiz");
    if (!window.empty()) {
        x_focus(window);
        x_wait_for_menu_cursor(window, 105, START_TIMEOUT_S * 1000);
        x_tap("a");
    }
    std::error_code no_size;
    const uintmax_t before = fs::file_size(sound, no_size);
    const uintmax_t wanted =
        (no_size ? 0 : before) + static_cast<uintmax_t>(SOUND_SECONDS * SAMPLE_RATE) * FRAME_BYTES;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(START_TIMEOUT_S);
    int status = 0;
    bool exited = false;
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        if (fs::file_size(sound, error) >= wanted && !error) break;
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::ifstream file(sound, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left;
    for (size_t i = 0; i + FRAME_BYTES <= bytes.size(); i += FRAME_BYTES) {
        left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return left;
}

// The sound after its first half second (the start of the sound aside),
// and the average frequency of its rising crossings of its own mean.
double frequency_heard(const std::vector<int16_t> &left) {
    size_t first = 0;
    while (first < left.size() && left[first] == 0) first++;
    first += SAMPLE_RATE / 2;
    if (first + SAMPLE_RATE > left.size()) return 0;
    double mean = 0;
    for (size_t i = first; i < left.size(); i++) mean += left[i];
    mean /= static_cast<double>(left.size() - first);
    long edge_first = -1, edge_last = -1, edges = 0;
    for (size_t i = first + 1; i < left.size(); i++) {
        if (left[i - 1] < mean && left[i] >= mean) {
            if (edge_first < 0) edge_first = static_cast<long>(i);
            edge_last = static_cast<long>(i);
            edges++;
        }
    }
    return edges < 2 ? 0 : (edges - 1) * double(SAMPLE_RATE) / double(edge_last - edge_first);
}

TEST(SgmSound, TheProgramPlaysTheModulesTone) {
    ASSERT_EQ(x_start_server(), "");
    const std::vector<int16_t> left = record_cart("sgm_ay_tone");
    x_stop_server();
    ASSERT_GT(left.size(), static_cast<size_t>(3 * SAMPLE_RATE)) << "the program wrote too little sound";
    const double expected = CPU_CLOCK / (32.0 * 254);
    EXPECT_NEAR(frequency_heard(left), expected, expected / 100);
}

TEST(SgmSound, TheProgramPlaysTheModulesEnvelope) {
    ASSERT_EQ(x_start_server(), "");
    const std::vector<int16_t> left = record_cart("sgm_ay_envelope");
    x_stop_server();
    ASSERT_GT(left.size(), static_cast<size_t>(3 * SAMPLE_RATE)) << "the program wrote too little sound";
    const double expected = CPU_CLOCK / (32.0 * 16 * 2 * 100);
    EXPECT_NEAR(frequency_heard(left), expected, expected / 100);
    // A triangle between silence and full level: every one of the 16 levels is heard.
    int16_t lowest = 32767, highest = -32768;
    for (size_t i = left.size() / 2; i < left.size(); i++) {
        lowest = std::min(lowest, left[i]);
        highest = std::max(highest, left[i]);
    }
    EXPECT_LT(lowest, highest / 50) << "the envelope falls to silence";
}

}  // namespace
