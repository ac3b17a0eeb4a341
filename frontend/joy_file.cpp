// The per-game joystick profile ".joy": the two joystick options that the
// settings file also holds, so either file can carry them.
#include "formats/config_lines.h"
#include "frontend/game_path.h"
#include "frontend/settings.h"

static const ConfigKey JOY_KEYS[] = {
    {"psp_reverse_analog", &settings.psp_reverse_analog},
    {"cv_auto_fire_period", &settings.cv_auto_fire_period},
};
constexpr int JOY_KEY_COUNT = sizeof JOY_KEYS / sizeof JOY_KEYS[0];

int joy_save_file(const char *path) {
    return config_save_file(path, JOY_KEYS, JOY_KEY_COUNT);
}

int joy_save() {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(path, GAME_FILE_JOYSTICK) ? joy_save_file(path) : 1;
}

int joy_load_file(const char *path) {
    return config_load_file(path, JOY_KEYS, JOY_KEY_COUNT);
}

// A missing file is one that cannot be opened: joy_load_file then changes
// nothing and reports it.
int joy_load() {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(path, GAME_FILE_JOYSTICK) ? joy_load_file(path) : 1;
}
