// The desktop keyboard layout. The face buttons sit under the left hand in
// two rows (A S over Z X: the letters A and X play the buttons of that
// name, Z plays B and S plays Y), so the two fire buttons of the default
// map are the usual Z and X; the shoulders are Q and W right above them.
#include "platform/keyboard.h"

#include <SDL.h>

// SDL joystick button numbers of the handheld's controls (frontend/buttons.cpp).
constexpr int KEYBOARD_UP = 0;
constexpr int KEYBOARD_LEFT = 2;
constexpr int KEYBOARD_DOWN = 4;
constexpr int KEYBOARD_RIGHT = 6;
constexpr int KEYBOARD_SELECT = 8;
constexpr int KEYBOARD_START = 9;
constexpr int KEYBOARD_LTRIGGER = 10;
constexpr int KEYBOARD_RTRIGGER = 11;
constexpr int KEYBOARD_A = 12;
constexpr int KEYBOARD_B = 13;
constexpr int KEYBOARD_X = 14;
constexpr int KEYBOARD_Y = 15;
constexpr int KEYBOARD_VOL_UP = 16;
constexpr int KEYBOARD_VOL_DOWN = 17;
constexpr int KEYBOARD_JOY_FIRE = 18;

const KeyboardKey keyboard_keys[KEYBOARD_KEY_COUNT] = {
    {SDLK_UP, KEYBOARD_UP, "Up arrow"},
    {SDLK_RIGHT, KEYBOARD_RIGHT, "Right arrow"},
    {SDLK_DOWN, KEYBOARD_DOWN, "Down arrow"},
    {SDLK_LEFT, KEYBOARD_LEFT, "Left arrow"},
    {SDLK_s, KEYBOARD_Y, "S"},
    {SDLK_z, KEYBOARD_B, "Z"},
    {SDLK_x, KEYBOARD_X, "X"},
    {SDLK_a, KEYBOARD_A, "A"},
    {SDLK_TAB, KEYBOARD_SELECT, "Tab"},
    {SDLK_RETURN, KEYBOARD_START, "Return"},
    {SDLK_KP_ENTER, KEYBOARD_START, "Keypad Enter"},
    {SDLK_q, KEYBOARD_LTRIGGER, "Q"},
    {SDLK_w, KEYBOARD_RTRIGGER, "W"},
    {SDLK_SPACE, KEYBOARD_JOY_FIRE, "Space"},
    // "+" is the shifted "=" on most keyboards: both count, as does the keypad's.
    {SDLK_PLUS, KEYBOARD_VOL_UP, "+"},
    {SDLK_EQUALS, KEYBOARD_VOL_UP, "="},
    {SDLK_KP_PLUS, KEYBOARD_VOL_UP, "Keypad +"},
    {SDLK_MINUS, KEYBOARD_VOL_DOWN, "-"},
    {SDLK_KP_MINUS, KEYBOARD_VOL_DOWN, "Keypad -"},
    {SDLK_ESCAPE, KEYBOARD_QUIT, "Escape"},
    {SDLK_F11, KEYBOARD_FULLSCREEN, "F11"},
    {SDLK_p, KEYBOARD_PAUSE, "P"},
    {SDLK_F12, KEYBOARD_SCREENSHOT, "F12"},
    {SDLK_BACKSPACE, KEYBOARD_REWIND, "Backspace"},
    {SDLK_BACKQUOTE, KEYBOARD_FAST_FORWARD, "`"},
};

int keyboard_button_of_key(int sdl_key) {
    for (const KeyboardKey &key : keyboard_keys) {
        if (key.sdl_key == sdl_key) {
            return key.button;
        }
    }
    return KEYBOARD_NO_BUTTON;
}

// Over on the right hand's side, clear of every key above.
const KeyboardPlayer2Key keyboard_player2_keys[KEYBOARD_PLAYER2_KEY_COUNT] = {
    {SDLK_i, 0, "I"},   // PLAYER2_UP
    {SDLK_l, 1, "L"},   // PLAYER2_RIGHT
    {SDLK_k, 2, "K"},   // PLAYER2_DOWN
    {SDLK_j, 3, "J"},   // PLAYER2_LEFT
    {SDLK_u, 4, "U"},   // PLAYER2_LEFT_FIRE
    {SDLK_o, 5, "O"},   // PLAYER2_RIGHT_FIRE
    {SDLK_7, 6, "7"},   // PLAYER2_PURPLE
    {SDLK_8, 7, "8"},   // PLAYER2_BLUE
};

int keyboard_player2_control_of_key(int sdl_key) {
    for (const KeyboardPlayer2Key &key : keyboard_player2_keys) {
        if (key.sdl_key == sdl_key) {
            return key.control;
        }
    }
    return KEYBOARD_NO_BUTTON;
}
