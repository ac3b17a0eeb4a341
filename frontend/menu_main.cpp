// The main menu: sixteen items in groups, the five slot lines with the
// current slot's thumbnail, and the buttons the menu loop hands it.
#include "frontend/menu_main.h"

#include <cstdio>
#include <ctime>

#include "frontend/app.h"
#include "frontend/editor.h"
#include "frontend/game_path.h"
#include "frontend/help_view.h"
#include "frontend/menu.h"
#include "frontend/menu_joy.h"
#include "frontend/menu_screens.h"
#include "frontend/menu_settings.h"
#include "frontend/state.h"
#include "platform/platform.h"

enum MainItem {
    MAIN_SCREENSHOT,
    MAIN_VOLUME,
    MAIN_LOAD_SLOT,
    MAIN_SAVE_SLOT,
    MAIN_DELETE_SLOT,
    MAIN_HELP,
    MAIN_LOAD_STATE,
    MAIN_LOAD_ROM,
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

static const MainLine MAIN_LINES[MENU_MAIN_ITEM_COUNT] = {
    {"Save Screenshot :", 5},
    {"Volume          :", 15},
    {"Load Slot", 35},
    {"Save Slot", 45},
    {"Delete Slot", 55},
    {"Help", 75},
    {"Load State", 95},
    {"Load Rom", 105},
    {nullptr, 125},
    {"Cheats", 135},
    {"Keyboard", 145},
    {"Joystick", 155},
    {"Settings", 165},
    {"Reset Coleco", 185},
    {"Back to Coleco", 195},
    {"Exit", 215},
};

constexpr int MAIN_VALUE_X = 120;
constexpr int MAIN_VALUE_WIDTH = 4;

// What an item or a button leaves the menu to do next.
enum MainStep {
    MAIN_STAY,          // redraw, the mask stays the last handled one
    MAIN_STAY_FORGET,   // redraw, the same buttons may act again at once
    MAIN_TO_GAME,       // leave to the game with `action`
};

struct MainOutcome {
    MainStep step;
    AppAction action;
};

constexpr MainOutcome MAIN_OUTCOME_STAY = {MAIN_STAY, APP_NO_ACTION};
constexpr MainOutcome MAIN_OUTCOME_FORGET = {MAIN_STAY_FORGET, APP_NO_ACTION};
constexpr MainOutcome MAIN_OUTCOME_GAME = {MAIN_TO_GAME, APP_NO_ACTION};
constexpr AppAction MAIN_QUIT = {APP_ACTION_QUIT, 0, false};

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
        const time_t when = info.mtime;
        struct tm local = {};
        localtime_r(&when, &local);
        std::snprintf(out, MENU_SLOT_LINE_WIDTH + 1, "- %02d/%02d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_hour, local.tm_min, local.tm_sec);
    } else {
        std::snprintf(out, MENU_SLOT_LINE_WIDTH + 1, "- empty");
    }
    menu_pad(out, MENU_SLOT_LINE_WIDTH);
}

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
        const MenuColour colour = slot == app->session.current_slot ? MENU_PINK : MENU_GRAY;
        gfx_print(app, MENU_SLOT_X, MENU_SLOT_Y + 10 * slot, line, menu_colour(app, colour));
    }
    const SlotInfo &current = app->session.slots[app->session.current_slot];
    // With no placeholder picture either, the place stays as the background has it.
    gfx_blit(app, MENU_THUMB_X, MENU_THUMB_Y, current.has_thumb ? current.thumbnail : gfx_thumb_placeholder(app));
}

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

static void main_message(App *app, const char *text, MenuColour colour) {
    menu_message(app, menu_main_draw, MENU_MAIN_MESSAGE_X, MENU_MAIN_MESSAGE_Y, text, colour);
}

void slot_step(App *app, int32_t direction) {
    int32_t &slot = app->session.current_slot;
    if (direction == 1) {
        slot = slot >= STATE_SLOT_COUNT - 1 ? 0 : slot + 1;
    } else if (direction == -1) {
        slot = slot <= 0 ? STATE_SLOT_COUNT - 1 : slot - 1;
    }
}

int32_t menu_load_file(App *app, FileKind kind) {
    app->session.load_note = nullptr;
    const int32_t result = browser_choose_file(app, kind);
    if (result == 1) {
        main_message(app, app->session.load_note ? app->session.load_note : "File loaded !", MENU_YELLOW);
        return 1;
    }
    if (result == -1) {
        main_message(app, "Can't load file !", MENU_RED);
    }
    return 0;
}

void menu_reset_console(App *app) {
    main_message(app, "Reset Coleco !", MENU_RED);
    app_reset_console(app);
}

bool menu_confirm_exit(App *app) {
    return menu_confirm_main(app, "press X to confirm !");
}

bool menu_confirm_main(App *app, const char *question) {
    menu_main_draw(app);
    gfx_print(app, MENU_MAIN_MESSAGE_X, MENU_MAIN_MESSAGE_Y, question, menu_colour(app, MENU_RED));
    gfx_flip(app);
    input_wait_release(app);
    const ButtonSample sample = input_wait_buttons(app);
    if (app->quit) {
        return false;
    }
    if (sample.mask & BUTTON_X) {
        gfx_clear_both_buffers(app);
        return true;
    }
    input_wait_release(app);
    return false;
}

// Load, save and delete act on the current slot with B or X; RIGHT and
// LEFT move the current slot instead.
static MainOutcome main_slot_item(App *app, int item, int32_t direction) {
    if (direction != 0) {
        slot_step(app, direction);
        return MAIN_OUTCOME_STAY;
    }
    const int slot = app->session.current_slot;
    const bool used = app->session.slots[slot].used != 0;
    if (item == MAIN_SAVE_SLOT) {
        const bool saved = state_save_slot(app, slot) == 0;
        main_message(app, saved ? "File saved !" : "Can't save file !", saved ? MENU_YELLOW : MENU_RED);
    } else if (!used) {
        main_message(app, "Slot is empty !", MENU_YELLOW);
    } else if (item == MAIN_LOAD_SLOT) {
        if (state_load_slot(app, slot) == 0) {
            main_message(app, "File loaded !", MENU_YELLOW);
            return MAIN_OUTCOME_GAME;
        }
        main_message(app, "Can't load file !", MENU_RED);
    } else if (!menu_confirm_main(app, "delete? X: yes")) {
        return MAIN_OUTCOME_FORGET;   // the answer's release is waited for
    } else {
        const bool deleted = state_delete_slot(app, slot) == 0;
        main_message(app, deleted ? "File deleted !" : "Can't delete file !", deleted ? MENU_YELLOW : MENU_RED);
    }
    return MAIN_OUTCOME_STAY;
}

static MainOutcome main_volume_item(App *app, int32_t direction) {
    if (direction == 1) {
        audio_volume_up(&app->audio);
    } else if (direction == -1) {
        audio_volume_down(&app->audio);
    }
    // Forgotten, so a held RIGHT or LEFT steps the volume at every redraw.
    return MAIN_OUTCOME_FORGET;
}

static MainOutcome main_comment_item(App *app) {
    char path[SETTINGS_PATH_SIZE];
    if (game_file_path(app, path, GAME_FILE_COMMENT)) {
        editor_run(app, path);
    }
    return MAIN_OUTCOME_FORGET;
}

static MainOutcome main_item_action(App *app, int item, int32_t direction) {
    switch (item) {
    case MAIN_SCREENSHOT:
        return MainOutcome{MAIN_TO_GAME, AppAction{APP_ACTION_SCREENSHOT, 0, false}};
    case MAIN_VOLUME:
        return main_volume_item(app, direction);
    case MAIN_LOAD_SLOT:
    case MAIN_SAVE_SLOT:
    case MAIN_DELETE_SLOT:
        return main_slot_item(app, item, direction);
    case MAIN_HELP:
        help_view(app);
        return MAIN_OUTCOME_FORGET;
    case MAIN_LOAD_STATE:
        return menu_load_file(app, KIND_STATE) == 1 ? MAIN_OUTCOME_GAME : MAIN_OUTCOME_FORGET;
    case MAIN_LOAD_ROM:
        return menu_load_file(app, KIND_CART) == 1 ? MAIN_OUTCOME_GAME : MAIN_OUTCOME_FORGET;
    case MAIN_COMMENT:
        return main_comment_item(app);
    case MAIN_CHEATS:
        cheat_menu(app);
        return MAIN_OUTCOME_FORGET;
    case MAIN_KEYBOARD:
        kbd_menu(app);
        return MAIN_OUTCOME_FORGET;
    case MAIN_JOYSTICK:
        joy_menu(app);
        return MAIN_OUTCOME_FORGET;
    case MAIN_SETTINGS:
        settings_menu(app);
        return MAIN_OUTCOME_FORGET;
    case MAIN_RESET:
        menu_reset_console(app);
        return MAIN_OUTCOME_GAME;
    case MAIN_BACK:
        return MAIN_OUTCOME_GAME;
    case MAIN_EXIT:
        return menu_confirm_exit(app) ? MainOutcome{MAIN_TO_GAME, MAIN_QUIT} : MAIN_OUTCOME_STAY;
    }
    return MAIN_OUTCOME_STAY;
}

// The main menu's buttons, tested in this order.
static MainOutcome main_buttons(App *app, ButtonMask mask) {
    int32_t &cursor = app->menus.main_cursor;
    int32_t direction = 0;
    if (mask & BUTTON_LTRIGGER) {
        settings_menu(app);
        return MAIN_OUTCOME_FORGET;
    }
    if (mask & BUTTON_RTRIGGER) {
        // A shoulder is easily brushed: the reset throws the game away.
        if (!menu_confirm_main(app, "reset? X: yes")) {
            return MAIN_OUTCOME_FORGET;
        }
        menu_reset_console(app);
        return MAIN_OUTCOME_GAME;
    }
    if (menu_item_press(mask, &direction)) {
        return main_item_action(app, cursor, direction);
    }
    if (mask & BUTTON_UP) {
        cursor = cursor <= 0 ? MENU_MAIN_ITEM_COUNT - 1 : cursor - 1;
    } else if (mask & BUTTON_DOWN) {
        cursor = cursor >= MENU_MAIN_ITEM_COUNT - 1 ? 0 : cursor + 1;
    } else if (mask & (BUTTON_A | BUTTON_SELECT)) {
        return MAIN_OUTCOME_GAME;
    }
    return MAIN_OUTCOME_STAY;
}

AppAction menu_main(App *app) {
    audio_pause(&app->audio);
    InputRepeat repeat;
    menu_enter(app, &repeat);
    for (;;) {
        menu_main_draw(app);
        menu_present(app);
        const ButtonMask mask = menu_wait_press(app, &repeat);
        const MainOutcome outcome = app->quit ? MAIN_OUTCOME_STAY : main_buttons(app, mask);
        // A request to leave the program ends every menu at once; the
        // confirmed "Exit" has cleared the screen already.
        if (app->quit || outcome.action.kind == APP_ACTION_QUIT) {
            return MAIN_QUIT;
        }
        if (outcome.step == MAIN_TO_GAME) {
            menu_leave(app);
            audio_resume(&app->audio);
            return outcome.action;
        }
        if (outcome.step == MAIN_STAY_FORGET) {
            menu_forget(app, &repeat);
        }
    }
}
