// The cheat menu: the search values and matches, the cheat list with the
// items that act on the current cheat, then load, save, reset and back.
#include "frontend/menu_cheat.h"

#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "frontend/cheat.h"
#include "frontend/editor.h"
#include "frontend/menu.h"
#include "frontend/menu_screens.h"

enum CheatItem {
    CHEAT_SCAN_OLD,
    CHEAT_SCAN_NEW,
    CHEAT_POKE_VALUE,
    CHEAT_ADD,
    CHEAT_SAVE_RAM,
    CHEAT_ENABLE,
    CHEAT_ALL,
    CHEAT_VALUE,
    CHEAT_IMPORT,
    CHEAT_EDIT,
    CHEAT_DELETE,
    CHEAT_LOAD,
    CHEAT_SAVE,
    CHEAT_RESET,
    CHEAT_BACK,
};

struct CheatLine {
    const char *label;
    int y;
};

static const CheatLine CHEAT_LINES[CHEAT_MENU_ITEM_COUNT] = {
    {"Scan Old   :", 5},
    {"Scan New   :", 15},
    {"Poke Value :", 25},
    {"Add Cheat  :", 35},
    {"Save RAM", 45},
    {"Enable : ", 65},
    {"All    : ", 75},
    {"Value  : ", 85},
    {"Import : ", 95},
    {"Edit   : ", 105},
    {"Delete : ", 125},
    {"Load cheat", 175},
    {"Save cheat", 185},
    {"Reset cheat", 195},
    {"Back to Menu", 215},
};

constexpr int CHEAT_VALUE_WIDTH = 4;
constexpr int CHEAT_MATCHES_PER_LINE = 5;
constexpr ButtonMask CHEAT_EXIT_BUTTONS = BUTTON_START | BUTTON_LTRIGGER | BUTTON_RTRIGGER;

static MenuColour cheat_label_colour(int item, int cursor) {
    if (item == cursor) {
        return MENU_CYAN;
    }
    return item == CHEAT_DELETE ? MENU_YELLOW : MENU_GRAY;
}

static void cheat_draw_values(App *app, int cursor) {
    const CheatMenuState &menu = app->menus.cheat;
    const uint8_t values[] = {menu.scan_old, menu.scan_new, menu.poke_value};
    char text[MENU_TEXT_SIZE];
    for (int item = CHEAT_SCAN_OLD; item <= CHEAT_POKE_VALUE; item++) {
        std::snprintf(text, sizeof text, "%02X", values[item]);
        menu_print_padded(app, CHEAT_MENU_VALUE_X, CHEAT_LINES[item].y, text, CHEAT_VALUE_WIDTH,
                          item == cursor ? MENU_CYAN : MENU_GRAY);
    }
}

// Five addresses a line; from ten matches on, the count after the tenth.
static void cheat_draw_matches(App *app, int cursor) {
    const CheatMenuState &menu = app->menus.cheat;
    char lines[2][MENU_TEXT_SIZE] = {{0}, {0}};
    if (menu.match_count == 0) {
        std::snprintf(lines[0], sizeof lines[0], "No match");
    }
    const int shown = menu.match_count < CHEAT_MATCHES_SHOWN ? menu.match_count : CHEAT_MATCHES_SHOWN;
    for (int i = 0; i < shown; i++) {
        char *line = lines[i / CHEAT_MATCHES_PER_LINE];
        const size_t used = std::strlen(line);
        std::snprintf(line + used, sizeof lines[0] - used, i % CHEAT_MATCHES_PER_LINE == 0 ? "%04X" : ",%04X",
                      menu.match_list[i]);
    }
    if (menu.match_count >= CHEAT_MATCHES_SHOWN) {
        const size_t used = std::strlen(lines[1]);
        std::snprintf(lines[1] + used, sizeof lines[1] - used, " ... (%d)", menu.match_count);
    }
    const MenuColour colour = cursor == CHEAT_ADD ? MENU_CYAN : MENU_GRAY;
    for (int line = 0; line < 2; line++) {
        menu_print_padded(app, CHEAT_MENU_VALUE_X, CHEAT_LINES[CHEAT_ADD].y + 10 * line, lines[line],
                          CHEAT_MENU_MATCH_WIDTH, colour);
    }
}

static void cheat_draw_list(App *app) {
    char line[MENU_TEXT_SIZE];
    for (int slot = 0; slot < CHEAT_COUNT; slot++) {
        const Cheat &cheat = app->session.cheats[slot];
        if (cheat.state == CHEAT_EMPTY) {
            std::snprintf(line, sizeof line, "[ ]     -   Empty");
        } else {
            std::snprintf(line, sizeof line, "[%c] %04X-%02X %s", cheat.state == CHEAT_ENABLED ? 'X' : ' ',
                          cheat.address, cheat.value, cheat.name);
        }
        const MenuColour colour = slot == app->menus.cheat.current_cheat ? MENU_PINK : MENU_GRAY;
        menu_print_padded(app, CHEAT_MENU_VALUE_X, CHEAT_MENU_LIST_Y + 10 * slot, line, CHEAT_MENU_LIST_WIDTH,
                          colour);
    }
}

// The cheats that can do nothing, by address, under the list.
static void cheat_draw_outside(App *app) {
    char line[MENU_TEXT_SIZE] = "Ignored, not RAM:";
    constexpr size_t room = CHEAT_MENU_LIST_WIDTH - 4;   // keeps " ..." on the line
    int listed = 0;
    for (const Cheat &cheat : app->session.cheats) {
        if (cheat.state == CHEAT_EMPTY || cheat_address_in_ram(app->machine, cheat.address)) {
            continue;
        }
        const size_t used = std::strlen(line);
        if (used + 5 > room) {
            std::snprintf(line + used, sizeof line - used, " ...");
            break;
        }
        std::snprintf(line + used, sizeof line - used, " %04X", cheat.address);
        listed++;
    }
    if (listed > 0) {
        menu_print_padded(app, CHEAT_MENU_VALUE_X, CHEAT_MENU_OUTSIDE_Y, line, CHEAT_MENU_LIST_WIDTH, MENU_RED);
    }
}

void cheat_menu_draw(App *app) {
    const int cursor = app->menus.cheat.cursor;
    gfx_show_help_image(app);
    for (int item = 0; item < CHEAT_MENU_ITEM_COUNT; item++) {
        gfx_print(app, MENU_LABEL_X, CHEAT_LINES[item].y, CHEAT_LINES[item].label,
                  menu_colour(app, cheat_label_colour(item, cursor)));
    }
    cheat_draw_values(app, cursor);
    cheat_draw_matches(app, cursor);
    cheat_draw_list(app);
    cheat_draw_outside(app);
    menu_draw_title(app);
}

static void cheat_message(App *app, const char *text, MenuColour colour) {
    menu_message(app, cheat_menu_draw, CHEAT_MENU_MESSAGE_X, CHEAT_MENU_MESSAGE_Y, text, colour);
}

void cheat_select_step(App *app, int32_t direction) {
    int32_t &current = app->menus.cheat.current_cheat;
    if (direction == 1) {
        current = current >= CHEAT_COUNT - 1 ? 0 : current + 1;
    } else if (direction == -1) {
        current = current <= 0 ? CHEAT_COUNT - 1 : current - 1;
    }
}

void cheat_reset_all(App *app) {
    cheat_message(app, "Reset cheat !", MENU_YELLOW);
    for (Cheat &cheat : app->session.cheats) {
        cheat = Cheat{};
    }
}

// What an item or a button asks of the loop.
enum CheatStep { CHEAT_STAY, CHEAT_STAY_FORGET, CHEAT_LEAVE };

// The "Reset cheat" item throws all ten cheats away: it asks first, in one
// line as Exit does (X yes, anything else no); the answer is let go before
// the menu reads on.
static bool cheat_confirm_reset(App *app) {
    cheat_menu_draw(app);
    gfx_print(app, CHEAT_MENU_MESSAGE_X, CHEAT_MENU_MESSAGE_Y, "reset? X: yes", menu_colour(app, MENU_RED));
    gfx_flip(app);
    input_wait_release(app);
    const ButtonSample answer = input_wait_buttons(app);
    if (app->quit) {
        return false;
    }
    input_wait_release(app);
    return (answer.mask & BUTTON_X) != 0;
}

static Cheat &cheat_current(App *app) {
    return app->session.cheats[app->menus.cheat.current_cheat];
}

static bool cheat_current_empty(App *app) {
    if (cheat_current(app).state != CHEAT_EMPTY) {
        return false;
    }
    cheat_message(app, "Cheat is empty !", MENU_YELLOW);
    return true;
}

static void cheat_step_byte(uint8_t *value, int32_t direction) {
    *value = static_cast<uint8_t>(*value + direction);
}

static void cheat_save_ram(App *app) {
    if (!cheat_take_snapshot(app)) {
        cheat_message(app, "Not enough memory !", MENU_RED);
        return;
    }
    cheat_search(app);
    cheat_message(app, "Ram saved !", MENU_YELLOW);
}

// The first non-empty cheat decides: enabled, all are disabled; otherwise
// all are enabled.
static void cheat_switch_all(App *app) {
    uint8_t state = CHEAT_EMPTY;
    for (Cheat &cheat : app->session.cheats) {
        if (cheat.state == CHEAT_EMPTY) {
            continue;
        }
        if (state == CHEAT_EMPTY) {
            state = cheat.state == CHEAT_ENABLED ? CHEAT_DISABLED : CHEAT_ENABLED;
        }
        cheat.state = state;
    }
    if (state == CHEAT_EMPTY) {
        cheat_message(app, "Cheats are empty !", MENU_YELLOW);
    }
}

// Into the first empty cheat, or over the current one when all are used.
static void cheat_import_item(App *app) {
    int32_t slot = app->menus.cheat.current_cheat;
    for (int i = 0; i < CHEAT_COUNT; i++) {
        if (app->session.cheats[i].state == CHEAT_EMPTY) {
            slot = i;
            break;
        }
    }
    cheat_import(app, slot);
}

static void cheat_edit_item(App *app) {
    char path[SETTINGS_PATH_SIZE];
    if (cheat_list_path(app, path, sizeof path)) {
        editor_run(app, path);
        app->menus.cheat.import_line_count = -1;   // the list as edited at the next import
    }
}

static void cheat_load_item(App *app) {
    const int32_t result = browser_choose_file(app, KIND_CHEAT);
    if (result == 1) {
        cheat_message(app, "File loaded !", MENU_YELLOW);
    } else if (result == -1) {
        cheat_message(app, "Can't load file !", MENU_RED);
    }
}

static void cheat_save_item(App *app) {
    if (cheat_save(app) == 0) {
        cheat_message(app, "File saved !", MENU_YELLOW);
    } else {
        cheat_message(app, "Can't save file !", MENU_RED);
    }
}

// The items that act on the current cheat: RIGHT and LEFT choose it, B and
// X act on it.
static void cheat_list_item(App *app, int item, int32_t direction, ButtonMask mask) {
    if (direction != 0) {
        cheat_select_step(app, direction);
        return;
    }
    if (item == CHEAT_IMPORT) {
        cheat_import_item(app);
        return;
    }
    if (cheat_current_empty(app)) {
        return;
    }
    Cheat &cheat = cheat_current(app);
    if (item == CHEAT_ENABLE) {
        cheat.state = cheat.state == CHEAT_ENABLED ? CHEAT_DISABLED : CHEAT_ENABLED;
    } else if (item == CHEAT_VALUE) {
        cheat_step_byte(&cheat.value, mask == BUTTON_B ? 1 : -1);
    } else {
        cheat = Cheat{};
    }
}

static CheatStep cheat_item_action(App *app, int item, int32_t direction, ButtonMask mask) {
    CheatMenuState &menu = app->menus.cheat;
    uint8_t *const values[] = {&menu.scan_old, &menu.scan_new, &menu.poke_value};
    switch (item) {
    case CHEAT_SCAN_OLD:
    case CHEAT_SCAN_NEW:
    case CHEAT_POKE_VALUE:
        cheat_step_byte(values[item], direction);
        cheat_search(app);
        return CHEAT_STAY;
    case CHEAT_ADD:
        if (!cheat_add_matches(app)) {
            cheat_message(app, "No address to add !", MENU_YELLOW);
        }
        return CHEAT_STAY;
    case CHEAT_SAVE_RAM:
        cheat_save_ram(app);
        return CHEAT_STAY;
    case CHEAT_ALL:
        cheat_switch_all(app);
        return CHEAT_STAY;
    case CHEAT_ENABLE:
    case CHEAT_VALUE:
    case CHEAT_IMPORT:
    case CHEAT_DELETE:
        cheat_list_item(app, item, direction, mask);
        return CHEAT_STAY;
    case CHEAT_EDIT:
        cheat_edit_item(app);
        return CHEAT_STAY_FORGET;
    case CHEAT_LOAD:
        cheat_load_item(app);
        return CHEAT_STAY_FORGET;
    case CHEAT_SAVE:
        cheat_save_item(app);
        return CHEAT_STAY_FORGET;
    case CHEAT_RESET:
        if (cheat_confirm_reset(app)) {
            cheat_reset_all(app);
        }
        return CHEAT_STAY_FORGET;
    case CHEAT_BACK:
        return CHEAT_LEAVE;
    }
    return CHEAT_STAY;
}

// The cheat menu's buttons, tested in this order.
static CheatStep cheat_buttons(App *app, ButtonMask mask) {
    int32_t &cursor = app->menus.cheat.cursor;
    int32_t direction = 0;
    if ((mask & CHEAT_EXIT_BUTTONS) == CHEAT_EXIT_BUTTONS) {
        app->quit = true;   // ends the program at once, without a question
        return CHEAT_LEAVE;
    }
    if (mask & BUTTON_LTRIGGER) {
        kbd_menu(app);
        return CHEAT_LEAVE;
    }
    if (mask & BUTTON_RTRIGGER) {
        cheat_reset_all(app);
        return CHEAT_STAY;
    }
    if (menu_item_press(mask, &direction)) {
        return cheat_item_action(app, cursor, direction, mask);
    }
    if (mask & BUTTON_UP) {
        cursor = cursor <= 0 ? CHEAT_MENU_ITEM_COUNT - 1 : cursor - 1;
    } else if (mask & BUTTON_DOWN) {
        cursor = cursor >= CHEAT_MENU_ITEM_COUNT - 1 ? 0 : cursor + 1;
    } else if (mask & (BUTTON_A | BUTTON_SELECT)) {
        return CHEAT_LEAVE;
    }
    return CHEAT_STAY;
}

int32_t cheat_menu(App *app) {
    InputRepeat repeat;
    menu_enter(app, &repeat);
    if (!app->menus.cheat.ram_snapshot) {
        cheat_take_snapshot(app);   // without memory for it nothing matches
    }
    cheat_search(app);
    for (;;) {
        cheat_menu_draw(app);
        menu_present(app);
        const ButtonMask mask = menu_wait_press(app, &repeat);
        if (app->quit) {
            return 1;
        }
        const CheatStep step = cheat_buttons(app, mask);
        if (app->quit) {
            return 1;
        }
        if (step == CHEAT_LEAVE) {
            menu_leave(app);
            return 1;
        }
        if (step == CHEAT_STAY_FORGET) {
            menu_forget(app, &repeat);
        }
    }
}
