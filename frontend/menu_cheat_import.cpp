// The cheat menu's import list: the lines of the shared "cheat.txt" on the
// whole screen, one of which becomes a cheat.
#include <cstdio>
#include <vector>

#include "frontend/app.h"
#include "frontend/cheat.h"
#include "frontend/file_bytes.h"
#include "frontend/menu.h"
#include "frontend/menu_cheat.h"

// Enough for the longest list shown: 8192 lines of 511 characters.
constexpr size_t CHEAT_IMPORT_FILE_LIMIT = static_cast<size_t>(CHEAT_LIST_MAX_LINES) * 513;
constexpr int CHEAT_IMPORT_TOP_Y = 5;
constexpr const char *CHEAT_IMPORT_MISSING = "no cheat file found !";
constexpr ButtonMask CHEAT_IMPORT_EXIT = BUTTON_START | BUTTON_LTRIGGER | BUTTON_RTRIGGER;

bool cheat_list_path(const App *app, char *out, size_t size) {
    const int length = std::snprintf(out, size, "%s/cheat.txt", app->session.HomeDir);
    return length > 0 && static_cast<size_t>(length) < size;
}

static void cheat_import_read(App *app) {
    CheatMenuState &menu = app->menus.cheat;
    menu.import_lines.clear();
    menu.import_selection = 0;
    menu.import_top = 0;
    char path[SETTINGS_PATH_SIZE];
    std::vector<uint8_t> text;
    if (!cheat_list_path(app, path, sizeof path) || !file_read(path, CHEAT_IMPORT_FILE_LIMIT, &text)) {
        menu.import_line_count = 1;   // the one line saying so, drawn in place of none
        return;
    }
    cheat_list_lines(reinterpret_cast<const char *>(text.data()), text.size(), &menu.import_lines);
    menu.import_line_count = static_cast<int32_t>(menu.import_lines.size());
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
            text = menu.import_lines[index].c_str();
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

int32_t cheat_import(App *app, int32_t slot) {
    CheatMenuState &menu = app->menus.cheat;
    InputRepeat repeat;
    menu_enter(app, &repeat);
    // Read once; a file that was missing or gave no line is looked for again.
    if (menu.import_line_count < 1 || menu.import_lines.empty()) {
        cheat_import_read(app);
    }
    int32_t imported = 0;
    for (;;) {
        cheat_import_draw(app);
        gfx_flip(app);
        const ButtonMask mask = menu_wait_press(app, &repeat);
        if (app->quit) {
            return 0;
        }
        if ((mask & CHEAT_IMPORT_EXIT) == CHEAT_IMPORT_EXIT) {
            app->quit = true;   // ends the program, as the cheat menu's own
            return 0;
        }
        if (mask & BUTTON_SELECT) {
            break;
        }
        if ((mask & (BUTTON_B | BUTTON_X)) && menu.import_selection < static_cast<int32_t>(menu.import_lines.size()) &&
            cheat_from_list_line(app, slot, menu.import_lines[menu.import_selection].c_str())) {
            imported = 1;
            break;
        }
        cheat_import_move(&menu, mask);
    }
    input_wait_release(app);
    return imported;
}
