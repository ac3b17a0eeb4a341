// The ".kbd" key-map file on the "key=value" lines: its vocabulary and the
// key table that ties each name to its map entry.
#include "formats/kbd_file.h"

#include "formats/config_lines.h"

const char kbd_file_button_names[KBD_FILE_MAP_COUNT][KBD_FILE_MAP_SIZE][KBD_FILE_NAME_SIZE] = {
    {"UP", "RIGHT", "DOWN", "LEFT", "Y", "B", "X", "A", "SELECT", "START",
     "LTRIGGER", "RTRIGGER", "JOY_FIRE", "JOY_UP", "JOY_RIGHT", "JOY_DOWN", "JOY_LEFT"},
    {"L_UP", "L_RIGHT", "L_DOWN", "L_LEFT", "L_Y", "L_B", "L_X", "L_A", "L_SELECT", "L_START",
     "L_LTRIGGER", "L_RTRIGGER", "L_JOY_FIRE", "L_JOY_UP", "L_JOY_RIGHT", "L_JOY_DOWN", "L_JOY_LEFT"},
    {"R_UP", "R_RIGHT", "R_DOWN", "R_LEFT", "R_Y", "R_B", "R_X", "R_A", "R_SELECT", "R_START",
     "R_LTRIGGER", "R_RTRIGGER", "R_JOY_FIRE", "R_JOY_UP", "R_JOY_RIGHT", "R_JOY_DOWN", "R_JOY_LEFT"},
};

// One key per map entry, each pointing at its cell of `maps`.
static void kbd_file_keys(ConfigKey (&keys)[KBD_FILE_ENTRIES], int32_t (*maps)[KBD_FILE_MAP_SIZE]) {
    for (int m = 0; m < KBD_FILE_MAP_COUNT; ++m) {
        for (int i = 0; i < KBD_FILE_MAP_SIZE; ++i) {
            keys[m * KBD_FILE_MAP_SIZE + i] = {kbd_file_button_names[m][i], &maps[m][i]};
        }
    }
}

void kbd_file_parse(const char *text, size_t size, KbdFileMaps *maps) {
    ConfigKey keys[KBD_FILE_ENTRIES];
    kbd_file_keys(keys, maps->map);
    config_parse(text, size, keys, KBD_FILE_ENTRIES);
}

size_t kbd_file_format(const KbdFileMaps *maps, char *out, size_t capacity) {
    // The keys only read through their fields here, so a copy serves.
    KbdFileMaps values = *maps;
    ConfigKey keys[KBD_FILE_ENTRIES];
    kbd_file_keys(keys, values.map);
    return config_format(keys, KBD_FILE_ENTRIES, out, capacity);
}
