// The loop's rewind, fast-forward and run-ahead steps.
#include "frontend/app_rewind.h"

#include <cstdint>

#include "frontend/app.h"
#include "frontend/audio.h"
#include "frontend/cheat.h"
#include "frontend/overlay.h"
#include "frontend/rewind/fast_forward.h"
#include "platform/platform.h"

void app_rewind_start(App *app) {
    const size_t bytes = platform_is_desktop() ? REWIND_DESKTOP_BYTES : REWIND_HANDHELD_BYTES;
    app->rewind_on = rewind_init(&app->rewind, bytes);
    app->ahead_on = run_ahead_init(&app->ahead);
}

void app_rewind_stop(App *app) {
    rewind_free(&app->rewind);
    run_ahead_free(&app->ahead);
    app->rewind_on = false;
    app->ahead_on = false;
}

void app_rewind_clear(App *app) {
    if (app->rewind_on) {
        rewind_clear(&app->rewind);
    }
}

AppRunMode app_run_mode(const App *app) {
    return app_run_mode_keys(app, app->input.reader.rewind_key != 0, app->input.reader.fast_key != 0);
}

AppRunMode app_run_mode_keys(const App *app, bool rewind_key, bool fast_key) {
    const InputState &input = app->input;
    if (app->rewind_on && (input.rewind_held || rewind_key)) {
        return APP_RUN_REWIND;
    }
    if (input.fast_held || fast_key) {
        return APP_RUN_FAST;
    }
    return APP_RUN_NORMAL;
}

// The samples of a frame not shown are dropped, so the feed gets one
// frame's worth per paced pass: never starved into a gap, never overfilled.
static void app_drop_samples(Machine *machine) {
    int16_t dropped[2 * 1024];
    while (machine_read_audio(machine, dropped, sizeof dropped / sizeof dropped[0] / 2) > 0) {
    }
}

static void app_push(App *app) {
    if (app->rewind_on) {
        rewind_push(&app->rewind, app->machine);
    }
}

// One step back; the oldest frame held stays on the screen with a message.
static void app_step_back(App *app) {
    if (!rewind_pop(&app->rewind, app->machine)) {
        overlay_message(app, OVERLAY_INFO, "Rewind: no older frame");
    }
}

void app_rewind_run(App *app, AppRunMode mode) {
    if (mode != APP_RUN_REWIND && app->rewinding) {
        // Released: the game goes on from the frame it stepped back to.
        app->rewinding = false;
        audio_resume(&app->audio);
    }
    if (mode == APP_RUN_REWIND) {
        if (!app->rewinding) {
            app->rewinding = true;
            audio_pause(&app->audio);
        }
        app_step_back(app);
        return;
    }
    if (mode == APP_RUN_FAST) {
        const int speed = fast_forward_speed(app->options.cv_fast_forward);
        overlay_message(app, OVERLAY_INFO, "Fast-forward %dx", speed);
        for (int frame = 1; frame < speed; frame++) {
            machine_run_frame(app->machine);
            app_drop_samples(app->machine);
            app_push(app);
            cheat_apply(app);
        }
    }
    machine_run_frame(app->machine);
}

void app_rewind_finish(App *app, AppRunMode mode) {
    if (mode == APP_RUN_REWIND) {
        app->picture = app->machine->vdp.frame;
        return;
    }
    app_push(app);
    const int frames = app->ahead_on && mode == APP_RUN_NORMAL ? app->options.cv_run_ahead : 0;
    app->picture = frames > 0 ? run_ahead_picture(&app->ahead, app->machine, frames) : app->machine->vdp.frame;
}
