// The noise as written by the device: the chip's shift register at the
// chip's rates, white or periodic.
#include <gtest/gtest.h>

#include <cmath>

#include "core/psg_sound.h"
#include "harmonic_analysis.h"
#include "written_sound.h"

namespace {

constexpr size_t SETTLE = 32768;
constexpr double CLOCK = SPECTRUM_CHIP_CLOCK;

struct NoiseRow {
    const char *name;
    std::vector<uint8_t> bytes;
    double shifts_per_second;
};

// White noise held for one shift at a time has a sinc-squared spectrum:
// flat at the bottom, falling to nothing at the shift rate. So the notch
// tells the rate, and a sound without it (or with it elsewhere) is at the
// wrong rate. Rate 0 is also the setting right after a reset.
TEST_F(WrittenSound, WhiteNoiseShiftsAtTheChipsRates) {
    const NoiseRow rows[] = {
        {"rate 0 as the first setting after reset", {0xE4, 0xF0}, CLOCK / 512},
        {"rate 1", {0xE5, 0xF0}, CLOCK / 1024},
        {"rate 2", {0xE6, 0xF0}, CLOCK / 2048},
        {"tone 2's rate, N = 100", {0xC4, 0x06, 0xE7, 0xF0}, CLOCK / 3200},
        {"tone 2's rate, N = 8", {0xC8, 0x00, 0xE7, 0xF0}, CLOCK / 256},
    };
    for (const NoiseRow &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        write(row.bytes);
        const std::vector<int16_t> sound = play(SETTLE + 4 * 44100);
        const size_t start = spectrum_first_sound(sound) + SETTLE;
        ASSERT_LT(start + 4096, sound.size()) << "no noise";
        const std::vector<double> power = spectrum_average_power(sound, start, 4096);
        const double rate = row.shifts_per_second;
        const double floor = spectrum_band_power(power, 0.1 * rate, 0.25 * rate);
        const double notch = spectrum_band_power(power, rate - 15, rate + 15);
        const double half = spectrum_band_power(power, 0.5 * rate - 15, 0.5 * rate + 15);
        EXPECT_LT(10 * std::log10(notch / floor), -25) << "no notch at the shift rate";
        EXPECT_GT(10 * std::log10(half / floor), -8) << "a notch at half the shift rate";
    }
}

// Periodic noise: one pulse every 15 shifts, a sound of exactly that
// period. A narrow pulse carries every harmonic, the even ones about as
// strong as the odd ones, and nothing between them.
TEST_F(WrittenSound, PeriodicNoiseIsOnePulseEveryFifteenShifts) {
    const NoiseRow rows[] = {
        {"rate 0", {0xE0, 0xF0}, CLOCK / 512},
        {"rate 2", {0xE2, 0xF0}, CLOCK / 2048},
        {"tone 2's rate, N = 100", {0xC4, 0x06, 0xE3, 0xF0}, CLOCK / 3200},
    };
    constexpr size_t length = 65536;
    for (const NoiseRow &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        write(row.bytes);
        const std::vector<int16_t> sound = play(SETTLE + length);
        const size_t start = spectrum_first_sound(sound) + SETTLE;
        ASSERT_LE(start + length, sound.size());
        const std::vector<double> power = spectrum_power(sound, start, length);
        const double hz = row.shifts_per_second / 15.0;
        EXPECT_LE(spectrum_outside_harmonics_db(power, hz, false), -60.0);
        // Harmonic h of a pulse 1/15 of the period wide: sin(pi h / 15) / h.
        const double second = spectrum_amplitude(power, 2 * hz) / spectrum_amplitude(power, hz);
        EXPECT_NEAR(second, std::cos(M_PI / 15), 0.03);
    }
}

// White noise from the 15-bit register repeats after 32767 shifts: the
// sound correlates with itself that many shifts later, and nowhere near.
TEST_F(WrittenSound, WhiteNoiseRepeatsAfter32767Shifts) {
    write({0xC8, 0x00, 0xE7, 0xF0});   // tone 2 at N = 8 (silent), noise at its rate: 256 cycles a shift
    const double repeat = 32767 * 256.0 * SPECTRUM_RATE / CLOCK;   // 103344.7 frames
    constexpr size_t length = 32768;
    const std::vector<int16_t> sound = play(SETTLE + static_cast<size_t>(repeat) + length + 2);
    const size_t start = spectrum_first_sound(sound) + SETTLE;
    ASSERT_LE(start + static_cast<size_t>(repeat) + length + 2, sound.size());
    const auto correlation = [&](size_t lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = start; i < start + length; i++) {
            const double x = sound[i];
            const double y = sound[i + lag];
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        return xy / std::sqrt(xx * yy);
    };
    const size_t lag = static_cast<size_t>(repeat);
    EXPECT_GT(std::max(correlation(lag), correlation(lag + 1)), 0.8);
    for (double elsewhere : {0.25, 0.5, 0.75, 0.95}) {
        EXPECT_LT(std::abs(correlation(static_cast<size_t>(elsewhere * repeat))), 0.1) << elsewhere;
    }
}

}  // namespace
