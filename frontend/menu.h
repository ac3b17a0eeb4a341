// The pattern every menu screen follows: a picture behind a column of item
// labels with a cursor and their values, the game's name in the top right
// corner, and a loop that redraws the whole screen, waits for buttons and
// acts on them. A held button acts once, then again every 150 ms or a
// little more (the repeat filter); an action may forget the last mask so
// that the same buttons act again at once. Messages stay on the screen for
// one second of the platform's clock.
//
// Menus run between frames, while the console stands still. They change the
// emulation only through the program's own operations (state files, the
// console reset, the file loaders, the option setters) or by the action the
// main menu hands back to the loop. When leaving the program is asked for
// (the window's close button), every menu returns at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/buttons.h"

struct App;

constexpr uint32_t MENU_REPEAT_US = 150000;     // a held mask acts again after more than this
constexpr uint32_t MENU_MESSAGE_MS = 1000;      // how long a message stays
constexpr int MENU_LABEL_X = 10;                // every menu's labels start here
constexpr int MENU_TITLE_SIZE = 30;             // "Game: %s", at most 29 characters
constexpr int MENU_TITLE_RIGHT = 300;           // the title ends at this column
constexpr int MENU_TITLE_Y = 5;
constexpr int MENU_TEXT_SIZE = 64;              // a label or value line, padding included

// The colours of the menus, given as red, green, blue.
enum MenuColour {
    MENU_GRAY,     // 128, 128, 128: items not under the cursor
    MENU_CYAN,     // 0, 255, 255: the item under the cursor, the help text
    MENU_GREEN,    // 0, 255, 0: "Help"
    MENU_RED,      // 255, 0, 0: "Exit", failures, warnings, confirmation requests
    MENU_PINK,     // 255, 0, 128: the current save slot's line
    MENU_WHITE,    // 255, 255, 255: the game title
    MENU_YELLOW,   // 255, 255, 0: information
};

// The repeat filter's memory: the mask handled last and when.
struct MenuRepeat {
    ButtonMask last_mask;
    uint32_t last_time_us;
};

// The settings menu's working copy of the options it edits.
struct SettingsMenuCopy {
    int32_t snd_enable;       // cv_snd_enable
    int32_t view_fps;         // cv_view_fps
    int32_t speed_limiter;    // cv_speed_limiter, 0..80 in the menu
    int32_t skip_frame;       // psp_skip_max_frame, 0..25 in the menu
    int32_t render_mode;      // cv_render_mode
    int32_t ntsc;             // cv_ntsc
    int32_t vsync;            // cv_vsync
    int32_t cpu_clock;        // psp_cpu_clock, 60..800 MHz in the menu
};

// The joystick menu's working copy.
struct JoyMenuCopy {
    int32_t active_joystick;
    int32_t reverse_analog;      // psp_reverse_analog
    int32_t auto_fire_period;    // cv_auto_fire_period, 0..19
    int32_t auto_fire_mode;
};

// The help text, read once a run on the first visit.
struct HelpText {
    std::vector<std::string> lines;   // at most HELP_MAX_LINES
    int32_t line_count;               // -1 until read
    int32_t top;                      // first line shown, kept between visits
};

// What the menus keep for the whole run.
struct MenuState {
    int32_t main_cursor;       // 0..15
    int32_t settings_cursor;   // 0..11
    int32_t joy_cursor;        // 0..7
    SettingsMenuCopy settings;
    JoyMenuCopy joy;
    HelpText help;
};

// The cursors on "Load Rom", "Load settings" and "Load joystick", no help
// text read yet.
void menu_state_init(MenuState *state);

// Screen pixel value of a menu colour.
uint16_t menu_colour(App *app, MenuColour colour);

// Pads text with spaces to `width` characters, or cuts it there; the
// buffer holds width + 1 bytes.
void menu_pad(char *text, int width);

// Draws `text` padded (or cut) to `width` characters at (x, y); over a
// picture the padding erases what a longer value left there.
void menu_print_padded(App *app, int x, int y, const char *text, int width, MenuColour colour);

// "Game: <GameName>" in white, cut to 29 characters, ending at x = 300.
void menu_draw_title(App *app);

// Entering a menu: waits until no button is held and starts the filter.
void menu_enter(App *app, MenuRepeat *repeat);

// Waits for the next mask the menu acts on (low 16 bits; a mask equal to
// the last one within 150 ms is passed over) and makes it the last one.
// 0 when leaving the program is asked for.
ButtonMask menu_wait_press(App *app, MenuRepeat *repeat);

// Lets the next press of the same buttons act at once.
void menu_forget(MenuRepeat *repeat);

// The direction an item is acted on with when the mask is exactly one of
// RIGHT (+1), LEFT (-1), B or X (0); false for any other mask.
bool menu_item_press(ButtonMask mask, int32_t *direction);

// A yes/no value switched: 0 becomes 1, anything else 0.
int32_t menu_toggle(int32_t value);

// One step up or down within min..max, going round at either end: up from
// max (or above) gives min, down from min (or below) gives max.
int32_t menu_step_around(int32_t value, bool up, int32_t min, int32_t max);

// One step up or down within min..max, stopping at either end.
int32_t menu_step_within(int32_t value, bool up, int32_t min, int32_t max);

// The screen drawn by `draw` (without a flip) with a one-line message at
// (x, y), shown for one second.
void menu_message(App *app, void (*draw)(App *), int x, int y, const char *text, MenuColour colour);

// Leaving a menu: waits until no button is held, then both screen pages
// are cleared.
void menu_leave(App *app);
