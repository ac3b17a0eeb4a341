// Putting the controllers, the shift layers, the key maps and the joystick
// options back to where a fresh start has them.
#include "frontend/kbd.h"

#include <cstring>

#include "frontend/app.h"

// Puts live input state and key assignments back to their defaults, in place in App. The input
// reset builds on the controller reset and adds the shift layers. The maps can be replaced whole,
// or only where the built-in map has a hotkey, which leaves the other assignments alone.
void kbd_reset_controllers(App *app) {
    app->machine->controller[0] = CONTROLLER_IDLE;
    app->machine->controller[1] = CONTROLLER_IDLE;
    KbdState &kbd_state = app->input.kbd;
    std::memset(kbd_state.pressed, 0, sizeof kbd_state.pressed);
    std::memset(kbd_state.released, 0, sizeof kbd_state.released);
}

void kbd_reset_input(App *app) {
    kbd_reset_controllers(app);
    app->input.l_shift = 0;
    app->input.r_shift = 0;
    app->input.rewind_held = 0;
    app->input.fast_held = 0;
}

void kbd_reset_maps(App *app) {
    KeyMaps &keys = app->keys;
    std::memcpy(keys.keymap, kbd_default_map, sizeof keys.keymap);
    std::memcpy(keys.keymap_l, kbd_default_map_l, sizeof keys.keymap_l);
    std::memcpy(keys.keymap_r, kbd_default_map_r, sizeof keys.keymap_r);
}

// The hotkeys: C_FPS..C_SCREEN and the held C_REWIND and C_FAST after
// controller 2's fires (C2_FIRE1 and C2_FIRE2 play the console).
static bool kbd_is_hotkey(ConsoleKey code) {
    return (code >= KBD_KEY_C_FPS && code <= KBD_KEY_C_SCREEN) || code == KBD_KEY_C_REWIND || code == KBD_KEY_C_FAST;
}

// The built-in map decides which entries are overwritten, whatever they hold now. In the
// left-shoulder map, entries 4 to 7 default to 24, 23, 25 and 21, so those four come back; a
// hotkey moved elsewhere also stays there.
static void kbd_restore_hotkeys(int32_t *map, const ConsoleKey *defaults) {
    for (int i = 0; i < KBD_MAP_SIZE; i++) {
        if (kbd_is_hotkey(defaults[i])) {
            map[i] = defaults[i];
        }
    }
}

void kbd_reset_hotkeys(App *app) {
    KeyMaps &keys = app->keys;
    kbd_restore_hotkeys(keys.keymap, kbd_default_map);
    kbd_restore_hotkeys(keys.keymap_l, kbd_default_map_l);
    kbd_restore_hotkeys(keys.keymap_r, kbd_default_map_r);
}

void joy_reset_defaults(App *app) {
    app->options.active_joystick = 0;
    app->options.cv_auto_fire_period = KBD_JOY_AUTO_FIRE_PERIOD;
    app->input.auto_fire_mode = 0;
    app->input.auto_fire_phase = 0;
    app->options.psp_reverse_analog = 0;
}
