// The editor's opening on the comment file, run by its blocking call
// (which sets up the document and asks about unsaved text); any screen
// not in the table would be run here too.
#include "frontend/screen.h"

#include "frontend/app.h"
#include "frontend/editor.h"
#include "frontend/game_path.h"

bool screen_legacy_opens(ScreenId id, int32_t arg) {
    return screen_ops(id) == nullptr || (id == SCREEN_EDITOR && arg == SCREEN_EDITOR_COMMENT);
}

bool screen_legacy_run(App *app, ScreenId id, int32_t) {
    app->screen_outcome = SCREEN_OUTCOME_NONE;
    switch (id) {
    case SCREEN_EDITOR: {
        char path[SETTINGS_PATH_SIZE];
        if (game_file_path(app, path, GAME_FILE_COMMENT)) {
            editor_run(app, path);
        }
        break;
    }
    default:
        break;
    }
    return !app->quit;
}
