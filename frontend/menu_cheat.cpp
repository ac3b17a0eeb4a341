// The cheat menu as a screen: the RAM search's candidates, the cheat list
// with the items that act on the current cheat, then load, save, reset and
// back. What it changes in the game's cheats it makes in its working table
// and hands to app_do (frontend/app_do_cheats.h).
#include "frontend/menu_cheat.h"

#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "frontend/kbd_words.h"
#include "frontend/menu.h"

struct CheatLine {
    const char *label;
    int y;
};

static const CheatLine CHEAT_LINES[CHEAT_MENU_ITEM_COUNT] = {
    {"RAM search", 5},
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

constexpr int CHEAT_FOUND_PER_LINE = 5;
constexpr int CHEAT_FOUND_SHOWN = 10;
constexpr ButtonMask CHEAT_BUTTON_BITS = 0xFFFF;
constexpr const char *CHEAT_RESET_QUESTION = "reset? X: yes";

void cheat_menu_state_init(CheatMenuState *state) {
    state->cursor = CHEAT_LOAD;
    state->current_cheat = 0;
    state->asking_reset = false;
    state->awaiting = APP_ACTION_NONE;
    state->search_cursor = RAM_SEARCH_COMPARE;
    state->ask = RamSearchAsk{RAM_COMPARE_DECREASED, 3, 3};
    state->poke_value = 3;
    state->typed_digits = 0;
    state->ram_snapshot.reset();
    state->ram_now.reset();
    state->searched = false;
    state->candidates.clear();
    state->search_game.clear();
    state->import_lines.clear();
    state->import_line_count = -1;
    state->import_selection = state->import_top = 0;
    state->import_slot = 0;
}

// ---- what the three cheat screens share

void cheat_message_show(App *app, uint32_t now_ms, int x, int y, const char *text, int colour) {
    MenuMessage &message = app->menus.message;
    std::snprintf(message.text, sizeof message.text, "%s", text);
    message.x = x;
    message.y = y;
    message.colour = colour;
    message.draw = nullptr;   // drawn by the screen it is over, never by another's wait
    message.until_ms = now_ms + MENU_MESSAGE_MS;
    message.shown = true;
}

void cheat_message_expire(App *app, uint32_t now_ms) {
    MenuMessage &message = app->menus.message;
    if (message.shown && static_cast<int32_t>(message.until_ms - now_ms) <= 0) {
        message.shown = false;
    }
}

uint32_t cheat_message_wait_ms(const App *app, uint32_t now_ms) {
    const MenuMessage &message = app->menus.message;
    if (!message.shown) {
        return PLATFORM_WAIT_FOREVER;
    }
    const int32_t left = static_cast<int32_t>(message.until_ms - now_ms);
    return left > 0 ? static_cast<uint32_t>(left) : 1;
}

void cheat_message_draw(App *app) {
    const MenuMessage &message = app->menus.message;
    if (message.shown) {
        gfx_print(app, message.x, message.y, message.text, menu_colour(app, static_cast<MenuColour>(message.colour)));
    }
}

void cheat_table_from_session(App *app) {
    std::memcpy(app->menus.cheat.table, app->session.cheats, sizeof app->menus.cheat.table);
}

// ---- drawing

static MenuColour cheat_label_colour(int item, int cursor) {
    if (item == cursor) {
        return MENU_CYAN;
    }
    return item == CHEAT_DELETE ? MENU_YELLOW : MENU_GRAY;
}

// What the RAM search found, beside its item: five addresses a line; from
// ten on, the count after the tenth.
static void cheat_draw_found(App *app, int cursor) {
    const CheatMenuState &menu = app->menus.cheat;
    const int count = static_cast<int>(menu.candidates.size());
    char lines[2][MENU_TEXT_SIZE] = {{0}, {0}};
    if (!menu.searched) {
        std::snprintf(lines[0], sizeof lines[0], count == 0 ? "Not searched yet" : "Every RAM byte (%d)", count);
    } else if (count == 0) {
        std::snprintf(lines[0], sizeof lines[0], "No match");
    } else {
        const int shown = count < CHEAT_FOUND_SHOWN ? count : CHEAT_FOUND_SHOWN;
        for (int i = 0; i < shown; i++) {
            char *line = lines[i / CHEAT_FOUND_PER_LINE];
            const size_t used = std::strlen(line);
            std::snprintf(line + used, sizeof lines[0] - used, i % CHEAT_FOUND_PER_LINE == 0 ? "%04X" : ",%04X",
                          menu.candidates[static_cast<size_t>(i)]);
        }
        if (count >= CHEAT_FOUND_SHOWN) {
            const size_t used = std::strlen(lines[1]);
            std::snprintf(lines[1] + used, sizeof lines[1] - used, " ... (%d)", count);
        }
    }
    const MenuColour colour = cursor == CHEAT_RAM_SEARCH ? MENU_CYAN : MENU_GRAY;
    for (int line = 0; line < 2; line++) {
        menu_print_padded(app, CHEAT_MENU_VALUE_X, CHEAT_LINES[CHEAT_RAM_SEARCH].y + 10 * line, lines[line],
                          CHEAT_MENU_FOUND_WIDTH, colour);
    }
}

static void cheat_draw_list(App *app) {
    char line[MENU_TEXT_SIZE];
    for (int slot = 0; slot < CHEAT_COUNT; slot++) {
        const Cheat &cheat = app->session.cheats[slot];
        if (cheat.state == CHEAT_EMPTY) {
            std::snprintf(line, sizeof line, "[ ]     -   Empty");
        } else {
            // The mark, address and value take 12 characters, which leaves 24 of the 36 for the
            // name; menu_print_padded cuts the rest.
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
        // The heading is 17 characters and an address with its blank 5, so three addresses fill
        // the 32 characters of room (17 + 15). A fourth ends the line with " ..." at 36, the full
        // list width.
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

static void cheat_draw(App *app) {
    const int cursor = app->menus.cheat.cursor;
    gfx_show_help_image(app);
    for (int item = 0; item < CHEAT_MENU_ITEM_COUNT; item++) {
        gfx_print(app, MENU_LABEL_X, CHEAT_LINES[item].y, CHEAT_LINES[item].label,
                  menu_colour(app, cheat_label_colour(item, cursor)));
    }
    cheat_draw_found(app, cursor);
    cheat_draw_list(app);
    cheat_draw_outside(app);
    menu_draw_title(app);
    if (app->menus.cheat.asking_reset) {
        char question[MENU_TEXT_SIZE];
        kbd_words_name_button(CHEAT_RESET_QUESTION, "X", BUTTON_X, question, sizeof question);
        gfx_print(app, CHEAT_MENU_MESSAGE_X, CHEAT_MENU_MESSAGE_Y, question, menu_colour(app, MENU_RED));
    }
    cheat_message_draw(app);
}

// ---- the items

static void cheat_say(App *app, const InputFrame &frame, const char *text, MenuColour colour) {
    cheat_message_show(app, frame.now_ms, CHEAT_MENU_MESSAGE_X, CHEAT_MENU_MESSAGE_Y, text, colour);
}

static ScreenStep cheat_table_step() {
    return screen_do(AppAction{APP_ACTION_CHEAT_TABLE, 0, false});
}

// An action whose outcome the next pass tells.
static ScreenStep cheat_await(App *app, AppActionKind kind) {
    app->menus.cheat.awaiting = kind;
    return screen_do(AppAction{kind, 0, false});
}

static void cheat_select_step(CheatMenuState *menu, int32_t direction) {
    int32_t &current = menu->current_cheat;
    if (direction == 1) {
        current = current >= CHEAT_COUNT - 1 ? 0 : current + 1;
    } else if (direction == -1) {
        current = current <= 0 ? CHEAT_COUNT - 1 : current - 1;
    }
}

// The first non-empty cheat decides: enabled, all are disabled; otherwise
// all are enabled.
static ScreenStep cheat_switch_all(App *app, const InputFrame &frame) {
    cheat_table_from_session(app);
    uint8_t state = CHEAT_EMPTY;
    for (Cheat &cheat : app->menus.cheat.table) {
        if (cheat.state == CHEAT_EMPTY) {
            continue;
        }
        if (state == CHEAT_EMPTY) {
            state = cheat.state == CHEAT_ENABLED ? CHEAT_DISABLED : CHEAT_ENABLED;
        }
        cheat.state = state;
    }
    if (state == CHEAT_EMPTY) {
        cheat_say(app, frame, "Cheats are empty !", MENU_YELLOW);
        return SCREEN_STEP_STAY;
    }
    return cheat_table_step();
}

// Into the first empty cheat, or over the current one when all are used;
// the list is read first when it is not yet.
static ScreenStep cheat_import_step(App *app) {
    int32_t slot = app->menus.cheat.current_cheat;
    for (int i = 0; i < CHEAT_COUNT; i++) {
        if (app->session.cheats[i].state == CHEAT_EMPTY) {
            slot = i;
            break;
        }
    }
    return {SCREEN_PUSH, SCREEN_CHEAT_IMPORT, slot, AppAction{APP_ACTION_CHEAT_READ_LIST, 0, false}};
}

// The items that act on the current cheat: RIGHT and LEFT choose it, B and
// X act on it.
static ScreenStep cheat_list_item(App *app, const InputFrame &frame, int item, int32_t direction, ButtonMask mask) {
    CheatMenuState &menu = app->menus.cheat;
    if (direction != 0) {
        cheat_select_step(&menu, direction);
        return SCREEN_STEP_STAY;
    }
    if (item == CHEAT_IMPORT) {
        return cheat_import_step(app);
    }
    cheat_table_from_session(app);
    Cheat &cheat = menu.table[menu.current_cheat];
    if (cheat.state == CHEAT_EMPTY) {
        cheat_say(app, frame, "Cheat is empty !", MENU_YELLOW);
        return SCREEN_STEP_STAY;
    }
    if (item == CHEAT_ENABLE) {
        cheat.state = cheat.state == CHEAT_ENABLED ? CHEAT_DISABLED : CHEAT_ENABLED;
    } else if (item == CHEAT_VALUE) {
        cheat.value = static_cast<uint8_t>(cheat.value + (mask == BUTTON_B ? 1 : -1));
    } else {
        cheat = Cheat{};
    }
    return cheat_table_step();
}

static ScreenStep cheat_item(App *app, const InputFrame &frame, int item, int32_t direction, ButtonMask mask) {
    switch (item) {
    case CHEAT_RAM_SEARCH:
        return {SCREEN_PUSH, SCREEN_RAM_SEARCH, 0, AppAction{APP_ACTION_CHEAT_READ_RAM, 0, false}};
    case CHEAT_ALL:
        return cheat_switch_all(app, frame);
    case CHEAT_ENABLE:
    case CHEAT_VALUE:
    case CHEAT_IMPORT:
    case CHEAT_DELETE:
        return cheat_list_item(app, frame, item, direction, mask);
    case CHEAT_EDIT:
        app->menus.cheat.import_line_count = -1;   // the list as edited at the next import
        return screen_push(SCREEN_EDITOR, SCREEN_EDITOR_CHEAT_LIST);
    case CHEAT_LOAD:
        // The browser loads the chosen file (cheat_load_file); its outcome
        // is told when this menu is uncovered.
        app->menus.cheat.awaiting = APP_ACTION_CHEAT_LOAD_FILE;
        return screen_push(SCREEN_BROWSER, KIND_CHEAT);
    case CHEAT_SAVE:
        return cheat_await(app, APP_ACTION_CHEAT_SAVE_FILE);
    case CHEAT_RESET:
        app->menus.cheat.asking_reset = true;
        return SCREEN_STEP_STAY;
    case CHEAT_BACK:
        return SCREEN_STEP_POP;
    }
    return SCREEN_STEP_STAY;
}

// The reset question's answer, the first press after it: X throws all ten
// cheats away, anything else keeps them. The answer is let go before the
// menu reads on.
static ScreenStep cheat_answer_reset(App *app, InputFrame *frame, ButtonMask mask) {
    CheatMenuState &menu = app->menus.cheat;
    menu.asking_reset = false;
    menu.repeat.ignored |= frame->held & CHEAT_BUTTON_BITS;
    if ((mask & BUTTON_X) == 0) {
        return SCREEN_STEP_STAY;
    }
    for (Cheat &cheat : menu.table) {
        cheat = Cheat{};
    }
    cheat_say(app, *frame, "Reset cheat !", MENU_YELLOW);
    return cheat_table_step();
}

// The cheat menu's buttons, tested in this order.
static ScreenStep cheat_buttons(App *app, InputFrame *frame, ButtonMask mask) {
    CheatMenuState &menu = app->menus.cheat;
    int32_t direction = 0;
    if (mask == 0) {
        return SCREEN_STEP_STAY;   // buttons let go
    }
    if (menu.asking_reset) {
        return cheat_answer_reset(app, frame, mask);
    }
    if (mask & BUTTON_LTRIGGER) {
        // The keyboard menu, and from there back to the main menu.
        return {SCREEN_REPLACE, SCREEN_KEYBOARD, 0, APP_NO_ACTION};
    }
    if (mask & BUTTON_RTRIGGER) {
        menu.asking_reset = true;
        menu.repeat.ignored |= frame->held & BUTTON_RTRIGGER;   // R held is no answer
        return SCREEN_STEP_STAY;
    }
    if (menu_item_press(mask, &direction)) {
        return cheat_item(app, *frame, menu.cursor, direction, mask);
    }
    if (mask & BUTTON_UP) {
        menu.cursor = menu.cursor <= 0 ? CHEAT_MENU_ITEM_COUNT - 1 : menu.cursor - 1;
    } else if (mask & BUTTON_DOWN) {
        menu.cursor = menu.cursor >= CHEAT_MENU_ITEM_COUNT - 1 ? 0 : menu.cursor + 1;
    } else if (mask & (BUTTON_A | BUTTON_SELECT)) {
        return SCREEN_STEP_POP;
    }
    return SCREEN_STEP_STAY;
}

// What became of the load or save asked for in the pass before; the
// buttons held through it (the browser's, the editor's) are passed over.
static void cheat_report(App *app, const InputFrame &frame) {
    CheatMenuState &menu = app->menus.cheat;
    const bool done = app->screen_outcome == SCREEN_OUTCOME_DONE;
    const bool failed = app->screen_outcome == SCREEN_OUTCOME_FAILED;
    if (menu.awaiting == APP_ACTION_CHEAT_LOAD_FILE && (done || failed)) {
        cheat_say(app, frame, done ? "File loaded !" : "Can't load file !", done ? MENU_YELLOW : MENU_RED);
    } else if (menu.awaiting == APP_ACTION_CHEAT_SAVE_FILE) {
        cheat_say(app, frame, done ? "File saved !" : "Can't save file !", done ? MENU_YELLOW : MENU_RED);
    }
    menu.awaiting = APP_ACTION_NONE;
    menu.repeat = input_repeat_start(CHEAT_BUTTON_BITS, frame);
}

static bool cheat_quit_held(const InputFrame &frame, ButtonMask mask) {
    return ((frame.held | mask) & CHEAT_EXIT_BUTTONS) == CHEAT_EXIT_BUTTONS;
}

// ---- the screen

static void cheat_enter(App *app, const InputFrame &frame, int32_t, bool) {
    CheatMenuState &menu = app->menus.cheat;
    menu.repeat = input_repeat_start(CHEAT_BUTTON_BITS, frame);
    menu.asking_reset = false;
    input_set_typing(&app->input.reader, false);
}

static ScreenStep cheat_update(App *app, InputFrame *frame) {
    CheatMenuState &menu = app->menus.cheat;
    cheat_message_expire(app, frame->now_ms);
    if (menu.awaiting != APP_ACTION_NONE) {
        cheat_report(app, *frame);
    }
    ButtonMask mask = 0;
    while (input_repeat_next(&menu.repeat, frame, !app->menus.message.shown, &mask)) {
        if (cheat_quit_held(*frame, mask)) {
            return {SCREEN_QUIT, SCREEN_NONE, 0, APP_NO_ACTION};   // at once, without a question
        }
        const ScreenStep step = cheat_buttons(app, frame, mask);
        if (step.move != SCREEN_STAY || step.action.kind != APP_ACTION_NONE) {
            return step;
        }
    }
    return SCREEN_STEP_STAY;
}

static uint32_t cheat_wait_ms(const App *app, const InputFrame &frame) {
    const CheatMenuState &menu = app->menus.cheat;
    if (menu.awaiting != APP_ACTION_NONE) {
        return INPUT_NO_WAIT;   // the outcome is told at once
    }
    const uint32_t message = cheat_message_wait_ms(app, frame.now_ms);
    // While a message is up, held buttons wait for its end.
    const uint32_t repeat = app->menus.message.shown ? PLATFORM_WAIT_FOREVER : input_repeat_wait_ms(menu.repeat, frame);
    return message < repeat ? message : repeat;
}

const ScreenOps SCREEN_OPS_CHEATS = {"cheat menu", cheat_enter, cheat_update, cheat_draw, cheat_wait_ms};
