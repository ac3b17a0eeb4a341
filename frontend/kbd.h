// Control mapping: the handheld's buttons into the console's two hand
// controllers, once per emulated frame. Each button goes through a key map
// with two shift layers (held on the shoulders) to a console key: a
// joystick direction, a fire button, a keypad key, or one of the emulator's
// hotkeys. An auto-fire generator pulses the fire button at a settable rate.
// SELECT opens the main menu, START the on-screen keypad.
//
// Every press lasts at least one whole frame: a release seen in one frame is
// applied at the start of the next frame's step. At most one hotkey runs
// per second.
//
// The maps, the shift flags and the joystick options live in the settings
// record (files/settings.h); the key and button names below are also the
// names of the keyboard mapping file.
#pragma once

#include <cstdint>

#include "frontend/buttons.h"

// Console keys and hotkeys, the values of the key maps.
using ConsoleKey = int32_t;

constexpr ConsoleKey KBD_KEY_0 = 0;            // keypad digits 0..9 are codes 0..9
constexpr ConsoleKey KBD_KEY_9 = 9;
constexpr ConsoleKey KBD_KEY_STAR = 10;
constexpr ConsoleKey KBD_KEY_POUND = 11;
constexpr ConsoleKey KBD_KEY_FIRE1 = 12;
constexpr ConsoleKey KBD_KEY_FIRE2 = 13;
constexpr ConsoleKey KBD_KEY_UP = 14;
constexpr ConsoleKey KBD_KEY_DOWN = 15;
constexpr ConsoleKey KBD_KEY_LEFT = 16;
constexpr ConsoleKey KBD_KEY_RIGHT = 17;
constexpr ConsoleKey KBD_KEY_RESET = 18;       // the whole controller word released
constexpr ConsoleKey KBD_KEY_USER1 = 19;       // keypad index 12
constexpr ConsoleKey KBD_KEY_USER2 = 20;       // keypad index 13
constexpr ConsoleKey KBD_KEY_C_FPS = 21;       // hotkeys 21..30
constexpr ConsoleKey KBD_KEY_C_JOY = 22;
constexpr ConsoleKey KBD_KEY_C_RENDER = 23;
constexpr ConsoleKey KBD_KEY_C_LOAD = 24;
constexpr ConsoleKey KBD_KEY_C_SAVE = 25;
constexpr ConsoleKey KBD_KEY_C_RESET = 26;
constexpr ConsoleKey KBD_KEY_C_AUTOFIRE = 27;
constexpr ConsoleKey KBD_KEY_C_INCFIRE = 28;
constexpr ConsoleKey KBD_KEY_C_DECFIRE = 29;
constexpr ConsoleKey KBD_KEY_C_SCREEN = 30;
constexpr ConsoleKey KBD_KEY_UNASSIGNED = -1;
constexpr ConsoleKey KBD_KEY_L_SHIFT = -2;
constexpr ConsoleKey KBD_KEY_R_SHIFT = -3;

// Handheld button indexes, the positions in a key map. 0..12 are the
// ButtonMask bits; the four JOY_ entries have no button of their own and
// are reached by the d-pad through the analog/cursor swap.
enum HandheldButton : int {
    KBD_BUTTON_UP = 0,
    KBD_BUTTON_RIGHT = 1,
    KBD_BUTTON_DOWN = 2,
    KBD_BUTTON_LEFT = 3,
    KBD_BUTTON_Y = 4,
    KBD_BUTTON_B = 5,
    KBD_BUTTON_X = 6,
    KBD_BUTTON_A = 7,
    KBD_BUTTON_SELECT = 8,
    KBD_BUTTON_START = 9,
    KBD_BUTTON_LTRIGGER = 10,
    KBD_BUTTON_RTRIGGER = 11,
    KBD_BUTTON_JOY_FIRE = 12,
    KBD_BUTTON_JOY_UP = 13,
    KBD_BUTTON_JOY_RIGHT = 14,
    KBD_BUTTON_JOY_DOWN = 15,
    KBD_BUTTON_JOY_LEFT = 16,
};

constexpr int KBD_MAP_SIZE = 17;           // entries of a key map
constexpr int KBD_SCAN_BUTTONS = 13;       // indexes with a button of their own
constexpr int KBD_KEY_COUNT = 31;          // console keys and hotkeys, codes 0..30
constexpr int KBD_KEY_NAME_SIZE = 32;
constexpr int KBD_BUTTON_NAME_SIZE = 20;
constexpr int KBD_MAP_COUNT = 3;           // normal, L layer, R layer

constexpr uint32_t KBD_HOTKEY_INTERVAL_US = 1000000;   // at most one hotkey a second
constexpr int32_t KBD_AUTO_FIRE_PERIOD_MAX = 19;
constexpr int32_t KBD_JOY_AUTO_FIRE_PERIOD = 10;       // period after a joystick reset

// One entry of the key-name table: a code and its NUL-padded name.
struct KbdKeyName {
    int32_t code;
    char name[KBD_KEY_NAME_SIZE];
};

// Codes 0..30 with their names ("0".."9", "*", "POUND", "FIRE1"..."C_SCREEN").
extern const KbdKeyName kbd_key_names[KBD_KEY_COUNT];

// Names of the map entries, one table per map: "UP".."JOY_LEFT",
// "L_UP".."L_JOY_LEFT", "R_UP".."R_JOY_LEFT".
extern const char kbd_button_names[KBD_MAP_SIZE][KBD_BUTTON_NAME_SIZE];
extern const char kbd_button_names_l[KBD_MAP_SIZE][KBD_BUTTON_NAME_SIZE];
extern const char kbd_button_names_r[KBD_MAP_SIZE][KBD_BUTTON_NAME_SIZE];

// The built-in maps.
extern const ConsoleKey kbd_default_map[KBD_MAP_SIZE];
extern const ConsoleKey kbd_default_map_l[KBD_MAP_SIZE];
extern const ConsoleKey kbd_default_map_r[KBD_MAP_SIZE];

// The mapping's own state between frames.
struct KbdState {
    uint8_t first_frame;                   // 1 until the first frame step has run
    ButtonSample prev_sample;              // the sample of the previous scan
    uint8_t pressed[KBD_SCAN_BUTTONS];     // press seen, not yet applied
    uint8_t released[KBD_SCAN_BUTTONS];    // release seen, applied a frame later
    int32_t release_pending;               // some release waits for the next frame
    uint32_t hotkey_last_time;             // microseconds of the last hotkey run
    int32_t autofire_last_time;            // microseconds of the last auto-fire toggle
};

constexpr KbdState KBD_STATE_START = {1, {0, 0}, {}, {}, 0, 0, -1};

extern KbdState kbd_state;

// The per-frame input step, run at every frame end before the sound update:
// applies the cheats, reads the buttons, updates the controller words or
// runs the on-screen keypad, and opens the main menu on SELECT. The very
// first call opens the main menu instead of reading the game's input.
void kbd_frame_update();

// Reads one sample, runs auto-fire and sets the press and release flags;
// returns whether any button changed.
bool kbd_scan_buttons();

// A press (down 1) or release (down 0) of handheld button `index` (0..16)
// through the maps.
void kbd_button_event(int index, int down);

// A press or release of one console key on the active controller's word;
// hotkeys run on their press, at most one a second.
void kbd_console_key(ConsoleKey code, int down);

// Runs hotkey 21..30 now.
void kbd_hotkey(ConsoleKey code);

// Switches auto-fire on or off; a fire button it left pressed is released.
void kbd_set_auto_fire(int32_t mode);

// Both controller words released, all press and release flags cleared.
void kbd_reset_controllers();

// kbd_reset_controllers and both shift layers released: control comes back
// to the game from a menu or the keypad.
void kbd_reset_input();

// Copies the three default key maps over the current ones.
void kbd_reset_maps();

// Puts back the default hotkey entries of all three maps; other entries stay.
void kbd_reset_hotkeys();

// Puts the joystick settings back to their defaults (auto-fire off,
// period 10, first joystick active, analog/cursor swap active).
void joy_reset_defaults();

// The console key an on-screen keypad character types: "0".."9", "*", and
// "$" for the pound key; -1 for every other character.
ConsoleKey kbd_keypad_char_to_key(int ch);
