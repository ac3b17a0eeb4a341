// The desktop key file between the platform's bindings and the data folder.
#include "frontend/desktop_keys_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/desktop_keys.h"
#include "frontend/file_bytes.h"
#include "frontend/save_file.h"
#include "platform/keyboard.h"

// Converts the keyboard's bindings to text and back. Loading restores the defaults, reads the file
// and binds the keys whose names the parser found; saving collects the names of the bound keys,
// formats them and writes the result. Both directions take the binding names from keyboard_keys,
// so index i means the same binding throughout.
constexpr const char *DESKTOP_KEYS_NONE = "none";
constexpr size_t DESKTOP_KEYS_FILE_LIMIT = 64 * 1024;   // far more than any file the program writes

static_assert(KEYBOARD_KEY_COUNT <= DESKTOP_KEYS_MAX, "every binding has its line");

static void desktop_keys_names(const char *(&names)[KEYBOARD_KEY_COUNT]) {
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        names[i] = keyboard_keys[i].name;
    }
}

std::string desktop_keys_path(const char *home_dir) {
    return std::string(home_dir) + "/" + DESKTOP_KEYS_FILE;
}

void desktop_keys_apply_text(const char *text, size_t size) {
    const char *names[KEYBOARD_KEY_COUNT];
    desktop_keys_names(names);
    // Zeroed, so an entry the parser does not write is an empty string instead of stack garbage.
    DesktopKeyNames keys = {};
    desktop_keys_parse(text, size, names, KEYBOARD_KEY_COUNT, &keys);
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        // Tested before the lookup because 0 has two meanings: here it unbinds, while from
        // keyboard_key_from_name it leaves the current key in place.
        if (std::strcmp(keys.key[i], DESKTOP_KEYS_NONE) == 0) {
            keyboard_bind(i, 0);
            continue;
        }
        const int key = keyboard_key_from_name(keys.key[i]);
        if (key != 0) {
            keyboard_bind(i, key);
        }
    }
}

void desktop_keys_load(const char *path) {
    // Must come first: the text changes just the bindings it names, so others would keep keys from
    // before the load.
    keyboard_bind_defaults();
    std::vector<uint8_t> bytes;
    if (file_read(path, DESKTOP_KEYS_FILE_LIMIT, &bytes)) {
        desktop_keys_apply_text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    }
}

bool desktop_keys_save(const char *path) {
    const char *names[KEYBOARD_KEY_COUNT];
    desktop_keys_names(names);
    DesktopKeyNames keys = {};
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        const int key = keyboard_bound_key(i);
        std::snprintf(keys.key[i], sizeof keys.key[i], "%s", key == 0 ? DESKTOP_KEYS_NONE : keyboard_key_name(key));
    }
    char text[DESKTOP_KEYS_CAPACITY];
    const size_t length = desktop_keys_format(names, KEYBOARD_KEY_COUNT, keys, text, sizeof text);
    // A length of 0 counts as failure and stops before the write, leaving the file at the path
    // untouched.
    return length > 0 && save_file_write(path, text, length) == 0;
}
