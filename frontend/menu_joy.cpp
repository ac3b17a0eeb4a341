// The joystick menu: four option items over the help picture, then load,
// save, reset and back.
#include "frontend/menu_joy.h"

#include <cstdio>

#include "frontend/app_state.h"
#include "frontend/menu.h"
#include "frontend/menu_settings.h"
#include "platform/platform.h"

// Runs the joystick options screen on a working copy, app->menus.joy, and hands changes to the
// real options back to the screen loop as an action inside the returned ScreenStep. joy_enter
// fills the copy on a fresh entry, joy_update feeds button presses to joy_buttons and the result
// of a load or save to joy_outcome, and joy_draw paints the state. The item number links them: it
// is the cursor position, the index into JOY_LINES and the value kept in screen.awaiting, so the
// enum and the table must stay in the same order.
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

// Indexed by JoyItem. Width 8 fits "player 1" and "player 2" exactly; a width of 0 makes
// joy_menu_draw skip the value column.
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
    // The period is stored from 0 but shown from 1, so a stored 0 reads "1".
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

static void joy_message(App *app, const InputFrame &frame, int x, int y, const char *text, MenuColour colour) {
    menu_note(app, x, y, text, colour, frame.now_ms);
}

void joy_menu_load(App *app) {
    // Three of the values come from app->options, but the auto-fire mode is running input state
    // and is read from app->input.
    app->menus.joy = JoyMenuCopy{app->options.active_joystick, app->options.psp_reverse_analog,
                                 app->options.cv_auto_fire_period, app->input.auto_fire_mode};
}

// Only the period looks at up; the other three have two states, so either direction flips them.
// Items without a value change nothing.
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

static AppAction joy_action(AppActionKind kind) {
    return AppAction{kind, 0, false};
}

// Applying and closing travel in one step, the action together with SCREEN_POP. Without apply the
// step is a bare pop, and the edits in the copy are dropped because the next fresh entry loads it
// again.
static ScreenStep joy_leave(App *app, bool apply) {
    const ScreenStep step = apply ? screen_do(joy_action(APP_ACTION_JOY_APPLY), SCREEN_POP) : SCREEN_STEP_POP;
    return menu_screen_leave(app, &app->menus.joy_screen, step);
}

// Reports how a load or save ended. A load that is neither done nor failed shows no message and
// leaves the working copy as edited, whereas for a save everything other than done counts as a
// failure.
static ScreenStep joy_outcome(App *app, int item, const InputFrame &frame) {
    const int32_t outcome = app->screen_outcome;
    const bool done = outcome == SCREEN_OUTCOME_DONE;
    if (item == JOY_LOAD) {
        if (done) {
            joy_message(app, frame, JOY_MENU_MESSAGE_X, JOY_MENU_MESSAGE_Y, "File loaded !", MENU_YELLOW);
            // The options have just changed under the copy. Without this reload the menu would
            // show the old values, and leaving with apply would write them over the loaded ones.
            joy_menu_load(app);
        } else if (outcome == SCREEN_OUTCOME_FAILED) {
            joy_message(app, frame, JOY_MENU_MESSAGE_X, JOY_MENU_MESSAGE_Y, "Can't load file !", MENU_RED);
        }
    } else if (item == JOY_SAVE) {
        joy_message(app, frame, JOY_MENU_MESSAGE_X, JOY_MENU_MESSAGE_Y, done ? "File saved !" : "Can't save file !",
                    done ? MENU_YELLOW : MENU_RED);
    }
    return SCREEN_STEP_STAY;
}

// Acts on the item under the cursor. A direction of 1 steps a value up and every other direction
// steps it down; the command items ignore it.
static ScreenStep joy_item_action(App *app, int item, int32_t direction, const InputFrame &frame) {
    MenuScreen &screen = app->menus.joy_screen;
    switch (item) {
    case JOY_LOAD:
        // Remembered so that joy_outcome knows, once the browser has closed, which item the result
        // belongs to.
        screen.awaiting = item;
        return screen_push(SCREEN_BROWSER, KIND_JOY);
    case JOY_SAVE:
        screen.awaiting = item;
        return screen_do(joy_action(APP_ACTION_JOY_SAVE));
    case JOY_RESET:
        joy_message(app, frame, JOY_MENU_MESSAGE_X, JOY_MENU_MESSAGE_Y, "Reset joystick !", MENU_RED);
        return screen_do(joy_action(APP_ACTION_JOY_RESET));
    case JOY_BACK:
        return joy_leave(app, true);
    default:
        joy_step_value(&app->menus.joy, item, direction == 1);
        return SCREEN_STEP_STAY;
    }
}

// RTRIGGER resets the settings, not the joystick options: the settings
// screen shows it for its message, and the joystick working copy is
// applied as it stands when the menu goes.
static ScreenStep joy_buttons(App *app, ButtonMask mask, InputFrame *pass) {
    const InputFrame &frame = *pass;
    int32_t &cursor = app->menus.joy_cursor;
    int32_t direction = 0;
    if (mask & BUTTON_RTRIGGER) {
        MenuScreen &screen = app->menus.joy_screen;
        // Makes joy_draw paint the settings screen instead of this one; the flag stays set until
        // the next fresh entry clears it.
        app->menus.joy_shows_settings = true;
        settings_menu_load(app);   // shown as the options are while the message is up
        joy_message(app, frame, SETTINGS_MENU_MESSAGE_X, SETTINGS_MENU_MESSAGE_Y, "Reset Settings !", MENU_RED);
        screen.leaving = true;
        // A step carries one action and two are needed here. The settings reset is returned now,
        // while applying the joystick copy and popping the screen are parked in screen.leave, with
        // leaving set to mark them as pending.
        screen.leave = screen_do(joy_action(APP_ACTION_JOY_APPLY), SCREEN_POP);
        return screen_do(AppAction{APP_ACTION_SETTINGS_RESET, SETTINGS_RESET_KEEP_SHOWN, false});
    }
    if (menu_item_press(mask, &direction)) {
        return joy_item_action(app, cursor, direction, frame);
    }
    if (mask & BUTTON_UP) {
        // The cursor wraps at both ends: up from item 0 goes to 7, and down from 7 goes to 0.
        cursor = cursor <= 0 ? JOY_MENU_ITEM_COUNT - 1 : cursor - 1;
    } else if (mask & BUTTON_DOWN) {
        cursor = cursor >= JOY_MENU_ITEM_COUNT - 1 ? 0 : cursor + 1;
    } else if (mask & BUTTON_A) {
        // A leaves without applying, SELECT below leaves with the copy applied.
        return joy_leave(app, false);
    } else if (mask & BUTTON_SELECT) {
        return joy_leave(app, true);
    }
    return SCREEN_STEP_STAY;
}

static void joy_enter(App *app, const InputFrame &frame, int32_t, bool uncovered) {
    menu_screen_enter(app, &app->menus.joy_screen, frame, uncovered);
    // When the screen is merely uncovered, as after the file browser, the copy is kept so that
    // edits survive a browser visit that loaded nothing.
    if (!uncovered) {
        app->menus.joy_shows_settings = false;
        joy_menu_load(app);
    }
}

static ScreenStep joy_update(App *app, InputFrame *frame) {
    return menu_screen_update(app, &app->menus.joy_screen, frame, joy_outcome, joy_buttons);
}

static void joy_draw(App *app) {
    if (app->menus.joy_shows_settings) {
        settings_menu_draw(app);
    } else {
        joy_menu_draw(app);
    }
    // Drawn last so that the message lies over whichever of the two screens was painted.
    menu_draw_message(app);
}

static uint32_t joy_wait_ms(const App *app, const InputFrame &frame) {
    return menu_screen_wait_ms(app, app->menus.joy_screen, frame);
}

const ScreenOps SCREEN_OPS_JOYSTICK = {"joystick", joy_enter, joy_update, joy_draw, joy_wait_ms};
