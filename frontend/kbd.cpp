// The per-frame step of the control mapping: scan the buttons, turn their
// edges into presses and releases through the key maps, and apply console
// keys to the active controller's word.
#include "frontend/kbd.h"

#include "core/coleco.h"
#include "frontend/cheat.h"
#include "frontend/settings.h"
#include "frontend/keypad.h"
#include "frontend/menu_main.h"

KbdState kbd_state = KBD_STATE_START;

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
// and the main menu comes up before the game sees any input. The input
// reset after the menu clears every press and release flag.
static void kbd_first_frame() {
    ButtonSample discarded;
    input_read_buttons(&discarded);
    kbd_state.first_frame = 0;
    kbd_state.release_pending = 0;
    input_read_buttons(&kbd_state.prev_sample);
    menu_main();
    kbd_reset_input();
}

void kbd_frame_update() {
    if (kbd_state.first_frame) {
        kbd_first_frame();
        return;
    }
    cheat_apply();
    if (keypad_active) {
        keypad_game_step();
        return;
    }
    if (kbd_state.release_pending) {
        kbd_state.release_pending = 0;
        for (int i = 0; i < KBD_SCAN_BUTTONS; i++) {
            if (kbd_state.released[i]) {
                kbd_state.released[i] = 0;
                kbd_state.pressed[i] = 0;
                kbd_button_event(i, 0);
            }
        }
    }
    kbd_scan_buttons();
    for (int i = 0; i < KBD_SCAN_BUTTONS; i++) {
        if (kbd_state.pressed[i]) {
            kbd_state.pressed[i] = 0;
            kbd_state.release_pending = 0;
            kbd_button_event(i, 1);
        }
    }
    for (int i = 0; i < KBD_SCAN_BUTTONS; i++) {
        if (kbd_state.released[i]) {
            kbd_state.release_pending = 1;
        }
    }
}

// The fire button auto-fire pulses: FIRE1 on the first controller, FIRE2
// on the second.
static ConsoleKey kbd_auto_fire_key() {
    return settings.active_joystick == 0 ? KBD_KEY_FIRE1 : KBD_KEY_FIRE2;
}

// Microseconds between two auto-fire toggles. The period comes from the
// settings and joystick files unchecked: one below 0 counts as 0, so the
// divisor stays positive, and 64-bit arithmetic keeps a huge one from
// overflowing.
static int64_t kbd_auto_fire_interval_us() {
    const int64_t period = settings.cv_auto_fire_period < 0 ? 0 : settings.cv_auto_fire_period;
    return 1000000 / (period + 1);
}

static void kbd_auto_fire(uint32_t now) {
    const int32_t since = static_cast<int32_t>(now - static_cast<uint32_t>(kbd_state.autofire_last_time));
    if (since < 0 || since > kbd_auto_fire_interval_us()) {
        kbd_state.autofire_last_time = static_cast<int32_t>(now);
        kbd_console_key(kbd_auto_fire_key(), settings.auto_fire_phase);
        settings.auto_fire_phase = 1 - settings.auto_fire_phase;
    }
}

// The generator's last toggle may have pressed the fire button: a press
// leaves the phase at 0, so the phase cannot tell a held button from a
// released one. The button is released whenever the mode is set, so
// switching auto-fire off never leaves it stuck down; the next toggle
// starts from a release again.
void kbd_set_auto_fire(int32_t mode) {
    settings.auto_fire_mode = mode;
    kbd_console_key(kbd_auto_fire_key(), 0);
    settings.auto_fire_phase = 0;
}

bool kbd_scan_buttons() {
    ButtonSample sample;
    input_read_buttons(&sample);
    if (settings.auto_fire_mode) {
        kbd_auto_fire(sample.time_us);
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
static int kbd_swap_index(int index) {
    if (settings.psp_reverse_analog != 0) {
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

void kbd_button_event(int index, int down) {
    if (index < 0 || index >= KBD_MAP_SIZE) {
        return;
    }
    index = kbd_swap_index(index);
    if (index == KBD_BUTTON_START) {
        if (down) {
            keypad_game_step();
        }
        return;
    }
    if (index == KBD_BUTTON_SELECT) {
        if (down) {
            menu_main();
            kbd_reset_input();
        }
        return;
    }
    // Whether a button shifts is decided by the normal map alone.
    ConsoleKey key = settings.keymap[index];
    if (key == KBD_KEY_L_SHIFT) {
        settings.l_shift = down;
        settings.r_shift = 0;
    } else if (key == KBD_KEY_R_SHIFT) {
        settings.r_shift = down;
        settings.l_shift = 0;
    } else if (key >= 0 && down) {
        if (settings.l_shift) {
            key = settings.keymap_l[index];
        } else if (settings.r_shift) {
            key = settings.keymap_r[index];
        }
        // The release goes to this key even if the shift changes meanwhile.
        settings.key_last[index] = key;
        kbd_console_key(key, 1);
    } else if (key >= 0) {
        kbd_console_key(settings.key_last[index], 0);
    }
}

// Hotkeys run on their press, and only when more than a second has passed
// since the last one, so a held or bouncing shoulder combination cannot
// fire a save or a reset twice.
static void kbd_hotkey_press(ConsoleKey code) {
    ButtonSample sample;
    input_read_buttons(&sample);
    if (sample.time_us - kbd_state.hotkey_last_time > KBD_HOTKEY_INTERVAL_US) {
        kbd_state.hotkey_last_time = sample.time_us;
        kbd_hotkey(code);
    }
}

void kbd_console_key(ConsoleKey code, int down) {
    ControllerState &word = coleco_state.controller[settings.active_joystick != 0 ? 1 : 0];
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
    } else if (code >= KBD_KEY_C_FPS && code <= KBD_KEY_C_SCREEN && down) {
        kbd_hotkey_press(code);
    }
}
