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
};

constexpr int KEYBOARD_KEY_COUNT = 25;
extern const KeyboardKey keyboard_keys[KEYBOARD_KEY_COUNT];

// The button number a key plays, its command (below KEYBOARD_NO_BUTTON),
// or KEYBOARD_NO_BUTTON.
int keyboard_button_of_key(int sdl_key);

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
