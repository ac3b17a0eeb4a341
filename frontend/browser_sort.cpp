// The browser's order: folders first, then names compared through a sort
// key that folds ASCII letters to capitals and leaves two-byte Shift-JIS
// characters alone (their second byte may look like a lower-case letter).
#include <cstdlib>
#include <utility>

#include "frontend/browser.h"

constexpr int BROWSER_KEY_SIZE = sizeof(dirent::d_name) + 1;

// First bytes of a two-byte Shift-JIS character.
static bool browser_sjis_lead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

static void browser_sort_key(const char *name, char (&key)[BROWSER_KEY_SIZE]) {
    int out = 0;
    for (int i = 0; name[i] != '\0' && out < BROWSER_KEY_SIZE - 2; i++) {
        const unsigned char byte = static_cast<unsigned char>(name[i]);
        if (browser_sjis_lead(byte) && name[i + 1] != '\0') {
            key[out++] = name[i++];
            key[out++] = name[i];
        } else if (byte >= 'a' && byte <= 'z') {
            key[out++] = static_cast<char>(byte - 'a' + 'A');
        } else {
            key[out++] = name[i];
        }
    }
    key[out] = '\0';
}

// Byte by byte as signed 8-bit values, the terminating NUL included.
static int browser_compare_keys(const char *a, const char *b) {
    for (int i = 0;; i++) {
        const signed char x = static_cast<signed char>(a[i]);
        const signed char y = static_cast<signed char>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        if (x == 0) {
            return 0;
        }
    }
}

// Whether entry sorts before pivot. Entries of two different non-folder
// types (a link and a plain file) are ordered by name like files.
static bool browser_sorts_before(const dirent *entry, const dirent *pivot) {
    const bool entry_folder = entry->d_type == DT_DIR;
    const bool pivot_folder = pivot->d_type == DT_DIR;
    if (entry_folder != pivot_folder) {
        return entry_folder;
    }
    char entry_key[BROWSER_KEY_SIZE];
    char pivot_key[BROWSER_KEY_SIZE];
    browser_sort_key(entry->d_name, entry_key);
    browser_sort_key(pivot->d_name, pivot_key);
    return browser_compare_keys(entry_key, pivot_key) < 0;
}

// The range's pointer i is swapped with pointer rand() mod n, n = last -
// first, so the last pointer of the range keeps its place.
static void browser_shuffle(dirent **pointers, int first, int last) {
    const int n = last - first;
    for (int i = 0; i < n; i++) {
        std::swap(pointers[first + i], pointers[first + std::rand() % n]);
    }
}

// The first pointer is the pivot; everything that sorts before it moves to
// the left part, then the pivot goes between the parts.
static void browser_quicksort(dirent **pointers, int first, int last) {
    if (first >= last) {
        return;
    }
    dirent *pivot = pointers[first];
    int boundary = first;
    for (int i = first + 1; i <= last; i++) {
        if (browser_sorts_before(pointers[i], pivot)) {
            boundary++;
            std::swap(pointers[boundary], pointers[i]);
        }
    }
    std::swap(pointers[first], pointers[boundary]);
    browser_quicksort(pointers, first, boundary - 1);
    browser_quicksort(pointers, boundary + 1, last);
}

void browser_sort(dirent **pointers, int first, int last) {
    browser_shuffle(pointers, first, last);
    browser_quicksort(pointers, first, last);
}
