// The handheld's system-on-chip register window behind the platform seam.
// On the handheld it is 64 KB of physical memory at 0xC0000000 mapped from
// "/dev/mem". A desktop has no such registers, so it gets 64 KB of
// ordinary zeroed memory that behaves just enough like the Pollux for the
// clock and LCD code to run unchanged: a requested PLL change (bit 15 of
// the power mode register 0xF07C) completes at the first poll.
#pragma once

#include <cstdint>

constexpr uint32_t HW_PHYS_BASE = 0xC0000000u;
constexpr uint32_t HW_REG_PWRMODE = 0xF07C;       // power mode control
constexpr uint32_t HW_PWRMODE_CHGPLL = 0x8000;    // PLL change requested / in progress

// Maps the window; nullptr when it cannot be had (no rights, no device).
volatile uint8_t *platform_map_register_window();

// Releases a window returned by platform_map_register_window.
void platform_unmap_register_window(volatile uint8_t *window);

// Called by code that waits on a register bit. The real hardware needs
// nothing; the desktop window finishes a pending PLL change here.
void platform_settle_register_window(volatile uint8_t *window);
