// The per-game settings file ".set".
#include <cstring>

#include "frontend/app.h"
#include "frontend/app_rewind.h"
#include "frontend/config_file.h"
#include "frontend/game_path.h"

constexpr int SETTINGS_KEY_COUNT = 13;
constexpr int SETTINGS_ALWAYS_WRITTEN = 12;   // the last key only when it is not its default

struct SettingsKeys {
    ConfigKey keys[SETTINGS_KEY_COUNT];
};

// The file's keys, in the order it is written, each pointing at its option.
static SettingsKeys settings_keys(Options *options) {
    return {{
        {"psp_cpu_clock", &options->psp_cpu_clock},
        {"psp_reverse_analog", &options->psp_reverse_analog},
        {"psp_skip_max_frame", &options->psp_skip_max_frame},
        {"cv_view_fps", &options->cv_view_fps},
        {"cv_snd_enable", &options->cv_snd_enable},
        {"cv_render_mode", &options->cv_render_mode},
        {"cv_vsync", &options->cv_vsync},
        {"cv_ntsc", &options->cv_ntsc},
        {"cv_speed_limiter", &options->cv_speed_limiter},
        {"cv_auto_fire_period", &options->cv_auto_fire_period},
        {"cv_run_ahead", &options->cv_run_ahead},
        {"cv_fast_forward", &options->cv_fast_forward},
        {"cv_sgm_off", &options->cv_sgm_off},
    }};
}

// What the menus offer for each key. A file written by hand, or by another
// program, may hold anything: a psp_skip_max_frame of 2147483647 would hold
// the picture still for good.
struct SettingsRange {
    const char *key;
    int32_t low;
    int32_t high;
};

constexpr SettingsRange SETTINGS_RANGES[] = {
    {"psp_cpu_clock", 60, 800},     {"psp_skip_max_frame", 0, 25},       {"cv_speed_limiter", 0, 80},
    {"cv_auto_fire_period", 0, 19}, {"psp_reverse_analog", 0, 1},        {"cv_view_fps", 0, 1},
    {"cv_snd_enable", 0, 1},        {"cv_render_mode", 0, 1},            {"cv_vsync", 0, 1},
    {"cv_ntsc", 0, 1},              {"cv_run_ahead", 0, 2},              {"cv_fast_forward", 1, 8},
};

// A toggle (0 to 1) reads any non-zero value as on, as the menus show it.
static int32_t settings_in_range(const SettingsRange &range, int32_t value) {
    if (range.low == 0 && range.high == 1) {
        return value != 0 ? 1 : 0;
    }
    return value < range.low ? range.low : value > range.high ? range.high : value;
}

void settings_keep_in_range(const ConfigKey *keys, int count) {
    for (int k = 0; k < count; ++k) {
        for (const SettingsRange &range : SETTINGS_RANGES) {
            if (std::strcmp(keys[k].name, range.key) == 0) {
                *keys[k].field = settings_in_range(range, *keys[k].field);
            }
        }
    }
}

int settings_save_file(App *app, const char *path) {
    const SettingsKeys table = settings_keys(&app->options);
    const int written = app->options.cv_sgm_off ? SETTINGS_KEY_COUNT : SETTINGS_ALWAYS_WRITTEN;
    return config_save_file(path, table.keys, written);
}

int settings_save(App *app) {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(app, path, GAME_FILE_SETTINGS) ? settings_save_file(app, path) : 1;
}

int settings_load_file(App *app, const char *path) {
    const SettingsKeys table = settings_keys(&app->options);
    // A file without the module's line was written with the module in.
    // An older file, without the run-ahead line, was written without it: 0.
    const int32_t sgm_off_before = app->options.cv_sgm_off;
    const int32_t run_ahead_before = app->options.cv_run_ahead;
    app->options.cv_sgm_off = 0;
    app->options.cv_run_ahead = 0;
    if (config_load_file(path, table.keys, SETTINGS_KEY_COUNT) != 0) {
        app->options.cv_sgm_off = sgm_off_before;
        app->options.cv_run_ahead = run_ahead_before;
        return 1;
    }
    settings_keep_in_range(table.keys, SETTINGS_KEY_COUNT);
    app->present.skip_countdown = 0;
    machine_set_video_standard(app->machine, app->options.cv_ntsc);
    const uint8_t module_before = app->machine->sgm_present;
    machine_set_sgm(app->machine, !app->options.cv_sgm_off);
    if (app->machine->sgm_present != module_before) {   // the frames before had the other memory map
        app_rewind_clear(app);
    }
    audio_set_enabled(&app->audio, app->options.cv_snd_enable);
    settings_apply_cpu_clock(app, app->options.psp_cpu_clock);
    return 0;
}

int settings_load(App *app) {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(app, path, GAME_FILE_SETTINGS) ? settings_load_file(app, path) : 1;
}
