// End to end: the colecowiz binary starts in (a copy of) its program
// directory in an X server of its own, boots our boot ROM and the demo
// cartridge, opens the main menu on its first frame and, when A is typed,
// hands back to the game with the sound on.
// Its sound, written by SDL's disk audio driver, must carry the demo's
// melody: the strongest melody note of successive 50 ms windows follows
// roms/demo/default.asm's tune, at its tempo of 12 frames an eighth note.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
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
constexpr int WINDOW = SAMPLE_RATE / 20;  // 50 ms
constexpr double CHIP_CLOCK = 3579545.0;
constexpr double SOUND_SECONDS = 4.0;     // after leaving the menu: some 20 notes

struct Note {
    const char *name;
    int period;   // the demo's tone period: 3579545 / (32 x frequency)
};

// The melody's notes (note_periods in default.asm).
const Note MELODY_NOTES[] = {
    {"A4", 254}, {"B4", 226}, {"C5", 214}, {"D5", 190}, {"E5", 170},
    {"F5", 160}, {"G5", 143}, {"A5", 127}, {"B5", 113}, {"C6", 107},
};

// The first two bars of tune_melody, eighth notes each.
const char *const MELODY_START[] = {"C5", "E5", "G5", "C6", "B5", "G5", "E5", "G5",
                                    "A4", "C5", "E5", "A5", "G5", "E5", "C5", "E5"};
constexpr int MELODY_CHECKED = 12;

double note_frequency(const Note &note) {
    return CHIP_CLOCK / (32.0 * note.period);
}

// Power of one frequency in a window (Goertzel).
double power_at(const std::vector<int16_t> &samples, size_t start, double frequency) {
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / SAMPLE_RATE);
    double s1 = 0, s2 = 0;
    for (size_t i = start; i < start + WINDOW; i++) {
        const double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

// The strongest melody note of each window from the first sound on, with
// runs of one note collapsed; `lengths` gets each run's window count.
std::vector<std::string> melody_heard(const std::vector<int16_t> &left, std::vector<int> *lengths) {
    size_t first = 0;
    while (first < left.size() && left[first] == 0) first++;
    std::vector<std::string> notes;
    for (size_t start = first; start + WINDOW <= left.size(); start += WINDOW) {
        const Note *best = &MELODY_NOTES[0];
        double best_power = -1;
        for (const Note &note : MELODY_NOTES) {
            const double p = power_at(left, start, note_frequency(note));
            if (p > best_power) {
                best_power = p;
                best = &note;
            }
        }
        if (!notes.empty() && notes.back() == best->name) {
            lengths->back()++;
        } else {
            notes.push_back(best->name);
            lengths->push_back(1);
        }
    }
    return notes;
}

TEST(DemoTune, TheProgramPlaysTheDemosMelody) {
    // A folder of its own: runs of other builds at the same time must not
    // share (or remove) each other's program copy and sound file.
    std::string pattern = testing::TempDir() + "e2e_demo_tune_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const struct RemovedAtEnd {
        fs::path path;
        ~RemovedAtEnd() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removed{folder};
    fs::copy(CV_PROGRAM_DIR, folder, fs::copy_options::recursive);
    ASSERT_TRUE(fs::exists(folder / "colecowiz")) << "no program in " CV_PROGRAM_DIR;
    // Our boot ROM, also where a user has put the console's BIOS in the
    // program directory: the test knows how soon it starts the demo.
    fs::copy_file(CV_ROM_DIR "/boot.rom", folder / "coleco.rom", fs::copy_options::overwrite_existing);

    ASSERT_EQ(x_start_server(), "");
    const std::vector<int16_t> left = program_sound_record(folder, SOUND_SECONDS);
    x_stop_server();
    ASSERT_GT(left.size(), static_cast<size_t>(3 * SAMPLE_RATE)) << "the program wrote too little sound";

    std::vector<int> lengths;
    const std::vector<std::string> heard = melody_heard(left, &lengths);
    ASSERT_GE(heard.size(), static_cast<size_t>(MELODY_CHECKED)) << "no tune in the sound";
    std::string heard_text;
    for (const std::string &n : heard) heard_text += n + " ";
    for (int i = 0; i < MELODY_CHECKED; i++) {
        EXPECT_EQ(heard[i], MELODY_START[i]) << "note " << i << " of: " << heard_text;
    }
    // An eighth note is 12 frames, 0.2 s at 60 frames a second: four
    // windows, give or take the window a note change falls into.
    int windows = 0;
    for (int i = 1; i < MELODY_CHECKED - 1; i++) windows += lengths[i];
    EXPECT_NEAR(windows, 4 * (MELODY_CHECKED - 2), MELODY_CHECKED - 2) << heard_text;
}

}  // namespace
