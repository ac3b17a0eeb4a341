// The ".kbd" file between the session's key maps and the disk.
#include "frontend/kbd_file.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "formats/kbd_file.h"
#include "frontend/app.h"
#include "frontend/config_file.h"
#include "frontend/file_bytes.h"
#include "frontend/game_path.h"
#include "frontend/save_file.h"

static_assert(KBD_MAP_SIZE == SETTINGS_KEYMAP_SIZE && KBD_FILE_MAP_SIZE == KBD_MAP_SIZE,
              "a key map has one entry per handheld button");
static_assert(KBD_FILE_MAP_COUNT == KBD_MAP_COUNT, "the file holds the three maps");

// The three maps in the order the file lists them.
static int32_t *kbd_file_map(KeyMaps *keys, int m) {
    return m == 0 ? keys->keymap : m == 1 ? keys->keymap_l : keys->keymap_r;
}

static const ConsoleKey *const KBD_FILE_DEFAULTS[KBD_MAP_COUNT] = {kbd_default_map, kbd_default_map_l,
                                                                    kbd_default_map_r};

int kbd_save_file(App *app, const char *path) {
    KbdFileMaps maps;
    for (int m = 0; m < KBD_MAP_COUNT; ++m) {
        std::memcpy(maps.map[m], kbd_file_map(&app->keys, m), sizeof maps.map[m]);
    }
    char text[KBD_FILE_CAPACITY];
    const size_t length = kbd_file_format(&maps, text, sizeof text);
    return length == 0 ? 1 : save_file_write(path, text, length);
}

int kbd_save(App *app) {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(app, path, GAME_FILE_KEYBOARD) ? kbd_save_file(app, path) : 1;
}

// The file is read into copies of the built-in maps, not of the current
// ones, so that what it leaves out comes back to the default.
int kbd_load_file(App *app, const char *path) {
    std::vector<uint8_t> text;
    const int result = file_read(path, CONFIG_FILE_LIMIT, &text) ? 0 : 1;
    if (result == 0) {
        KbdFileMaps maps;
        for (int m = 0; m < KBD_MAP_COUNT; ++m) {
            std::memcpy(maps.map[m], KBD_FILE_DEFAULTS[m], sizeof maps.map[m]);
        }
        kbd_file_parse(reinterpret_cast<const char *>(text.data()), text.size(), &maps);
        for (int m = 0; m < KBD_MAP_COUNT; ++m) {
            std::memcpy(kbd_file_map(&app->keys, m), maps.map[m], sizeof maps.map[m]);
        }
    }
    app->input.l_shift = 0;
    app->input.r_shift = 0;
    return result;
}

int kbd_load(App *app) {
    char path[SETTINGS_PATH_SIZE];
    struct stat status;
    if (!game_file_path(app, path, GAME_FILE_KEYBOARD) || stat(path, &status) != 0) {
        return 1;
    }
    return kbd_load_file(app, path);
}
