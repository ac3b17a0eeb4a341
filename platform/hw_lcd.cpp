// The LCD settings text, parsed in full before anything is written, so a
// mistake anywhere leaves the display on the timing it already has.
//
// The built-in text spells its divider "dpc_clkdiv0=9", after the
// variable's own name. The parser takes "dpc_clkdiv0=" as a second
// spelling of "clkdiv0=", so that text applies its timings and divider as
// intended instead of stopping at its last entry and applying nothing.
#include "platform/hw_lcd.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/hw_registers.h"

constexpr const char *HW_LCD_TIMINGS_KEY = "lcd_timings=";
constexpr const char *HW_LCD_CLKDIV_KEYS[] = {"clkdiv0=", "dpc_clkdiv0="};
constexpr int32_t HW_LCD_TIMING_MAX = 65535;
constexpr int32_t HW_LCD_CLKDIV_MIN = 1;
constexpr int32_t HW_LCD_CLKDIV_MAX = 64;

static bool hw_lcd_is_separator(char c) {
    return c == ' ' || c == '\t' || c == ';';
}

static const char *hw_lcd_after_key(const char *text, const char *key) {
    size_t length = strlen(key);
    return strncmp(text, key, length) == 0 ? text + length : nullptr;
}

// Reads digits into a value clamped to INT_MAX (validation then rejects
// it), so an absurdly long number cannot overflow. nullptr without a digit.
static const char *hw_lcd_read_digits(const char *p, int64_t *value) {
    if (!isdigit(static_cast<unsigned char>(*p))) {
        return nullptr;
    }
    int64_t v = 0;
    for (; isdigit(static_cast<unsigned char>(*p)); p++) {
        v = v * 10 + (*p - '0');
        if (v > INT_MAX) {
            v = static_cast<int64_t>(INT_MAX) + 1;
        }
    }
    *value = v;
    return p;
}

// One "%d": leading white space, an optional sign, at least one digit.
static const char *hw_lcd_read_int(const char *p, int32_t *value) {
    while (isspace(static_cast<unsigned char>(*p))) {
        p++;
    }
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        p++;
    }
    int64_t magnitude = 0;
    p = hw_lcd_read_digits(p, &magnitude);
    if (p == nullptr) {
        return nullptr;
    }
    int64_t v = negative ? -magnitude : magnitude;
    *value = static_cast<int32_t>(v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : v));
    return p;
}

// "v0,v1,...,v7"; returns the position after the eighth value's digits.
static const char *hw_lcd_read_timings(const char *p, int32_t timings[HW_DPC_TIMING_COUNT]) {
    for (int i = 0; i < HW_DPC_TIMING_COUNT; i++) {
        if (i > 0) {
            if (*p != ',') {
                return nullptr;
            }
            p++;
        }
        p = hw_lcd_read_int(p, &timings[i]);
        if (p == nullptr) {
            return nullptr;
        }
    }
    return p;
}

static const char *hw_lcd_read_clkdiv(const char *p, int32_t *clkdiv) {
    int64_t value = 0;
    p = hw_lcd_read_digits(p, &value);
    if (p != nullptr) {
        *clkdiv = static_cast<int32_t>(value > INT_MAX ? INT_MAX : value);
    }
    return p;
}

// One entry at p; returns the position after it, nullptr when it is not
// a known entry or is malformed.
static const char *hw_lcd_read_entry(const char *p, LcdSettings *settings) {
    if (const char *values = hw_lcd_after_key(p, HW_LCD_TIMINGS_KEY)) {
        settings->has_timings = true;
        return hw_lcd_read_timings(values, settings->timings);
    }
    for (const char *key : HW_LCD_CLKDIV_KEYS) {
        if (const char *value = hw_lcd_after_key(p, key)) {
            settings->has_clkdiv = true;
            return hw_lcd_read_clkdiv(value, &settings->clkdiv);
        }
    }
    return nullptr;
}

static bool hw_lcd_validate(const LcdSettings &settings) {
    if (settings.has_timings) {
        for (int i = 0; i < HW_DPC_TIMING_COUNT; i++) {
            if (settings.timings[i] < 0 || settings.timings[i] > HW_LCD_TIMING_MAX) {
                fprintf(stderr, "dpc_set: invalid timing %d: %d\n", i, settings.timings[i]);
                return false;
            }
        }
    }
    if (settings.has_clkdiv &&
        (settings.clkdiv < HW_LCD_CLKDIV_MIN || settings.clkdiv > HW_LCD_CLKDIV_MAX)) {
        fprintf(stderr, "dpc_set: invalid clkdiv0: %d\n", settings.clkdiv);
        return false;
    }
    return true;
}

bool hw_lcd_parse(const char *text, LcdSettings *settings) {
    *settings = LcdSettings{};
    const char *p = text;
    for (;;) {
        while (hw_lcd_is_separator(*p)) {
            p++;
        }
        if (*p == '\0') {
            break;
        }
        const char *next = hw_lcd_read_entry(p, settings);
        if (next == nullptr) {
            fprintf(stderr, "dpc_set parser: error at '%s'\n", p);
            return false;
        }
        p = next;
    }
    return hw_lcd_validate(*settings);
}

void hw_lcd_apply(const LcdSettings &settings, volatile uint8_t *window) {
    if (window == nullptr) {
        return;
    }
    if (settings.has_timings) {
        for (int i = 0; i < HW_DPC_TIMING_COUNT; i++) {
            *hw_reg16(window, HW_REG_DPC_TIMING + 2 * i) = static_cast<uint16_t>(settings.timings[i]);
        }
    }
    if (settings.has_clkdiv) {
        volatile uint16_t *clkctrl = hw_reg16(window, HW_REG_DPC_CLKCTRL);
        uint16_t divider = static_cast<uint16_t>((settings.clkdiv - 1) << HW_DPC_CLKDIV_SHIFT);
        *clkctrl = static_cast<uint16_t>((*clkctrl & ~HW_DPC_CLKDIV_MASK) | divider);
    }
}
