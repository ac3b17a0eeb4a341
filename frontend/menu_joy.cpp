// The joystick menu: four option items over the help picture, then load,
// save, reset and back.
#include "frontend/menu_joy.h"

#include <cstdio>

#include "frontend/app.h"
#include "frontend/menu.h"
#include "frontend/menu_screens.h"
#include "frontend/menu_settings.h"
#include "platform/platform.h"

enum JoyItem {
    JOY_ACTIVE,
    JOY_SWAP,
    JOY_PERIOD,
    JOY_AUTO_FIRE,
    JOY_LOAD,
    JOY_SAVE,
    JOY_RESET,
    JOY_BACK,
};

struct JoyLine {
    const char *label;   // 20 characters, the colon in the last column
    int y;
    int width;           // of the value; 0: an item without one
};

static const JoyLine JOY_LINES[JOY_MENU_ITEM_COUNT] = {
    {"Active Joystick    :", 5, 8},
    {"Swap Analog/Cursor :", 15, 4},
    {"Auto fire period   :", 25, 7},
    {"Auto fire mode     :", 35, 4},
    {"Load joystick", 55, 0},
    {"Save joystick", 65, 0},
    {"Reset joystick", 75, 0},
    {"Back to Menu", 95, 0},
};

static void joy_value_text(const JoyMenuCopy &copy, int item, char *text, size_t size) {
    switch (item) {
    case JOY_ACTIVE: std::snprintf(text, size, "%s", copy.active_joystick ? "player 2" : "player 1"); break;
    case JOY_SWAP: std::snprintf(text, size, "%s", copy.reverse_analog ? "yes" : "no"); break;
    case JOY_PERIOD: std::snprintf(text, size, "%d", copy.auto_fire_period + 1); break;
    case JOY_AUTO_FIRE: std::snprintf(text, size, "%s", copy.auto_fire_mode ? "yes" : "no"); break;
    default: text[0] = '\0'; break;
    }
}

void joy_menu_draw(App *app) {
    const int cursor = app->menus.joy_cursor;
    gfx_show_help_image(app);
    char value[MENU_TEXT_SIZE];
    for (int item = 0; item < JOY_MENU_ITEM_COUNT; item++) {
        const JoyLine &line = JOY_LINES[item];
        const MenuColour colour = item == cursor ? MENU_CYAN : MENU_GRAY;
        gfx_print(app, MENU_LABEL_X, line.y, line.label, menu_colour(app, colour));
        if (line.width > 0) {
            joy_value_text(app->menus.joy, item, value, sizeof value);
            menu_print_padded(app, JOY_MENU_VALUE_X, line.y, value, line.width, colour);
        }
    }
    // The title shares the first line with the active joystick's value.
    menu_draw_title_after(app, JOY_MENU_VALUE_X + (JOY_LINES[JOY_ACTIVE].width + 1) * gfx_font.width);
}

static void joy_message(App *app, const char *text, MenuColour colour) {
    menu_message(app, joy_menu_draw, JOY_MENU_MESSAGE_X, JOY_MENU_MESSAGE_Y, text, colour);
}

void joy_menu_load(App *app) {
    app->menus.joy = JoyMenuCopy{app->options.active_joystick, app->options.psp_reverse_analog,
                                 app->options.cv_auto_fire_period, app->input.auto_fire_mode};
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

void joy_menu_reset(App *app) {
    joy_message(app, "Reset joystick !", MENU_RED);
    joy_reset_defaults(app);
    joy_menu_load(app);
}

static void joy_step_value(JoyMenuCopy *copy, int item, bool up) {
    switch (item) {
    case JOY_ACTIVE: copy->active_joystick = menu_toggle(copy->active_joystick); break;
    case JOY_SWAP: copy->reverse_analog = menu_toggle(copy->reverse_analog); break;
    case JOY_PERIOD:
        copy->auto_fire_period = menu_step_within(copy->auto_fire_period, up, 0, KBD_AUTO_FIRE_PERIOD_MAX);
        break;
    case JOY_AUTO_FIRE: copy->auto_fire_mode = menu_toggle(copy->auto_fire_mode); break;
    default: break;
    }
}

// The file browser loads the chosen file into the options itself.
static void joy_load_item(App *app) {
    const int32_t result = browser_choose_file(app, KIND_JOY);
    if (result == 1) {
        joy_message(app, "File loaded !", MENU_YELLOW);
        joy_menu_load(app);
    } else if (result == -1) {
        joy_message(app, "Can't load file !", MENU_RED);
    }
}

static void joy_save_item(App *app) {
    joy_menu_apply(app);
    if (joy_save(app) == 0) {
        joy_message(app, "File saved !", MENU_YELLOW);
    } else {
        joy_message(app, "Can't save file !", MENU_RED);
    }
}

// What an item asks of the loop.
enum JoyStep { JOY_STAY, JOY_STAY_FORGET, JOY_LEAVE };

static JoyStep joy_item_action(App *app, int item, int32_t direction) {
    switch (item) {
    case JOY_LOAD:
        joy_load_item(app);
        return JOY_STAY_FORGET;
    case JOY_SAVE:
        joy_save_item(app);
        return JOY_STAY_FORGET;
    case JOY_RESET:
        joy_menu_reset(app);
        return JOY_STAY;
    case JOY_BACK:
        joy_menu_apply(app);
        return JOY_LEAVE;
    default:
        joy_step_value(&app->menus.joy, item, direction == 1);
        return JOY_STAY;
    }
}

// RTRIGGER resets the settings, not the joystick options: the settings
// screen shows it (with the options as they are, not as the settings menu
// last left its copy), and the joystick working copy is applied as it
// stands.
static JoyStep joy_buttons(App *app, ButtonMask mask) {
    int32_t &cursor = app->menus.joy_cursor;
    int32_t direction = 0;
    if (mask & BUTTON_RTRIGGER) {
        settings_menu_load(app);
        settings_menu_reset(app);
        joy_menu_apply(app);
        return JOY_LEAVE;
    }
    if (menu_item_press(mask, &direction)) {
        return joy_item_action(app, cursor, direction);
    }
    if (mask & BUTTON_UP) {
        cursor = cursor <= 0 ? JOY_MENU_ITEM_COUNT - 1 : cursor - 1;
    } else if (mask & BUTTON_DOWN) {
        cursor = cursor >= JOY_MENU_ITEM_COUNT - 1 ? 0 : cursor + 1;
    } else if (mask & BUTTON_A) {
        return JOY_LEAVE;
    } else if (mask & BUTTON_SELECT) {
        joy_menu_apply(app);
        return JOY_LEAVE;
    }
    return JOY_STAY;
}

int32_t joy_menu(App *app) {
    InputRepeat repeat;
    menu_enter(app, &repeat);
    joy_menu_load(app);
    for (;;) {
        joy_menu_draw(app);
        menu_present(app);
        const ButtonMask mask = menu_wait_press(app, &repeat);
        if (app->quit) {
            return 1;
        }
        const JoyStep step = joy_buttons(app, mask);
        if (app->quit) {
            return 1;
        }
        if (step == JOY_LEAVE) {
            menu_leave(app);
            return 1;
        }
        if (step == JOY_STAY_FORGET) {
            menu_forget(app, &repeat);
        }
    }
}
