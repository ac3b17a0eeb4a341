// Carrying out the cheat screens' actions: the only place where they reach
// the machine, the session and the files.
#include "frontend/app_do_cheats.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/cheat.h"
#include "frontend/file_bytes.h"
#include "frontend/menu_cheat.h"
#include "frontend/screen.h"

// Enough for the longest list shown: 8192 lines of 511 characters.
constexpr size_t CHEAT_LIST_FILE_LIMIT = static_cast<size_t>(CHEAT_LIST_MAX_LINES) * 513;

static bool cheats_buffer(std::unique_ptr<uint8_t[]> *buffer) {
    if (!*buffer) {
        buffer->reset(new (std::nothrow) uint8_t[CHEAT_SNAPSHOT_SIZE]);
    }
    return static_cast<bool>(*buffer);
}

// The RAM as it is now, with the module's mapping that says which of it is
// RAM; the snapshot's room is made with it.
static bool cheats_read_ram(App *app) {
    CheatMenuState &menu = app->menus.cheat;
    if (!cheats_buffer(&menu.ram_now) || !cheats_buffer(&menu.ram_snapshot)) {
        return false;
    }
    std::memcpy(menu.ram_now.get(), app->machine->memory, CHEAT_SNAPSHOT_SIZE);
    menu.now_sgm_map = app->machine->sgm_map;
    if (menu.search_game != app->session.GameName) {
        // Another game's candidates mean nothing here: the search starts anew.
        menu.search_game = app->session.GameName;
        menu.candidates.clear();
        menu.searched = false;
    }
    return true;
}

// Read once; a file that was missing or gave no line is looked for again.
static void cheats_read_list(App *app) {
    CheatMenuState &menu = app->menus.cheat;
    if (menu.import_line_count >= 1 && !menu.import_lines.empty()) {
        return;
    }
    menu.import_lines.clear();
    menu.import_selection = 0;
    menu.import_top = 0;
    char path[SETTINGS_PATH_SIZE];
    std::vector<uint8_t> text;
    if (!cheat_list_path(app, path, sizeof path) || !file_read(path, CHEAT_LIST_FILE_LIMIT, &text)) {
        menu.import_line_count = 1;   // the one line saying so, drawn in place of none
        return;
    }
    cheat_list_lines(reinterpret_cast<const char *>(text.data()), text.size(), &menu.import_lines);
    menu.import_line_count = static_cast<int32_t>(menu.import_lines.size());
}

static int32_t cheats_outcome(bool done) {
    return done ? SCREEN_OUTCOME_DONE : SCREEN_OUTCOME_FAILED;
}

bool app_do_cheats(App *app, AppAction action) {
    switch (action.kind) {
    case APP_ACTION_CHEAT_TABLE:
        std::memcpy(app->session.cheats, app->menus.cheat.table, sizeof app->session.cheats);
        app->screen_outcome = SCREEN_OUTCOME_DONE;
        break;
    case APP_ACTION_CHEAT_READ_RAM:
        app->screen_outcome = cheats_outcome(cheats_read_ram(app));
        break;
    case APP_ACTION_CHEAT_READ_LIST:
        cheats_read_list(app);
        app->screen_outcome = SCREEN_OUTCOME_DONE;
        break;
    case APP_ACTION_CHEAT_SAVE_FILE:
        app->screen_outcome = cheats_outcome(cheat_save(app) == 0);
        break;
    default:
        break;
    }
    return true;
}
