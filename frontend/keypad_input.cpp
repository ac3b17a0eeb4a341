// The on-screen keypad's input half: the input step the text-entry screens
// share, and the in-game keypad that types the console's keypad keys.
#include "frontend/keypad.h"

#include "frontend/buttons.h"
#include "frontend/app.h"
#include "frontend/kbd.h"

// The d-pad picks the cell and the right shoulder the layer while held;
// neither has to be released before the next character counts.
constexpr ButtonMask KEYPAD_HELD_BUTTONS =
    BUTTON_UP | BUTTON_RIGHT | BUTTON_DOWN | BUTTON_LEFT | BUTTON_RTRIGGER;

// The face button that types, as the layout's character index: Y, A, X, B.
static int keypad_face_index(ButtonMask mask) {
    if (mask & BUTTON_Y) return 0;
    if (mask & BUTTON_A) return 1;
    if (mask & BUTTON_X) return 2;
    if (mask & BUTTON_B) return 3;
    return -1;
}

static int keypad_held(ButtonMask mask, ButtonMask button) {
    return (mask & button) != 0 ? 1 : 0;
}

static void keypad_follow_cursor(KeypadState &keypad_state, ButtonMask mask) {
    const int col = 1 - keypad_held(mask, BUTTON_LEFT) + keypad_held(mask, BUTTON_RIGHT);
    const int row = 1 - keypad_held(mask, BUTTON_UP) + keypad_held(mask, BUTTON_DOWN);
    if (col != keypad_state.col || row != keypad_state.row) {
        keypad_state.col = col;
        keypad_state.row = row;
        keypad_state.dirty = 1;
    }
    const int r_held = keypad_held(mask, BUTTON_RTRIGGER);
    if (r_held != keypad_state.r_held) {
        keypad_state.dirty = 1;
    }
    keypad_state.r_held = r_held;
}

static int keypad_press(KeypadState &keypad_state, ButtonMask mask) {
    const int face = keypad_face_index(mask);
    if (face >= 0) {
        return static_cast<int>(keypad_layout[keypad_layer(&keypad_state)][keypad_state.row][keypad_state.col][face]);
    }
    if (mask & BUTTON_LTRIGGER) {
        keypad_state.page = 1 - keypad_state.page;
        keypad_state.dirty = 1;
        return KEYPAD_RESULT_NONE;
    }
    if (mask & BUTTON_SELECT) return KEYPAD_RESULT_SELECT;
    if (mask & BUTTON_START) return KEYPAD_RESULT_START;
    return KEYPAD_RESULT_NONE;
}

int keypad_input(App *app, uint32_t mask) {
    KeypadState &keypad_state = app->input.keypad;
    keypad_follow_cursor(keypad_state, mask);
    const int result = keypad_state.last_mask != 0 ? KEYPAD_RESULT_NONE : keypad_press(keypad_state, mask);
    keypad_state.last_mask = static_cast<int32_t>(mask & ~KEYPAD_HELD_BUTTONS);
    return result;
}

static void keypad_game_close(KeypadState &keypad_state) {
    keypad_state.active = 0;
    keypad_state.held_key = 0;
    keypad_state.key_down = 0;
}

static void keypad_game_type(App *app, int ch) {
    KeypadState &keypad_state = app->input.keypad;
    const ConsoleKey key = kbd_keypad_char_to_key(ch);
    if (key >= 0) {
        keypad_state.held_key = key;
        keypad_state.key_down = 1;
        kbd_console_key(app, key, 1);
    }
}

// The in-game keypad types only digits, "*" and the pound key, none of
// which is a hotkey, so what it presses never asks for an action.
AppAction keypad_game_step(App *app) {
    KeypadState &keypad_state = app->input.keypad;
    const bool opening = !keypad_state.active;
    if (opening) {
        kbd_reset_input(app);
        keypad_state.active = 1;
    }
    ButtonSample sample;
    input_read_buttons(app, &sample);
    if (opening) {
        // START is still down when the keypad opens; like every button held
        // at that moment it must be let go before it counts, or it would
        // close the keypad again at once.
        keypad_state.last_mask = static_cast<int32_t>(sample.mask & ~KEYPAD_HELD_BUTTONS);
    }
    if (keypad_state.key_down) {
        if (sample.time_us - keypad_state.last_time > KEYPAD_PRESS_US) {
            kbd_console_key(app, keypad_state.held_key, 0);
            keypad_state.last_time = sample.time_us;
            keypad_state.key_down = 0;
        }
        return APP_NO_ACTION;
    }
    if (sample.time_us - keypad_state.last_time <= KEYPAD_POLL_US) {
        return APP_NO_ACTION;
    }
    keypad_state.last_time = sample.time_us;
    input_read_buttons(app, &sample);
    const int result = keypad_input(app, sample.mask);
    if (result > KEYPAD_RESULT_START) {
        keypad_game_type(app, result);
    } else if (result == KEYPAD_RESULT_START) {
        keypad_game_close(keypad_state);
        // The buttons held now (START among them) are no presses for the
        // game: they count once let go and pressed again.
        app->input.kbd.prev_sample = sample;
    } else if (result == KEYPAD_RESULT_SELECT) {
        keypad_game_close(keypad_state);
        return AppAction{APP_ACTION_MENU, 0, true};
    }
    return APP_NO_ACTION;
}
