// Choosing a file of a kind and handing it to that kind's loader.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "frontend/cart_file.h"
#include "frontend/cheat.h"
#include "frontend/file_browser.h"
#include "frontend/kbd_file.h"
#include "frontend/menu_screens.h"
#include "frontend/settings.h"
#include "frontend/state.h"

// The six folders in the order of BrowserState::folders, and which kind
// browses each.
struct BrowserFolder {
    FileKind kind;
    const char *suffix;
};

static const BrowserFolder BROWSER_FOLDERS[BROWSER_FOLDER_COUNT] = {
    {KIND_CART, "/roms/"}, {KIND_STATE, "/save/"}, {KIND_KBD, "/kbd/"},
    {KIND_JOY, "/joy/"},   {KIND_CHEAT, "/cht/"},  {KIND_SET, "/set/"},
};

// Any kind without a folder of its own browses the cartridges'.
static int browser_folder_index(FileKind kind) {
    for (int i = 0; i < BROWSER_FOLDER_COUNT; i++) {
        if (BROWSER_FOLDERS[i].kind == kind) {
            return i;
        }
    }
    return 0;
}

static void browser_set_folders(BrowserState *state) {
    for (int i = 0; i < BROWSER_FOLDER_COUNT; i++) {
        std::snprintf(state->folders[i], sizeof state->folders[i], ".%s", BROWSER_FOLDERS[i].suffix);
    }
    state->folders_set = true;
}

// The loader of the chosen file's own kind: 0 loaded.
static int browser_load(App *app, const char *path) {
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

int32_t browser_choose_file(App *app, FileKind kind) {
    BrowserState &state = app->browsing;
    if (!state.folders_set) {
        browser_set_folders(&state);
    }
    state.kind = kind;
    input_wait_release(app);
    char path[BROWSER_PATH_SIZE] = "";
    int32_t result = browser_run(app, path, state.folders[browser_folder_index(kind)]);
    if (result == 1) {
        struct stat info;
        result = stat(path, &info) == 0 && browser_load(app, path) == 0 ? 1 : -1;
    }
    input_wait_release(app);
    return result;
}
