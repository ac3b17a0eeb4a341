// The program-wide settings file "<HomeDir>/colecowiz.cfg": what stays from
// one run to the next whatever the game (the volume, the window's scale,
// fullscreen, resume), and the options a game starts with before its own ".set"
// file (which still overrides them) is read. Written when the program ends;
// the options' lines (the ".set" file's keys) are kept as the user wrote
// them: only those in the file are defaults, the others carry on from the
// game before, as without the file.
#pragma once

#include <climits>
#include <cstdint>

#include "frontend/settings.h"

struct App;

constexpr const char *PROGRAM_SETTINGS_FILE = "colecowiz.cfg";
constexpr int32_t PROGRAM_SCALE_UNSET = 0;   // window_scale: CV_SCALE or the platform's choice

// The lines of the file besides the options.
struct ProgramSettings {
    int32_t volume;         // 0..100
    int32_t window_scale;   // 1..8, or PROGRAM_SCALE_UNSET
    int32_t fullscreen;     // 0 or 1
    int32_t resume;         // 1: a game left is kept to be continued (frontend/resume.h)
    Options options;        // the defaults of a game; PROGRAM_OPTION_ABSENT: not in the file
};

constexpr int32_t PROGRAM_OPTION_ABSENT = INT32_MIN;

// The built-in values: volume 50, no scale, a window, resume on, no option lines.
ProgramSettings program_settings_builtin();

// Reads `path` over `settings` (unknown keys and a missing file leave
// values as they were), keeping every value in its range. 0, or 1 when the
// file cannot be read.
int program_settings_read(const char *path, ProgramSettings *settings);

// Writes every line. 0, or 1 when the file cannot be written (the old one
// is then kept).
int program_settings_write(const char *path, const ProgramSettings &settings);

// At the start, before the screen opens: reads the file into app->program,
// sets the volume, and the window's scale when CV_SCALE does not say.
void program_settings_start(App *app);

// After the screen opened: fullscreen when the last run ended in it.
void program_settings_show(App *app);

// The file's options over app->options (settings_load calls it before the
// game's own file).
void program_settings_load_options(App *app);

// At the end: the volume, scale and fullscreen of now into the file.
void program_settings_end(App *app);
