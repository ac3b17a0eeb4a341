// The screens that are not screens of the loop yet, run by their old
// blocking calls. What they came to goes where a screen's outcome goes.
#include "frontend/screen.h"

#include "frontend/app.h"
#include "frontend/editor.h"
#include "frontend/game_path.h"
#include "frontend/help_view.h"
#include "frontend/menu_screens.h"

// The browser's 1 (loaded), -1 (refused) or 0 (cancelled).
static int32_t screen_legacy_outcome(int32_t result) {
    return result == 1 ? SCREEN_OUTCOME_DONE : result == -1 ? SCREEN_OUTCOME_FAILED : SCREEN_OUTCOME_NONE;
}

bool screen_legacy_run(App *app, ScreenId id, int32_t arg) {
    app->screen_outcome = SCREEN_OUTCOME_NONE;
    switch (id) {
    case SCREEN_BROWSER:
        app->session.load_note = nullptr;
        app->screen_outcome = screen_legacy_outcome(browser_choose_file(app, static_cast<FileKind>(arg)));
        break;
    case SCREEN_HELP:
        help_view(app);
        break;
    case SCREEN_EDITOR: {
        char path[SETTINGS_PATH_SIZE];
        if (game_file_path(app, path, GAME_FILE_COMMENT)) {
            editor_run(app, path);
        }
        break;
    }
    case SCREEN_CHEATS:
        cheat_menu(app);
        break;
    default:
        break;
    }
    return !app->quit;
}
