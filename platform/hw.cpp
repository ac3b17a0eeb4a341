// CPU clock and the register window's lifetime.
#include "platform/hw.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/hw_lcd.h"
#include "platform/hw_registers.h"
#include "platform/platform.h"
#include "platform/platform_registers.h"

HwState hw_state = {nullptr, HW_DEFAULT_CLOCK_MHZ};

void hw_init() {
    hw_state.window = platform.map_registers();
    const char *text = getenv("pollux_dpc_set");
    if (text == nullptr) {
        text = HW_LCD_DEFAULT_TEXT;
    }
    LcdSettings settings;
    if (hw_lcd_parse(text, &settings)) {
        hw_lcd_apply(settings, hw_state.window);
    }
}

// The PLL runs at 27 MHz x m / 9, so m = mhz / 3 and the clock moves in
// 3 MHz steps. Computed in 64 bits so no request can overflow.
static uint32_t hw_pll_value(int mhz) {
    uint32_t m = static_cast<uint32_t>(static_cast<int64_t>(mhz) * 9 / 27) & HW_PLL_MDIV_MASK;
    return HW_PLL_PDIV_SDIV | (m << HW_PLL_MDIV_SHIFT);
}

void hw_set_cpu_clock(int mhz) {
    if (mhz == hw_state.cpu_clock_mhz) {
        return;
    }
    volatile uint8_t *window = hw_state.window;
    if (window != nullptr) {
        *hw_reg32(window, HW_REG_PLL0) = hw_pll_value(mhz);
        *hw_reg32(window, HW_REG_PWRMODE) = *hw_reg32(window, HW_REG_PWRMODE) | HW_PWRMODE_CHGPLL;
    }
    hw_state.cpu_clock_mhz = mhz;
    // The controller clears the bit once the new clock runs.
    while (window != nullptr && (*hw_reg32(window, HW_REG_PWRMODE) & HW_PWRMODE_CHGPLL) != 0) {
        platform.settle_registers(window);
    }
}

void hw_apply_cpu_clock(int mhz) {
    if (mhz >= HW_MIN_CLOCK_MHZ && mhz <= HW_MAX_CLOCK_MHZ) {
        hw_set_cpu_clock(mhz);
    }
}

void hw_shutdown() {
    hw_set_cpu_clock(HW_DEFAULT_CLOCK_MHZ);
    platform.unmap_registers(hw_state.window);
    hw_state.window = nullptr;
    fcloseall();
    sync();
}
