// The demo cartridge shipped as "default.rom" (roms/demo/default.asm): what
// a new user sees and hears first, and that it keeps running.
#include <gtest/gtest.h>

#include <cstring>

#include "core/psg.h"
#include "core/vdp.h"
#include "core/z80.h"
#include "rom_cart_runner.h"

namespace {

constexpr uint16_t DEMO_FRAME_COUNT = 0x7000;
constexpr int TUNE_FRAMES = 768;                // eight bars of 96 frames
constexpr uint32_t DEMO_SPRITES = 0x1B00;
constexpr int DEMO_BALLS = 4;

TEST(RomDemo, IsACartridgeThatStartsAtOnce) {
    EXPECT_GE(machine_read_file(machine_rom_path("default")).size(), 4096u);
    rom_boot("default");
    EXPECT_EQ(coleco_state.memory[0x8000], 0x55);
    EXPECT_EQ(coleco_state.memory[0x8001], 0xAA);
    // Drawing the screen takes a few frames, then the frame interrupt runs it.
    const int frames = rom_run_until([] { return rom_ram_word(DEMO_FRAME_COUNT) == 1; }, 10);
    EXPECT_GE(frames, 1);
}

TEST(RomDemo, TitleScreenWithHintAndBalls) {
    rom_boot("default");
    machine_run_frames(30);
    expect_frame_matches_png("demo_title");
}

TEST(RomDemo, HintBlinks) {
    rom_boot("default");
    ASSERT_GE(rom_run_until([] { return rom_ram_word(DEMO_FRAME_COUNT) == 50; }, 80), 0);
    machine_run_frames(1);
    expect_frame_matches_png("demo_hint_hidden");
}

TEST(RomDemo, BallsMoveAndStayOnTheScreen) {
    rom_boot("default");
    machine_run_frames(5);
    uint8_t before[DEMO_BALLS * 4];
    std::memcpy(before, vdp_state.vram + DEMO_SPRITES, sizeof before);
    for (int frame = 0; frame < 600; ++frame) {
        machine_run_frames(1);
        for (int ball = 0; ball < DEMO_BALLS; ++ball) {
            const uint8_t *sprite = vdp_state.vram + DEMO_SPRITES + ball * 4;
            ASSERT_LE(sprite[0], 154) << "ball " << ball << " below the floor";
            ASSERT_LE(sprite[1], 240) << "ball " << ball << " off the right edge";
        }
        ASSERT_EQ(vdp_state.vram[DEMO_SPRITES + DEMO_BALLS * 4], 0xD0);
    }
    EXPECT_NE(std::memcmp(before, vdp_state.vram + DEMO_SPRITES, sizeof before), 0);
}

TEST(RomDemo, TunePlaysMelodyAndBassAndLoops) {
    rom_boot("default");
    ASSERT_GE(rom_run_until([] { return rom_ram_word(DEMO_FRAME_COUNT) == 2; }, 10), 0);
    // First notes: C5 (period 214) on tone 0, C3 (period 855) on tone 1.
    EXPECT_EQ(psg_state.frequency[0], 131072 / 215);
    EXPECT_EQ(psg_state.frequency[1], 131072 / 856);
    EXPECT_GT(psg_state.volume[0], 0);
    EXPECT_GT(psg_state.volume[1], 0);
    int32_t first_lap[TUNE_FRAMES][4];
    for (int frame = 0; frame < TUNE_FRAMES; ++frame) {
        machine_run_frames(1);
        for (int channel = 0; channel < 3; ++channel) {
            first_lap[frame][channel] = psg_state.frequency[channel];
        }
        first_lap[frame][3] = psg_state.volume[0];
    }
    for (int frame = 0; frame < TUNE_FRAMES; ++frame) {
        machine_run_frames(1);
        for (int channel = 0; channel < 3; ++channel) {
            ASSERT_EQ(psg_state.frequency[channel], first_lap[frame][channel])
                << "channel " << channel << ", frame " << frame << " of the second lap";
        }
        ASSERT_EQ(psg_state.volume[0], first_lap[frame][3]) << "frame " << frame << " of the second lap";
    }
}

TEST(RomDemo, KeepsRunningForAMinute) {
    rom_boot("default");
    machine_run_frames(10);
    const uint16_t before = rom_ram_word(DEMO_FRAME_COUNT);
    machine_run_frames(3600);
    EXPECT_EQ(static_cast<uint16_t>(rom_ram_word(DEMO_FRAME_COUNT) - before), 3600);
    EXPECT_GE(z80_state.pc.w, 0x8000) << "left the cartridge";
}

}  // namespace
