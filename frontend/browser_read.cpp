// Listing a folder for the browser, and the type-ahead search in it.
#include <cctype>
#include <cstring>

#include "frontend/app.h"
#include "frontend/file_browser.h"
#include "platform/platform.h"

// Lists one folder into the browser's store and searches that list by first letter. A read clears
// the store, filters files by the browsed kind, so that must be set beforehand, and sorts the
// result. The search walks the sorted order and keeps its last hit in the browsing state, where a
// repeated letter resumes.
void browser_state_init(BrowserState *state) {
    state->anywhere = platform_is_desktop();
    state->folders_set = false;
    state->kind = KIND_NONE;
    state->selection = 0;
    state->letter_found = -1;
    state->letter = 0;
}

bool browser_is_top(const BrowserState &state, const char *folder) {
    return std::strcmp(folder, state.anywhere ? "/" : "./") == 0;
}

// Files of the browsed kind, and archives wherever a cartridge could be
// meant (cartridges, cheats, settings); choosing one outside the
// cartridge browse fails at loading.
static bool browser_lists_file(FileKind browsed, const char *name) {
    const FileKind kind = file_kind_of(name);
    if (kind == browsed) {
        return true;
    }
    return kind == KIND_ZIP && browsed != KIND_STATE && browsed != KIND_KBD && browsed != KIND_JOY;
}

void browser_read_dir(App *app, const char *folder) {
    BrowserStore *store = app->browser;
    browser_store_clear(store);
    const bool has_parent = !browser_is_top(app->browsing, folder);
    if (has_parent) {
        browser_store_append(store, "..", false);
        // Flagged by hand: the browser goes up only when a folder's name is exactly "..".
        store->entries.back().folder = true;
    }
    DIR *dir = opendir(folder);
    // A folder that won't open still lists "..", so the user can leave it.
    if (dir == nullptr) {
        return;
    }
    for (;;) {
        const dirent *entry = readdir(dir);
        if (entry == nullptr) {
            break;
        }
        // Also drops the system's own "..", already added above.
        if (entry->d_name[0] == '.') {
            continue;
        }
        if (browser_entry_is_folder(folder, entry)) {
            browser_store_append(store, entry->d_name, true);
        } else if (browser_lists_file(app->browsing.kind, entry->d_name)) {
            browser_store_append(store, entry->d_name, false);
        }
    }
    closedir(dir);
    // ".." stays first: with four other entries the sorted range is 1 to 4.
    browser_sort(store->order.data(), has_parent ? 1 : 0, store->count - 1);
}

static int browser_capital(int letter) {
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
}

static bool browser_starts_with(const BrowserEntry *entry, int letter) {
    // The cast matters: toupper is undefined for negative chars.
    return std::toupper(static_cast<unsigned char>(entry->name[0])) == letter;
}

int32_t browser_find_letter(App *app, int letter, bool again) {
    BrowserState &state = app->browsing;
    const BrowserStore *store = app->browser;
    letter = browser_capital(letter);
    int32_t found = -1;
    const int32_t next = state.letter_found + 1;
    // With A, B1, B2, C, repeated b gives 1, then 2; C fails the test, so the scan wraps to 1.
    if (again && state.letter_found >= 0 && letter == state.letter && next < store->count &&
        browser_starts_with(store->order[next], letter)) {
        found = next;
    } else {
        for (int32_t i = 0; i < store->count; i++) {
            if (browser_starts_with(store->order[i], letter)) {
                found = i;
                break;
            }
        }
    }
    // A miss stores -1, so the next search scans from the top.
    state.letter_found = found;
    state.letter = letter;
    return found;
}
