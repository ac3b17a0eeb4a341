// The entry store and the folders-only lister.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/browser.h"
#include "frontend/file_bytes.h"

void browser_store_clear(BrowserStore *store) {
    store->count = 0;
}

dirent *browser_store_append(BrowserStore *store, const dirent *entry, bool folder) {
    if (store->count >= BROWSER_MAX_ENTRIES) {
        return nullptr;
    }
    const size_t length = std::strlen(entry->d_name);
    const size_t stored = folder ? length + 1 : length;
    if (stored >= sizeof(dirent::d_name)) {
        return nullptr;   // a folder of 255 characters has no room for its "/"
    }
    dirent *slot = &store->entries[store->count];
    // Field by field: readdir's record may be shorter than a whole dirent.
    std::memset(slot, 0, sizeof *slot);
    slot->d_ino = entry->d_ino;
    slot->d_off = entry->d_off;
    slot->d_reclen = entry->d_reclen;
    slot->d_type = folder ? static_cast<unsigned char>(DT_DIR) : entry->d_type;
    std::memcpy(slot->d_name, entry->d_name, length);
    if (folder) {
        slot->d_name[length] = '/';
    }
    store->order[store->count++] = slot;
    return slot;
}

// File systems that do not report entry types leave DT_UNKNOWN, and a
// symbolic link is whatever it points at; stat then tells whether the
// entry is a folder.
bool browser_entry_is_folder(const char *path, const dirent *entry) {
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) {
        return entry->d_type == DT_DIR;
    }
    char full[512];
    const int n = std::snprintf(full, sizeof full, "%s/%s", path, entry->d_name);
    return n > 0 && static_cast<size_t>(n) < sizeof full && file_is_folder(full);
}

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
        if (entry->d_name[0] == '.' || !browser_entry_is_folder(path, entry)) {
            continue;
        }
        browser_store_append(store, entry, true);
    }
    closedir(folder);
    browser_sort(store->order, 0, store->count - 1);
    for (int i = 0; i < store->count; i++) {
        out[i] = strdup(store->order[i]->d_name);
    }
    return store->count;
}
