// Keyboard play on a desktop: the keys that stand in for the handheld's
// controls. Each key is translated into the SDL joystick button number of
// the control it plays, before the button reader's held set, so the key
// maps, menus and the on-screen keypad see the same buttons as on the
// handheld. Two arrow keys held together give the diagonal, as the d-pad's
// two switches do.
//
// Escape leaves the program like the window's close button, F11 (and
// Alt+Return, platform_events.cpp) switches fullscreen, P pauses, F12
// takes a screenshot, Backspace rewinds and ` (or Shift+F) fast-forwards
// while held; the
// other keys on the keyboard do nothing.
#pragma once

#include <cstdint>

// No control: the key is ignored.
constexpr int KEYBOARD_NO_BUTTON = -1;
// Keys that play no button but ask the program for something.
constexpr int KEYBOARD_QUIT = -2;         // Escape: leave the program
constexpr int KEYBOARD_FULLSCREEN = -3;   // F11: window or fullscreen
constexpr int KEYBOARD_PAUSE = -4;        // P: pause or go on
constexpr int KEYBOARD_SCREENSHOT = -5;   // F12: a screenshot of the game
constexpr int KEYBOARD_REWIND = -6;       // Backspace, held: the game steps back
constexpr int KEYBOARD_FAST_FORWARD = -7; // ` (and Shift+F), held: fast-forward

struct KeyboardKey {
    int sdl_key;        // SDLKey value
    int button;         // SDL joystick button number 0..18, or one of the commands above
    const char *label;  // the key as the player reads it on the keyboard
    const char *name;   // the binding's name in the desktop key file ("START", "START_2")
};

// The built-in bindings. Each row is a binding the player may give another
// key (keyboard_bind); a button with two keys has two rows.
constexpr int KEYBOARD_KEY_COUNT = 25;
extern const KeyboardKey keyboard_keys[KEYBOARD_KEY_COUNT];

// The button number a key plays through the current bindings, its command
// (below KEYBOARD_NO_BUTTON), or KEYBOARD_NO_BUTTON.
int keyboard_button_of_key(int sdl_key);

// The current bindings: row `index` of keyboard_keys played by `sdl_key`
// from now on (0: by no key). A key bound to another row before leaves it,
// so one key never plays two things.
void keyboard_bind(int index, int sdl_key);
// The key row `index` is played by now (0: none).
int keyboard_bound_key(int index);
// Every row back to its built-in key.
void keyboard_bind_defaults();
// The row of the first binding of `button` (a button number or command), -1 for none.
int keyboard_index_of_button(int button);

// What the player reads for the key row `index` is bound to now: the
// built-in label while it keeps its key, SDL's key name after a rebinding,
// "none" when unbound.
const char *keyboard_bound_label(int index);
// What the player reads for the first row of `button` with a key bound
// (a button with two keys shows the first that plays it); "none" when no
// key plays it.
const char *keyboard_button_label(int button);
// SDL's name of a key ("Tab", "Return", "Z"), and the key a name gives
// (0 for a name SDL does not know).
const char *keyboard_key_name(int sdl_key);
int keyboard_key_from_name(const char *name);

// Player 2's keys, kept apart from the keys above: I J K L the joystick,
// U the left fire, O the right fire, 7 and 8 the Super Action's purple and
// blue buttons. The control is a Player2Control (platform/platform_events.h).
struct KeyboardPlayer2Key {
    int sdl_key;
    int control;
    const char *label;
};

constexpr int KEYBOARD_PLAYER2_KEY_COUNT = 8;
extern const KeyboardPlayer2Key keyboard_player2_keys[KEYBOARD_PLAYER2_KEY_COUNT];

// The Player2Control a key plays, or KEYBOARD_NO_BUTTON.
int keyboard_player2_control_of_key(int sdl_key);
