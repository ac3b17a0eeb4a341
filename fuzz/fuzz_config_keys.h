// The key tables of the settings and joystick files as the program has
// them, over a record of int32 fields, for the two text-file targets.
#pragma once

#include <cstdint>

#include "formats/config_lines.h"

// The fields the two files hold, and one neither names.
struct FuzzSettings {
    int32_t psp_cpu_clock;
    int32_t psp_reverse_analog;
    int32_t psp_skip_max_frame;
    int32_t cv_view_fps;
    int32_t cv_snd_enable;
    int32_t cv_render_mode;
    int32_t cv_vsync;
    int32_t cv_ntsc;
    int32_t cv_speed_limiter;
    int32_t cv_auto_fire_period;
    int32_t untouched;
};

constexpr int FUZZ_SETTINGS_KEYS = 10;
constexpr int FUZZ_JOY_KEYS = 2;

// The settings file's keys, in the order the file is written.
inline void fuzz_settings_keys(FuzzSettings *s, ConfigKey (&keys)[FUZZ_SETTINGS_KEYS]) {
    const ConfigKey table[FUZZ_SETTINGS_KEYS] = {
        {"psp_cpu_clock", &s->psp_cpu_clock},       {"psp_reverse_analog", &s->psp_reverse_analog},
        {"psp_skip_max_frame", &s->psp_skip_max_frame}, {"cv_view_fps", &s->cv_view_fps},
        {"cv_snd_enable", &s->cv_snd_enable},       {"cv_render_mode", &s->cv_render_mode},
        {"cv_vsync", &s->cv_vsync},                 {"cv_ntsc", &s->cv_ntsc},
        {"cv_speed_limiter", &s->cv_speed_limiter}, {"cv_auto_fire_period", &s->cv_auto_fire_period},
    };
    for (int k = 0; k < FUZZ_SETTINGS_KEYS; ++k) keys[k] = table[k];
}

// The joystick file's two keys.
inline void fuzz_joy_keys(FuzzSettings *s, ConfigKey (&keys)[FUZZ_JOY_KEYS]) {
    keys[0] = {"psp_reverse_analog", &s->psp_reverse_analog};
    keys[1] = {"cv_auto_fire_period", &s->cv_auto_fire_period};
}

// Every field a different value, so a store into the wrong one shows.
inline FuzzSettings fuzz_settings_start(int32_t base) {
    FuzzSettings s;
    int32_t *fields = &s.psp_cpu_clock;
    for (int i = 0; i < 11; ++i) fields[i] = base + i;
    return s;
}
