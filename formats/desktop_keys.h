// The desktop key file "desktop_keys.cfg": which keyboard key plays each
// of the desktop's bindings (the handheld's buttons and the desktop's own
// commands), one "NAME=key name" line per binding, in the line syntax of
// formats/config_lines.h (comments, byte-order mark, line length, names
// compared ignoring case, a later line wins). The value is a key's name as
// SDL gives it ("Tab", "Return", "Left Shift", "="), blanks around it cut;
// "none" leaves the binding without a key. The reader keeps the names as
// text: which names are bindings and which key a name is, the program says.
// Works on buffers; the program reads and writes the file.
#pragma once

#include <cstddef>

constexpr int DESKTOP_KEYS_NAME_SIZE = 32;   // a binding's or a key's name and its terminator
constexpr int DESKTOP_KEYS_MAX = 64;         // bindings a file may hold

// The key names of `count` bindings: "" for a binding the text leaves out.
struct DesktopKeyNames {
    char key[DESKTOP_KEYS_MAX][DESKTOP_KEYS_NAME_SIZE];
};

// Stores the key name of every line naming one of `names` (count of them,
// at most DESKTOP_KEYS_MAX) into out->key at that binding's index; lines for
// other names, with an empty value, or a value too long for a key's name,
// are ignored. Entries no line gives are left as they were.
void desktop_keys_parse(const char *text, size_t size, const char *const *names, int count,
                        DesktopKeyNames *out);

// Writes "NAME=key\n" for every binding with a key name, in table order,
// and a terminating NUL; the length without the NUL, or 0 when it does not
// fit in `capacity` bytes.
size_t desktop_keys_format(const char *const *names, int count, const DesktopKeyNames &keys, char *out,
                           size_t capacity);

// A capacity desktop_keys_format always finds enough.
constexpr size_t DESKTOP_KEYS_CAPACITY = DESKTOP_KEYS_MAX * (2 * DESKTOP_KEYS_NAME_SIZE + 2) + 1;
