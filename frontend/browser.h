// The file browser's shared pieces: the kind of a file by its extension,
// the entry store that folder listings fill, the browser's sort order and
// the folders-only lister that the keypad's skin scan uses.
//
// The entry store holds every listed entry, however many the folder has:
// a record per entry (its name, "/" appended for a folder, and its sort
// key, made once), plus an array of pointers that gives the order; sorting
// moves pointers, never entries.
#pragma once

#include <dirent.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// What a file is, decided by the extension after the last "." of its name,
// compared without regard to case.
using FileKind = int32_t;

constexpr FileKind KIND_NONE = 0;    // no "." or another extension
constexpr FileKind KIND_CART = 1;    // ".rom", ".col"
constexpr FileKind KIND_STATE = 2;   // ".sta", ".stz"
constexpr FileKind KIND_KBD = 3;     // ".kbd"
constexpr FileKind KIND_JOY = 4;     // ".joy"
constexpr FileKind KIND_CHEAT = 5;   // ".cht"
constexpr FileKind KIND_ZIP = 6;     // ".zip"
constexpr FileKind KIND_SET = 7;     // ".set"

constexpr int BROWSER_MAX_ENTRIES = 2048;   // what list_subfolders gives at most

struct BrowserEntry {
    std::string name;    // a folder's with "/" appended
    bool folder;
    std::string key;     // what the order compares (browser_sort)
};

struct BrowserStore {
    std::deque<BrowserEntry> entries;    // in reading order; a deque keeps them in place as it grows
    std::vector<BrowserEntry *> order;   // the listing's order: order[i] points into entries
    int32_t count = 0;                   // entries stored
};

FileKind file_kind_of(const char *name);

// Empties the store.
void browser_store_clear(BrowserStore *store);

// Stores `name` ("/" appended when folder is set) at the end of the
// listing; nullptr only when memory is short.
BrowserEntry *browser_store_append(BrowserStore *store, const char *name, bool folder);

// Whether a listed entry of folder `path` is a folder. File systems that
// do not report entry types, and symbolic links, are asked with stat.
bool browser_entry_is_folder(const char *path, const dirent *entry);

// Orders pointers[first..last] (inclusive): folders before files, then by
// the sort key (ASCII letters as capitals, two-byte Shift-JIS characters
// copied as they are) compared as signed bytes, so bytes of 0x80 and above
// sort before ASCII. Equal keys go by
// their names' bytes.
void browser_sort(BrowserEntry **pointers, int first, int last);

// The key browser_sort compares for a name.
std::string browser_sort_key(const char *name);

// The sub-folders of path ("name/" each), at most max and at most 2048,
// sorted as the browser sorts them, into out as heap copies (free them
// with free). Returns their number; 0 when the folder cannot be opened.
// Uses the entry store, so it must not run while a browse is open.
int list_subfolders(BrowserStore *store, const char *path, int max, char **out);
