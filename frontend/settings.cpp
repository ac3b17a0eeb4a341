// The options' built-in values and the clock they ask for.
#include "frontend/settings.h"

#include "frontend/app.h"
#include "frontend/app_rewind.h"
#include "frontend/rewind/fast_forward.h"
#include "platform/hw.h"

void settings_defaults(App *app) {
    Options &options = app->options;
    options.cv_speed_limiter = 60;
    options.cv_auto_fire_period = 6;
    options.psp_cpu_clock = 300;
    options.active_joystick = 0;
    options.cv_snd_enable = 1;
    options.cv_render_mode = 0;
    options.cv_ntsc = 1;
    options.psp_reverse_analog = 0;
    options.cv_view_fps = 0;
    options.cv_sgm_off = 0;
    options.cv_run_ahead = APP_RUN_AHEAD_DEFAULT;
    options.cv_fast_forward = FAST_FORWARD_DEFAULT;
    app->input.auto_fire_mode = 0;
    app->input.auto_fire_phase = 0;
    app->session.screenshot_counter = 0;
    audio_set_enabled(&app->audio, options.cv_snd_enable);
    machine_set_video_standard(app->machine, 1);
    const uint8_t module_before = app->machine->sgm_present;
    machine_set_sgm(app->machine, !options.cv_sgm_off);
    if (app->machine->sgm_present != module_before) {   // the frames before had the other memory map
        app_rewind_clear(app);
    }
    settings_apply_cpu_clock(app, options.psp_cpu_clock);
}

// Reprogramming the clock stalls the handheld while its PLL settles, so an
// unchanged value leaves the hardware alone.
void settings_apply_cpu_clock(App *app, int32_t mhz) {
    if (mhz == app->current_cpu_clock) {
        return;
    }
    hw_apply_cpu_clock(mhz);
    app->current_cpu_clock = mhz;
}
