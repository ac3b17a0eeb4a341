// The settings record, its built-in values and the clock they ask for.
#include "frontend/settings.h"

#include "platform/hw.h"
#include "core/coleco.h"

Settings settings;
int32_t current_slot;

void settings_defaults() {
    settings.cv_speed_limiter = 60;
    settings.cv_auto_fire_period = 6;
    settings.psp_cpu_clock = 300;
    settings.active_joystick = 0;
    settings.cv_snd_enable = 1;
    settings.cv_render_mode = 0;
    settings.cv_ntsc = 1;
    settings.auto_fire_mode = 0;
    settings.auto_fire_phase = 0;
    settings.psp_reverse_analog = 0;
    settings.screenshot_counter = 0;
    settings.cv_view_fps = 0;
    coleco_set_video_standard(1);
    settings_apply_cpu_clock(settings.psp_cpu_clock);
}

// Reprogramming the clock stalls the handheld while its PLL settles, so an
// unchanged value leaves the hardware alone.
void settings_apply_cpu_clock(int32_t mhz) {
    if (mhz == settings.current_cpu_clock) {
        return;
    }
    hw_apply_cpu_clock(mhz);
    settings.current_cpu_clock = mhz;
}
