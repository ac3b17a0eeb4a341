// The keyboard mapping file ".kbd": the three key maps of a game (the plain
// map and the two shoulder layers), one "NAME=code" line per map entry, in
// the "key=value" syntax of formats/config_lines.h. The entry names are the
// handheld's button names, "UP".."JOY_LEFT" for the plain map, with "L_" and
// "R_" in front for the layers; the values are console key codes, stored as
// they are read (no range check: the program decides what a code means).
// Works on buffers; the program reads and writes the files.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int KBD_FILE_MAP_COUNT = 3;      // plain, L layer, R layer
constexpr int KBD_FILE_MAP_SIZE = 17;      // one entry per handheld button
constexpr int KBD_FILE_NAME_SIZE = 20;     // a button name and its terminator
constexpr int KBD_FILE_ENTRIES = KBD_FILE_MAP_COUNT * KBD_FILE_MAP_SIZE;   // 51 lines

// The names of the map entries, map by map, in the order the file lists them.
extern const char kbd_file_button_names[KBD_FILE_MAP_COUNT][KBD_FILE_MAP_SIZE][KBD_FILE_NAME_SIZE];

// The three maps, in file order.
struct KbdFileMaps {
    int32_t map[KBD_FILE_MAP_COUNT][KBD_FILE_MAP_SIZE];
};

// Longest line "L_JOY_RIGHT=-2147483648\n" is 24 characters: 51 of them and
// the NUL always fit.
constexpr size_t KBD_FILE_CAPACITY = KBD_FILE_ENTRIES * 24 + 1;

// Stores every entry the text names into `maps`; entries it leaves out keep
// what `maps` held (the program puts its built-in maps there first, so a
// file naming only some entries gives the built-in ones for the others).
void kbd_file_parse(const char *text, size_t size, KbdFileMaps *maps);

// Writes all 51 entries, plain map first, and a terminating NUL; the length
// without the NUL, or 0 when it does not fit in `capacity` bytes.
size_t kbd_file_format(const KbdFileMaps *maps, char *out, size_t capacity);
