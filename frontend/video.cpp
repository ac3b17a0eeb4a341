// Presentation of a finished frame and the speed limiter.
#include "frontend/video.h"

#include <SDL.h>

#include <cstdio>

#include "frontend/app.h"
#include "platform/platform.h"
#include "core/vdp.h"
#include "core/vdp_render.h"
#include "frontend/gfx.h"
#include "formats/picture.h"
#include "frontend/settings.h"
#include "frontend/keypad.h"

VideoState video_state = VIDEO_STATE_START;

// Frame row y into 16-bit pixels through the video chip's 16 mapped colours.
static void video_convert_row(int y, uint16_t *dst) {
    const uint8_t *src = vdp_frame.pixels + y * FRAME_WIDTH;
    const uint16_t *palette = vdp_state.palette565;
    for (int x = 0; x < FRAME_WIDTH; x++) {
        dst[x] = palette[src[x] & 0x0F];
    }
}

void video_blit_normal() {
    if (screen_surface == nullptr || vdp_frame.pixels == nullptr) {
        return;
    }
    for (int y = 0; y < FRAME_HEIGHT; y++) {
        video_convert_row(y, gfx_pixel_address(VIDEO_NORMAL_LEFT, VIDEO_NORMAL_TOP + y));
    }
}

void video_convert_frame() {
    if (stretch_surface == nullptr || vdp_frame.pixels == nullptr) {
        return;
    }
    for (int y = 0; y < FRAME_HEIGHT; y++) {
        video_convert_row(y, gfx_surface_row(stretch_surface, y));
    }
}

void video_blit_stretch() {
    if (screen_surface == nullptr || stretch_surface == nullptr) {
        return;
    }
    video_convert_frame();
    SDL_Rect from = {0, 0, FRAME_WIDTH, FRAME_HEIGHT};
    SDL_Rect to = {0, 0, GFX_SCREEN_WIDTH, GFX_SCREEN_HEIGHT};
    SDL_SoftStretch(stretch_surface, &from, screen_surface, &to);
}

void video_request_screenshot() {
    video_state.screenshot_countdown = VIDEO_SCREENSHOT_DELAY;
}

// The clock in MHz (three digits, leading zeros) and the measured rate.
static void video_draw_fps() {
    char text[32];
    snprintf(text, sizeof text, "%03d %3d", settings.current_cpu_clock, settings.current_fps);
    gfx_draw_text_bg(0, 0, text, 0xFFFF, 0);
}

static void video_present() {
    settings.skip_countdown = settings.psp_skip_max_frame;
    if (settings.cv_render_mode != 0) {
        video_blit_stretch();
    } else {
        video_blit_normal();
    }
    if (keypad_active) {
        keypad_place(VIDEO_KEYPAD_DX, VIDEO_KEYPAD_DY);
        keypad_draw();
    }
    if (settings.cv_view_fps != 0) {
        video_draw_fps();
    }
    gfx_flip();
    if (video_state.screenshot_countdown > 0 && --video_state.screenshot_countdown == 0) {
        picture_save_screenshot();
    }
}

void video_frame_end() {
    // A countdown left over from a larger psp_skip_max_frame must not stop
    // presentation once skipping is switched off, so skipping needs both.
    if (settings.skip_countdown > 0 && settings.psp_skip_max_frame > 0) {
        settings.skip_countdown--;
    } else if (screen_surface != nullptr) {
        video_present();
    }
    video_pace();
}

// Tick times are compared by their signed difference, so the limiter keeps
// working when the 32-bit millisecond clock wraps.
static bool video_before_deadline(uint32_t now) {
    const int32_t ahead = static_cast<int32_t>(video_state.deadline_ms - now);
    return ahead > 0 || (ahead == 0 && video_state.deadline_fraction > 0);
}

// One frame period is 1000 / limit ms. Stepping in whole milliseconds
// would pace 60 at 62.5 frames a second (16 ms), so the deadline carries
// the remainder in 1/limit ms and every frame period comes out exact on
// average (16, 17, 17 ms at 60). The fraction is below limit before the
// addition, so a changed limit only shifts the next deadline slightly.
static void video_step_deadline(uint32_t limit) {
    const uint32_t units = video_state.deadline_fraction + 1000;
    video_state.deadline_ms += units / limit;
    video_state.deadline_fraction = units % limit;
}

// Returns the tick count the wait ended at.
static uint32_t video_limit_speed(uint32_t now, uint32_t limit) {
    while (video_before_deadline(now)) {
        now = platform.ticks_ms();
    }
    video_step_deadline(limit);
    // Fallen behind: start again from now rather than rushing frames to
    // catch up the lost time.
    if (static_cast<int32_t>(video_state.deadline_ms - now) < 0) {
        video_state.deadline_ms = now;
        video_state.deadline_fraction = 0;
        video_step_deadline(limit);
    }
    return now;
}

// Frame ends are counted in back-to-back one-second windows, and a frame
// belongs to the window its end falls in. (Opening each new window at the
// frame that closed the last one would make every window a little longer
// than a second and read 61 at a true 60.) After a pause longer than a
// window, such as a menu or the text being switched on, counting starts
// afresh from now.
static void video_count_frame(uint32_t now) {
    if (static_cast<int32_t>(now - video_state.window_end_ms) >= 0) {
        settings.current_fps = video_state.frame_count;
        video_state.frame_count = 0;
        video_state.window_end_ms += VIDEO_FPS_WINDOW_MS;
        if (static_cast<int32_t>(now - video_state.window_end_ms) >= 0) {
            video_state.window_end_ms = now + VIDEO_FPS_WINDOW_MS;
        }
    }
    video_state.frame_count++;
}

void video_pace() {
    uint32_t now = platform.ticks_ms();
    // A negative limit can only come from a hand-edited settings file; it
    // means no limit rather than a nonsense period.
    if (settings.cv_speed_limiter > 0) {
        now = video_limit_speed(now, static_cast<uint32_t>(settings.cv_speed_limiter));
    }
    if (settings.cv_view_fps != 0) {
        video_count_frame(now);
    }
}
