// The files family's actions: the chosen file handed to its kind's loader,
// a file deleted, the editor's text saved.
#include "frontend/app_do_files.h"

#include <sys/stat.h>

#include <cstdio>

#include "frontend/app.h"
#include "frontend/cart_file.h"
#include "frontend/cheat.h"
#include "frontend/editor.h"
#include "frontend/file_browser.h"
#include "frontend/kbd_file.h"
#include "frontend/screen.h"
#include "frontend/settings.h"
#include "frontend/state.h"

// The loader of the chosen file's own kind: 0 loaded.
static int app_load_by_kind(App *app, const char *path) {
    switch (file_kind_of(path)) {
    case KIND_CART: return cart_load(app, path, false);
    case KIND_STATE: return state_open_file(app, path);
    case KIND_KBD: return kbd_load_file(app, path);
    case KIND_JOY: return joy_load_file(app, path);
    case KIND_CHEAT: return cheat_load_file(app, path);
    case KIND_SET: return settings_load_file(app, path);
    case KIND_ZIP: return app->browsing.kind == KIND_CART ? cart_load(app, path, true) : 1;
    default: return 1;
    }
}

// A file gone since it was listed fails like one that does not load.
static void app_load_chosen(App *app) {
    BrowserState &state = app->browsing;
    struct stat info;
    const bool loaded = stat(state.chosen, &info) == 0 && app_load_by_kind(app, state.chosen) == 0;
    state.result = loaded ? 1 : -1;
    app->screen_outcome = loaded ? SCREEN_OUTCOME_DONE : SCREEN_OUTCOME_FAILED;
}

static void app_delete_chosen(App *app) {
    const bool deleted = std::remove(app->browsing.chosen) == 0;
    browser_after_delete(app, deleted);
    app->screen_outcome = deleted ? SCREEN_OUTCOME_DONE : SCREEN_OUTCOME_FAILED;
}

bool app_do_files(App *app, AppAction action) {
    switch (action.kind) {
    case APP_ACTION_LOAD_FILE:
        app_load_chosen(app);
        break;
    case APP_ACTION_DELETE_FILE:
        app_delete_chosen(app);
        break;
    case APP_ACTION_SAVE_TEXT:
        app->screen_outcome = editor_save_document(app) ? SCREEN_OUTCOME_DONE : SCREEN_OUTCOME_FAILED;
        break;
    default:
        break;
    }
    return true;
}
