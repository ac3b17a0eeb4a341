// The browser's order: folders first, then names compared through a sort
// key that folds ASCII letters to capitals and leaves two-byte Shift-JIS
// characters alone (their second byte may look like a lower-case letter).
// The keys are made once per entry and the sort is std::sort's, so a
// listing of n entries costs n log n comparisons whatever its order.
#include <algorithm>
#include <string>

#include "frontend/browser.h"

// First bytes of a two-byte Shift-JIS character.
static bool browser_sjis_lead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

std::string browser_sort_key(const char *name) {
    std::string key;
    for (int i = 0; name[i] != '\0'; i++) {
        const unsigned char byte = static_cast<unsigned char>(name[i]);
        if (browser_sjis_lead(byte) && name[i + 1] != '\0') {
            key += name[i++];
            key += name[i];
        } else if (byte >= 'a' && byte <= 'z') {
            key += static_cast<char>(byte - 'a' + 'A');
        } else {
            key += name[i];
        }
    }
    return key;
}

// Byte by byte as signed 8-bit values, the shorter first when one is the
// other's start.
static int browser_compare_keys(const std::string &a, const std::string &b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; i++) {
        const signed char x = static_cast<signed char>(a[i]);
        const signed char y = static_cast<signed char>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Whether entry sorts before other: folders first, then the keys, then the
// names, so that the order never depends on the reading order.
static bool browser_sorts_before(const BrowserEntry *entry, const BrowserEntry *other) {
    if (entry->folder != other->folder) {
        return entry->folder;
    }
    const int by_key = browser_compare_keys(entry->key, other->key);
    if (by_key != 0) {
        return by_key < 0;
    }
    return entry->name < other->name;
}

void browser_sort(BrowserEntry **pointers, int first, int last) {
    if (first >= last) {
        return;
    }
    std::sort(pointers + first, pointers + last + 1, browser_sorts_before);
}
