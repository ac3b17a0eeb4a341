// The options' built-in values and the clock they ask for.
#include "frontend/settings.h"

#include "frontend/app.h"
#include "frontend/app_rewind.h"
#include "frontend/rewind/fast_forward.h"
#include "platform/hw.h"

void settings_option_defaults(Options *options) {
    options->cv_speed_limiter = 60;
    options->psp_cpu_clock = 300;
    options->cv_snd_enable = 1;
    options->cv_render_mode = 0;
    options->cv_ntsc = 1;
    options->cv_view_fps = 0;
    options->cv_sgm_off = 0;
    options->controllers = ControllerSettings{CONTROLLER_HAND, CONTROLLER_HAND};
    options->cv_roller_joystick = 0;
    options->cv_mouse_pixels = 0;
    options->cv_run_ahead = APP_RUN_AHEAD_DEFAULT;
    options->cv_fast_forward = FAST_FORWARD_DEFAULT;
}

void settings_defaults(App *app) {
    Options &options = app->options;
    settings_option_defaults(&options);
    options.cv_auto_fire_period = 6;
    options.active_joystick = 0;
    options.psp_reverse_analog = 0;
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
    settings_apply_controllers(app);
}

// A device change clears the rewind history: the frames before were played
// with the other device, and stepping back must not bring it back.
void settings_apply_controllers(App *app) {
    bool changed = false;
    for (int port = 0; port < SPINNER_PORTS; ++port) {
        const ControllerDevice before = machine_controller_device(app->machine, port);
        machine_set_controller_device(app->machine, port, controller_settings_device(app->options.controllers, port));
        changed = changed || machine_controller_device(app->machine, port) != before;
    }
    if (changed) {
        app_rewind_clear(app);
    }
    machine_set_roller_switch(app->machine,
                              app->options.cv_roller_joystick ? ROLLER_SWITCH_JOYSTICK : ROLLER_SWITCH_ROLLER);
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
