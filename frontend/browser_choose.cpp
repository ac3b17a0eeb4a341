// The folders the browser opens on for each kind of file.
#include <cstdio>

#include "frontend/app.h"
#include "frontend/file_browser.h"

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

char *browser_kind_folder(BrowserState *state, FileKind kind) {
    if (!state->folders_set) {
        for (int i = 0; i < BROWSER_FOLDER_COUNT; i++) {
            std::snprintf(state->folders[i], sizeof state->folders[i], ".%s", BROWSER_FOLDERS[i].suffix);
        }
        state->folders_set = true;
    }
    return state->folders[browser_folder_index(kind)];
}
