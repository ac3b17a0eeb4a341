// The sound the machine makes on its own clock, from small programs the
// CPU runs: a sine played through a volume register comes out as that
// sine, and a register write moves the output at the T-state it happens.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "harmonic_analysis.h"
#include "sound_rig.h"

namespace {

constexpr double CPU_CLOCK = 3579545.0;

// Z80 bytes at 0x0000 (no BIOS: the area is plain memory).
void load_program(Machine *machine, const std::vector<uint8_t> &code, uint16_t at = 0x0000) {
    for (size_t i = 0; i < code.size(); i++) machine_poke(machine, static_cast<uint16_t>(at + i), code[i]);
}

// Tone 0 at period 1 (far above the band: its mean), then forever: the
// next attenuation byte of a 32-entry sine table at 0x0100 written to the
// sound chip, a wait, the next entry. One sample every 452 T-states:
//   LD A,(HL) 7, OUT (n),A 11, LD B,31 7, DJNZ 30 x 13 + 8, LD A,L 4,
//   INC A 4, AND 31 7, LD L,A 4, JP 10.
std::vector<uint8_t> sine_program() {
    return {
        0xF3,                    // DI
        0x3E, 0x81, 0xD3, 0xFF,  // LD A,0x81; OUT (0xFF),A   tone 0, period low 1
        0x3E, 0x00, 0xD3, 0xFF,  // LD A,0x00; OUT (0xFF),A   period high 0
        0x21, 0x00, 0x01,        // LD HL,0x0100
        0x7E,                    // next: LD A,(HL)
        0xD3, 0xFF,              // OUT (0xFF),A
        0x06, 31,                // LD B,31
        0x10, 0xFE,              // wait: DJNZ wait
        0x7D, 0x3C, 0xE6, 31, 0x6F,   // LD A,L; INC A; AND 31; LD L,A
        0xC3, 0x0C, 0x00,        // JP next
    };
}

constexpr double SINE_SAMPLE_CYCLES = 7 + 11 + 7 + 30 * 13 + 8 + 4 + 4 + 7 + 4 + 10;   // 452
constexpr int SINE_ENTRIES = 32;

TEST(MachineSound, SineThroughTheVolumeRegisterComesOutAsThatSine) {
    SoundRig rig;
    load_program(rig.machine.get(), sine_program());
    for (int i = 0; i < SINE_ENTRIES; i++) {
        const double level = 7.5 + 7.5 * std::sin(2 * M_PI * i / SINE_ENTRIES);
        const int attenuation = 15 - static_cast<int>(std::lround(level));
        machine_poke(rig.machine.get(), static_cast<uint16_t>(0x0100 + i), static_cast<uint8_t>(0x90 | attenuation));
    }
    constexpr size_t SETTLE = 16384;   // the output coupling takes up the mean
    constexpr size_t LENGTH = 32768;
    rig.listen(SETTLE);
    const std::vector<int16_t> sound = rig.listen(LENGTH);
    const std::vector<double> power = spectrum_power(sound, 0, LENGTH);
    const double bin_hz = RIG_RATE / static_cast<double>(LENGTH);
    size_t strongest = 1;
    double total = 0;
    double in_band = 0;
    for (size_t k = 1; k < power.size(); k++) {
        if (power[k] > power[strongest]) strongest = k;
        total += power[k];
        const double hz = k * bin_hz;
        if (hz >= 60 && hz <= 4000) in_band += power[k];
    }
    const double expected = CPU_CLOCK / (SINE_SAMPLE_CYCLES * SINE_ENTRIES);   // 247.5 Hz
    EXPECT_NEAR(strongest * bin_hz, expected, expected / 100);
    EXPECT_GE(in_band / total, 0.9);
    // As loud as a channel whose volume swings over its whole range: the
    // mean of a tone above the band is half the volume, 22 units a step.
    EXPECT_NEAR(spectrum_amplitude(power, expected), 7.5 * 16 * 22, 7.5 * 16 * 22 / 10);
}

// A wait of B passes of DJNZ, then the volume of a tone above the band
// (its mean) goes from silent to loudest: the output rises by 5280 at that
// T-state, half way up SOUND_STEPS_DELAY frames later.
TEST(MachineSound, RegisterWriteMovesTheOutputAtItsTState) {
    const struct {
        int passes;
    } rows[] = {{1}, {2}, {50}, {255}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.passes << " passes");
        SoundRig rig;
        rig.psg({0x81, 0x00, 0x9F});   // tone 0 at period 1, silent
        load_program(rig.machine.get(), {
                                            0x06, static_cast<uint8_t>(row.passes),   // LD B,n
                                            0x10, 0xFE,                               // DJNZ $
                                            0x3E, 0x90, 0xD3, 0xFF,                   // LD A,0x90; OUT (0xFF),A
                                            0x18, 0xFE,                               // JR $
                                        });
        // The write takes effect as the OUT ends.
        const double cycle = 7 + 13.0 * (row.passes - 1) + 8 + 7 + 11;
        const double expected = cycle * RIG_RATE / CPU_CLOCK + SOUND_STEPS_DELAY;
        const std::vector<int16_t> sound = rig.listen(400);
        constexpr double HALF = 240 * 22 / 2.0;
        size_t i = 1;
        while (i < sound.size() && sound[i] < HALF) i++;
        ASSERT_LT(i, sound.size());
        const double crossing = (i - 1) + (HALF - sound[i - 1]) / double(sound[i] - sound[i - 1]);
        EXPECT_NEAR(crossing, expected, 0.1);
    }
}

}  // namespace
