// The per-frame step of the control mapping: scan the buttons, turn their
// edges into presses and releases through the key maps, and apply console
// keys to the active controller's word.
#include "frontend/kbd.h"

#include "frontend/app.h"

// Controller word bits, active low.
constexpr ControllerState KBD_WORD_KEYPAD = 0x000F;
constexpr ControllerState KBD_WORD_NO_KEY = 0x000F;
constexpr ControllerState KBD_WORD_FIRE1 = 0x0040;
constexpr ControllerState KBD_WORD_UP = 0x0100;
constexpr ControllerState KBD_WORD_RIGHT = 0x0200;
constexpr ControllerState KBD_WORD_DOWN = 0x0400;
constexpr ControllerState KBD_WORD_LEFT = 0x0800;
constexpr ControllerState KBD_WORD_FIRE2 = 0x4000;
constexpr int KBD_KEYPAD_INDEX_USER1 = 12;   // USER1 and USER2 follow the twelve keys

// The keypad index each keypad console key puts into the word's low bits;
// -1 for the codes that are not keypad keys.
static int kbd_keypad_index(ConsoleKey code) {
    if (code >= KBD_KEY_0 && code <= KBD_KEY_POUND) {
        return code;
    }
    if (code == KBD_KEY_USER1 || code == KBD_KEY_USER2) {
        return code - KBD_KEY_USER1 + KBD_KEYPAD_INDEX_USER1;
    }
    return -1;
}

// The word bit of each joystick and fire key; 0 for the others.
static ControllerState kbd_word_bit(ConsoleKey code) {
    switch (code) {
    case KBD_KEY_FIRE1: return KBD_WORD_FIRE1;
    case KBD_KEY_FIRE2: return KBD_WORD_FIRE2;
    case KBD_KEY_UP: return KBD_WORD_UP;
    case KBD_KEY_DOWN: return KBD_WORD_DOWN;
    case KBD_KEY_LEFT: return KBD_WORD_LEFT;
    case KBD_KEY_RIGHT: return KBD_WORD_RIGHT;
    default: return 0;
    }
}

// The very first frame: the buttons held at start-up are taken as the
// previous sample, so holding one through the start does not press it,
// and the main menu comes up before the game sees any input (unless a game
// was named on the command line: then the game goes on at once). The
// input reset after the menu clears every press and release flag.
static AppAction kbd_first_frame(App *app) {
    KbdState &kbd_state = app->input.kbd;
    kbd_state.first_frame = 0;
    kbd_state.release_pending = 0;
    input_read_buttons(app, &kbd_state.prev_sample);
    if (app->start_in_game) {
        return APP_NO_ACTION;
    }
    return AppAction{APP_ACTION_MENU, 0, false};
}

// Releases only lift buttons and keys: none of them asks for an action.
static void kbd_apply_releases(App *app) {
    KbdState &kbd_state = app->input.kbd;
    kbd_state.release_pending = 0;
    for (int i = 0; i < KBD_SCAN_BUTTONS; i++) {
        if (kbd_state.released[i]) {
            kbd_state.released[i] = 0;
            kbd_state.pressed[i] = 0;
            kbd_button_event(app, i, 0);
        }
    }
}

AppAction kbd_frame_update(App *app) {
    input_pass(app, INPUT_NO_WAIT);   // the frame's input, gathered once
    return kbd_frame_step(app);
}

AppAction kbd_frame_step(App *app) {
    KbdState &kbd_state = app->input.kbd;
    if (kbd_state.first_frame) {
        return kbd_first_frame(app);
    }
    kbd_ports_step(app);
    if (app->input.keypad.active) {
        return keypad_game_step(app);
    }
    if (kbd_state.release_pending) {
        kbd_apply_releases(app);
    }
    kbd_scan_buttons(app);
    AppAction action = APP_NO_ACTION;
    for (int i = 0; i < KBD_SCAN_BUTTONS && action.kind == APP_ACTION_NONE; i++) {
        if (kbd_state.pressed[i]) {
            kbd_state.pressed[i] = 0;
            kbd_state.release_pending = 0;
            action = kbd_button_event(app, i, 1);
        }
    }
    for (int i = 0; i < KBD_SCAN_BUTTONS; i++) {
        if (kbd_state.released[i]) {
            kbd_state.release_pending = 1;
        }
    }
    return action;
}

// The fire button auto-fire pulses: FIRE1 on the first controller, FIRE2
// on the second.
static ConsoleKey kbd_auto_fire_key(const App *app) {
    return app->options.active_joystick == 0 ? KBD_KEY_FIRE1 : KBD_KEY_FIRE2;
}

// Microseconds between two auto-fire toggles. The period comes from the
// settings and joystick files unchecked: one below 0 counts as 0, so the
// divisor stays positive, and 64-bit arithmetic keeps a huge one from
// overflowing.
static int64_t kbd_auto_fire_interval_us(const App *app) {
    const int32_t setting = app->options.cv_auto_fire_period;
    const int64_t period = setting < 0 ? 0 : setting;
    return 1000000 / (period + 1);
}

static void kbd_auto_fire(App *app, uint32_t now) {
    InputState &input = app->input;
    const int32_t since = static_cast<int32_t>(now - static_cast<uint32_t>(input.kbd.autofire_last_time));
    if (since < 0 || since > kbd_auto_fire_interval_us(app)) {
        input.kbd.autofire_last_time = static_cast<int32_t>(now);
        kbd_console_key(app, kbd_auto_fire_key(app), input.auto_fire_phase);
        input.auto_fire_phase = 1 - input.auto_fire_phase;
    }
}

// The generator's last toggle may have pressed the fire button: a press
// leaves the phase at 0, so the phase cannot tell a held button from a
// released one. The button is released whenever the mode is set, so
// switching auto-fire off never leaves it stuck down; the next toggle
// starts from a release again.
void kbd_set_auto_fire(App *app, int32_t mode) {
    app->input.auto_fire_mode = mode;
    kbd_console_key(app, kbd_auto_fire_key(app), 0);
    app->input.auto_fire_phase = 0;
}

bool kbd_scan_buttons(App *app) {
    KbdState &kbd_state = app->input.kbd;
    ButtonSample sample;
    input_read_buttons(app, &sample);
    if (kbd_spin_chord(app)) {
        // The d-pad turns the spinners: for the key maps it is let go.
        sample.mask &= ~(BUTTON_UP | BUTTON_RIGHT | BUTTON_DOWN | BUTTON_LEFT);
    }
    if (app->input.auto_fire_mode) {
        kbd_auto_fire(app, sample.time_us);
    }
    bool changed = false;
    for (int i = 0; i < KBD_SCAN_BUTTONS; i++) {
        const ButtonMask bit = 1u << i;
        const bool now_held = (sample.mask & bit) != 0;
        const bool was_held = (kbd_state.prev_sample.mask & bit) != 0;
        if (now_held && !was_held) {
            kbd_state.pressed[i] = 1;
            changed = true;
        } else if (!now_held && was_held) {
            kbd_state.pressed[i] = 0;
            kbd_state.released[i] = 1;
            changed = true;
        }
    }
    kbd_state.prev_sample = sample;
    return changed;
}

// With the swap active (the default) the d-pad plays the JOY_ entries and
// the JOY_ indexes the direction entries.
static int kbd_swap_index(const App *app, int index) {
    if (app->options.psp_reverse_analog != 0) {
        return index;
    }
    if (index >= KBD_BUTTON_UP && index <= KBD_BUTTON_LEFT) {
        return index + KBD_BUTTON_JOY_UP;
    }
    if (index >= KBD_BUTTON_JOY_UP && index <= KBD_BUTTON_JOY_LEFT) {
        return index - KBD_BUTTON_JOY_UP;
    }
    return index;
}

static AppAction kbd_hotkey_press(App *app, ConsoleKey code);

AppAction kbd_button_event(App *app, int index, int down) {
    if (index < 0 || index >= KBD_MAP_SIZE) {
        return APP_NO_ACTION;
    }
    index = kbd_swap_index(app, index);
    if (index == KBD_BUTTON_START) {
        // The left shoulder held makes START the screenshot chord: the
        // handheld has no spare key of its own for it.
        if (down && app->input.l_shift) {
            return kbd_hotkey_press(app, KBD_KEY_C_SCREEN);
        }
        return down ? keypad_game_step(app) : APP_NO_ACTION;
    }
    if (index == KBD_BUTTON_SELECT) {
        return down ? AppAction{APP_ACTION_MENU, 0, false} : APP_NO_ACTION;
    }
    InputState &input = app->input;
    const KeyMaps &keys = app->keys;
    // Whether a button shifts is decided by the normal map alone.
    ConsoleKey key = keys.keymap[index];
    if (key == KBD_KEY_L_SHIFT) {
        input.l_shift = down;
        input.r_shift = 0;
    } else if (key == KBD_KEY_R_SHIFT) {
        input.r_shift = down;
        input.l_shift = 0;
    } else if (key >= 0 && down) {
        if (input.l_shift) {
            key = keys.keymap_l[index];
        } else if (input.r_shift) {
            key = keys.keymap_r[index];
        }
        // The release goes to this key even if the shift changes meanwhile.
        input.key_last[index] = key;
        return kbd_console_key(app, key, 1);
    } else if (key >= 0) {
        return kbd_console_key(app, input.key_last[index], 0);
    }
    return APP_NO_ACTION;
}

// Hotkeys run on their press, and only when more than a second has passed
// since the last one, so a held or bouncing shoulder combination cannot
// fire a save or a reset twice.
static AppAction kbd_hotkey_press(App *app, ConsoleKey code) {
    KbdState &kbd_state = app->input.kbd;
    ButtonSample sample;
    input_read_buttons(app, &sample);
    if (sample.time_us - kbd_state.hotkey_last_time > KBD_HOTKEY_INTERVAL_US) {
        kbd_state.hotkey_last_time = sample.time_us;
        return kbd_hotkey(app, code);
    }
    return APP_NO_ACTION;
}

AppAction kbd_console_key(App *app, ConsoleKey code, int down) {
    if (code == KBD_KEY_C2_FIRE1 || code == KBD_KEY_C2_FIRE2) {
        ControllerState &word2 = app->machine->controller[1];
        const ControllerState bit = code == KBD_KEY_C2_FIRE1 ? KBD_WORD_FIRE1 : KBD_WORD_FIRE2;
        word2 = static_cast<ControllerState>(down ? word2 & ~bit : word2 | bit);
        return APP_NO_ACTION;
    }
    ControllerState &word = app->machine->controller[app->options.active_joystick != 0 ? 1 : 0];
    const int keypad = kbd_keypad_index(code);
    if (keypad >= 0) {
        // A keypad press replaces the key down before; a release only lifts
        // the key if it is still the one down.
        if (down) {
            word = static_cast<ControllerState>((word & ~KBD_WORD_KEYPAD) | keypad);
        } else if ((word & KBD_WORD_KEYPAD) == keypad) {
            word |= KBD_WORD_NO_KEY;
        }
    } else if (const ControllerState bit = kbd_word_bit(code)) {
        word = static_cast<ControllerState>(down ? word & ~bit : word | bit);
    } else if (code == KBD_KEY_RESET) {
        word = CONTROLLER_IDLE;
    } else if (code == KBD_KEY_C_REWIND) {
        // Held keys: they act for as long as they are down, not once a second.
        app->input.rewind_held = down;
    } else if (code == KBD_KEY_C_FAST) {
        app->input.fast_held = down;
    } else if (code >= KBD_KEY_C_FPS && code <= KBD_KEY_C_SCREEN && down) {
        return kbd_hotkey_press(app, code);
    }
    return APP_NO_ACTION;
}
