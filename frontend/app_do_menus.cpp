// The menus' actions: the only place their items reach the machine, the
// session, the options and the user's files.
#include "frontend/app_do_menus.h"

#include <cstring>

#include "frontend/app.h"
#include "frontend/app_console.h"
#include "frontend/kbd_file.h"
#include "frontend/menu_joy.h"
#include "frontend/menu_kbd.h"
#include "frontend/menu_main.h"
#include "frontend/menu_settings.h"
#include "frontend/state.h"

void settings_menu_apply(App *app) {
    const SettingsMenuCopy &copy = app->menus.settings;
    Options &options = app->options;
    options.cv_snd_enable = copy.snd_enable;
    audio_set_enabled(&app->audio, copy.snd_enable);
    options.cv_render_mode = copy.render_mode;
    options.cv_vsync = copy.vsync;
    options.cv_speed_limiter = copy.speed_limiter;
    options.cv_view_fps = copy.view_fps;
    options.psp_cpu_clock = copy.cpu_clock;
    options.psp_skip_max_frame = copy.skip_frame;
    app->present.skip_countdown = 0;
    options.cv_ntsc = copy.ntsc;
    options.cv_run_ahead = copy.run_ahead;
    options.cv_fast_forward = copy.fast_forward;
    machine_set_video_standard(app->machine, options.cv_ntsc);
    settings_apply_cpu_clock(app, options.psp_cpu_clock);
    options.controllers = ControllerSettings{copy.controller1, copy.controller2};
    options.cv_roller_joystick = copy.roller_joystick;
    // The built-in step is kept as 0, so the file of a game left at it stays as it was.
    options.cv_mouse_pixels = copy.mouse_pixels == SETTINGS_MOUSE_PIXELS_DEFAULT ? 0 : copy.mouse_pixels;
    settings_apply_controllers(app);
    app->program.resume = copy.resume;   // kept in colecowiz.cfg at the end, whatever the game
}

void joy_menu_apply(App *app) {
    const JoyMenuCopy &copy = app->menus.joy;
    app->options.psp_reverse_analog = copy.reverse_analog;
    app->options.active_joystick = copy.active_joystick;
    app->options.cv_auto_fire_period = copy.auto_fire_period;
    if (copy.auto_fire_mode != app->input.auto_fire_mode) {
        kbd_set_auto_fire(app, copy.auto_fire_mode);
    }
}

void slot_step(Session *session, int32_t direction) {
    int32_t &slot = session->current_slot;
    if (direction == 1) {
        slot = slot >= STATE_SLOT_COUNT - 1 ? 0 : slot + 1;
    } else if (direction == -1) {
        slot = slot <= 0 ? STATE_SLOT_COUNT - 1 : slot - 1;
    }
}

static int32_t *app_live_map(App *app, int index) {
    int32_t *const live[KBD_MAP_COUNT] = {app->keys.keymap, app->keys.keymap_l, app->keys.keymap_r};
    return live[index];
}

void kbd_menu_apply(App *app) {
    for (int i = 0; i < KBD_MAP_COUNT; i++) {
        std::memcpy(app_live_map(app, i), app->menus.kbd.maps[i], sizeof app->menus.kbd.maps[i]);
    }
    kbd_menu_apply_desktop_keys(app);
}

static void app_outcome(App *app, bool done) {
    app->screen_outcome = done ? SCREEN_OUTCOME_DONE : SCREEN_OUTCOME_FAILED;
}

// The built-in settings; the copy shows them unless it is to keep what it
// showed while its message is up.
static void app_reset_settings(App *app, int32_t how) {
    const SettingsMenuCopy shown = app->menus.settings;
    settings_defaults(app);
    settings_menu_load(app);
    if (how & SETTINGS_RESET_APPLY) {
        settings_menu_apply(app);
    }
    if (how & SETTINGS_RESET_KEEP_SHOWN) {
        app->menus.settings = shown;
    }
}

// A new skin that does not load gives the one in use back, so the menu
// never goes on without a keypad; when that fails too the program ends.
static bool app_step_skin(App *app, int32_t direction) {
    KeypadState &keypad = app->input.keypad;
    const int32_t before = keypad.skin_index;
    keypad.skin_index = menu_step_around(keypad.skin_index, direction == 1, 0, keypad.skin_last);
    if (keypad_reload_skin(app)) {
        return true;
    }
    keypad.skin_index = before;
    if (keypad_reload_skin(app)) {
        return true;
    }
    app_start_failed(app, "%s", keypad.problem);
    app->quit = true;
    return false;
}

// The pause, the main menu's closing and its slot items.
static bool app_do_main(App *app, AppAction action) {
    switch (action.kind) {
    case APP_ACTION_PAUSE_BEGIN:
        app->pause_asked = false;
        audio_pause(&app->audio);
        return true;
    case APP_ACTION_PAUSE_END:
        app->pause_asked = false;
        if (!app->rewinding) {   // stepping back stays silent until the key is let go
            audio_resume(&app->audio);
        }
        return true;
    case APP_ACTION_MENU_CLOSE:
        gfx_clear_both_buffers(app);
        audio_resume(&app->audio);
        kbd_reset_input(app);
        app->pause_asked = false;   // the pause key means nothing in a menu
        app->screenshot_asked = false;
        if (action.slot == APP_MENU_CLOSE_SCREENSHOT) {
            video_request_screenshot(app);
        }
        return true;
    case APP_ACTION_MENU_EXIT:
        gfx_clear_both_buffers(app);
        return false;
    case APP_ACTION_SLOT_STEP:
        slot_step(&app->session, action.slot);
        return true;
    case APP_ACTION_VOLUME_STEP:
        (action.slot > 0 ? audio_volume_up : audio_volume_down)(&app->audio);
        return true;
    case APP_ACTION_MENU_SAVE_SLOT:
        app_outcome(app, state_save_slot(app, action.slot) == 0);
        return true;
    case APP_ACTION_MENU_LOAD_SLOT:
        app_outcome(app, state_load_slot(app, action.slot) == 0);
        return true;
    case APP_ACTION_MENU_DELETE_SLOT:
        app_outcome(app, state_delete_slot(app, action.slot) == 0);
        return true;
    case APP_ACTION_MENU_RESET:
        app_reset_console(app);
        app_outcome(app, true);
        return true;
    default:
        return true;
    }
}

bool app_do_menus(App *app, AppAction action) {
    switch (action.kind) {
    case APP_ACTION_SETTINGS_APPLY:
        settings_menu_apply(app);
        return true;
    case APP_ACTION_SETTINGS_SAVE:
        settings_menu_apply(app);
        app_outcome(app, settings_save(app) == 0);
        return true;
    case APP_ACTION_SETTINGS_RESET:
        app_reset_settings(app, action.slot);
        return true;
    case APP_ACTION_JOY_APPLY:
        joy_menu_apply(app);
        return true;
    case APP_ACTION_JOY_SAVE:
        joy_menu_apply(app);
        app_outcome(app, joy_save(app) == 0);
        return true;
    case APP_ACTION_JOY_RESET:
        joy_reset_defaults(app);
        joy_menu_load(app);
        return true;
    case APP_ACTION_KBD_APPLY:
        kbd_menu_apply(app);
        return true;
    case APP_ACTION_KBD_SAVE:
        kbd_menu_apply(app);
        app_outcome(app, kbd_save(app) == 0);
        return true;
    case APP_ACTION_KBD_HOTKEYS:
        kbd_reset_hotkeys(app);
        kbd_menu_load(app);
        return true;
    case APP_ACTION_KBD_RESET:
        kbd_reset_maps(app);
        kbd_menu_load(app);
        return true;
    case APP_ACTION_KBD_SKIN_STEP:
        return app_step_skin(app, action.slot);
    default:
        return app_do_main(app, action);
    }
}
