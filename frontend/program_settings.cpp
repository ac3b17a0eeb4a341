// The program-wide settings: one small key=value file beside the per-game
// folders, read once at the start and written once at the end.
#include "frontend/program_settings.h"

#include <cstdio>
#include <cstdlib>

#include "frontend/app.h"
#include "frontend/config_file.h"
#include "platform/platform.h"

constexpr int PROGRAM_SCALE_MAX = 8;   // as CV_SCALE
constexpr int PROGRAM_EXTRA_KEYS = 4;
constexpr int PROGRAM_KEYS_MAX = PROGRAM_EXTRA_KEYS + 24;   // room for every settings key

// Puts the absent marker into the options through the key list, so an option added to
// settings_option_keys is covered without a change here. The array only points into the local
// `settings` and is not kept past the return.
ProgramSettings program_settings_builtin() {
    ProgramSettings settings;
    settings.volume = AUDIO_VOLUME_START;
    settings.window_scale = PROGRAM_SCALE_UNSET;
    settings.fullscreen = 0;
    settings.resume = 1;
    ConfigKey keys[PROGRAM_KEYS_MAX];
    const int count = settings_option_keys(&settings.options, keys, PROGRAM_KEYS_MAX);
    settings.options.active_joystick = PROGRAM_OPTION_ABSENT;   // in no file
    for (int i = 0; i < count; i++) {
        *keys[i].field = PROGRAM_OPTION_ABSENT;
    }
    return settings;
}

// The four lines of the program's own, then the options' lines.
static int program_settings_keys(ProgramSettings *settings, ConfigKey *keys) {
    // The order is relied on elsewhere: indices below PROGRAM_EXTRA_KEYS are the program's own
    // lines, and those from there on are options that may be absent.
    keys[0] = ConfigKey{"volume", &settings->volume};
    keys[1] = ConfigKey{"window_scale", &settings->window_scale};
    keys[2] = ConfigKey{"fullscreen", &settings->fullscreen};
    keys[3] = ConfigKey{"resume", &settings->resume};
    return PROGRAM_EXTRA_KEYS +
           settings_option_keys(&settings->options, keys + PROGRAM_EXTRA_KEYS, PROGRAM_KEYS_MAX - PROGRAM_EXTRA_KEYS);
}

static int32_t program_clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

int program_settings_read(const char *path, ProgramSettings *settings) {
    ConfigKey keys[PROGRAM_KEYS_MAX];
    const int count = program_settings_keys(settings, keys);
    // The keys point into `settings`, so the load fills it directly. The clamps below run whatever
    // the result, over the loaded values or the ones already there.
    const int result = config_load_file(path, keys, count);
    settings->volume = program_clamp(settings->volume, 0, AUDIO_VOLUME_MAX);
    // PROGRAM_SCALE_UNSET is the lower bound, so "no scale" survives the clamp: 12 becomes 8 and
    // -3 becomes 0, which is unset again.
    settings->window_scale = program_clamp(settings->window_scale, PROGRAM_SCALE_UNSET, PROGRAM_SCALE_MAX);
    settings->fullscreen = settings->fullscreen != 0 ? 1 : 0;
    settings->resume = settings->resume != 0 ? 1 : 0;
    // Only the options the file holds are kept in range; absent stays absent.
    for (int i = PROGRAM_EXTRA_KEYS; i < count; i++) {
        if (*keys[i].field != PROGRAM_OPTION_ABSENT) {
            settings_keep_in_range(&keys[i], 1);
        }
    }
    return result;
}

int program_settings_write(const char *path, const ProgramSettings &settings) {
    // A ConfigKey holds a pointer it can write through, so the keys are built over a copy and the
    // caller's const settings stay untouched.
    ProgramSettings copy = settings;
    ConfigKey all[PROGRAM_KEYS_MAX];
    const int count = program_settings_keys(&copy, all);
    ConfigKey present[PROGRAM_KEYS_MAX];
    int kept = 0;
    for (int i = 0; i < count; i++) {
        // The program's own lines are written each time. An absent option is left out, or its
        // marker INT32_MIN would land in the file as a value.
        if (i < PROGRAM_EXTRA_KEYS || *all[i].field != PROGRAM_OPTION_ABSENT) {
            present[kept++] = all[i];
        }
    }
    return config_save_file(path, present, kept);
}

static bool program_settings_path(const App *app, char (&path)[SETTINGS_PATH_SIZE]) {
    const int n = std::snprintf(path, sizeof path, "%s/%s", app->session.HomeDir, PROGRAM_SETTINGS_FILE);
    // snprintf returns the length it wanted to write, so a result equal to the array's size
    // already means a cut path.
    return n >= 0 && n < static_cast<int>(sizeof path);
}

void program_settings_start(App *app) {
    // The built-in values go in first, so a missing file or a path that does not fit still leaves
    // every field set.
    app->program = program_settings_builtin();
    char path[SETTINGS_PATH_SIZE];
    if (program_settings_path(app, path)) {
        program_settings_read(path, &app->program);
    }
    audio_set_volume(&app->audio, app->program.volume);
    if (app->program.window_scale != PROGRAM_SCALE_UNSET) {
        // Room enough: the read clamps the scale to 8, a single digit.
        char text[8];
        std::snprintf(text, sizeof text, "%d", app->program.window_scale);
        setenv("CV_SCALE", text, 0);   // CV_SCALE given for this run says more
    }
}

void program_settings_show(App *app) {
    // The platform call is a toggle, so the present state is asked first; a screen already full
    // would otherwise go back to a window.
    if (app->program.fullscreen != 0 && platform_is_desktop() && !platform_fullscreen()) {
        platform_toggle_fullscreen(app->screen.surface);
    }
}

void program_settings_load_options(App *app) {
    ProgramSettings settings = app->program;
    ConfigKey keys[PROGRAM_KEYS_MAX];
    const int count = program_settings_keys(&settings, keys);
    ConfigKey into[PROGRAM_KEYS_MAX];
    // Both arrays take their options from settings_option_keys, so index i names the same option
    // in each. The first PROGRAM_EXTRA_KEYS places of `into` are not filled, which is why the loop
    // starts after them.
    settings_option_keys(&app->options, into + PROGRAM_EXTRA_KEYS, PROGRAM_KEYS_MAX - PROGRAM_EXTRA_KEYS);
    for (int i = PROGRAM_EXTRA_KEYS; i < count; i++) {
        if (*keys[i].field != PROGRAM_OPTION_ABSENT) {
            *into[i].field = *keys[i].field;
        }
    }
}

// Refreshes only the program's own values. The running game's app->options are not copied back, so
// the option lines go out as they were read.
void program_settings_end(App *app) {
    app->program.volume = audio_get_volume(&app->audio);
    app->program.fullscreen = platform_is_desktop() && platform_fullscreen() ? 1 : 0;
    // The variable holds either what this run was given or what program_settings_start put there,
    // so a scale given for one run is kept for the next. A value outside 1..8, such as 12 or a
    // word that atoi turns into 0, leaves the stored scale alone.
    if (const char *scale = getenv("CV_SCALE")) {
        const int value = std::atoi(scale);
        if (value >= 1 && value <= PROGRAM_SCALE_MAX) {
            app->program.window_scale = value;
        }
    }
    char path[SETTINGS_PATH_SIZE];
    if (program_settings_path(app, path)) {
        program_settings_write(path, app->program);
    }
}
