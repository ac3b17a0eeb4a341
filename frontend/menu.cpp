// The menu loop's shared pieces: colours, padding, the title, the waits
// with the repeat filter, messages and leaving.
#include "frontend/menu.h"

#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "platform/platform.h"

// Gives menu screens their drawing and input steps. Input starts with menu_enter, after which
// menu_wait_press hands over one filtered mask at a time, to be turned into a direction and then a
// new value. The MenuRepeat passed in carries the last accepted mask and its time from one wait to
// the next.
constexpr ButtonMask MENU_MASK_BITS = 0xFFFF;

struct MenuRgb {
    int r, g, b;
};

// In MenuColour order.
static const MenuRgb MENU_RGB[] = {
    {128, 128, 128},   // MENU_GRAY
    {0, 255, 255},     // MENU_CYAN
    {0, 255, 0},       // MENU_GREEN
    {255, 0, 0},       // MENU_RED
    {255, 0, 128},     // MENU_PINK
    {255, 255, 255},   // MENU_WHITE
    {255, 255, 0},     // MENU_YELLOW
};

void menu_state_init(MenuState *state) {
    state->main_cursor = 7;
    state->settings_cursor = 8;
    state->joy_cursor = 4;
    state->settings = SettingsMenuCopy{};
    state->joy = JoyMenuCopy{};
    state->help.lines.clear();
    state->help.line_count = -1;
    state->help.top = 0;
}

uint16_t menu_colour(App *app, MenuColour colour) {
    const MenuRgb &rgb = MENU_RGB[colour];
    return gfx_map_rgb(app, rgb.r, rgb.g, rgb.b);
}

// The buffer must hold width + 1 characters. Longer text is cut: "Hello" at width 3 becomes "Hel".
void menu_pad(char *text, int width) {
    int length = static_cast<int>(std::strlen(text));
    while (length < width) {
        text[length++] = ' ';
    }
    text[width] = '\0';
}

void menu_print_padded(App *app, int x, int y, const char *text, int width, MenuColour colour) {
    char line[MENU_TEXT_SIZE];
    // Keeps both the copy and the terminator that menu_pad writes at text[width] inside line.
    if (width >= MENU_TEXT_SIZE) {
        width = MENU_TEXT_SIZE - 1;
    }
    std::snprintf(line, static_cast<size_t>(width) + 1, "%s", text);
    menu_pad(line, width);
    gfx_print(app, x, y, line, menu_colour(app, colour));
}

void menu_draw_title(App *app) {
    char title[MENU_TITLE_SIZE];
    constexpr int name_room = MENU_TITLE_SIZE - 1 - 6;   // after "Game: "
    std::snprintf(title, sizeof title, "Game: %.*s", name_room, app->session.GameName);
    // Right-aligned: each further character moves the start one font width to the left.
    const int x = MENU_TITLE_RIGHT - gfx_font.width * static_cast<int>(std::strlen(title));
    gfx_print(app, x, MENU_TITLE_Y, title, menu_colour(app, MENU_WHITE));
}

void menu_enter(App *app, MenuRepeat *repeat) {
    input_wait_release(app);
    *repeat = MenuRepeat{0, 0};
}

ButtonMask menu_wait_press(App *app, MenuRepeat *repeat) {
    for (;;) {
        const ButtonSample sample = input_wait_buttons(app);
        // Checked before the mask, so quitting ends the wait with 0, a value no press returns.
        if (app->quit) {
            return 0;
        }
        const ButtonMask mask = sample.mask & MENU_MASK_BITS;
        // A release leaves the repeat record alone, so a second quick tap of the same button is
        // still filtered by the time limit below.
        if (mask == 0) {
            continue;
        }
        if (mask == repeat->last_mask && sample.time_us - repeat->last_time_us <= MENU_REPEAT_US) {
            continue;
        }
        repeat->last_mask = mask;
        repeat->last_time_us = sample.time_us;
        return mask;
    }
}

// No press has mask 0, so the next one is accepted at once, even the same button still held.
void menu_forget(MenuRepeat *repeat) {
    repeat->last_mask = 0;
}

// Matches the whole mask: RIGHT together with B returns false and leaves direction unwritten.
bool menu_item_press(ButtonMask mask, int32_t *direction) {
    switch (mask) {
    case BUTTON_RIGHT:
        *direction = 1;
        return true;
    case BUTTON_LEFT:
        *direction = -1;
        return true;
    case BUTTON_B:
    case BUTTON_X:
        *direction = 0;
        return true;
    default:
        return false;
    }
}

int32_t menu_toggle(int32_t value) {
    return value == 0 ? 1 : 0;
}

// With 0 to 3, up from 3 gives 0 and down from 0 gives 3. Comparing before adding also brings a
// value beyond the end being stepped towards back into range.
int32_t menu_step_around(int32_t value, bool up, int32_t min, int32_t max) {
    if (up) {
        return value >= max ? min : value + 1;
    }
    return value <= min ? max : value - 1;
}

int32_t menu_step_within(int32_t value, bool up, int32_t min, int32_t max) {
    if (up) {
        return value < max ? value + 1 : value;
    }
    return value > min ? value - 1 : value;
}

// Blocks for the whole delay; input is not read meanwhile.
void menu_message(App *app, void (*draw)(App *), int x, int y, const char *text, MenuColour colour) {
    draw(app);
    gfx_print(app, x, y, text, menu_colour(app, colour));
    gfx_flip(app);
    platform.delay_ms(MENU_MESSAGE_MS);
}

void menu_leave(App *app) {
    input_wait_release(app);
    gfx_clear_both_buffers(app);
}
