// The sound-port cartridge (roms/test/sound_port_sequence.asm): the
// frequencies and volumes its two steps of sound-chip bytes leave.
#include <gtest/gtest.h>

#include "core/psg.h"
#include "rom_cart_runner.h"

namespace {

constexpr uint16_t SOUND_STEP = 0x7000;

// Frequency 131072 / (period + 1), volume (15 - attenuation) x 16.
struct ChannelRow {
    const char *channel;
    // Index into the sound chip's arrays: 0 to 2 are the tones, 3 is the noise.
    int index;
    int32_t frequency, volume;
};

// The array reference accepts exactly four rows, so a list of another length does not compile.
// EXPECT lets the remaining channels be reported after a mismatch.
void expect_channels(const Machine *machine, const ChannelRow (&rows)[4]) {
    for (const ChannelRow &row : rows) {
        EXPECT_EQ(machine->psg.frequency[row.index], row.frequency) << row.channel;
        EXPECT_EQ(machine->psg.volume[row.index], row.volume) << row.channel;
    }
}

TEST(RomSound, FirstStepSetsThreeTonesAndTheNoise) {
    MachinePtr owner = rom_boot("sound_port_sequence");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, SOUND_STEP) == 1; }, 30), 0);
    // Divisions round down: period 0x125 is 293, and 131072 / 294 gives 445; attenuation 3 gives
    // 12 x 16 = 192. The noise frequency does not come from the tone formula.
    const ChannelRow rows[4] = {
        {"tone 0: period 0x125, attenuation 3", 0, 445, 192},
        {"tone 1: period 0x3FF, attenuation 0", 1, 128, 240},
        {"tone 2: period 0x08E, attenuation 5", 2, 916, 160},
        {"noise: rate 1, attenuation 8", 3, 10000, 112},
    };
    expect_channels(machine, rows);
    EXPECT_EQ(machine->psg.noise_mode, 1);
}

TEST(RomSound, SecondStepTiesTheNoiseToToneTwoAndSilencesToneZero) {
    MachinePtr owner = rom_boot("sound_port_sequence");
    Machine *machine = owner.get();
    // The cartridge starts afresh here and passes through step 1 first, hence the longer limit.
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram(machine, SOUND_STEP) == 2; }, 60), 0);
    // Silencing tone 0 changes only its volume; its frequency stays at 445 from the first step.
    // Period 0x200 is 512, and 131072 / 513 gives 255.
    const ChannelRow rows[4] = {
        {"tone 0: off", 0, 445, 0},
        {"tone 1: unchanged", 1, 128, 240},
        {"tone 2: period 0x200", 2, 255, 160},
        {"noise: follows tone 2", 3, 255, 112},
    };
    expect_channels(machine, rows);
    // In noise mode 3 the noise takes over tone 2's frequency, which is why both rows expect 255.
    EXPECT_EQ(machine->psg.noise_mode, 3);
    harness_run_frames(machine, 2);
    expect_frame_matches_png(machine, "sound_port_sequence");
}

}  // namespace
