// The cheat menu's import list as a screen: the lines of the shared
// "cheat.txt" on the whole screen, one of which becomes a cheat. It is
// opened with the cheat the line becomes, after app_do read the list
// (APP_ACTION_CHEAT_READ_LIST).
//
// Buttons: UP and DOWN move the selection, LEFT and RIGHT alone a page, B
// or X take the line (one that is no cheat stays listed), SELECT goes back
// without one, START with both shoulders ends the program.
#include <cstdio>

#include "frontend/app.h"
#include "frontend/menu.h"
#include "frontend/menu_cheat.h"

constexpr int CHEAT_IMPORT_TOP_Y = 5;
constexpr const char *CHEAT_IMPORT_MISSING = "no cheat file found !";
constexpr ButtonMask CHEAT_IMPORT_BUTTON_BITS = 0xFFFF;

bool cheat_list_path(const App *app, char *out, size_t size) {
    const int length = std::snprintf(out, size, "%s/cheat.txt", app->session.HomeDir);
    return length > 0 && static_cast<size_t>(length) < size;
}

static void cheat_import_draw(App *app) {
    const CheatMenuState &menu = app->menus.cheat;
    gfx_show_help_image(app);
    for (int row = 0; row < CHEAT_IMPORT_ROWS; row++) {
        const int index = menu.import_top + row;
        const char *text = "";
        if (menu.import_lines.empty()) {
            text = index == 0 && menu.import_line_count == 1 ? CHEAT_IMPORT_MISSING : "";
        } else if (index < menu.import_line_count) {
            text = menu.import_lines[static_cast<size_t>(index)].c_str();
        }
        const MenuColour colour = index == menu.import_selection ? MENU_PINK : MENU_GRAY;
        menu_print_padded(app, 0, CHEAT_IMPORT_TOP_Y + 10 * row, text, CHEAT_IMPORT_WIDTH, colour);
    }
}

// Moves the selection for UP, DOWN, and a page for exactly LEFT or RIGHT.
static void cheat_import_move(CheatMenuState *menu, ButtonMask mask) {
    int32_t &selection = menu->import_selection;
    const int32_t last = menu->import_line_count - 1;
    if (mask & BUTTON_UP) {
        if (selection > 0) {
            selection--;
        }
    } else if (mask & BUTTON_DOWN) {
        if (selection < last) {
            selection++;
        }
    } else if (mask == BUTTON_LEFT) {
        selection = selection > CHEAT_IMPORT_ROWS ? selection - CHEAT_IMPORT_ROWS : 0;
    } else if (mask == BUTTON_RIGHT) {
        selection = selection + CHEAT_IMPORT_ROWS + 1 < menu->import_line_count ? selection + CHEAT_IMPORT_ROWS : last;
    }
    if (selection < 0) {
        selection = 0;   // an empty list
    }
    if (selection < menu->import_top) {
        menu->import_top = selection;
    } else if (selection >= menu->import_top + CHEAT_IMPORT_ROWS) {
        menu->import_top = selection - (CHEAT_IMPORT_ROWS - 1);
    }
}

// The selected line as the cheat the list was opened for, when it is one.
static bool cheat_import_take(App *app) {
    CheatMenuState &menu = app->menus.cheat;
    if (menu.import_selection >= static_cast<int32_t>(menu.import_lines.size())) {
        return false;
    }
    Cheat cheat = {};
    if (!cheat_parse_list_line(menu.import_lines[static_cast<size_t>(menu.import_selection)].c_str(), &cheat)) {
        return false;
    }
    cheat_table_from_session(app);
    menu.table[menu.import_slot] = cheat;
    return true;
}

static ScreenStep cheat_import_buttons(App *app, ButtonMask mask) {
    if ((mask & CHEAT_EXIT_BUTTONS) == CHEAT_EXIT_BUTTONS) {
        return {SCREEN_QUIT, SCREEN_NONE, 0, APP_NO_ACTION};   // as the cheat menu's own
    }
    if (mask & BUTTON_SELECT) {
        return SCREEN_STEP_POP;
    }
    if ((mask & (BUTTON_B | BUTTON_X)) && cheat_import_take(app)) {
        return screen_do(AppAction{APP_ACTION_CHEAT_TABLE, 0, false}, SCREEN_POP);
    }
    cheat_import_move(&app->menus.cheat, mask);
    return SCREEN_STEP_STAY;
}

static void cheat_import_enter(App *app, const InputFrame &frame, int32_t slot, bool uncovered) {
    CheatMenuState &menu = app->menus.cheat;
    menu.import_repeat = input_repeat_start(CHEAT_IMPORT_BUTTON_BITS, frame);
    if (!uncovered) {
        menu.import_slot = slot >= 0 && slot < CHEAT_COUNT ? slot : 0;
    }
}

static ScreenStep cheat_import_update(App *app, InputFrame *frame) {
    ButtonMask mask = 0;
    while (input_repeat_next(&app->menus.cheat.import_repeat, frame, true, &mask)) {
        if (mask == 0) {
            continue;
        }
        const ScreenStep step = cheat_import_buttons(app, mask);
        if (step.move != SCREEN_STAY) {
            return step;
        }
    }
    return SCREEN_STEP_STAY;
}

static uint32_t cheat_import_wait_ms(const App *app, const InputFrame &frame) {
    return input_repeat_wait_ms(app->menus.cheat.import_repeat, frame);
}

const ScreenOps SCREEN_OPS_CHEAT_IMPORT = {"cheat import list", cheat_import_enter, cheat_import_update,
                                           cheat_import_draw, cheat_import_wait_ms};
