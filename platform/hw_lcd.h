// The LCD settings text of the environment variable "pollux_dpc_set":
// entries separated by blanks and ";", "lcd_timings=" with eight
// comma-separated decimal values, "clkdiv0=" with the pixel clock divider.
#pragma once

#include <cstdint>

#include "platform/hw.h"

// Used when "pollux_dpc_set" is not set.
constexpr const char *HW_LCD_DEFAULT_TEXT = "lcd_timings=397,1,37,277,341,0,17,337;dpc_clkdiv0=9";

struct LcdSettings {
    bool has_timings;
    int32_t timings[HW_DPC_TIMING_COUNT];   // register values in register order
    bool has_clkdiv;
    int32_t clkdiv;                          // pixel clock divider 1..64
};

// Parses and validates text. On a parse or validation error prints the
// message on standard error and returns false; settings are then unusable.
bool hw_lcd_parse(const char *text, LcdSettings *settings);

// Writes parsed settings into the register window (nothing when window is
// nullptr).
void hw_lcd_apply(const LcdSettings &settings, volatile uint8_t *window);
