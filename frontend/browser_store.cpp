// The entry store and the folders-only lister.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "frontend/browser.h"
#include "frontend/file_bytes.h"

// The order list points into entries, so both are emptied together; a pointer kept from before
// this call must not be used after it.
void browser_store_clear(BrowserStore *store) {
    store->entries.clear();
    store->order.clear();
    store->count = 0;
}

// The slash goes on before the key is made, so it takes part in the sorting: "a-b/" comes before
// "a/", as '-' (0x2D) is below '/' (0x2F).
BrowserEntry *browser_store_append(BrowserStore *store, const char *name, bool folder) {
    std::string stored = name;
    if (folder) {
        stored += '/';
    }
    BrowserEntry entry{stored, folder, browser_sort_key(stored.c_str())};
    store->entries.push_back(std::move(entry));
    // The order list keeps this address, so entries must be a container whose elements stay in
    // place when more are appended.
    BrowserEntry *slot = &store->entries.back();
    store->order.push_back(slot);
    store->count = static_cast<int32_t>(store->order.size());
    return slot;
}

// File systems that do not report entry types leave DT_UNKNOWN, and a
// symbolic link is whatever it points at; stat then tells whether the
// entry is a folder.
bool browser_entry_is_folder(const char *path, const dirent *entry) {
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) {
        return entry->d_type == DT_DIR;
    }
    const std::string full = std::string(path) + "/" + entry->d_name;
    return file_is_folder(full.c_str());
}

// The caller gives out room for max pointers and frees each string, which ends in the folder's
// slash. A path that can't be opened gives 0 and leaves the store empty.
int list_subfolders(BrowserStore *store, const char *path, int max, char **out) {
    browser_store_clear(store);
    DIR *folder = opendir(path);
    if (folder == nullptr) {
        return 0;
    }
    const int limit = max < BROWSER_MAX_ENTRIES ? max : BROWSER_MAX_ENTRIES;
    while (store->count < limit) {
        const dirent *entry = readdir(folder);
        if (entry == nullptr) {
            break;
        }
        // The dot test drops ".", ".." and hidden folders before any stat is spent on them.
        if (entry->d_name[0] == '.' || !browser_entry_is_folder(path, entry)) {
            continue;
        }
        browser_store_append(store, entry->d_name, true);
    }
    closedir(folder);
    // The last index is inclusive: three folders sort 0 to 2, and none gives -1, on which
    // browser_sort returns at once.
    browser_sort(store->order.data(), 0, store->count - 1);
    for (int i = 0; i < store->count; i++) {
        out[i] = strdup(store->order[i]->name.c_str());
    }
    return store->count;
}
