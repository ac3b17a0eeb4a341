// The per-game settings file ".set".
#include <cstring>

#include "frontend/app.h"
#include "frontend/app_rewind.h"
#include "frontend/config_file.h"
#include "frontend/game_path.h"
#include "frontend/program_settings.h"

constexpr int SETTINGS_KEY_COUNT = 17;
constexpr int SETTINGS_ALWAYS_WRITTEN = 12;   // the keys after these only when they are not 0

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
        {"cv_controller1", &options->controllers.cv_controller1},
        {"cv_controller2", &options->controllers.cv_controller2},
        {"cv_roller_joystick", &options->cv_roller_joystick},
        {"cv_mouse_pixels", &options->cv_mouse_pixels},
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
    {"cv_roller_joystick", 0, 1},   {"cv_mouse_pixels", 0, SETTINGS_MOUSE_PIXELS_MAX},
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

// The optional keys are written only when they are not 0, so the file of a
// game that never used them stays byte for byte as it was.
int settings_save_file(App *app, const char *path) {
    const SettingsKeys table = settings_keys(&app->options);
    ConfigKey written[SETTINGS_KEY_COUNT];
    int count = 0;
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        if (k < SETTINGS_ALWAYS_WRITTEN || *table.keys[k].field != 0) {
            written[count++] = table.keys[k];
        }
    }
    return config_save_file(path, written, count);
}

int settings_save(App *app) {
    char path[SETTINGS_PATH_SIZE];
    return game_file_path(app, path, GAME_FILE_SETTINGS) ? settings_save_file(app, path) : 1;
}

static void settings_apply(App *app);

int settings_load_file(App *app, const char *path) {
    const SettingsKeys table = settings_keys(&app->options);
    // A file without the module's line was written with the module in; one
    // without the optional lines after it, before them: they read as 0. An
    // older file, without the run-ahead line, was written without it: 0.
    const Options before = app->options;
    app->options.cv_run_ahead = 0;
    for (int k = SETTINGS_ALWAYS_WRITTEN; k < SETTINGS_KEY_COUNT; ++k) {
        *table.keys[k].field = 0;
    }
    if (config_load_file(path, table.keys, SETTINGS_KEY_COUNT) != 0) {
        app->options = before;
        return 1;
    }
    settings_keep_in_range(table.keys, SETTINGS_KEY_COUNT);
    controller_settings_keep_in_range(&app->options.controllers);
    settings_apply(app);
    return 0;
}

// What settings_load_file applies, for the options as they are.
static void settings_apply(App *app) {
    settings_apply_controllers(app);
    app->present.skip_countdown = 0;
    machine_set_video_standard(app->machine, app->options.cv_ntsc);
    const uint8_t module_before = app->machine->sgm_present;
    machine_set_sgm(app->machine, !app->options.cv_sgm_off);
    if (app->machine->sgm_present != module_before) {   // the frames before had the other memory map
        app_rewind_clear(app);
    }
    audio_set_enabled(&app->audio, app->options.cv_snd_enable);
    settings_apply_cpu_clock(app, app->options.psp_cpu_clock);
}

int settings_option_keys(Options *options, ConfigKey *keys, int room) {
    const SettingsKeys table = settings_keys(options);
    const int count = room < SETTINGS_KEY_COUNT ? room : SETTINGS_KEY_COUNT;
    for (int i = 0; i < count; i++) {
        keys[i] = table.keys[i];
    }
    return count;
}

// A game starts from the built-in values of the keys only its settings
// file holds, then the program-wide defaults of colecowiz.cfg, never from
// the game before: a module taken out by one game's file stays in for the
// next game without a file. The joystick file's keys (read before) and
// cv_vsync and psp_skip_max_frame stay as they are.
int settings_load(App *app) {
    settings_option_defaults(&app->options);
    program_settings_load_options(app);
    char path[SETTINGS_PATH_SIZE];
    if (game_file_path(app, path, GAME_FILE_SETTINGS) && settings_load_file(app, path) == 0) {
        return 0;
    }
    settings_apply(app);
    return 1;
}
