// The emulator's hotkeys (console key codes 21 to 30).
#include "frontend/kbd.h"

#include "core/coleco.h"
#include "frontend/gfx.h"
#include "frontend/video.h"
#include "frontend/settings.h"
#include "frontend/state.h"

// 0 becomes 1 and 1 becomes 0; any other value read from a file becomes 0.
static int32_t kbd_toggle(int32_t value) {
    return value == 0 || value == 1 ? 1 - value : 0;
}

static bool kbd_current_slot_used() {
    return current_slot >= 0 && current_slot < STATE_SLOT_COUNT && settings.slots[current_slot].used;
}

void kbd_hotkey(ConsoleKey code) {
    switch (code) {
    case KBD_KEY_C_FPS:
        settings.cv_view_fps = kbd_toggle(settings.cv_view_fps);
        break;
    case KBD_KEY_C_JOY:
        settings.psp_reverse_analog = kbd_toggle(settings.psp_reverse_analog);
        break;
    case KBD_KEY_C_RENDER:
        // Both display pages are cleared so the other mode's margins go.
        // The next mode is value + 1, or 0 past the last; compared before
        // adding, so the largest value a settings file can hold wraps to 0
        // instead of overflowing.
        gfx_clear_both_buffers();
        settings.cv_render_mode = settings.cv_render_mode >= 1 ? 0 : settings.cv_render_mode + 1;
        break;
    case KBD_KEY_C_LOAD:
        if (kbd_current_slot_used()) {
            state_load_slot(current_slot);
        }
        break;
    case KBD_KEY_C_SAVE:
        state_save_slot(current_slot);
        break;
    case KBD_KEY_C_RESET:
        gfx_clear_both_buffers();
        coleco_reset();
        break;
    case KBD_KEY_C_AUTOFIRE:
        kbd_set_auto_fire(kbd_toggle(settings.auto_fire_mode));
        break;
    case KBD_KEY_C_INCFIRE:
        if (settings.cv_auto_fire_period < KBD_AUTO_FIRE_PERIOD_MAX) {
            settings.cv_auto_fire_period++;
        }
        break;
    case KBD_KEY_C_DECFIRE:
        if (settings.cv_auto_fire_period > 0) {
            settings.cv_auto_fire_period--;
        }
        break;
    case KBD_KEY_C_SCREEN:
        video_request_screenshot();
        break;
    default:
        break;
    }
}
