// Putting the controllers, the shift layers, the key maps and the joystick
// options back to where a fresh start has them.
#include "frontend/kbd.h"

#include <cstring>

#include "core/coleco.h"
#include "frontend/settings.h"

void kbd_reset_controllers() {
    coleco_state.controller[0] = CONTROLLER_IDLE;
    coleco_state.controller[1] = CONTROLLER_IDLE;
    std::memset(kbd_state.pressed, 0, sizeof kbd_state.pressed);
    std::memset(kbd_state.released, 0, sizeof kbd_state.released);
}

void kbd_reset_input() {
    kbd_reset_controllers();
    settings.l_shift = 0;
    settings.r_shift = 0;
}

void kbd_reset_maps() {
    std::memcpy(settings.keymap, kbd_default_map, sizeof settings.keymap);
    std::memcpy(settings.keymap_l, kbd_default_map_l, sizeof settings.keymap_l);
    std::memcpy(settings.keymap_r, kbd_default_map_r, sizeof settings.keymap_r);
}

static bool kbd_is_hotkey(ConsoleKey code) {
    return code >= KBD_KEY_C_FPS && code <= KBD_KEY_C_SCREEN;
}

static void kbd_restore_hotkeys(int32_t *map, const ConsoleKey *defaults) {
    for (int i = 0; i < KBD_MAP_SIZE; i++) {
        if (kbd_is_hotkey(defaults[i])) {
            map[i] = defaults[i];
        }
    }
}

void kbd_reset_hotkeys() {
    kbd_restore_hotkeys(settings.keymap, kbd_default_map);
    kbd_restore_hotkeys(settings.keymap_l, kbd_default_map_l);
    kbd_restore_hotkeys(settings.keymap_r, kbd_default_map_r);
}

void joy_reset_defaults() {
    settings.active_joystick = 0;
    settings.cv_auto_fire_period = KBD_JOY_AUTO_FIRE_PERIOD;
    settings.auto_fire_mode = 0;
    settings.auto_fire_phase = 0;
    settings.psp_reverse_analog = 0;
}
