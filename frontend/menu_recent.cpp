// The list of the recent games: one line a game (its file's name), newest
// first. B or X starts the one under the cursor; A or SELECT goes back.
#include <cstdio>
#include <cstring>

#include "frontend/app_state.h"
#include "frontend/menu.h"
#include "frontend/recent_games.h"

// Shows app->menus.recent.paths as a list and starts the game the user picks. The paths are
// already in place when the screen opens, since the main menu returns APP_ACTION_RECENT_READ
// together with the push. The buttons move recent_cursor, which is an index into that list, and B
// or X returns a start action with this index and closes the screen in the same step.
constexpr int RECENT_FIRST_Y = 35;
constexpr int RECENT_LINE_HEIGHT = 15;
constexpr int RECENT_NAME_ROOM = 50;   // characters of a name shown

static void recent_enter(App *app, const InputFrame &frame, int32_t, bool uncovered) {
    // The cursor goes to the newest game only on a fresh opening; a return from a screen on top
    // keeps its place.
    if (!uncovered) {
        app->menus.recent_cursor = 0;
    }
    menu_screen_enter(app, &app->menus.recent_screen, frame, uncovered);
}

// Nothing here sets awaiting. The result of a start is shown by the main menu, which noted
// MAIN_RECENT before it opened this screen.
static ScreenStep recent_outcome(App *, int, const InputFrame &) {
    return SCREEN_STEP_STAY;
}

static ScreenStep recent_buttons(App *app, ButtonMask mask, InputFrame *) {
    const int32_t count = static_cast<int32_t>(app->menus.recent.paths.size());
    int32_t &cursor = app->menus.recent_cursor;
    int32_t direction = 0;
    // With direction not 0 (RIGHT or LEFT) or with an empty list the press falls through and
    // starts nothing, so the index sent is always that of a line.
    if (menu_item_press(mask, &direction) && direction == 0 && count > 0) {
        return screen_do(AppAction{APP_ACTION_RECENT_START, cursor, false}, SCREEN_POP);
    }
    if (mask & (BUTTON_A | BUTTON_SELECT)) {
        return SCREEN_STEP_POP;
    }
    if ((mask & BUTTON_UP) && count > 0) {
        cursor = cursor <= 0 ? count - 1 : cursor - 1;
    } else if ((mask & BUTTON_DOWN) && count > 0) {
        cursor = cursor >= count - 1 ? 0 : cursor + 1;
    }
    return SCREEN_STEP_STAY;
}

static ScreenStep recent_update(App *app, InputFrame *frame) {
    return menu_screen_update(app, &app->menus.recent_screen, frame, recent_outcome, recent_buttons);
}

// The name after the last "/": the folders make every line alike.
static const char *recent_base_name(const std::string &path) {
    // The result points into path's own text and lasts only as long as that string is unchanged.
    // "roms/a.col" gives "a.col"; a path without a slash comes back whole.
    const char *slash = std::strrchr(path.c_str(), '/');
    return slash != nullptr ? slash + 1 : path.c_str();
}

static void recent_draw(App *app) {
    gfx_draw_menu_background(app);
    gfx_print(app, MENU_LABEL_X, MENU_TITLE_Y, "Recent games", menu_colour(app, MENU_WHITE));
    const std::vector<std::string> &paths = app->menus.recent.paths;
    if (paths.empty()) {
        gfx_print(app, MENU_LABEL_X, RECENT_FIRST_Y, "No game started yet", menu_colour(app, MENU_GRAY));
    }
    char line[MENU_TEXT_SIZE];
    for (size_t i = 0; i < paths.size(); i++) {
        // The precision cuts a name after 50 characters; a shorter one prints whole.
        std::snprintf(line, sizeof line, "%.*s", RECENT_NAME_ROOM, recent_base_name(paths[i]));
        const bool current = static_cast<int32_t>(i) == app->menus.recent_cursor;
        gfx_print(app, MENU_LABEL_X, RECENT_FIRST_Y + RECENT_LINE_HEIGHT * static_cast<int>(i), line,
                  menu_colour(app, current ? MENU_CYAN : MENU_GRAY));
    }
}

static uint32_t recent_wait_ms(const App *app, const InputFrame &frame) {
    return menu_screen_wait_ms(app, app->menus.recent_screen, frame);
}

const ScreenOps SCREEN_OPS_RECENT = {"recent games", recent_enter, recent_update, recent_draw, recent_wait_ms};
