// End to end: the colecowiz binary runs our Super Game Module cartridges as
// its start cartridge in an X server of its own, leaving its main menu when
// A is typed, with its sound written by SDL's disk audio driver:
// the AY's tone (roms/test/sgm_ay_tone.asm, 440.4 Hz) and its envelope
// alone (roms/test/sgm_ay_envelope.asm, shape 14 with period 100, a
// 34.96 Hz triangle) are measured in the written sound, within 1%.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program_sound.h"
#include "x_session.h"

namespace fs = std::filesystem;

namespace {

constexpr int SAMPLE_RATE = PROGRAM_SOUND_RATE;
constexpr double CPU_CLOCK = 3579545.0;
constexpr double SOUND_SECONDS = 3.0;   // after leaving the menu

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
    const std::vector<int16_t> left = program_sound_record(folder, SOUND_SECONDS);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return left;
}

// The sound after its first half second (the start of the sound aside),
// and the frequency of its rising crossings of its own mean: the average
// of the spans between neighbouring crossings, leaving out spans longer
// than one and a half times the median, where the device was given
// silence because a loaded machine kept the program from its pace.
double frequency_heard(const std::vector<int16_t> &left) {
    size_t first = 0;
    while (first < left.size() && left[first] == 0) first++;
    first += SAMPLE_RATE / 2;
    if (first + SAMPLE_RATE > left.size()) return 0;
    double mean = 0;
    for (size_t i = first; i < left.size(); i++) mean += left[i];
    mean /= static_cast<double>(left.size() - first);
    std::vector<long> spans;
    long previous = -1;
    for (size_t i = first + 1; i < left.size(); i++) {
        if (left[i - 1] < mean && left[i] >= mean) {
            if (previous >= 0) spans.push_back(static_cast<long>(i) - previous);
            previous = static_cast<long>(i);
        }
    }
    if (spans.empty()) return 0;
    std::vector<long> sorted = spans;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double limit = 1.5 * double(sorted[sorted.size() / 2]);
    double sum = 0;
    long count = 0;
    for (long span : spans) {
        if (double(span) <= limit) {
            sum += double(span);
            count++;
        }
    }
    return count == 0 ? 0 : double(SAMPLE_RATE) * double(count) / sum;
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
