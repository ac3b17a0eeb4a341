// The entry store and the folders-only lister.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/browser.h"

BrowserStore browser_store;

void browser_store_clear() {
    browser_store.count = 0;
}

dirent *browser_store_append(const dirent *entry, bool folder) {
    if (browser_store.count >= BROWSER_MAX_ENTRIES) {
        return nullptr;
    }
    const size_t length = std::strlen(entry->d_name);
    const size_t stored = folder ? length + 1 : length;
    if (stored >= sizeof(dirent::d_name)) {
        return nullptr;   // a folder of 255 characters has no room for its "/"
    }
    dirent *slot = &browser_store.entries[browser_store.count];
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
    browser_store.order[browser_store.count++] = slot;
    return slot;
}

// File systems that do not report entry types leave DT_UNKNOWN; stat then
// tells whether the entry is a folder.
static bool browser_is_folder(const char *path, const dirent *entry) {
    if (entry->d_type != DT_UNKNOWN) {
        return entry->d_type == DT_DIR;
    }
    char full[512];
    const int n = std::snprintf(full, sizeof full, "%s/%s", path, entry->d_name);
    struct stat info;
    return n > 0 && static_cast<size_t>(n) < sizeof full && stat(full, &info) == 0 && S_ISDIR(info.st_mode);
}

int list_subfolders(const char *path, int max, char **out) {
    browser_store_clear();
    DIR *folder = opendir(path);
    if (folder == nullptr) {
        return 0;
    }
    const int limit = max < BROWSER_MAX_ENTRIES ? max : BROWSER_MAX_ENTRIES;
    while (browser_store.count < limit) {
        const dirent *entry = readdir(folder);
        if (entry == nullptr) {
            break;
        }
        if (entry->d_name[0] == '.' || !browser_is_folder(path, entry)) {
            continue;
        }
        browser_store_append(entry, true);
    }
    closedir(folder);
    browser_sort(browser_store.order, 0, browser_store.count - 1);
    for (int i = 0; i < browser_store.count; i++) {
        out[i] = strdup(browser_store.order[i]->d_name);
    }
    return browser_store.count;
}
