// The main menu: seventeen items in groups, the five slot lines with the
// current slot's thumbnail, and the buttons the menu loop hands it.
#include "frontend/menu_main.h"

#include <cstdio>
#include <ctime>

#include "frontend/app_state.h"
#include "frontend/menu.h"
#include "frontend/screen_confirm.h"
#include "platform/platform.h"

// Draws the main menu and turns its buttons into actions and screen changes for the loop. Each
// pass enters at main_update, which gives menu_screen_update two functions: main_buttons for the
// presses and main_outcome for results. An item that wants a result puts its number in
// main_screen.awaiting before its step is returned, and main_outcome later reads
// app->screen_outcome on that item's behalf. Going back to the game also sets main_left_with,
// which the nested menu_main returns to its caller. The enum's values index MAIN_LINES and are
// compared with main_cursor, so the orders must agree.
enum MainItem {
    MAIN_SCREENSHOT,
    MAIN_VOLUME,
    MAIN_LOAD_SLOT,
    MAIN_SAVE_SLOT,
    MAIN_DELETE_SLOT,
    MAIN_HELP,
    MAIN_LOAD_STATE,
    MAIN_LOAD_ROM,
    MAIN_RECENT,
    MAIN_COMMENT,
    MAIN_CHEATS,
    MAIN_KEYBOARD,
    MAIN_JOYSTICK,
    MAIN_SETTINGS,
    MAIN_RESET,
    MAIN_BACK,
    MAIN_EXIT,
};

struct MainLine {
    const char *label;   // nullptr: the comment item, named after the comment flag
    int y;               // lines 10 apart, with a gap after each group
};

// Indexed by MainItem: a new item needs its line at the same place here and a higher
// MENU_MAIN_ITEM_COUNT. A line left out would be zero-filled, and its null label would draw it as
// a second comment item at y 0.
static const MainLine MAIN_LINES[MENU_MAIN_ITEM_COUNT] = {
    {"Save Screenshot :", 5},
    {"Volume          :", 15},
    {"Load Slot", 35},
    {"Save Slot", 45},
    {"Delete Slot", 55},
    {"Help", 75},
    {"Load State", 95},
    {"Load Rom", 105},
    {"Recent games", 115},
    {nullptr, 135},
    {"Cheats", 145},
    {"Keyboard", 155},
    {"Joystick", 165},
    {"Settings", 175},
    {"Reset Coleco", 195},
    {"Back to Coleco", 205},
    {"Exit", 225},
};

constexpr int MAIN_VALUE_X = 120;
constexpr int MAIN_VALUE_WIDTH = 4;

constexpr AppAction MAIN_QUIT = {APP_ACTION_QUIT, 0, false};

// The cursor is tested first, so Help and Exit lose their green and red while it stands on them.
static MenuColour main_label_colour(int item, int cursor) {
    if (item == cursor) {
        return MENU_CYAN;
    }
    if (item == MAIN_HELP) {
        return MENU_GREEN;
    }
    return item == MAIN_EXIT ? MENU_RED : MENU_GRAY;
}

void menu_slot_line(const App *app, int slot, char *out) {
    const SlotInfo &info = app->session.slots[slot];
    if (info.used) {
        // localtime_r wants a pointer to a time_t, hence the copy in a variable of that type.
        const time_t when = info.mtime;
        struct tm local = {};
        localtime_r(&when, &local);
        // tm_mon counts from 0, so March is 2 and prints as 03: 5 March, 14:07:09 gives "- 05/03
        // 14:07:09". That is 16 characters, and menu_pad below fills the rest of the 32.
        std::snprintf(out, MENU_SLOT_LINE_WIDTH + 1, "- %02d/%02d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_hour, local.tm_min, local.tm_sec);
    } else {
        std::snprintf(out, MENU_SLOT_LINE_WIDTH + 1, "- empty");
    }
    menu_pad(out, MENU_SLOT_LINE_WIDTH);
}

// Both values are read afresh at each draw, so a volume step shows at the next one with no copy to
// keep up to date.
static void main_draw_values(App *app, int cursor) {
    char value[MENU_TEXT_SIZE];
    std::snprintf(value, sizeof value, "%d", app->session.screenshot_counter);
    menu_print_padded(app, MAIN_VALUE_X, MAIN_LINES[MAIN_SCREENSHOT].y, value, MAIN_VALUE_WIDTH,
                      cursor == MAIN_SCREENSHOT ? MENU_CYAN : MENU_GRAY);
    std::snprintf(value, sizeof value, "%d", audio_get_volume(&app->audio));
    menu_print_padded(app, MAIN_VALUE_X, MAIN_LINES[MAIN_VOLUME].y, value, MAIN_VALUE_WIDTH,
                      cursor == MAIN_VOLUME ? MENU_CYAN : MENU_GRAY);
}

static void main_draw_slots(App *app) {
    char line[MENU_SLOT_LINE_WIDTH + 1];
    for (int slot = 0; slot < STATE_SLOT_COUNT; slot++) {
        menu_slot_line(app, slot, line);
        // The current slot has a colour of its own because it stays chosen while the cursor is on
        // other items.
        const MenuColour colour = slot == app->session.current_slot ? MENU_PINK : MENU_GRAY;
        gfx_print(app, MENU_SLOT_X, MENU_SLOT_Y + 10 * slot, line, menu_colour(app, colour));
    }
    // current_slot is used as an index without a check, so whoever sets it must keep it from 0 to
    // STATE_SLOT_COUNT - 1.
    const SlotInfo &current = app->session.slots[app->session.current_slot];
    // With no placeholder picture either, the place stays as the background has it.
    gfx_blit(app, MENU_THUMB_X, MENU_THUMB_Y, current.has_thumb ? current.thumbnail : gfx_thumb_placeholder(app));
}

// main_ask also gives this function to screen_confirm, so it has to draw the whole menu by itself
// and leave the message to main_draw. The background comes first because the rest is drawn over
// it.
void menu_main_draw(App *app) {
    const int cursor = app->menus.main_cursor;
    gfx_draw_menu_background(app);
    for (int item = 0; item < MENU_MAIN_ITEM_COUNT; item++) {
        const char *label = MAIN_LINES[item].label;
        if (label == nullptr) {
            label = app->session.comment_exists ? "View comment" : "New comment";
        }
        gfx_print(app, MENU_LABEL_X, MAIN_LINES[item].y, label, menu_colour(app, main_label_colour(item, cursor)));
    }
    main_draw_values(app, cursor);
    main_draw_slots(app);
    menu_draw_title(app);
}

static void main_message(App *app, const InputFrame &frame, const char *text, MenuColour colour) {
    menu_note(app, MENU_MAIN_MESSAGE_X, MENU_MAIN_MESSAGE_Y, text, colour, frame.now_ms);
}

// The slot field carries whatever number the action needs: a slot, a direction of +1 or -1, or the
// way the menu closes.
static AppAction main_action(AppActionKind kind, int32_t slot = 0) {
    return AppAction{kind, slot, false};
}

// Back to the game, after the message that is up.
static ScreenStep main_to_game(App *app, int32_t close = 0) {
    MenuState &menus = app->menus;
    // Set on every call, so a screenshot asked for on an earlier visit is not handed out again.
    // Only the screenshot item passes APP_MENU_CLOSE_SCREENSHOT; the other callers leave close at
    // 0 and get APP_NO_ACTION.
    menus.main_left_with = close == APP_MENU_CLOSE_SCREENSHOT ? main_action(APP_ACTION_SCREENSHOT) : APP_NO_ACTION;
    return menu_screen_leave(app, &menus.main_screen, screen_do(main_action(APP_ACTION_MENU_CLOSE, close), SCREEN_POP));
}

// The item's action is carried out this pass; its outcome is read at the next.
static ScreenStep main_await(App *app, int item, AppAction action) {
    app->menus.main_screen.awaiting = item;
    return screen_do(action);
}

// The item is a parameter and not read from the cursor, since the left trigger opens the settings
// from any line.
static ScreenStep main_push(App *app, int item, ScreenId next, int32_t arg = 0) {
    app->menus.main_screen.awaiting = item;
    return screen_push(next, arg);
}

// Like main_push, this notes the item whose outcome counts: the right trigger asks for MAIN_RESET
// wherever the cursor stands. The action goes along with the question and is not carried out here.
static ScreenStep main_ask(App *app, int item, const char *question, AppAction yes) {
    app->menus.main_screen.awaiting = item;
    return screen_confirm(app, menu_main_draw, MENU_MAIN_MESSAGE_X, MENU_MAIN_MESSAGE_Y, question, yes);
}

// What the last action of an item came to, as its message; a load or a
// reset then goes back to the game.
static ScreenStep main_outcome(App *app, int item, const InputFrame &frame) {
    const int32_t outcome = app->screen_outcome;
    const bool done = outcome == SCREEN_OUTCOME_DONE;
    switch (item) {
    // Saving and loading a slot ask no question, so any outcome but DONE is shown as a failure.
    case MAIN_SAVE_SLOT:
        main_message(app, frame, done ? "File saved !" : "Can't save file !", done ? MENU_YELLOW : MENU_RED);
        return SCREEN_STEP_STAY;
    case MAIN_LOAD_SLOT:
        main_message(app, frame, done ? "File loaded !" : "Can't load file !", done ? MENU_YELLOW : MENU_RED);
        // A failed load stays in the menu, where another slot can be picked.
        return done ? main_to_game(app) : SCREEN_STEP_STAY;
    case MAIN_DELETE_SLOT:
        // NONE means the delete question was not answered yes, so neither message fits.
        if (outcome != SCREEN_OUTCOME_NONE) {
            main_message(app, frame, done ? "File deleted !" : "Can't delete file !", done ? MENU_YELLOW : MENU_RED);
        }
        return SCREEN_STEP_STAY;
    case MAIN_RESET:
        if (!done) {
            return SCREEN_STEP_STAY;   // the question was answered no
        }
        main_message(app, frame, "Reset Coleco !", MENU_RED);
        return main_to_game(app);
    case MAIN_LOAD_STATE:
    case MAIN_LOAD_ROM:
    case MAIN_RECENT:
        if (done) {
            // A cartridge's load says whether it was cut; a state's never does.
            const char *note = item != MAIN_LOAD_STATE ? app->session.load_note : nullptr;
            main_message(app, frame, note != nullptr ? note : "File loaded !", MENU_YELLOW);
            return main_to_game(app);
        }
        // Leaving the browser or the list without a choice is neither DONE nor FAILED and passes
        // without a message.
        if (outcome == SCREEN_OUTCOME_FAILED) {
            main_message(app, frame, "Can't load file !", MENU_RED);
        }
        return SCREEN_STEP_STAY;
    default:
        return SCREEN_STEP_STAY;
    }
}

// Load, save and delete act on the current slot with B or X; RIGHT and
// LEFT move the current slot instead.
static ScreenStep main_slot_item(App *app, int item, int32_t direction, const InputFrame &frame) {
    // A slot step goes out without main_await, so no outcome is shown for it. Direction 0 stands
    // for B or X.
    if (direction != 0) {
        return screen_do(main_action(APP_ACTION_SLOT_STEP, direction));
    }
    const int slot = app->session.current_slot;
    const bool used = app->session.slots[slot].used != 0;
    // Tested before the check for an empty slot, because saving is the one action here that does
    // not need a used slot.
    if (item == MAIN_SAVE_SLOT) {
        return main_await(app, item, main_action(APP_ACTION_MENU_SAVE_SLOT, slot));
    }
    if (!used) {
        main_message(app, frame, "Slot is empty !", MENU_YELLOW);
        return SCREEN_STEP_STAY;
    }
    if (item == MAIN_LOAD_SLOT) {
        return main_await(app, item, main_action(APP_ACTION_MENU_LOAD_SLOT, slot));
    }
    // The slot number is fixed in the action when the question opens.
    return main_ask(app, item, "delete? X: yes", main_action(APP_ACTION_MENU_DELETE_SLOT, slot));
}

// Only the volume and slot items look at direction; on the others RIGHT or LEFT acts just as B or
// X does.
static ScreenStep main_item_action(App *app, int item, int32_t direction, InputFrame *frame) {
    MenuScreen &screen = app->menus.main_screen;
    switch (item) {
    case MAIN_SCREENSHOT:
        return main_to_game(app, APP_MENU_CLOSE_SCREENSHOT);
    case MAIN_VOLUME:
        // Forgotten, so a held RIGHT or LEFT steps the volume at every pass.
        input_repeat_forget(&screen.repeat, *frame);
        return direction != 0 ? screen_do(main_action(APP_ACTION_VOLUME_STEP, direction)) : SCREEN_STEP_STAY;
    case MAIN_LOAD_SLOT:
    case MAIN_SAVE_SLOT:
    case MAIN_DELETE_SLOT:
        return main_slot_item(app, item, direction, *frame);
    case MAIN_HELP: return main_push(app, item, SCREEN_HELP);
    case MAIN_LOAD_STATE: return main_push(app, item, SCREEN_BROWSER, KIND_STATE);
    case MAIN_LOAD_ROM: return main_push(app, item, SCREEN_BROWSER, KIND_CART);
    case MAIN_RECENT: {
        // The list is read as the screen opens, so it shows the file as it is now.
        ScreenStep step = main_push(app, item, SCREEN_RECENT);
        step.action = main_action(APP_ACTION_RECENT_READ);
        return step;
    }
    case MAIN_COMMENT: return main_push(app, item, SCREEN_EDITOR, SCREEN_EDITOR_COMMENT);
    case MAIN_CHEATS: return main_push(app, item, SCREEN_CHEATS);
    case MAIN_KEYBOARD: return main_push(app, item, SCREEN_KEYBOARD);
    case MAIN_JOYSTICK: return main_push(app, item, SCREEN_JOYSTICK);
    case MAIN_SETTINGS: return main_push(app, item, SCREEN_SETTINGS);
    case MAIN_RESET:
        main_message(app, *frame, "Reset Coleco !", MENU_RED);
        // Here the step returned now must be the reset itself, so main_to_game cannot be used: the
        // close and the pop wait in screen.leave instead. awaiting is not set, as the message is
        // already up. Unlike the right trigger, this item resets without a question.
        screen.leaving = true;
        screen.leave = screen_do(main_action(APP_ACTION_MENU_CLOSE), SCREEN_POP);
        app->menus.main_left_with = APP_NO_ACTION;
        return screen_do(main_action(APP_ACTION_MENU_RESET));
    case MAIN_BACK:
        return main_to_game(app);
    case MAIN_EXIT:
        return main_push(app, item, SCREEN_EXIT_PROMPT);
    }
    return SCREEN_STEP_STAY;
}

// The main menu's buttons, tested in this order.
static ScreenStep main_buttons(App *app, ButtonMask mask, InputFrame *frame) {
    int32_t &cursor = app->menus.main_cursor;
    int32_t direction = 0;
    // The first match ends the pass, so a trigger pressed together with other buttons wins over
    // them.
    if (mask & BUTTON_LTRIGGER) {
        return main_push(app, MAIN_SETTINGS, SCREEN_SETTINGS);
    }
    if (mask & BUTTON_RTRIGGER) {
        // A shoulder is easily brushed: the reset throws the game away.
        return main_ask(app, MAIN_RESET, "reset? X: yes", main_action(APP_ACTION_MENU_RESET));
    }
    // Comes before UP and DOWN, so a press that includes both acts on the item the cursor is on
    // and does not move it.
    if (menu_item_press(mask, &direction)) {
        return main_item_action(app, cursor, direction, frame);
    }
    if (mask & BUTTON_UP) {
        // The cursor goes round: with 17 items, UP on item 0 goes to 16 and DOWN on 16 goes to 0.
        cursor = cursor <= 0 ? MENU_MAIN_ITEM_COUNT - 1 : cursor - 1;
    } else if (mask & BUTTON_DOWN) {
        cursor = cursor >= MENU_MAIN_ITEM_COUNT - 1 ? 0 : cursor + 1;
    } else if (mask & (BUTTON_A | BUTTON_SELECT)) {
        return main_to_game(app);
    }
    return SCREEN_STEP_STAY;
}

// The cursor is not put back to the top here, unlike in the list of recent games, so the menu can
// open on the line it was left on.
static void main_enter(App *app, const InputFrame &frame, int32_t, bool uncovered) {
    menu_screen_enter(app, &app->menus.main_screen, frame, uncovered);
}

static ScreenStep main_update(App *app, InputFrame *frame) {
    return menu_screen_update(app, &app->menus.main_screen, frame, main_outcome, main_buttons);
}

// The message is drawn last so that it lies over the menu.
static void main_draw(App *app) {
    menu_main_draw(app);
    menu_draw_message(app);
}

static uint32_t main_wait_ms(const App *app, const InputFrame &frame) {
    return menu_screen_wait_ms(app, app->menus.main_screen, frame);
}

const ScreenOps SCREEN_OPS_MAIN_MENU = {"main menu", main_enter, main_update, main_draw, main_wait_ms};
