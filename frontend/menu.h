// The pattern every menu screen follows: a picture behind a column of item
// labels with a cursor and their values, the game's name in the top right
// corner. As a screen of the loop (frontend/screen.h) a menu's update takes
// the masks of a pass by the program's one repeat rule (frontend/buttons.h)
// and hands back what comes next and an action; its draw redraws the whole
// screen. A message is a timed field: drawn over its screen until one
// second of the frame's clock has passed, while the menu goes on.
//
// Menus run between frames, while the console stands still. They change
// nothing of the emulation, the session or the user's files themselves:
// what their items do is an action app_do carries out, and what came of it
// (app->screen_outcome) is read at the next pass for the message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/cheat_file.h"
#include "formats/recent_list.h"
#include "frontend/buttons.h"
#include "frontend/ram_search.h"
#include "frontend/screen.h"

struct App;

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

// The message on a menu screen: its text and place, when it goes, and how
// its screen is drawn without it.
struct MenuMessage {
    bool shown;
    char text[MENU_TEXT_SIZE];
    int x, y;
    int colour;              // a MenuColour
    uint32_t until_ms;       // platform ticks when it goes
    void (*draw)(App *app);  // the screen under it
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
    int32_t controller1;      // cv_controller1, a ControllerDevice
    int32_t controller2;      // cv_controller2, a ControllerDevice but the wheel
    int32_t roller_joystick;  // cv_roller_joystick
    int32_t mouse_pixels;     // cv_mouse_pixels, 1..16 in the menu (0 in the file: 4)
    int32_t run_ahead;        // cv_run_ahead, 0..2
    int32_t fast_forward;     // cv_fast_forward, 1..8
    int32_t resume;           // the program's resume setting (colecowiz.cfg), not the game's
};

// The joystick menu's working copy.
struct JoyMenuCopy {
    int32_t active_joystick;
    int32_t reverse_analog;      // psp_reverse_analog
    int32_t auto_fire_period;    // cv_auto_fire_period, 0..19
    int32_t auto_fire_mode;
};

// The keyboard menu's working copies of the three key maps: the normal
// map, the L layer and the R layer.
struct KbdMenuCopy {
    int32_t maps[3][17];
    // The desktop's bindings (platform/keyboard.h's rows): the SDL key of
    // each, 0 for none; the row awaiting its new key, -1 for none.
    int32_t desktop_keys[25];
    int32_t capture_row;
};

// The help text, read once a run on the first visit.
struct HelpText {
    std::vector<std::string> lines;   // at most HELP_MAX_LINES
    int32_t line_count;               // -1 until read
    int32_t top;                      // first line shown, kept between visits
    InputRepeat repeat;               // the viewer's repeat rule while it is open
};

constexpr uint32_t CHEAT_SNAPSHOT_SIZE = RAM_SEARCH_SPAN;   // the lower half of the address space

// The cheat menu, the RAM search and the import list of "cheat.txt", kept
// between visits. What the screens show of the machine (the RAM) and of
// the files (the list) is what app_do put here; what they change in the
// game's cheats they make in `table` and hand to app_do.
struct CheatMenuState {
    // The cheat menu.
    int32_t cursor;                 // a cheat menu item
    int32_t current_cheat;          // 0..9: the cheat the list items act on
    InputRepeat repeat;
    bool asking_reset;              // "reset? X: yes" is up: the next press answers it
    int32_t awaiting;               // the AppActionKind whose outcome the next pass reports; NONE
    Cheat table[CHEAT_COUNT];       // the cheats as the last APP_ACTION_CHEAT_TABLE makes them
    // The RAM search.
    int32_t search_cursor;          // a RAM search item
    InputRepeat search_repeat;
    RamSearchAsk ask;               // the comparison and its values
    uint8_t poke_value;             // what new cheats write
    int32_t typed_digits;           // digits typed into the number under the cursor; 0: the next starts anew
    std::unique_ptr<uint8_t[]> ram_snapshot;   // CHEAT_SNAPSHOT_SIZE bytes as at the last search
    std::unique_ptr<uint8_t[]> ram_now;        // ... as app_do read them when the search was opened
    uint8_t now_sgm_map;            // the module's mapping then (Machine::sgm_map)
    bool searched;                  // the candidates are a search's; false: every RAM byte
    std::vector<uint16_t> candidates;          // ascending, each RAM byte once; empty: none looked at yet
    std::string search_game;        // the game they are of (GameName)
    // The import list.
    std::vector<std::string> import_lines;     // "cheat.txt" as listed
    int32_t import_line_count;                 // -1 until read
    int32_t import_selection;
    int32_t import_top;                        // first line shown
    int32_t import_slot;                       // the cheat the picked line becomes
    InputRepeat import_repeat;
};

// What a menu screen keeps while it is on the loop's stack.
struct MenuScreen {
    InputRepeat repeat;
    // The item whose action's outcome the next pass reads (from
    // app->screen_outcome) to show its message; -1 for none.
    int32_t awaiting;
    // The screen goes with `leave` once its message is down or a button
    // comes (a message is not cut short by leaving).
    bool leaving;
    ScreenStep leave;
};

// A one-line yes/no question over the screen it was asked from: X yes,
// any other button no (frontend/screen_confirm.h).
struct ConfirmState {
    char question[MENU_TEXT_SIZE];
    int x, y;
    void (*draw_below)(App *app);   // the screen under the question, without its message
    AppAction yes;                  // what X does ...
    ScreenMove yes_move;            // ... and the move then (POP, or QUIT)
    ButtonMask other_button;        // a second answer (0: none) ...
    AppAction other;                // ... what it does ...
    ScreenMove other_move;          // ... and the move then
    InputRepeat repeat;
};

// The cursor on "Load cheat", cheat 0 current, the search on "decreased"
// with the values 3, nothing read yet.
void cheat_menu_state_init(CheatMenuState *state);

// What the menus keep for the whole run.
struct MenuState {
    int32_t main_cursor;       // 0..16
    int32_t settings_cursor;   // 0..11
    int32_t joy_cursor;        // 0..7
    int32_t kbd_cursor;        // 0..21
    int32_t kbd_page;          // -1 the normal map, -2 the L layer, -3 the R layer, -4 and -5 the desktop keys
    SettingsMenuCopy settings;
    JoyMenuCopy joy;
    KbdMenuCopy kbd;
    HelpText help;
    CheatMenuState cheat;
    MenuMessage message;
    MenuScreen main_screen;
    MenuScreen settings_screen;
    MenuScreen joy_screen;
    MenuScreen kbd_screen;
    bool kbd_keypad_open;
    bool joy_shows_settings;   // the joystick menu's RTRIGGER shows the settings reset      // the keyboard menu types an entry on the on-screen keypad
    ConfirmState confirm;
    RecentList recent;         // the recent games' list as the list screen shows it
    int32_t recent_cursor;
    MenuScreen recent_screen;
    AppAction main_left_with;  // what the main menu handed back when it last closed
};

// The cursors on "Load Rom", "Load settings", "Load joystick" and "Load
// Keyboard", the keyboard menu on the normal map, no help text read yet;
// the cheat menu's own part is cheat_menu_state_init's.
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

// The same title kept right of column `left` (a space after what a line
// shows there): the game's name is cut to the room left.
void menu_draw_title_after(App *app, int left);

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

// A menu screen entered (pushed, or uncovered): the buttons held now are
// passed over until let go; a pushed screen drops the message of the one
// before.
void menu_screen_enter(App *app, MenuScreen *screen, const InputFrame &frame, bool uncovered);

// The message of a menu screen set, shown from this pass for one second
// of the frame's clock (nothing drawn here).
void menu_note(App *app, int x, int y, const char *text, MenuColour colour, uint32_t now_ms);

// The next mask of the pass the screen acts on (low 16 bits, the repeat
// rule); an expired message is taken down first, and while one is up held
// buttons wait for its end. false when nothing is due in this pass.
bool menu_screen_next(App *app, MenuScreen *screen, InputFrame *frame, ButtonMask *mask);

// A screen that is leaving: true with the step of this pass (STAY while
// its message is up and no button came, else the leave step).
bool menu_screen_leaving(App *app, MenuScreen *screen, const InputFrame &frame, ScreenStep *step);

// `step` at once, or after the message that is up (STAY now).
ScreenStep menu_screen_leave(App *app, MenuScreen *screen, ScreenStep step);

// How long the loop may wait before the screen's next pass: until its
// message goes, its held buttons repeat, or at once when an outcome is awaited.
uint32_t menu_screen_wait_ms(const App *app, const MenuScreen &screen, const InputFrame &frame);

// A menu screen's pass: the outcome it awaits read first (its message;
// the step it may take then), then its leaving, then each mask of the pass
// handed to `buttons` until one gives a step that moves, acts or waits.
ScreenStep menu_screen_update(App *app, MenuScreen *screen, InputFrame *frame,
                              ScreenStep (*outcome)(App *app, int item, const InputFrame &frame),
                              ScreenStep (*buttons)(App *app, ButtonMask mask, InputFrame *frame));

// The message, when one is up, over the screen just drawn.
void menu_draw_message(App *app);

