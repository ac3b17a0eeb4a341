// The frame-interrupt and status cartridges (roms/test/frame_interrupt_count.asm,
// status_frame_flag.asm, frame_timing.asm): one NMI per frame when enabled,
// none otherwise, the frame flag as the program reads it, and the frame's
// length and the line of its interrupt as the program measures them.
#include <gtest/gtest.h>

#include "rom_cart_runner.h"

namespace {

constexpr uint16_t NMI_COUNT = 0x7000;          // frame_interrupt_count.asm
constexpr uint16_t NMI_STATUS_FIRST = 0x7002;
constexpr uint16_t NMI_STATUS_SECOND = 0x7003;
constexpr uint16_t POLL_FRAMES = 0x7000;        // status_frame_flag.asm
constexpr uint16_t POLL_STATUS_FIRST = 0x7002;
constexpr uint16_t POLL_STATUS_SECOND = 0x7003;
constexpr uint16_t POLL_NMI_COUNT = 0x7004;

// Frame flag set, no fifth sprite, no collision; the sprite field names
// the last entry looked at, the terminator that both programs put first.
constexpr uint8_t STATUS_AT_FRAME_END = 0x80;
constexpr uint8_t STATUS_AFTER_READ = 0x00;

TEST(RomFrameInterrupt, HandlerRunsOncePerFrameAndSeesTheFrameFlag) {
    MachinePtr owner = rom_boot("frame_interrupt_count");
    Machine *machine = owner.get();
    // RAM holds 0xFF until the program clears its counter.
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram_word(machine, NMI_COUNT) == 1; }, 30), 0);
    harness_run_frames(machine, 40);
    EXPECT_EQ(rom_ram_word(machine, NMI_COUNT), 41);
    EXPECT_EQ(rom_ram(machine, NMI_STATUS_FIRST), STATUS_AT_FRAME_END);
    EXPECT_EQ(rom_ram(machine, NMI_STATUS_SECOND), STATUS_AFTER_READ);
    expect_frame_matches_png(machine, "frame_interrupt_count");
}

TEST(RomFrameInterrupt, PollingSeesTheFlagOncePerFrameAndNoInterruptArrives) {
    MachinePtr owner = rom_boot("status_frame_flag");
    Machine *machine = owner.get();
    ASSERT_GE(rom_run_until(machine, [machine] { return rom_ram_word(machine, POLL_FRAMES) == 1; }, 30), 0);
    harness_run_frames(machine, 40);
    EXPECT_EQ(rom_ram_word(machine, POLL_FRAMES), 41);
    EXPECT_EQ(rom_ram(machine, POLL_STATUS_FIRST), STATUS_AT_FRAME_END);
    EXPECT_EQ(rom_ram(machine, POLL_STATUS_SECOND), STATUS_AFTER_READ);
    EXPECT_EQ(rom_ram(machine, POLL_NMI_COUNT), 0);
    expect_frame_matches_png(machine, "status_frame_flag");
}

constexpr uint16_t FT_PASSES = 0x7000;          // frame_timing.asm
constexpr uint16_t FT_STANDARD = 0x7002;
constexpr uint16_t FT_DONE = 0x7003;
constexpr uint16_t FT_NMI_COUNT = 0x7004;
constexpr int FT_BLUE = 4;                      // the backdrop over lines 0-95
constexpr int FT_RED = 6;                       // and from line 96 down
constexpr int FT_EDGE_LINE = 96;
constexpr int FT_COLUMN = 250;                  // right of every text

// 262 lines of 228 T-states on NTSC, 313 on PAL, the interrupt at line
// 192: the count of 28 T-state passes over eight frames lands in the
// standard's window, and the interrupt handler's colour change, timed from
// line 192, on line 96.
TEST(RomFrameInterrupt, FrameTimingProbeMeasuresTheLinesAndTheInterruptLine) {
    struct Case {
        const char *name;
        int ntsc;
        int standard;        // what the program names
        int low, high;       // its window of passes
    };
    const Case cases[] = {
        {"frame_timing_ntsc", 1, 1, 17055, 17071},
        {"frame_timing_pal", 0, 2, 20377, 20393},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MachinePtr machine = harness_new_machine();
        ASSERT_TRUE(harness_boot(machine.get(), harness_rom_path("frame_timing").c_str(), {}, c.ntsc));
        ASSERT_GE(rom_run_until(machine.get(), [&] { return rom_ram(machine.get(), FT_DONE) == 1; }, 40), 0);
        harness_run_frames(machine.get(), 3);
        const int passes = rom_ram_word(machine.get(), FT_PASSES);
        EXPECT_GE(passes, c.low);
        EXPECT_LE(passes, c.high);
        EXPECT_EQ(rom_ram(machine.get(), FT_STANDARD), c.standard);
        EXPECT_GE(rom_ram(machine.get(), FT_NMI_COUNT), 2);
        for (int line = 0; line < 192; ++line) {
            ASSERT_EQ(rom_picture_pixel(machine.get(), FT_COLUMN, line), line < FT_EDGE_LINE ? FT_BLUE : FT_RED)
                << "line " << line;
        }
        expect_frame_matches_png(machine.get(), c.name);
    }
}

}  // namespace
