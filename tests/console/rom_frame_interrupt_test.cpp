// The frame-interrupt and status cartridges (roms/test/frame_interrupt_count.asm,
// status_frame_flag.asm): one NMI per frame when enabled, none otherwise,
// and the frame flag as the program reads it.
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

}  // namespace
