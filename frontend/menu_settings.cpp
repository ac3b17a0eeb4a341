// The settings menu: eight option items over the help picture, then load,
// save, reset and back, then the controller ports' items and run-ahead and
// fast-forward under them (they came later: the lines above kept their places).
#include "frontend/menu_settings.h"

#include <cstdio>

#include "frontend/app_state.h"
#include "frontend/menu.h"
#include "frontend/rewind/fast_forward.h"
#include "frontend/rewind/run_ahead.h"
#include "platform/platform.h"

// Edits the settings in a working copy, app->menus.settings, and returns actions for whatever must
// reach the options. settings_enter fills the copy when the screen opens; settings_buttons then
// moves the cursor or passes the press to settings_item_action, which steps one value of the copy
// or returns a step that loads, saves, resets or leaves. Load and save first note themselves in
// settings_screen.awaiting, so that settings_outcome can show what came of them. No function below
// writes to app->options itself. The enum's order is also that of SETTINGS_LINES and of
// settings_cursor.
enum SettingsItem {
    SETTINGS_SOUND,
    SETTINGS_FPS,
    SETTINGS_LIMITER,
    SETTINGS_SKIP,
    SETTINGS_RENDER,
    SETTINGS_VIDEO,
    SETTINGS_VSYNC,
    SETTINGS_CLOCK,
    SETTINGS_LOAD,
    SETTINGS_SAVE,
    SETTINGS_RESET,
    SETTINGS_BACK,
    SETTINGS_CONTROLLER1,
    SETTINGS_CONTROLLER2,
    SETTINGS_ROLLER,
    SETTINGS_MOUSE,
    SETTINGS_RUN_AHEAD,
    SETTINGS_FAST_FORWARD,
    SETTINGS_RESUME,
};

constexpr int32_t SETTINGS_LIMITER_MAX = 80;
constexpr int32_t SETTINGS_LIMITER_NTSC = 60;
constexpr int32_t SETTINGS_LIMITER_PAL = 50;
constexpr int32_t SETTINGS_SKIP_MAX = 25;
constexpr int32_t SETTINGS_CLOCK_STEP = 10;
constexpr int32_t SETTINGS_CLOCK_MIN = 60;
constexpr int32_t SETTINGS_CLOCK_MAX = 800;

struct SettingsLine {
    const char *label;   // 20 characters, the colon in the last column
    int y;
    int width;           // of the value; 0: an item without one
    int value_x;         // where the value starts
};

// Indexed by SettingsItem, so both must change together, along with SETTINGS_MENU_ITEM_COUNT. The
// last seven lines have 13-character labels and their values start further left, at 94 instead of
// 140, to stay clear of the message box.
static const SettingsLine SETTINGS_LINES[SETTINGS_MENU_ITEM_COUNT] = {
    {"Sound enable       :", 5, 4, SETTINGS_MENU_VALUE_X},
    {"Display fps        :", 15, 4, SETTINGS_MENU_VALUE_X},
    {"Speed limiter      :", 25, 10, SETTINGS_MENU_VALUE_X},
    {"Skip frame         :", 35, 4, SETTINGS_MENU_VALUE_X},
    {"Render mode        :", 45, 13, SETTINGS_MENU_VALUE_X},
    {"Video mode         :", 55, 6, SETTINGS_MENU_VALUE_X},
    {"Vsync              :", 65, 4, SETTINGS_MENU_VALUE_X},
    {"Clock frequency    :", 75, 4, SETTINGS_MENU_VALUE_X},
    {"Load settings", 95, 0, SETTINGS_MENU_VALUE_X},
    {"Save settings", 105, 0, SETTINGS_MENU_VALUE_X},
    {"Reset settings", 115, 0, SETTINGS_MENU_VALUE_X},
    {"Back to Menu", 135, 0, SETTINGS_MENU_VALUE_X},
    {"Controller 1:", 155, 12, SETTINGS_MENU_PORT_VALUE_X},
    {"Controller 2:", 165, 12, SETTINGS_MENU_PORT_VALUE_X},
    {"Roller      :", 175, 12, SETTINGS_MENU_PORT_VALUE_X},
    {"Mouse step  :", 185, 12, SETTINGS_MENU_PORT_VALUE_X},
    {"Run-ahead   :", 195, 12, SETTINGS_MENU_PORT_VALUE_X},
    {"Fast-forward:", 205, 12, SETTINGS_MENU_PORT_VALUE_X},
    {"Resume      :", 215, 12, SETTINGS_MENU_PORT_VALUE_X},
};

// The menu's names of the devices, as the command line has them.
static const char *settings_device_text(int32_t device) {
    // The copy holds the device as a plain number, which is cast without a check, so it must be
    // one of the ControllerDevice values.
    return controller_device_name(static_cast<ControllerDevice>(device));
}

// Takes its values from the working copy, so the screen shows edits that are not applied yet.
// Items without a value get an empty text.
static void settings_value_text(const SettingsMenuCopy &copy, int item, char *text, size_t size) {
    switch (item) {
    case SETTINGS_SOUND: std::snprintf(text, size, "%s", copy.snd_enable ? "yes" : "no"); break;
    case SETTINGS_FPS: std::snprintf(text, size, "%s", copy.view_fps ? "yes" : "no"); break;
    case SETTINGS_LIMITER:
        // A limiter of 0 means no limit and is shown as "no", not as "0 fps".
        if (copy.speed_limiter == 0) {
            std::snprintf(text, size, "no");
        } else {
            std::snprintf(text, size, "%d fps", copy.speed_limiter);
        }
        break;
    case SETTINGS_SKIP: std::snprintf(text, size, "%d", copy.skip_frame); break;
    case SETTINGS_RENDER: std::snprintf(text, size, "%s", copy.render_mode == 0 ? "normal" : "fit"); break;
    case SETTINGS_VIDEO: std::snprintf(text, size, "%s", copy.ntsc ? "ntsc" : "pal"); break;
    case SETTINGS_VSYNC: std::snprintf(text, size, "%s", copy.vsync ? "yes" : "no"); break;
    case SETTINGS_CLOCK: std::snprintf(text, size, "%d", copy.cpu_clock); break;
    case SETTINGS_CONTROLLER1: std::snprintf(text, size, "%s", settings_device_text(copy.controller1)); break;
    case SETTINGS_CONTROLLER2: std::snprintf(text, size, "%s", settings_device_text(copy.controller2)); break;
    case SETTINGS_ROLLER: std::snprintf(text, size, "%s", copy.roller_joystick ? "joystick" : "roller"); break;
    case SETTINGS_MOUSE: std::snprintf(text, size, "%d px", copy.mouse_pixels); break;
    case SETTINGS_RUN_AHEAD: std::snprintf(text, size, "%d", copy.run_ahead); break;
    case SETTINGS_FAST_FORWARD: std::snprintf(text, size, "%dx", copy.fast_forward); break;
    case SETTINGS_RESUME: std::snprintf(text, size, "%s", copy.resume ? "on" : "off"); break;
    default: text[0] = '\0'; break;
    }
}

void settings_menu_draw(App *app) {
    const int cursor = app->menus.settings_cursor;
    gfx_show_help_image(app);
    char value[MENU_TEXT_SIZE];
    for (int item = 0; item < SETTINGS_MENU_ITEM_COUNT; item++) {
        const SettingsLine &line = SETTINGS_LINES[item];
        const MenuColour colour = item == cursor ? MENU_CYAN : MENU_GRAY;
        gfx_print(app, MENU_LABEL_X, line.y, line.label, menu_colour(app, colour));
        // Load, save, reset and back have width 0 and are drawn as a label alone.
        if (line.width > 0) {
            settings_value_text(app->menus.settings, item, value, sizeof value);
            menu_print_padded(app, line.value_x, line.y, value, line.width, colour);
        }
    }
    menu_draw_title(app);
}

static void settings_message(App *app, const InputFrame &frame, const char *text, MenuColour colour) {
    menu_note(app, SETTINGS_MENU_MESSAGE_X, SETTINGS_MENU_MESSAGE_Y, text, colour, frame.now_ms);
}

void settings_menu_load(App *app) {
    const Options &options = app->options;
    // The values are matched to the fields of SettingsMenuCopy by position, so a field added there
    // needs its value at the same place here. The whole copy is replaced, and edits not applied
    // are lost. A mouse step of 0 or less becomes the default, and resume comes from app->program,
    // unlike the others.
    app->menus.settings = SettingsMenuCopy{
        options.cv_snd_enable, options.cv_view_fps, options.cv_speed_limiter, options.psp_skip_max_frame,
        options.cv_render_mode, options.cv_ntsc, options.cv_vsync, options.psp_cpu_clock,
        controller_settings_device(options.controllers, 0), controller_settings_device(options.controllers, 1),
        options.cv_roller_joystick != 0,
        options.cv_mouse_pixels > 0 ? options.cv_mouse_pixels : SETTINGS_MOUSE_PIXELS_DEFAULT,
        options.cv_run_ahead, options.cv_fast_forward, app->program.resume,
    };
}

// A new video standard sets the limiter to its own frame rate when it was
// at PAL's rate or above (going to NTSC) or above PAL's rate (going to PAL).
static void settings_toggle_video(SettingsMenuCopy *copy) {
    // Toggled first, so the tests below see the new standard. Going to NTSC, a limiter of 50 or 80
    // becomes 60 while 30 stays; going to PAL, 60 becomes 50. A limiter of 0 is below both limits
    // and stays off.
    copy->ntsc = menu_toggle(copy->ntsc);
    if (copy->ntsc == 1 && copy->speed_limiter >= SETTINGS_LIMITER_PAL) {
        copy->speed_limiter = SETTINGS_LIMITER_NTSC;
    } else if (copy->ntsc == 0 && copy->speed_limiter > SETTINGS_LIMITER_PAL) {
        copy->speed_limiter = SETTINGS_LIMITER_PAL;
    }
}

// Tens of MHz: a clock loaded from a file off the tens (795) steps to the
// limit (800) or by ten (785).
static int32_t settings_step_clock(int32_t mhz, bool up) {
    if (up) {
        // The value is held at the limit, not rounded to tens: 795 goes up to 800, and from there
        // down to 790.
        return mhz + SETTINGS_CLOCK_STEP > SETTINGS_CLOCK_MAX ? SETTINGS_CLOCK_MAX : mhz + SETTINGS_CLOCK_STEP;
    }
    // The same at the lower end: 65 less 10 would be 55, so it becomes 60.
    return mhz - SETTINGS_CLOCK_STEP < SETTINGS_CLOCK_MIN ? SETTINGS_CLOCK_MIN : mhz - SETTINGS_CLOCK_STEP;
}

// The devices in their order, round; port 2 passes the wheel over.
static int32_t settings_step_device(int32_t device, bool up, int port) {
    // Steps at least once and then goes on while port 2 would get the wheel, so a copy that
    // already holds the wheel there moves off it at the first step. Ports count from 0 here: port
    // 1 is the second controller.
    do {
        device = menu_step_around(device, up, 0, CONTROLLER_DEVICE_COUNT - 1);
    } while (port == 1 && device == CONTROLLER_STEERING_WHEEL);
    return device;
}

// The yes/no items and the video standard have two states and ignore up, so either direction
// switches them.
static void settings_step_value(SettingsMenuCopy *copy, int item, bool up) {
    switch (item) {
    case SETTINGS_SOUND: copy->snd_enable = menu_toggle(copy->snd_enable); break;
    case SETTINGS_FPS: copy->view_fps = menu_toggle(copy->view_fps); break;
    case SETTINGS_VSYNC: copy->vsync = menu_toggle(copy->vsync); break;
    // The limiter goes round between 0 and 80, so "no limit" is next to the highest rate; the
    // frame skip below stops at its ends.
    case SETTINGS_LIMITER: copy->speed_limiter = menu_step_around(copy->speed_limiter, up, 0, SETTINGS_LIMITER_MAX); break;
    case SETTINGS_SKIP: copy->skip_frame = menu_step_within(copy->skip_frame, up, 0, SETTINGS_SKIP_MAX); break;
    case SETTINGS_RENDER: copy->render_mode = menu_step_around(copy->render_mode, up, 0, 1); break;
    case SETTINGS_VIDEO: settings_toggle_video(copy); break;
    case SETTINGS_RUN_AHEAD: copy->run_ahead = menu_step_within(copy->run_ahead, up, 0, RUN_AHEAD_MAX); break;
    case SETTINGS_FAST_FORWARD:
        // The lowest factor is 1, the normal speed, shown as "1x".
        copy->fast_forward = menu_step_within(copy->fast_forward, up, 1, FAST_FORWARD_MAX);
        break;
    case SETTINGS_CLOCK:
        copy->cpu_clock = settings_step_clock(copy->cpu_clock, up);
        break;
    case SETTINGS_CONTROLLER1: copy->controller1 = settings_step_device(copy->controller1, up, 0); break;
    case SETTINGS_CONTROLLER2: copy->controller2 = settings_step_device(copy->controller2, up, 1); break;
    case SETTINGS_ROLLER: copy->roller_joystick = menu_toggle(copy->roller_joystick); break;
    case SETTINGS_RESUME: copy->resume = menu_toggle(copy->resume); break;
    case SETTINGS_MOUSE:
        // The floor is 1 because settings_menu_load takes 0 or less as not set and puts the
        // default in its place.
        copy->mouse_pixels = menu_step_within(copy->mouse_pixels, up, 1, SETTINGS_MOUSE_PIXELS_MAX);
        break;
    default: break;
    }
}

static AppAction settings_action(AppActionKind kind, int32_t slot = 0) {
    return AppAction{kind, slot, false};
}


// how goes into the action's slot field: 0 from the menu item, and both SETTINGS_RESET bits (1 | 2
// = 3) from the right trigger.
static ScreenStep settings_reset(App *app, const InputFrame &frame, int32_t how) {
    settings_message(app, frame, "Reset Settings !", MENU_RED);
    return screen_do(settings_action(APP_ACTION_SETTINGS_RESET, how));
}

// Leaving with the copy applied (or not), after the message that is up.
static ScreenStep settings_leave(App *app, bool apply) {
    // Applying and closing travel in one step. Without apply the step is a bare pop, and the
    // edited copy never reaches the options.
    const ScreenStep step = apply ? screen_do(settings_action(APP_ACTION_SETTINGS_APPLY), SCREEN_POP) : SCREEN_STEP_POP;
    return menu_screen_leave(app, &app->menus.settings_screen, step);
}

// What the load or the save came to; a file loaded shows its values.
static ScreenStep settings_outcome(App *app, int item, const InputFrame &frame) {
    const int32_t outcome = app->screen_outcome;
    const bool done = outcome == SCREEN_OUTCOME_DONE;
    if (item == SETTINGS_LOAD) {
        if (done) {
            settings_message(app, frame, "File loaded !", MENU_YELLOW);
            // The copy is taken again because the file's values are in the options by now; the
            // edits made before the load are dropped.
            settings_menu_load(app);
        } else if (outcome == SCREEN_OUTCOME_FAILED) {
            settings_message(app, frame, "Can't load file !", MENU_RED);
        }
    } else if (item == SETTINGS_SAVE) {
        // Saving has no way to cancel, so any outcome but DONE is shown as a failure.
        settings_message(app, frame, done ? "File saved !" : "Can't save file !", done ? MENU_YELLOW : MENU_RED);
    }
    return SCREEN_STEP_STAY;
}

static ScreenStep settings_item_action(App *app, int item, int32_t direction, const InputFrame &frame) {
    MenuScreen &screen = app->menus.settings_screen;
    switch (item) {
    case SETTINGS_LOAD:
        // Noted before the browser opens, so that settings_outcome knows the result belongs to the
        // load.
        screen.awaiting = item;
        return screen_push(SCREEN_BROWSER, KIND_SET);
    case SETTINGS_SAVE:
        screen.awaiting = item;
        return screen_do(settings_action(APP_ACTION_SETTINGS_SAVE));
    case SETTINGS_RESET:
        // No bit is set, so this reset stays in the menu and does not ask for the values to be
        // applied.
        return settings_reset(app, frame, 0);
    case SETTINGS_BACK:
        return settings_leave(app, true);
    default:
        // Only RIGHT gives direction 1. LEFT (-1) and also B or X (0) step the value down.
        settings_step_value(&app->menus.settings, item, direction == 1);
        return SCREEN_STEP_STAY;
    }
}

static ScreenStep settings_buttons(App *app, ButtonMask mask, InputFrame *pass) {
    const InputFrame &frame = *pass;
    int32_t &cursor = app->menus.settings_cursor;
    int32_t direction = 0;
    if (mask & BUTTON_RTRIGGER) {
        MenuScreen &screen = app->menus.settings_screen;
        // The step returned now has to be the reset action, so the pop is stored for later instead
        // of going through settings_leave. It is a bare pop, as the reset already carries the bit
        // that applies the values.
        screen.leaving = true;
        screen.leave = SCREEN_STEP_POP;
        // The screen keeps the values it had while its message is up.
        return settings_reset(app, frame, SETTINGS_RESET_APPLY | SETTINGS_RESET_KEEP_SHOWN);
    }
    // Tested before UP and DOWN, so a press with both changes the current item and leaves the
    // cursor where it is.
    if (menu_item_press(mask, &direction)) {
        return settings_item_action(app, cursor, direction, frame);
    }
    if (mask & BUTTON_UP) {
        // With 19 items, UP on item 0 goes to 18, and DOWN on 18 goes back to 0.
        cursor = cursor <= 0 ? SETTINGS_MENU_ITEM_COUNT - 1 : cursor - 1;
    } else if (mask & BUTTON_DOWN) {
        cursor = cursor >= SETTINGS_MENU_ITEM_COUNT - 1 ? 0 : cursor + 1;
    } else if (mask & BUTTON_A) {
        // A and SELECT both close the menu; they differ only in whether the copy is applied.
        return settings_leave(app, false);
    } else if (mask & BUTTON_SELECT) {
        return settings_leave(app, true);
    }
    return SCREEN_STEP_STAY;
}

static void settings_enter(App *app, const InputFrame &frame, int32_t, bool uncovered) {
    menu_screen_enter(app, &app->menus.settings_screen, frame, uncovered);
    // Coming back from the file browser must not refill the copy, or a cancelled load would lose
    // the edits. After a successful load settings_outcome does the refill.
    if (!uncovered) {
        settings_menu_load(app);
    }
}

static ScreenStep settings_update(App *app, InputFrame *frame) {
    return menu_screen_update(app, &app->menus.settings_screen, frame, settings_outcome, settings_buttons);
}

// The message goes on last, over the finished menu.
static void settings_draw(App *app) {
    settings_menu_draw(app);
    menu_draw_message(app);
}

static uint32_t settings_wait_ms(const App *app, const InputFrame &frame) {
    return menu_screen_wait_ms(app, app->menus.settings_screen, frame);
}

// The functions are matched to the fields of ScreenOps by position, so their order here matters.
const ScreenOps SCREEN_OPS_SETTINGS = {"settings", settings_enter, settings_update, settings_draw, settings_wait_ms};
