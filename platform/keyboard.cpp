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
    {SDLK_UP, KEYBOARD_UP, "Up arrow", "UP"},
    {SDLK_RIGHT, KEYBOARD_RIGHT, "Right arrow", "RIGHT"},
    {SDLK_DOWN, KEYBOARD_DOWN, "Down arrow", "DOWN"},
    {SDLK_LEFT, KEYBOARD_LEFT, "Left arrow", "LEFT"},
    {SDLK_s, KEYBOARD_Y, "S", "Y"},
    {SDLK_z, KEYBOARD_B, "Z", "B"},
    {SDLK_x, KEYBOARD_X, "X", "X"},
    {SDLK_a, KEYBOARD_A, "A", "A"},
    {SDLK_TAB, KEYBOARD_SELECT, "Tab", "SELECT"},
    {SDLK_RETURN, KEYBOARD_START, "Return", "START"},
    {SDLK_KP_ENTER, KEYBOARD_START, "Keypad Enter", "START_2"},
    {SDLK_q, KEYBOARD_LTRIGGER, "Q", "L"},
    {SDLK_w, KEYBOARD_RTRIGGER, "W", "R"},
    {SDLK_SPACE, KEYBOARD_JOY_FIRE, "Space", "JOY_FIRE"},
    // "+" is the shifted "=" on most keyboards: both count, as does the keypad's.
    {SDLK_PLUS, KEYBOARD_VOL_UP, "+", "VOL_UP"},
    {SDLK_EQUALS, KEYBOARD_VOL_UP, "=", "VOL_UP_2"},
    {SDLK_KP_PLUS, KEYBOARD_VOL_UP, "Keypad +", "VOL_UP_3"},
    {SDLK_MINUS, KEYBOARD_VOL_DOWN, "-", "VOL_DOWN"},
    {SDLK_KP_MINUS, KEYBOARD_VOL_DOWN, "Keypad -", "VOL_DOWN_2"},
    {SDLK_ESCAPE, KEYBOARD_QUIT, "Escape", "QUIT"},
    {SDLK_F11, KEYBOARD_FULLSCREEN, "F11", "FULLSCREEN"},
    {SDLK_p, KEYBOARD_PAUSE, "P", "PAUSE"},
    {SDLK_F12, KEYBOARD_SCREENSHOT, "F12", "SCREENSHOT"},
    {SDLK_BACKSPACE, KEYBOARD_REWIND, "Backspace", "REWIND"},
    {SDLK_BACKQUOTE, KEYBOARD_FAST_FORWARD, "`", "FAST_FWD"},
};

// The key each row is played by now. The platform reads events without a
// context of the program's, so the bindings live here, next to the table.
static int keyboard_bound[KEYBOARD_KEY_COUNT] = {};
static bool keyboard_bound_set = false;

static void keyboard_bound_start() {
    if (!keyboard_bound_set) {
        keyboard_bind_defaults();
    }
}

void keyboard_bind_defaults() {
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        keyboard_bound[i] = keyboard_keys[i].sdl_key;
    }
    keyboard_bound_set = true;
}

void keyboard_bind(int index, int sdl_key) {
    keyboard_bound_start();
    if (index < 0 || index >= KEYBOARD_KEY_COUNT) {
        return;
    }
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        if (sdl_key != 0 && keyboard_bound[i] == sdl_key) {
            keyboard_bound[i] = 0;
        }
    }
    keyboard_bound[index] = sdl_key;
}

int keyboard_bound_key(int index) {
    keyboard_bound_start();
    return index >= 0 && index < KEYBOARD_KEY_COUNT ? keyboard_bound[index] : 0;
}

int keyboard_index_of_button(int button) {
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        if (keyboard_keys[i].button == button) {
            return i;
        }
    }
    return -1;
}

int keyboard_button_of_key(int sdl_key) {
    keyboard_bound_start();
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        if (sdl_key != 0 && keyboard_bound[i] == sdl_key) {
            return keyboard_keys[i].button;
        }
    }
    return KEYBOARD_NO_BUTTON;
}

const char *keyboard_bound_label(int index) {
    const int key = keyboard_bound_key(index);
    if (key == 0) {
        return "none";
    }
    return key == keyboard_keys[index].sdl_key ? keyboard_keys[index].label : keyboard_key_name(key);
}

const char *keyboard_button_label(int button) {
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        if (keyboard_keys[i].button == button && keyboard_bound_key(i) != 0) {
            return keyboard_bound_label(i);
        }
    }
    return "none";
}

const char *keyboard_key_name(int sdl_key) {
#if SDL_VERSION_ATLEAST(2, 0, 0)
    return SDL_GetKeyName(static_cast<SDL_Keycode>(sdl_key));
#else
    return sdl_key > 0 && sdl_key < SDLK_LAST ? SDL_GetKeyName(static_cast<SDLKey>(sdl_key)) : "";
#endif
}

int keyboard_key_from_name(const char *name) {
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
#if SDL_VERSION_ATLEAST(2, 0, 0)
    return static_cast<int>(SDL_GetKeyFromName(name));
#else
    // SDL 1.2 has names only one way: the handheld reads no key file anyway.
    for (int key = 1; key < SDLK_LAST; key++) {
        if (SDL_strcasecmp(SDL_GetKeyName(static_cast<SDLKey>(key)), name) == 0) {
            return key;
        }
    }
    return 0;
#endif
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
