// The emulator's hotkeys (console key codes 21 to 30).
#include "frontend/kbd.h"

#include "frontend/app.h"
#include "frontend/overlay.h"

// 0 becomes 1 and 1 becomes 0; any other value read from a file becomes 0.
static int32_t kbd_toggle(int32_t value) {
    return value == 0 || value == 1 ? 1 - value : 0;
}

static bool kbd_current_slot_used(const Session &session) {
    const int32_t slot = session.current_slot;
    return slot >= 0 && slot < STATE_SLOT_COUNT && session.slots[slot].used;
}

// The period as the joystick menu shows it, 1 to 20 (widened: a value
// read from a file may be anything).
static void kbd_auto_fire_period_message(App *app) {
    overlay_message(app, OVERLAY_INFO, "Auto-fire period %lld",
                    static_cast<long long>(app->options.cv_auto_fire_period) + 1);
}

AppAction kbd_hotkey(App *app, ConsoleKey code) {
    Options &options = app->options;
    switch (code) {
    case KBD_KEY_C_FPS:
        options.cv_view_fps = kbd_toggle(options.cv_view_fps);
        overlay_message(app, OVERLAY_INFO, options.cv_view_fps ? "Frame rate on" : "Frame rate off");
        break;
    case KBD_KEY_C_JOY:
        options.psp_reverse_analog = kbd_toggle(options.psp_reverse_analog);
        break;
    case KBD_KEY_C_RENDER:
        // Both display pages are cleared so the other mode's margins go.
        // The next mode is value + 1, or 0 past the last; compared before
        // adding, so the largest value a settings file can hold wraps to 0
        // instead of overflowing.
        gfx_clear_both_buffers(app);
        options.cv_render_mode = options.cv_render_mode >= 1 ? 0 : options.cv_render_mode + 1;
        break;
    case KBD_KEY_C_LOAD:
        if (kbd_current_slot_used(app->session)) {
            return AppAction{APP_ACTION_LOAD_SLOT, app->session.current_slot, false};
        }
        overlay_message(app, OVERLAY_INFO, "Slot %d is empty", app->session.current_slot + 1);
        break;
    case KBD_KEY_C_SAVE:
        return AppAction{APP_ACTION_SAVE_SLOT, app->session.current_slot, false};
    case KBD_KEY_C_RESET:
        return AppAction{APP_ACTION_RESET, 0, false};
    case KBD_KEY_C_AUTOFIRE:
        kbd_set_auto_fire(app, kbd_toggle(app->input.auto_fire_mode));
        overlay_message(app, OVERLAY_INFO, app->input.auto_fire_mode ? "Auto-fire on" : "Auto-fire off");
        break;
    case KBD_KEY_C_INCFIRE:
        if (options.cv_auto_fire_period < KBD_AUTO_FIRE_PERIOD_MAX) {
            options.cv_auto_fire_period++;
        }
        kbd_auto_fire_period_message(app);
        break;
    case KBD_KEY_C_DECFIRE:
        if (options.cv_auto_fire_period > 0) {
            options.cv_auto_fire_period--;
        }
        kbd_auto_fire_period_message(app);
        break;
    case KBD_KEY_C_SCREEN:
        return AppAction{APP_ACTION_SCREENSHOT, 0, false};
    default:
        break;
    }
    return APP_NO_ACTION;
}
