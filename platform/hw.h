// The handheld's own hardware, the Pollux system-on-chip of the GP2X Wiz,
// reached through its memory-mapped register window: the CPU clock (PLL)
// and the LCD controller's timing and pixel clock divider.
//
// Done: PLL programming with the wait for the change to complete, the LCD
// timing text of "pollux_dpc_set" (eight timings and clkdiv0), restoring
// 300 MHz at exit. Not done: reading the running clock back from the
// hardware (300 MHz is assumed at start), any other clock or display
// register. Without the window (no rights, or a desktop build's stand-in
// missing) the clock requests only update the recorded value.
#pragma once

#include <cstdint>

constexpr uint32_t HW_REG_PLL0 = 0xF004;          // CPU PLL setting
constexpr uint32_t HW_PLL_PDIV_SDIV = 0x240000;   // fixed pre-divider 9 in bits 18 and up
constexpr uint32_t HW_PLL_MDIV_MASK = 0x3FF;      // main divider, bits 8-17
constexpr int HW_PLL_MDIV_SHIFT = 8;
constexpr uint32_t HW_REG_DPC_TIMING = 0x307C;    // eight 16-bit LCD timing registers
constexpr int HW_DPC_TIMING_COUNT = 8;
constexpr uint32_t HW_REG_DPC_CLKCTRL = 0x31C4;   // 16-bit display clock control
constexpr uint16_t HW_DPC_CLKDIV_MASK = 0x03F0;   // bits 4-9: pixel clock divider - 1
constexpr int HW_DPC_CLKDIV_SHIFT = 4;

constexpr int HW_DEFAULT_CLOCK_MHZ = 300;         // what the firmware runs at
constexpr int HW_MIN_CLOCK_MHZ = 60;
constexpr int HW_MAX_CLOCK_MHZ = 800;

struct HwState {
    volatile uint8_t *window;   // the 64 KB register window, nullptr when not mapped
    int cpu_clock_mhz;          // last programmed clock, 300 at start
};

extern HwState hw_state;

// Maps the register window, then applies "pollux_dpc_set" (or the
// built-in LCD text). Problems go to standard error only.
void hw_init();

// Programs the PLL for mhz and waits until the change has taken effect.
// Nothing happens when mhz is the clock programmed last.
void hw_set_cpu_clock(int mhz);

// hw_set_cpu_clock for 60 to 800 MHz; other values are ignored. The entry
// the settings use.
void hw_apply_cpu_clock(int mhz);

// Back to 300 MHz, window released, every stream closed, file systems
// flushed. Run by the exit handler.
void hw_shutdown();
