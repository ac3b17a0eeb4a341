// The demo cartridge shipped as "default.rom" (roms/demo/default.asm): what
// a new user sees and hears first, and that it keeps running.
#include <gtest/gtest.h>

#include <cstring>

#include "core/psg.h"
#include "core/vdp.h"
#include "core/z80.h"
#include "rom_cart_runner.h"

namespace {

// A 16-bit counter that goes up by one per frame once the demo runs. The tests wait on its value
// to reach a known point whatever time the drawing took.
constexpr uint16_t DEMO_FRAME_COUNT = 0x7000;
constexpr int TUNE_FRAMES = 768;                // eight bars of 96 frames
// Sprite attribute table in video RAM, four bytes per sprite with the vertical position first and
// the horizontal one second.
constexpr uint32_t DEMO_SPRITES = 0x1B00;
constexpr int DEMO_BALLS = 4;

TEST(RomDemo, IsACartridgeThatStartsAtOnce) {
    EXPECT_GE(harness_read_file(harness_rom_path("default")).size(), 4096u);
    MachinePtr owner = rom_boot("default");
    Machine *machine = owner.get();
    // The bytes 0x55, 0xAA form the header that makes the boot ROM skip its title wait.
    EXPECT_EQ(machine->memory[0x8000], 0x55);
    EXPECT_EQ(machine->memory[0x8001], 0xAA);
    // Drawing the screen takes a few frames, then the frame interrupt runs it.
    const int frames =
        rom_run_until(machine, [machine] { return rom_ram_word(machine, DEMO_FRAME_COUNT) == 1; }, 10);
    // Rejects both -1, the counter never reached 1, and 0, it already held 1 before any frame ran.
    EXPECT_GE(frames, 1);
}

TEST(RomDemo, TitleScreenWithHintAndBalls) {
    MachinePtr owner = rom_boot("default");
    Machine *machine = owner.get();
    harness_run_frames(machine, 30);
    expect_frame_matches_png(machine, "demo_title");
}

TEST(RomDemo, HintBlinks) {
    MachinePtr owner = rom_boot("default");
    Machine *machine = owner.get();
    // The limit of 80 frames leaves 30 for the start on top of the 50 counted ones. The extra
    // frame after it draws the picture that is compared.
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram_word(machine, DEMO_FRAME_COUNT) == 50; }, 80), 0);
    harness_run_frames(machine, 1);
    expect_frame_matches_png(machine, "demo_hint_hidden");
}

TEST(RomDemo, BallsMoveAndStayOnTheScreen) {
    MachinePtr owner = rom_boot("default");
    Machine *machine = owner.get();
    harness_run_frames(machine, 5);
    uint8_t before[DEMO_BALLS * 4];
    std::memcpy(before, machine->vdp.vram + DEMO_SPRITES, sizeof before);
    for (int frame = 0; frame < 600; ++frame) {
        harness_run_frames(machine, 1);
        for (int ball = 0; ball < DEMO_BALLS; ++ball) {
            const uint8_t *sprite = machine->vdp.vram + DEMO_SPRITES + ball * 4;
            // Positions are unsigned bytes, so a ball leaving by the top or left wraps round, -1
            // becoming 255, and fails these upper bounds as well.
            ASSERT_LE(sprite[0], 154) << "ball " << ball << " below the floor";
            ASSERT_LE(sprite[1], 240) << "ball " << ball << " off the right edge";
        }
        // 0xD0 as the vertical position of the fifth entry, at 0x1B10, ends the sprite list.
        // Without it the video chip would go on to the entries behind the balls.
        ASSERT_EQ(machine->vdp.vram[DEMO_SPRITES + DEMO_BALLS * 4], 0xD0);
    }
    EXPECT_NE(std::memcmp(before, machine->vdp.vram + DEMO_SPRITES, sizeof before), 0);
}

TEST(RomDemo, TunePlaysMelodyAndBassAndLoops) {
    MachinePtr owner = rom_boot("default");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram_word(machine, DEMO_FRAME_COUNT) == 2; }, 10), 0);
    // First notes: C5 (period 214) on tone 0, C3 (period 855) on tone 1.
    EXPECT_EQ(machine->psg.frequency[0], 131072 / 215);
    EXPECT_EQ(machine->psg.frequency[1], 131072 / 856);
    EXPECT_GT(machine->psg.volume[0], 0);
    EXPECT_GT(machine->psg.volume[1], 0);
    // One row per frame: columns 0 to 2 hold the tone frequencies, column 3 the volume of tone 0.
    int32_t first_lap[TUNE_FRAMES][4];
    for (int frame = 0; frame < TUNE_FRAMES; ++frame) {
        harness_run_frames(machine, 1);
        for (int channel = 0; channel < 3; ++channel) {
            first_lap[frame][channel] = machine->psg.frequency[channel];
        }
        first_lap[frame][3] = machine->psg.volume[0];
    }
    // The second lap must follow with no frame in between, since row n is compared with the state
    // exactly 768 frames later. The lap may begin anywhere in the tune, as a loop of that length
    // repeats from any point. ASSERT stops at the first difference instead of reporting every
    // later frame.
    for (int frame = 0; frame < TUNE_FRAMES; ++frame) {
        harness_run_frames(machine, 1);
        for (int channel = 0; channel < 3; ++channel) {
            ASSERT_EQ(machine->psg.frequency[channel], first_lap[frame][channel])
                << "channel " << channel << ", frame " << frame << " of the second lap";
        }
        ASSERT_EQ(machine->psg.volume[0], first_lap[frame][3]) << "frame " << frame << " of the second lap";
    }
}

TEST(RomDemo, KeepsRunningForAMinute) {
    MachinePtr owner = rom_boot("default");
    Machine *machine = owner.get();
    harness_run_frames(machine, 10);
    const uint16_t before = rom_ram_word(machine, DEMO_FRAME_COUNT);
    // One frame short of a minute at 60 frames per second; the last one is run in separate steps
    // below.
    harness_run_frames(machine, 3599);
    // Where the last frame end finds the CPU, before the frame interrupt
    // takes it to the boot ROM's handler.
    machine_run_frame(machine);
    machine_flush_sound(machine);
    EXPECT_GE(machine->cpu.pc.w, 0x8000) << "left the cartridge";
    // Finishing the frame lets its interrupt run, which counts frame 3600. It has to come after
    // the program counter check and before the counter is read.
    machine_finish_frame(machine);
    // The cast keeps the difference right if the 16-bit counter wraps: from 65000 it would reach
    // 3064, and the result is still 3600.
    EXPECT_EQ(static_cast<uint16_t>(rom_ram_word(machine, DEMO_FRAME_COUNT) - before), 3600);
}

}  // namespace
