// The "key=value" lines of the settings, joystick and keyboard-mapping
// files, read from and written to buffers.
#include "formats/config_lines.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The longest line "name=-2147483648\n" is the name and 13 characters.
constexpr size_t CONFIG_VALUE_TEXT = 13;

bool config_next_line(const char *text, size_t size, size_t *pos, char (&line)[CONFIG_LINE_SIZE]) {
    if (*pos >= size) {
        return false;
    }
    // fgets takes up to 511 bytes and stops after a line feed; a NUL byte is
    // copied like any other, and the string functions below stop at it.
    const size_t left = size - *pos;
    size_t length = left < size_t(CONFIG_LINE_SIZE - 1) ? left : size_t(CONFIG_LINE_SIZE - 1);
    const void *feed = memchr(text + *pos, '\n', length);
    if (feed != nullptr) {
        length = static_cast<size_t>(static_cast<const char *>(feed) - (text + *pos)) + 1;
    }
    memcpy(line, text + *pos, length);
    line[length] = '\0';
    *pos += length;
    char *end = strchr(line, '\n');
    if (end) *end = '\0';
    end = strchr(line, '\r');
    if (end) *end = '\0';
    return true;
}

static bool config_is_blank(char c) {
    return c == ' ' || c == '\t';
}

bool config_split_line(char *line, const char **key, int32_t *value) {
    // Files written by hand put blanks around keys and values.
    while (config_is_blank(*line)) line++;
    if (line[0] == '#') {
        return false;
    }
    char *equals = strchr(line, '=');
    if (equals == nullptr) {
        return false;
    }
    char *end = equals;
    while (end > line && config_is_blank(end[-1])) end--;
    *end = '\0';
    *key = line;
    // strtoll saturates a number too long for 64 bits; the field keeps the
    // low 32 bits of that, like any other value it is given unchecked. Not
    // strtol: a long has 32 bits on the handheld, where it would saturate
    // first and read the same file differently.
    *value = static_cast<int32_t>(strtoll(equals + 1, nullptr, 10));
    return true;
}

// Editors on some systems start a UTF-8 text with a byte-order mark.
static const char CONFIG_BOM[] = "\xEF\xBB\xBF";
constexpr size_t CONFIG_BOM_SIZE = sizeof CONFIG_BOM - 1;

void config_parse(const char *text, size_t size, const ConfigKey *keys, int count) {
    char line[CONFIG_LINE_SIZE];
    size_t pos = size >= CONFIG_BOM_SIZE && memcmp(text, CONFIG_BOM, CONFIG_BOM_SIZE) == 0 ? CONFIG_BOM_SIZE : 0;
    while (config_next_line(text, size, &pos, line)) {
        const char *key;
        int32_t value;
        if (!config_split_line(line, &key, &value)) {
            continue;
        }
        for (int k = 0; k < count; ++k) {
            if (strcasecmp(key, keys[k].name) == 0) {
                *keys[k].field = value;
            }
        }
    }
}

size_t config_format(const ConfigKey *keys, int count, char *out, size_t capacity) {
    size_t length = 0;
    for (int k = 0; k < count; ++k) {
        const int written = snprintf(out + length, capacity - length, "%s=%d\n", keys[k].name,
                                     static_cast<int>(*keys[k].field));
        // snprintf reports the length it wanted: at least the rest of the
        // buffer means the line and its NUL did not fit.
        if (written < 0 || static_cast<size_t>(written) >= capacity - length) {
            return 0;
        }
        length += static_cast<size_t>(written);
    }
    if (length >= capacity) {
        return 0;   // no room even for the NUL of an empty table
    }
    out[length] = '\0';
    return length;
}

size_t config_format_capacity(const ConfigKey *keys, int count) {
    size_t capacity = 1;
    for (int k = 0; k < count; ++k) {
        capacity += strlen(keys[k].name) + CONFIG_VALUE_TEXT;
    }
    return capacity;
}
