// The RAM search as a screen: the comparison and its values, the search
// that narrows the candidates, and the cheats made from what is left.
//
// The screen is opened with a copy of the RAM as it is now (app_do's
// APP_ACTION_CHEAT_READ_RAM); the first opening for a game takes it as the
// snapshot too, with every RAM byte a candidate. "Search" keeps the
// candidates that pass the comparison between the snapshot and now, and the
// copy of now becomes the snapshot the next search compares with. So the
// player looks at a quantity, plays until it changes, comes back and says
// how it changed ("decreased"), and again, until a few bytes are left.
// "Restart" makes every RAM byte a candidate again.
//
// Buttons: UP and DOWN move the cursor; on a number LEFT and RIGHT step by
// one, B and X by ten, and the digits typed on the desktop's keyboard give
// the number (Backspace takes the last one back); on the other items
// RIGHT, LEFT, B and X act. A or SELECT go back to the cheat menu, START
// with both shoulders ends the program.
#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "frontend/menu.h"
#include "frontend/menu_cheat.h"
#include "frontend/ram_search.h"

struct RamSearchLine {
    const char *label;
    int y;
};

static const RamSearchLine RAM_SEARCH_LINES[RAM_SEARCH_ITEM_COUNT] = {
    {"Compare    :", 5},
    {"Value      :", 15},
    {"Old value  :", 25},
    {"Search", 35},
    {"Restart", 45},
    {"Poke Value :", 65},
    {"Add Cheat", 75},
    {"Back to Cheats", 95},
};

constexpr ButtonMask RAM_SEARCH_BUTTON_BITS = 0xFFFF;
constexpr int RAM_SEARCH_VALUE_WIDTH = 12;
constexpr int RAM_SEARCH_FOUND_WIDTH = 24;   // left of the picture's frame
constexpr int RAM_SEARCH_STEP_BIG = 10;

// ---- the numbers

static uint8_t *ram_search_number(CheatMenuState *menu, int item) {
    switch (item) {
    case RAM_SEARCH_VALUE:
        return &menu->ask.value;
    case RAM_SEARCH_OLD_VALUE:
        return &menu->ask.old_value;
    case RAM_SEARCH_POKE:
        return &menu->poke_value;
    default:
        return nullptr;
    }
}

// The number an item shows; -1 for an item that is none.
static int ram_search_shown_number(const CheatMenuState &menu, int item) {
    switch (item) {
    case RAM_SEARCH_VALUE:
        return menu.ask.value;
    case RAM_SEARCH_OLD_VALUE:
        return menu.ask.old_value;
    case RAM_SEARCH_POKE:
        return menu.poke_value;
    default:
        return -1;
    }
}

// A digit typed: the first after the cursor came to the number starts it
// anew; one that would take it past 255 starts it anew too.
static void ram_search_type_digit(CheatMenuState *menu, uint8_t *number, int digit) {
    const int value = menu->typed_digits == 0 ? digit : *number * 10 + digit;
    if (value > 255) {
        *number = static_cast<uint8_t>(digit);
        menu->typed_digits = 1;
        return;
    }
    *number = static_cast<uint8_t>(value);
    menu->typed_digits++;
}

static void ram_search_type_back(CheatMenuState *menu, uint8_t *number) {
    *number = static_cast<uint8_t>(*number / 10);
    menu->typed_digits = menu->typed_digits > 0 ? menu->typed_digits - 1 : 0;
}

// ---- searching

static bool ram_search_have_ram(const CheatMenuState &menu) {
    return menu.ram_now && menu.ram_snapshot;
}

// The copy of now becomes the snapshot; every RAM byte a candidate.
static void ram_search_restart(CheatMenuState *menu) {
    std::memcpy(menu->ram_snapshot.get(), menu->ram_now.get(), CHEAT_SNAPSHOT_SIZE);
    ram_search_all(menu->now_sgm_map, &menu->candidates);
    menu->searched = false;
}

static void ram_search_go(CheatMenuState *menu) {
    ram_search_narrow(menu->ask, menu->ram_snapshot.get(), menu->ram_now.get(), menu->now_sgm_map,
                      &menu->candidates);
    std::memcpy(menu->ram_snapshot.get(), menu->ram_now.get(), CHEAT_SNAPSHOT_SIZE);
    menu->searched = true;
}

static void ram_search_say(App *app, const InputFrame &frame, const char *text, MenuColour colour) {
    cheat_message_show(app, frame.now_ms, RAM_SEARCH_MESSAGE_X, RAM_SEARCH_MESSAGE_Y, text, colour);
}

static int ram_search_first_empty(const Cheat *table) {
    for (int slot = 0; slot < CHEAT_COUNT; slot++) {
        if (table[slot].state == CHEAT_EMPTY) {
            return slot;
        }
    }
    return -1;
}

// One cheat per candidate, lowest address first, into the empty cheats;
// with none empty the first candidate replaces the current cheat.
static ScreenStep ram_search_add(App *app, const InputFrame &frame) {
    CheatMenuState &menu = app->menus.cheat;
    if (!menu.searched || menu.candidates.empty()) {
        ram_search_say(app, frame, "No address to add !", MENU_YELLOW);
        return SCREEN_STEP_STAY;
    }
    cheat_table_from_session(app);
    int added = 0;
    for (uint16_t address : menu.candidates) {
        const int empty = ram_search_first_empty(menu.table);
        if (empty < 0 && added > 0) {
            break;
        }
        Cheat &cheat = menu.table[empty >= 0 ? empty : menu.current_cheat];
        cheat = Cheat{};
        cheat.state = CHEAT_ENABLED;
        cheat.address = address;
        cheat.value = menu.poke_value;
        std::snprintf(cheat.name, sizeof cheat.name, "Cheat %04X", static_cast<unsigned>(address));
        added++;
        if (empty < 0) {
            break;
        }
    }
    char text[MENU_TEXT_SIZE];
    std::snprintf(text, sizeof text, added == 1 ? "%d cheat added !" : "%d cheats added !", added);
    ram_search_say(app, frame, text, MENU_YELLOW);
    return screen_do(AppAction{APP_ACTION_CHEAT_TABLE, 0, false});
}

// ---- the buttons

static ScreenStep ram_search_item(App *app, const InputFrame &frame, int32_t direction, ButtonMask mask) {
    CheatMenuState &menu = app->menus.cheat;
    const int item = menu.search_cursor;
    if (uint8_t *number = ram_search_number(&menu, item)) {
        const int step = direction != 0 ? direction : mask == BUTTON_B ? RAM_SEARCH_STEP_BIG : -RAM_SEARCH_STEP_BIG;
        *number = static_cast<uint8_t>(*number + step);
        menu.typed_digits = 0;
        return SCREEN_STEP_STAY;
    }
    if (item == RAM_SEARCH_BACK) {
        return SCREEN_STEP_POP;
    }
    if (item == RAM_SEARCH_ADD) {
        return ram_search_add(app, frame);
    }
    if (item == RAM_SEARCH_COMPARE && direction != 0) {
        menu.ask.compare = (menu.ask.compare + direction + RAM_COMPARE_COUNT) % RAM_COMPARE_COUNT;
    } else if (!ram_search_have_ram(menu)) {
        ram_search_say(app, frame, "Not enough memory !", MENU_RED);
    } else if (item == RAM_SEARCH_COMPARE || item == RAM_SEARCH_GO) {
        ram_search_go(&menu);
    } else if (item == RAM_SEARCH_RESTART) {
        ram_search_restart(&menu);
        ram_search_say(app, frame, "Ram saved !", MENU_YELLOW);
    }
    return SCREEN_STEP_STAY;
}

static void ram_search_move(CheatMenuState *menu, int32_t direction) {
    menu->search_cursor = (menu->search_cursor + direction + RAM_SEARCH_ITEM_COUNT) % RAM_SEARCH_ITEM_COUNT;
    menu->typed_digits = 0;
}

static ScreenStep ram_search_buttons(App *app, const InputFrame &frame, ButtonMask mask) {
    CheatMenuState &menu = app->menus.cheat;
    int32_t direction = 0;
    if (mask == 0) {
        return SCREEN_STEP_STAY;
    }
    if ((mask & CHEAT_EXIT_BUTTONS) == CHEAT_EXIT_BUTTONS) {
        return {SCREEN_QUIT, SCREEN_NONE, 0, APP_NO_ACTION};
    }
    if (menu_item_press(mask, &direction)) {
        return ram_search_item(app, frame, direction, mask);
    }
    if (mask & BUTTON_UP) {
        ram_search_move(&menu, -1);
    } else if (mask & BUTTON_DOWN) {
        ram_search_move(&menu, 1);
    } else if (mask & (BUTTON_A | BUTTON_SELECT)) {
        return SCREEN_STEP_POP;
    }
    return SCREEN_STEP_STAY;
}

// What was typed: digits, Backspace and Enter (the number is done) on a
// number; the arrows do what the d-pad does, and Enter elsewhere what B
// does, for a keyboard that types.
static ScreenStep ram_search_typed(App *app, InputFrame *frame) {
    CheatMenuState &menu = app->menus.cheat;
    static const struct {
        int32_t key;
        ButtonMask mask;
    } KEYS[] = {
        {-INPUT_EDIT_UP, BUTTON_UP},       {-INPUT_EDIT_DOWN, BUTTON_DOWN}, {-INPUT_EDIT_LEFT, BUTTON_LEFT},
        {-INPUT_EDIT_RIGHT, BUTTON_RIGHT}, {-INPUT_EDIT_ENTER, BUTTON_B},
    };
    for (int i = 0; i < frame->typed_count; i++) {
        const int32_t typed = frame->typed[i];
        uint8_t *number = ram_search_number(&menu, menu.search_cursor);
        if (number != nullptr && typed >= '0' && typed <= '9') {
            ram_search_type_digit(&menu, number, typed - '0');
        } else if (number != nullptr && typed == -INPUT_EDIT_BACKSPACE) {
            ram_search_type_back(&menu, number);
        } else if (number != nullptr && typed == -INPUT_EDIT_ENTER) {
            menu.typed_digits = 0;   // the number is done; the next digit starts another
            continue;
        }
        for (const auto &key : KEYS) {
            if (typed != key.key) {
                continue;
            }
            const ScreenStep step = ram_search_buttons(app, *frame, key.mask);
            if (step.move != SCREEN_STAY || step.action.kind != APP_ACTION_NONE) {
                frame->typed_count = 0;
                return step;
            }
        }
    }
    frame->typed_count = 0;
    return SCREEN_STEP_STAY;
}

// ---- drawing

static void ram_search_draw_values(App *app) {
    const CheatMenuState &menu = app->menus.cheat;
    char text[MENU_TEXT_SIZE];
    for (int item = 0; item < RAM_SEARCH_ITEM_COUNT; item++) {
        const int number = ram_search_shown_number(menu, item);
        if (item == RAM_SEARCH_COMPARE) {
            std::snprintf(text, sizeof text, "%s", ram_search_compare_name(menu.ask.compare));
        } else if (number >= 0) {
            std::snprintf(text, sizeof text, "%d (%02X)", number, static_cast<unsigned>(number));
        } else {
            continue;
        }
        menu_print_padded(app, CHEAT_MENU_VALUE_X, RAM_SEARCH_LINES[item].y, text, RAM_SEARCH_VALUE_WIDTH,
                          item == menu.search_cursor ? MENU_CYAN : MENU_GRAY);
    }
}

// The count, and after a search the first ten candidates with their value now.
static void ram_search_draw_found(App *app) {
    const CheatMenuState &menu = app->menus.cheat;
    const int count = static_cast<int>(menu.candidates.size());
    char text[MENU_TEXT_SIZE];
    if (!menu.searched) {
        std::snprintf(text, sizeof text, "Every RAM byte: %d", count);
    } else {
        std::snprintf(text, sizeof text, count == 0 ? "No match" : "Candidates: %d", count);
    }
    gfx_print(app, MENU_LABEL_X, RAM_SEARCH_FOUND_Y, text, menu_colour(app, MENU_WHITE));
    if (!menu.searched || !menu.ram_now) {
        return;
    }
    for (int i = 0; i < count && i < RAM_SEARCH_FOUND_ROWS; i++) {
        const uint16_t address = menu.candidates[static_cast<size_t>(i)];
        const uint8_t value = menu.ram_now[address];
        std::snprintf(text, sizeof text, "%04X: %3u (%02X)", address, value, value);
        menu_print_padded(app, MENU_LABEL_X, RAM_SEARCH_FOUND_Y + 10 + 10 * i, text, RAM_SEARCH_FOUND_WIDTH,
                          MENU_GRAY);
    }
}

static void ram_search_draw(App *app) {
    const int cursor = app->menus.cheat.search_cursor;
    gfx_show_help_image(app);
    for (int item = 0; item < RAM_SEARCH_ITEM_COUNT; item++) {
        gfx_print(app, MENU_LABEL_X, RAM_SEARCH_LINES[item].y, RAM_SEARCH_LINES[item].label,
                  menu_colour(app, item == cursor ? MENU_CYAN : MENU_GRAY));
    }
    ram_search_draw_values(app);
    ram_search_draw_found(app);
    menu_draw_title(app);
    cheat_message_draw(app);
}

// ---- the screen

// Typing is on while the cursor is on a number.
static void ram_search_typing(App *app) {
    CheatMenuState &menu = app->menus.cheat;
    input_set_typing(&app->input.reader, ram_search_number(&menu, menu.search_cursor) != nullptr);
}

// Opened: the first opening for a game takes the RAM now as its snapshot.
static void ram_search_enter(App *app, const InputFrame &frame, int32_t, bool) {
    CheatMenuState &menu = app->menus.cheat;
    menu.search_repeat = input_repeat_start(RAM_SEARCH_BUTTON_BITS, frame);
    menu.typed_digits = 0;
    if (!ram_search_have_ram(menu)) {
        cheat_message_show(app, frame.now_ms, RAM_SEARCH_MESSAGE_X, RAM_SEARCH_MESSAGE_Y, "Not enough memory !",
                           MENU_RED);
    } else if (!menu.searched && menu.candidates.empty()) {
        ram_search_restart(&menu);
    }
    ram_search_typing(app);
}

static ScreenStep ram_search_update(App *app, InputFrame *frame) {
    CheatMenuState &menu = app->menus.cheat;
    cheat_message_expire(app, frame->now_ms);
    ScreenStep step = ram_search_typed(app, frame);
    ButtonMask mask = 0;
    while (step.move == SCREEN_STAY && step.action.kind == APP_ACTION_NONE &&
           input_repeat_next(&menu.search_repeat, frame, !app->menus.message.shown, &mask)) {
        step = ram_search_buttons(app, *frame, mask);
    }
    if (step.move == SCREEN_STAY) {
        ram_search_typing(app);
    } else {
        input_set_typing(&app->input.reader, false);
    }
    return step;
}

static uint32_t ram_search_wait_ms(const App *app, const InputFrame &frame) {
    const uint32_t message = cheat_message_wait_ms(app, frame.now_ms);
    const uint32_t repeat =
        app->menus.message.shown ? PLATFORM_WAIT_FOREVER : input_repeat_wait_ms(app->menus.cheat.search_repeat, frame);
    return message < repeat ? message : repeat;
}

const ScreenOps SCREEN_OPS_RAM_SEARCH = {"RAM search", ram_search_enter, ram_search_update, ram_search_draw,
                                         ram_search_wait_ms};
