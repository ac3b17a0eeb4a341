// The LCD settings text of "pollux_dpc_set": what reaches the timing and
// clock registers, and what is said on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/hw.h"
#include "platform/hw_lcd.h"
#include "platform/hw_registers.h"
#include "platform/platform.h"

// Runs settings texts through hw_lcd_parse and, when it accepts them, hw_lcd_apply, then compares
// the timing registers, the clock control register and standard error with a table. The registers
// are preset with known patterns, so a rejected text must leave them exactly as they were. The
// HwInit tests go through hw_init instead, which leaves the window in hw_state for the fixture to
// unmap.
constexpr uint16_t LCD_UNTOUCHED = 0xAAAA;   // timing registers before
constexpr uint16_t LCD_CLKCTRL = 0x5A5A;     // clock control before: divider bits 4-9 = 0x25

struct LcdRow {
    const char *text;
    // When false, the zeros in timings are ignored and LCD_UNTOUCHED is expected instead.
    bool timings_written;
    uint16_t timings[8];
    // The divider is stored less one in bits 4-9 and the other bits stay: clkdiv0=9 turns 0x5A5A
    // into 0x580A | 8 << 4 = 0x588A.
    uint16_t clkctrl;
    const char *message;
};

// Semicolons and spaces both separate settings, empty ones are skipped, and a repeated one takes
// its last value. A parser error quotes the text where reading stopped making sense: in "8x" the
// eighth number is read and the x left over is taken as the next setting. A number that is read
// but out of range is reported by its value, 99999999999 as the largest int.
static const LcdRow LCD_ROWS[] = {
    {"clkdiv0=9", false, {}, 0x588A, ""},
    {"lcd_timings=1,2,3,4,5,6,7,8; clkdiv0=5", true, {1, 2, 3, 4, 5, 6, 7, 8}, 0x584A, ""},
    {"lcd_timings=397,1,37,277,341,0,17,337;dpc_clkdiv0=9", true,
     {397, 1, 37, 277, 341, 0, 17, 337}, 0x588A, ""},
    {"dpc_clkdiv0=5", false, {}, 0x584A, ""},
    {"clkdiv0=1", false, {}, 0x580A, ""},
    {"clkdiv0=64", false, {}, 0x5BFA, ""},
    {"clkdiv0=3 ;; clkdiv0=7", false, {}, 0x586A, ""},
    {"lcd_timings=0,0,0,0,0,0,0,65535", true, {0, 0, 0, 0, 0, 0, 0, 65535}, LCD_CLKCTRL, ""},
    {"lcd_timings= 1, 2,3,4,5,6,7,+8", true, {1, 2, 3, 4, 5, 6, 7, 8}, LCD_CLKCTRL, ""},
    {"  ;", false, {}, LCD_CLKCTRL, ""},
    {"lcd_timings=1,2,3,4,5,6,7", false, {}, LCD_CLKCTRL,
     "dpc_set parser: error at 'lcd_timings=1,2,3,4,5,6,7'\n"},
    {"clkdiv0=5 lcd_timings=1,2,3,4,5,6,7,", false, {}, LCD_CLKCTRL,
     "dpc_set parser: error at 'lcd_timings=1,2,3,4,5,6,7,'\n"},
    {"lcd_timings=1,2,3,4,5,6,7,8x", false, {}, LCD_CLKCTRL, "dpc_set parser: error at 'x'\n"},
    {"clkdiv0=9;gamma=2", false, {}, LCD_CLKCTRL, "dpc_set parser: error at 'gamma=2'\n"},
    {"clkdiv0=", false, {}, LCD_CLKCTRL, "dpc_set parser: error at 'clkdiv0='\n"},
    {"clkdiv0=-3", false, {}, LCD_CLKCTRL, "dpc_set parser: error at 'clkdiv0=-3'\n"},
    {"lcd_timings=70000,2,3,4,5,6,7,8;clkdiv0=5", false, {}, LCD_CLKCTRL,
     "dpc_set: invalid timing 0: 70000\n"},
    {"lcd_timings=1,2,3,4,5,6,7,-1", false, {}, LCD_CLKCTRL, "dpc_set: invalid timing 7: -1\n"},
    {"lcd_timings=1,2,3,4,5,6,7,99999999999", false, {}, LCD_CLKCTRL,
     "dpc_set: invalid timing 7: 2147483647\n"},
    {"lcd_timings=1,2,3,4,5,6,7,8;clkdiv0=0", false, {}, LCD_CLKCTRL,
     "dpc_set: invalid clkdiv0: 0\n"},
    {"clkdiv0=65", false, {}, LCD_CLKCTRL, "dpc_set: invalid clkdiv0: 65\n"},
};

TEST(HwLcd, TextReachesTheRegistersOnlyWhenAllOfItIsValid) {
    for (const LcdRow &row : LCD_ROWS) {
        SCOPED_TRACE(row.text);
        volatile uint8_t *window = platform.map_registers();
        ASSERT_NE(window, nullptr);
        // No row writes 0xAAAA, so even timings of 0 show whether they were written.
        for (int i = 0; i < HW_DPC_TIMING_COUNT; i++) {
            *hw_reg16(window, HW_REG_DPC_TIMING + 2 * i) = LCD_UNTOUCHED;
        }
        *hw_reg16(window, HW_REG_DPC_CLKCTRL) = LCD_CLKCTRL;

        testing::internal::CaptureStderr();
        LcdSettings settings;
        if (hw_lcd_parse(row.text, &settings)) {
            hw_lcd_apply(settings, window);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.message);

        for (int i = 0; i < HW_DPC_TIMING_COUNT; i++) {
            uint16_t expected = row.timings_written ? row.timings[i] : LCD_UNTOUCHED;
            EXPECT_EQ(*hw_reg16(window, HW_REG_DPC_TIMING + 2 * i), expected) << "timing " << i;
        }
        EXPECT_EQ(*hw_reg16(window, HW_REG_DPC_CLKCTRL), row.clkctrl);
        platform.unmap_registers(window);
    }
}

// hw_init takes the text from the environment, or the built-in one.
class HwInit : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("pollux_dpc_set");
        platform.unmap_registers(hw_state.window);
        hw_state.window = nullptr;
    }
};

TEST_F(HwInit, WithoutTheVariableTheBuiltInTimingsAndDividerApply) {
    // A value inherited from the shell would otherwise be used in place of the built-in text.
    unsetenv("pollux_dpc_set");
    testing::internal::CaptureStderr();
    hw_init();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(hw_state.window, nullptr);
    const uint16_t timings[] = {397, 1, 37, 277, 341, 0, 17, 337};
    for (int i = 0; i < HW_DPC_TIMING_COUNT; i++) {
        EXPECT_EQ(*hw_reg16(hw_state.window, HW_REG_DPC_TIMING + 2 * i), timings[i]);
    }
    EXPECT_EQ(*hw_reg16(hw_state.window, HW_REG_DPC_CLKCTRL), 8 << 4);
}

TEST_F(HwInit, TheVariableReplacesTheBuiltInText) {
    setenv("pollux_dpc_set", "clkdiv0=2", 1);
    hw_init();
    ASSERT_NE(hw_state.window, nullptr);
    // The built-in text would have put 397 here; 0 shows that the variable replaces it whole, so
    // timings it leaves out are not written.
    EXPECT_EQ(*hw_reg16(hw_state.window, HW_REG_DPC_TIMING), 0);
    EXPECT_EQ(*hw_reg16(hw_state.window, HW_REG_DPC_CLKCTRL), 1 << 4);
}
