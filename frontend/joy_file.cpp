// The per-game joystick profile ".joy": the two joystick options that the
// settings file also holds, so either file can carry them.
#include "frontend/app.h"
#include "frontend/config_file.h"
#include "frontend/game_path.h"

constexpr int JOY_KEY_COUNT = 2;

struct JoyKeys {
    ConfigKey keys[JOY_KEY_COUNT];
};

static JoyKeys joy_keys(Options *options) {
    return {{
        {"psp_reverse_analog", &options->psp_reverse_analog},
        {"cv_auto_fire_period", &options->cv_auto_fire_period},
    }};
}

int joy_save_file(App *app, const char *path) {
    const JoyKeys table = joy_keys(&app->options);
    return config_save_file(path, table.keys, JOY_KEY_COUNT);
}

int joy_save(App *app) {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(app, path, GAME_FILE_JOYSTICK) ? joy_save_file(app, path) : 1;
}

int joy_load_file(App *app, const char *path) {
    const JoyKeys table = joy_keys(&app->options);
    if (config_load_file(path, table.keys, JOY_KEY_COUNT) != 0) {
        return 1;
    }
    settings_keep_in_range(table.keys, JOY_KEY_COUNT);
    return 0;
}

// A missing file is one that cannot be opened: joy_load_file then changes
// nothing and reports it.
int joy_load(App *app) {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(app, path, GAME_FILE_JOYSTICK) ? joy_load_file(app, path) : 1;
}
