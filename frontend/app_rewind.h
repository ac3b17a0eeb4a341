// Rewind, fast-forward and run-ahead in the host loop (the buffers and
// their rules are frontend/rewind/). While the rewind key is held each pass
// steps the machine back a frame instead of running one, silent, at the
// normal pace; while the fast-forward key is held each pass runs
// fast_forward_speed frames and shows the last; otherwise a pass runs one
// frame and shows the run-ahead picture. Every frame run is pushed, so
// rewinding goes back through fast-forwarded frames too.
#pragma once

#include <cstdint>

struct App;

constexpr int32_t APP_RUN_AHEAD_DEFAULT = 0;

// How the pass runs the game, from the keys held after the last input step.
enum AppRunMode { APP_RUN_NORMAL, APP_RUN_REWIND, APP_RUN_FAST };

// Takes the buffers; a feature whose buffer cannot be had is switched off.
void app_rewind_start(App *app);
void app_rewind_stop(App *app);

// Forgets the history: after a cartridge change, a reset, a state load or
// anything else the frames before cannot be stepped back into.
void app_rewind_clear(App *app);

AppRunMode app_run_mode(const App *app);

// The same with the keyboard's rewind and fast-forward keys as given.
AppRunMode app_run_mode_keys(const App *app, bool rewind_key, bool fast_key);

// The pass's emulation: one frame run (or several, or one stepped back),
// with the cheats into the machine between the extra fast-forward frames.
void app_rewind_run(App *app, AppRunMode mode);

// After the input step and the sound: the frame pushed and the picture to
// show chosen (the run-ahead one, or the machine's own while rewinding).
void app_rewind_finish(App *app, AppRunMode mode);
