// The per-game settings file ".set".
#include "core/coleco.h"
#include "formats/config_lines.h"
#include "frontend/game_path.h"
#include "frontend/settings.h"

// The keys in the order the file is written.
static const ConfigKey SETTINGS_KEYS[] = {
    {"psp_cpu_clock", &settings.psp_cpu_clock},
    {"psp_reverse_analog", &settings.psp_reverse_analog},
    {"psp_skip_max_frame", &settings.psp_skip_max_frame},
    {"cv_view_fps", &settings.cv_view_fps},
    {"cv_snd_enable", &settings.cv_snd_enable},
    {"cv_render_mode", &settings.cv_render_mode},
    {"cv_vsync", &settings.cv_vsync},
    {"cv_ntsc", &settings.cv_ntsc},
    {"cv_speed_limiter", &settings.cv_speed_limiter},
    {"cv_auto_fire_period", &settings.cv_auto_fire_period},
};
constexpr int SETTINGS_KEY_COUNT = sizeof SETTINGS_KEYS / sizeof SETTINGS_KEYS[0];

int settings_save_file(const char *path) {
    return config_save_file(path, SETTINGS_KEYS, SETTINGS_KEY_COUNT);
}

int settings_save() {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(path, GAME_FILE_SETTINGS) ? settings_save_file(path) : 1;
}

int settings_load_file(const char *path) {
    if (config_load_file(path, SETTINGS_KEYS, SETTINGS_KEY_COUNT) != 0) {
        return 1;
    }
    settings.skip_countdown = 0;
    coleco_set_video_standard(settings.cv_ntsc);
    settings_apply_cpu_clock(settings.psp_cpu_clock);
    return 0;
}

int settings_load() {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(path, GAME_FILE_SETTINGS) ? settings_load_file(path) : 1;
}
