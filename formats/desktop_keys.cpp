// The desktop key file: lines cut as every "key=value" file's, the value
// kept as text.
#include "formats/desktop_keys.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "formats/config_lines.h"

static bool desktop_keys_blank(char c) {
    return c == ' ' || c == '\t';
}

// The text between `begin` and `end` without blanks around it, into
// `out`; false when empty or too long.
static bool desktop_keys_trimmed(const char *begin, const char *end, char (&out)[DESKTOP_KEYS_NAME_SIZE]) {
    // Text of blanks alone brings `begin` up to `end`, which gives length 0 below.
    while (begin < end && desktop_keys_blank(*begin)) {
        begin++;
    }
    while (end > begin && desktop_keys_blank(end[-1])) {
        end--;
    }
    const size_t length = static_cast<size_t>(end - begin);
    // At most 31 characters fit beside the terminator. A longer name is refused rather than cut,
    // since a cut one could match a different name.
    if (length == 0 || length >= sizeof out) {
        return false;
    }
    std::memcpy(out, begin, length);
    out[length] = '\0';
    return true;
}

static int desktop_keys_index(const char *name, const char *const *names, int count) {
    for (int i = 0; i < count; i++) {
        if (strcasecmp(name, names[i]) == 0) {
            return i;
        }
    }
    return -1;
}

void desktop_keys_parse(const char *text, size_t size, const char *const *names, int count,
                        DesktopKeyNames *out) {
    // Names past the limit are ignored, because `out` has no row for them.
    count = count < DESKTOP_KEYS_MAX ? count : DESKTOP_KEYS_MAX;
    // A byte-order mark at the start is skipped, as by every "key=value" file's reader.
    static const char BOM[] = "\xEF\xBB\xBF";
    // The size is tested first so that memcmp never reads past a text shorter than the mark.
    size_t pos = size >= 3 && std::memcmp(text, BOM, 3) == 0 ? 3 : 0;
    char line[CONFIG_LINE_SIZE];
    while (config_next_line(text, size, &pos, line)) {
        const char *start = line;
        while (desktop_keys_blank(*start)) {
            start++;
        }
        // The first "=" divides the line, so "NAME==" gives the key name "=".
        const char *equals = std::strchr(start, '=');
        if (*start == '#' || equals == nullptr) {
            continue;
        }
        char name[DESKTOP_KEYS_NAME_SIZE] = {};
        char key[DESKTOP_KEYS_NAME_SIZE] = {};
        // A line that fails here changes nothing: "NAME=" after "NAME=Tab" leaves "Tab" in place.
        if (!desktop_keys_trimmed(start, equals, name) || !desktop_keys_trimmed(equals + 1, line + std::strlen(line), key)) {
            continue;
        }
        const int index = desktop_keys_index(name, names, count);
        if (index >= 0) {
            // The whole field is copied. `key` was zeroed for this line, so nothing of a longer
            // earlier name remains behind the new one.
            std::memcpy(out->key[index], key, sizeof key);
        }
    }
}

size_t desktop_keys_format(const char *const *names, int count, const DesktopKeyNames &keys, char *out,
                           size_t capacity) {
    count = count < DESKTOP_KEYS_MAX ? count : DESKTOP_KEYS_MAX;
    size_t length = 0;
    for (int i = 0; i < count; i++) {
        // An unset binding gets no line, so reading the file back leaves that entry as the caller
        // had it.
        if (keys.key[i][0] == '\0') {
            continue;
        }
        const int wrote = std::snprintf(out + length, capacity - length, "%s=%s\n", names[i], keys.key[i]);
        // snprintf returns the length it wanted, without the NUL. "UP=Tab\n" is 7 characters and
        // needs 8 bytes, so 7 left is already too few. On this return `out` may hold part of the
        // text.
        if (wrote < 0 || static_cast<size_t>(wrote) >= capacity - length) {
            return 0;
        }
        length += static_cast<size_t>(wrote);
    }
    // Each line written kept `length` below `capacity`, so this catches only a capacity of 0,
    // where even the NUL has no room.
    if (length >= capacity) {
        return 0;
    }
    out[length] = '\0';
    return length;
}
