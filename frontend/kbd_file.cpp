#include "frontend/kbd_file.h"

#include <sys/stat.h>

#include <cstring>

#include "formats/config_lines.h"
#include "frontend/game_path.h"
#include "frontend/settings.h"
#include "frontend/kbd.h"

static_assert(KBD_MAP_SIZE == SETTINGS_KEYMAP_SIZE, "a key map has one entry per handheld button");

constexpr int KBD_FILE_ENTRIES = KBD_MAP_COUNT * KBD_MAP_SIZE;   // 51 lines

// The three maps, in the order the file lists them.
struct KbdFileMap {
    const char (*names)[KBD_BUTTON_NAME_SIZE];
    const ConsoleKey *defaults;
    int32_t *current;
};

static const KbdFileMap KBD_FILE_MAPS[KBD_MAP_COUNT] = {
    {kbd_button_names, kbd_default_map, settings.keymap},
    {kbd_button_names_l, kbd_default_map_l, settings.keymap_l},
    {kbd_button_names_r, kbd_default_map_r, settings.keymap_r},
};

// One key per map entry, each pointing at its cell of `maps` (the three
// maps one after the other).
static void kbd_file_keys(ConfigKey (&keys)[KBD_FILE_ENTRIES], int32_t (*maps)[KBD_MAP_SIZE]) {
    for (int m = 0; m < KBD_MAP_COUNT; ++m) {
        for (int i = 0; i < KBD_MAP_SIZE; ++i) {
            keys[m * KBD_MAP_SIZE + i] = {KBD_FILE_MAPS[m].names[i], &maps[m][i]};
        }
    }
}

int kbd_save_file(const char *path) {
    int32_t maps[KBD_MAP_COUNT][KBD_MAP_SIZE];
    for (int m = 0; m < KBD_MAP_COUNT; ++m) {
        memcpy(maps[m], KBD_FILE_MAPS[m].current, sizeof maps[m]);
    }
    ConfigKey keys[KBD_FILE_ENTRIES];
    kbd_file_keys(keys, maps);
    return config_save_file(path, keys, KBD_FILE_ENTRIES);
}

int kbd_save() {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(path, GAME_FILE_KEYBOARD) ? kbd_save_file(path) : 1;
}

// The file is read into copies of the built-in maps, not of the current
// ones, so that what it leaves out comes back to the default.
int kbd_load_file(const char *path) {
    int32_t maps[KBD_MAP_COUNT][KBD_MAP_SIZE];
    for (int m = 0; m < KBD_MAP_COUNT; ++m) {
        memcpy(maps[m], KBD_FILE_MAPS[m].defaults, sizeof maps[m]);
    }
    ConfigKey keys[KBD_FILE_ENTRIES];
    kbd_file_keys(keys, maps);
    const int result = config_load_file(path, keys, KBD_FILE_ENTRIES);
    if (result == 0) {
        for (int m = 0; m < KBD_MAP_COUNT; ++m) {
            memcpy(KBD_FILE_MAPS[m].current, maps[m], sizeof maps[m]);
        }
    }
    settings.l_shift = 0;
    settings.r_shift = 0;
    return result;
}

int kbd_load() {
    char path[SETTINGS_PATH_SIZE];
    struct stat status;
    if (!game_file_path(path, GAME_FILE_KEYBOARD) || stat(path, &status) != 0) {
        return 1;
    }
    return kbd_load_file(path);
}
