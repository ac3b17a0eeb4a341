// The CPU clock requests, seen in the desktop's in-memory register window.
#include <gtest/gtest.h>

#include "platform/hw.h"
#include "platform/hw_registers.h"
#include "platform/platform.h"
#include "platform/platform_registers.h"

// Checks CPU clock requests by reading the PLL and power mode registers back after the call. The
// fixture maps a window for each test and installs it in hw_state with the default clock. Teardown
// restores the platform table first, since a test may have replaced its settle hook, and clears
// hw_state's pointer before the window is unmapped.
class HwClock : public ::testing::Test {
protected:
    Platform saved = platform;
    volatile uint8_t *window = nullptr;

    void SetUp() override {
        window = platform.map_registers();
        ASSERT_NE(window, nullptr);
        hw_state = HwState{window, HW_DEFAULT_CLOCK_MHZ};
    }
    void TearDown() override {
        platform = saved;
        hw_state.window = nullptr;
        platform.unmap_registers(window);
    }
    uint32_t pll() { return *hw_reg32(window, HW_REG_PLL0); }
    uint32_t pwrmode() { return *hw_reg32(window, HW_REG_PWRMODE); }
};

TEST_F(HwClock, RequestsProgramThePllOnlyForNewClocksFromSixtyToEightHundred) {
    struct Row {
        int clock_before;   // the clock programmed last
        int mhz;
        // The value is 0x240000 plus m shifted left by 8, where m is mhz / 3 rounded down: 533
        // gives 177 (0xB1), so 0x24B100.
        uint32_t pll;       // 0: nothing was written
        int clock_after;
    } rows[] = {
        {300, 300, 0, 300},              // already recorded at start
        {300, 533, 0x24B100, 533},       // m = 177
        {533, 533, 0, 533},              // same again: nothing
        {300, 40, 0, 300},               // below 60: ignored
        {300, 59, 0, 300},
        {300, 60, 0x241400, 60},         // m = 20
        {300, 800, 0x250A00, 800},       // m = 266
        {300, 801, 0, 300},
        {300, -300, 0, 300},
        {300, 301, 0x246400, 301},       // 3 MHz steps: same m as 300
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.clock_before << " to " << row.mhz << " MHz");
        // The rows share one window, so the clock and the PLL are reset here; otherwise an earlier
        // row's value could pass for a new write.
        hw_state.cpu_clock_mhz = row.clock_before;
        *hw_reg32(window, HW_REG_PLL0) = 0;
        hw_apply_cpu_clock(row.mhz);
        EXPECT_EQ(pll(), row.pll);
        EXPECT_EQ(hw_state.cpu_clock_mhz, row.clock_after);
        EXPECT_EQ(pwrmode() & HW_PWRMODE_CHGPLL, 0u) << "the change has taken effect";
    }
}

TEST_F(HwClock, ChangeKeepsTheOtherPowerModeBits) {
    *hw_reg32(window, HW_REG_PWRMODE) = 0x1234;
    hw_set_cpu_clock(533);
    EXPECT_EQ(pwrmode(), 0x1234u);
}

static int clock_polls = 0;
static volatile uint8_t *clock_requested_window = nullptr;
// The hardware takes three polls to finish the change.
static void clock_slow_settle(volatile uint8_t *window) {
    clock_polls++;
    EXPECT_NE(*hw_reg32(window, HW_REG_PWRMODE) & HW_PWRMODE_CHGPLL, 0u) << "requested before waiting";
    // The first two calls return with the change bit still set, so the caller has to ask again;
    // going on past the third would break the count of 3.
    if (clock_polls == 3) {
        platform_settle_register_window(window);
    }
    clock_requested_window = window;
}

TEST_F(HwClock, WaitsUntilThePllChangeHasTakenEffect) {
    clock_polls = 0;
    platform.settle_registers = clock_slow_settle;
    hw_set_cpu_clock(533);
    EXPECT_EQ(clock_polls, 3);
    EXPECT_EQ(clock_requested_window, window);
    EXPECT_EQ(pll(), 0x24B100u);
}

TEST_F(HwClock, WithoutTheWindowOnlyTheRecordedClockChanges) {
    hw_state.window = nullptr;
    hw_apply_cpu_clock(533);
    EXPECT_EQ(hw_state.cpu_clock_mhz, 533);
    // pll() reads through the fixture's own pointer, so the register can still be checked while
    // hw_state has no window.
    EXPECT_EQ(pll(), 0u);
}
