// Tones as written by the device: clean square waves at the chip's pitch
// and loudness, and never clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/psg_sound.h"
#include "harmonic_analysis.h"
#include "written_sound.h"

namespace {

constexpr size_t SETTLE = 32768;          // frames the output coupling takes to settle after a start
constexpr size_t ANALYSIS = 65536;        // frames listened to
constexpr double CLEAN_DB = -60.0;

// A square wave's spectrum is its fundamental and odd harmonics. What a
// naive square wave has above 22050 Hz folds back below it, between
// them; band-limited steps leave nothing there.
TEST_F(WrittenSound, ToneCarriesNothingButItsOddHarmonics) {
    struct Row {
        int channel;
        int period;
    } rows[] = {{0, 12}, {1, 20}, {2, 60}, {0, 254}, {1, 1000}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "channel " << row.channel << ", N = " << row.period);
        SetUp();
        write(written_tone(row.channel, row.period, 0));
        const std::vector<int16_t> sound = play(SETTLE + ANALYSIS);
        const size_t start = spectrum_first_sound(sound) + SETTLE;
        ASSERT_LE(start + ANALYSIS, sound.size());

        const double expected = spectrum_tone_hz(row.period);
        const double hz = spectrum_pitch_hz(sound, start, ANALYSIS);
        EXPECT_NEAR(hz, expected, expected / 100);
        const double outside = spectrum_outside_harmonics_db(spectrum_power(sound, start, ANALYSIS), hz, true);
        EXPECT_LE(outside, CLEAN_DB);
        RecordProperty("outside_db_N" + std::to_string(row.period), std::to_string(outside));
    }
}

// Up to period 16 a tone's harmonics all lie above the band and it is
// made as its fundamental alone; from 17 on as the square wave. Either
// way the fundamental is the square wave's, as loud on both sides.
TEST_F(WrittenSound, ToneWithoutHarmonicsInTheBandIsAsLoudAsItsSquareWave) {
    constexpr size_t length = 16384;
    for (int period : {6, 11, 16, 17, 24}) {
        SCOPED_TRACE(testing::Message() << "N = " << period);
        SetUp();
        write(written_tone(0, period, 0));
        const std::vector<int16_t> sound = play(SETTLE + length);
        const size_t start = spectrum_first_sound(sound) + SETTLE;
        ASSERT_LE(start + length, sound.size());
        const double expected = 4.0 / M_PI * PSG_LEVEL_PER_VOLUME / 2 * PSG_VOLUME_MAX;
        const double hz = spectrum_pitch_hz(sound, start, length);
        EXPECT_NEAR(hz, spectrum_tone_hz(period), spectrum_tone_hz(period) / 100);
        EXPECT_NEAR(spectrum_amplitude(spectrum_power(sound, start, length), hz), expected, expected / 100);
    }
}

// The 16 attenuation steps are linear in loudness: volume (15 -
// attenuation) x 16, each unit 22 output units of square-wave amplitude,
// whose fundamental has 4 / pi of it.
TEST_F(WrittenSound, EachAttenuationStepIsASixteenthOfTheLoudest) {
    constexpr int period = 254;
    constexpr size_t length = 16384;
    for (int attenuation = 0; attenuation <= 15; attenuation++) {
        SCOPED_TRACE(testing::Message() << "attenuation " << attenuation);
        SetUp();
        write(written_tone(0, period, attenuation));
        const std::vector<int16_t> sound = play(SETTLE + length);
        if (attenuation == 15) {
            EXPECT_TRUE(std::all_of(sound.begin(), sound.end(), [](int16_t s) { return s == 0; }));
            continue;
        }
        const size_t start = spectrum_first_sound(sound) + SETTLE;
        ASSERT_LE(start + length, sound.size());
        const double volume = (15 - attenuation) * 16;
        const double expected = 4.0 / M_PI * PSG_LEVEL_PER_VOLUME / 2 * volume;
        const double amplitude =
            spectrum_amplitude(spectrum_power(sound, start, length), spectrum_pitch_hz(sound, start, length));
        EXPECT_NEAR(amplitude, expected, expected / 100);
    }
}

// All four channels at their loudest, in the cases that swing furthest:
// three tones of one period started together (their overshoots add up)
// with the noise, white or as slow periodic pulses, from the first frame
// on, so the start is heard too.
TEST_F(WrittenSound, FourChannelsAtFullVolumeNeverClip) {
    struct Row {
        const char *name;
        int periods[3];
        uint8_t noise;   // noise control byte
    } rows[] = {
        {"N = 8 in unison, white noise at clock / 512", {8, 8, 8}, 0xE4},
        {"N = 12 in unison, white noise at clock / 512", {12, 12, 12}, 0xE4},
        {"N = 12 in unison, periodic noise at tone 2's rate", {12, 12, 12}, 0xE3},
        {"N = 30 in unison, white noise at tone 2's rate", {30, 30, 30}, 0xE7},
        {"N = 254 in unison, periodic noise at clock / 2048", {254, 254, 254}, 0xE2},
        {"N = 1023 in unison, periodic noise at tone 2's rate", {1023, 1023, 1023}, 0xE3},
        {"N = 1023 in unison, white noise at tone 2's rate", {1023, 1023, 1023}, 0xE7},
        {"a chord, periodic noise at clock / 512", {254, 170, 60}, 0xE0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int index = static_cast<int>(&row - rows);
        SetUp();
        for (int c = 0; c < 3; c++) write(written_tone(c, row.periods[c], 0));
        write({row.noise, 0xF0});
        const std::vector<int16_t> sound = play(2 * 44100);
        const auto [low, high] = std::minmax_element(sound.begin(), sound.end());
        EXPECT_GT(*low, INT16_MIN);
        EXPECT_LT(*high, INT16_MAX);
        EXPECT_GT(*high - *low, 4 * 2 * 5280 * 3 / 4) << "the four channels are not all heard";
        RecordProperty("peak_" + std::to_string(index), std::max(-*low, +*high));
    }
}

}  // namespace
