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
// The maps live in the App's KeyMaps and the joystick options in its
// Options (frontend/settings.h); the mapping's own state is InputState
// below. The controller words it writes are the machine's. A hotkey that
// needs the machine (load, save, reset, screenshot) or the main menu is
// returned as an action for the host loop.
#pragma once

#include <cstdint>

#include "formats/kbd_file.h"
#include "frontend/action.h"
#include "frontend/buttons.h"
#include "frontend/keypad.h"

struct App;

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
// Controller 2's fires whichever controller the maps play (the roller
// controller's right two buttons: 3 the left fire, 4 the right fire).
constexpr ConsoleKey KBD_KEY_C2_FIRE1 = 31;    // controller 2's right fire
constexpr ConsoleKey KBD_KEY_C2_FIRE2 = 32;    // controller 2's left fire
constexpr ConsoleKey KBD_KEY_C_REWIND = 33;    // held: the game steps back (frontend/app_rewind.h)
constexpr ConsoleKey KBD_KEY_C_FAST = 34;      // held: fast-forward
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
constexpr int KBD_KEY_COUNT = 35;          // console keys and hotkeys, codes 0..34
constexpr int KBD_KEY_NAME_SIZE = 32;
constexpr int KBD_BUTTON_NAME_SIZE = KBD_FILE_NAME_SIZE;
constexpr int KBD_MAP_COUNT = 3;           // normal, L layer, R layer

constexpr uint32_t KBD_HOTKEY_INTERVAL_US = 1000000;   // at most one hotkey a second
constexpr int32_t KBD_AUTO_FIRE_PERIOD_MAX = 19;
constexpr int32_t KBD_JOY_AUTO_FIRE_PERIOD = 10;       // period after a joystick reset

// One entry of the key-name table: a code and its NUL-padded name.
struct KbdKeyName {
    int32_t code;
    char name[KBD_KEY_NAME_SIZE];
};

// Codes 0..32 with their names ("0".."9", "*", "POUND", "FIRE1"..."C_SCREEN",
// "C2_FIRE1", "C2_FIRE2").
extern const KbdKeyName kbd_key_names[KBD_KEY_COUNT];

// What a user reads for code 0..30 (the keyboard menu): the file's name,
// except for the fire buttons, which say which one they are ("RIGHT FIRE"
// for FIRE1, "LEFT FIRE" for FIRE2). The file keeps FIRE1/FIRE2.
const char *kbd_key_label(int32_t code);

// Names of the map entries, one table per map: "UP".."JOY_LEFT",
// "L_UP".."L_JOY_LEFT", "R_UP".."R_JOY_LEFT" (the keyboard mapping file's
// names).
inline const auto &kbd_button_names = kbd_file_button_names[0];
inline const auto &kbd_button_names_l = kbd_file_button_names[1];
inline const auto &kbd_button_names_r = kbd_file_button_names[2];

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

// Everything input keeps between frames.
struct InputState {
    ButtonReaderState reader;
    InputFrame frame;                 // the current pass (frontend/buttons.h)
    KbdState kbd;
    KeypadState keypad;
    int32_t key_last[KBD_MAP_SIZE];   // key each button pressed last, for its release
    int32_t l_shift;                  // left-shoulder layer held
    int32_t r_shift;                  // right-shoulder layer held
    int32_t auto_fire_mode;           // 1: auto-fire on
    int32_t auto_fire_phase;          // press flag for the next auto-fire toggle
    int32_t spin_rest[2];             // mouse pixels not yet a spinner step, port 1 and 2
    uint32_t player2_last;            // player 2's controls as last put into controller 2's word
    int32_t rewind_held;              // a button playing C_REWIND is held
    int32_t fast_held;                // a button playing C_FAST is held
};

constexpr InputState INPUT_STATE_START = {{}, {}, KBD_STATE_START, KEYPAD_STATE_START, {}, 0, 0, 0, 0, {0, 0}, 0, 0, 0};

// Spinner steps a frame while the d-pad turns them (below).
constexpr int KBD_SPIN_KEY_STEPS = 1;

// The per-frame input step, run by the loop after each frame: gathers the
// frame's input (input_pass, never waiting) and updates the controller words, or runs the on-screen keypad.
// The very first call asks for the main menu instead of reading the
// game's input; SELECT asks for it too. A press that asks for an action
// ends the step: presses not yet looked at wait for the next one.
AppAction kbd_frame_update(App *app);

// The same step on the pass the loop has gathered already (app->input.frame).
AppAction kbd_frame_step(App *app);

// The spinners and player 2, each game frame (kbd_frame_update runs it):
// - the mouse turns port 1's spinner with its horizontal motion and port
//   2's with its vertical (right and down positive), one step for every
//   cv_mouse_pixels pixels (4 when 0), the rest kept for the next frame;
// - while Shift is held (desktop) or both shoulders (the handheld's
//   chord, Q and W on the keyboard), the d-pad turns them instead of
//   playing the key map: right and left port 1, down and up port 2,
//   KBD_SPIN_KEY_STEPS a frame;
// - player 2's controls (frontend/buttons.h) go into controller 2's word:
//   the joystick, the two fires, purple and blue as their keypad codes.
//   Only what player 2 changes is touched, so the key maps may play
//   controller 2 as well.
void kbd_ports_step(App *app);

// Whether the d-pad turns the spinners in this pass (Shift, or both shoulders).
bool kbd_spin_chord(const App *app);

// Reads one sample, runs auto-fire and sets the press and release flags;
// returns whether any button changed.
bool kbd_scan_buttons(App *app);

// A press (down 1) or release (down 0) of handheld button `index` (0..16)
// through the maps.
AppAction kbd_button_event(App *app, int index, int down);

// A press or release of one console key on the active controller's word;
// hotkeys run on their press, at most one a second.
AppAction kbd_console_key(App *app, ConsoleKey code, int down);

// Runs hotkey 21..30 now: the ones that change an option do so; the others
// are returned for the loop.
AppAction kbd_hotkey(App *app, ConsoleKey code);

// Switches auto-fire on or off; a fire button it left pressed is released.
void kbd_set_auto_fire(App *app, int32_t mode);

// Both controller words released, all press and release flags cleared.
void kbd_reset_controllers(App *app);

// kbd_reset_controllers and both shift layers released: control comes back
// to the game from a menu or the keypad.
void kbd_reset_input(App *app);

// Copies the three default key maps over the current ones.
void kbd_reset_maps(App *app);

// Puts back the default hotkey entries of all three maps; other entries stay.
void kbd_reset_hotkeys(App *app);

// Puts the joystick settings back to their defaults (auto-fire off,
// period 10, first joystick active, analog/cursor swap active).
void joy_reset_defaults(App *app);

// The console key an on-screen keypad character types: "0".."9", "*", and
// "$" for the pound key; -1 for every other character.
ConsoleKey kbd_keypad_char_to_key(int ch);
