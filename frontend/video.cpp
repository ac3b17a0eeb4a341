// Presentation of a finished frame and the speed limiter.
#include "frontend/video.h"

#include <cstdio>

#include "frontend/app.h"
#include "frontend/picture_file.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"

// Frame row y into 16-bit pixels through the video chip's 16 mapped colours.
static void video_convert_row(const VdpState &vdp, int y, uint16_t *dst) {
    const uint8_t *src = vdp.frame + y * FRAME_WIDTH;
    const uint16_t *palette = vdp.palette565;
    for (int x = 0; x < FRAME_WIDTH; x++) {
        dst[x] = palette[src[x] & 0x0F];
    }
}

void video_blit_normal(App *app) {
    if (app->screen.surface == nullptr) {
        return;
    }
    for (int y = 0; y < FRAME_HEIGHT; y++) {
        video_convert_row(app->machine->vdp, y, gfx_pixel_address(app, VIDEO_NORMAL_LEFT, VIDEO_NORMAL_TOP + y));
    }
}

void video_convert_frame(App *app) {
    if (app->screen.stretch == nullptr) {
        return;
    }
    for (int y = 0; y < FRAME_HEIGHT; y++) {
        video_convert_row(app->machine->vdp, y, platform_surface_row(app->screen.stretch, y));
    }
}

void video_blit_stretch(App *app) {
    if (app->screen.surface == nullptr || app->screen.stretch == nullptr) {
        return;
    }
    video_convert_frame(app);
    platform_stretch(app->screen.stretch, app->screen.surface);
}

void video_request_screenshot(App *app) {
    app->present.video.screenshot_countdown = VIDEO_SCREENSHOT_DELAY;
}

// The clock in MHz (three digits, leading zeros) and the measured rate.
static void video_draw_fps(App *app) {
    char text[32];
    snprintf(text, sizeof text, "%03d %3d", app->current_cpu_clock, app->present.current_fps);
    gfx_draw_text_bg(app, 0, 0, text, 0xFFFF, 0);
}

static void video_present(App *app) {
    Presentation &present = app->present;
    present.skip_countdown = app->options.psp_skip_max_frame;
    if (app->options.cv_render_mode != 0) {
        video_blit_stretch(app);
    } else {
        video_blit_normal(app);
    }
    if (app->input.keypad.active) {
        keypad_place(app, VIDEO_KEYPAD_DX, VIDEO_KEYPAD_DY);
        keypad_draw(app);
    }
    if (app->options.cv_view_fps != 0) {
        video_draw_fps(app);
    }
    gfx_flip(app);
    if (present.video.screenshot_countdown > 0 && --present.video.screenshot_countdown == 0) {
        present.video.screenshot_written = picture_save_screenshot(app);
    }
}

void video_frame_end(App *app) {
    // A countdown left over from a larger psp_skip_max_frame must not stop
    // presentation once skipping is switched off, so skipping needs both.
    Presentation &present = app->present;
    if (present.skip_countdown > 0 && app->options.psp_skip_max_frame > 0) {
        present.skip_countdown--;
    } else if (app->screen.surface != nullptr) {
        video_present(app);
    }
    video_pace(app);
}

// Tick times are compared by their signed difference, so the limiter keeps
// working when the 32-bit millisecond clock wraps.
static bool video_before_deadline(const VideoState &video_state, uint32_t now) {
    const int32_t ahead = static_cast<int32_t>(video_state.deadline_ms - now);
    return ahead > 0 || (ahead == 0 && video_state.deadline_fraction > 0);
}

// One frame period is 1000 / limit ms. Stepping in whole milliseconds
// would pace 60 at 62.5 frames a second (16 ms), so the deadline carries
// the remainder in 1/limit ms and every frame period comes out exact on
// average (16, 17, 17 ms at 60). The fraction is below limit before the
// addition, so a changed limit only shifts the next deadline slightly.
static void video_step_deadline(VideoState &video_state, uint32_t limit) {
    const uint32_t units = video_state.deadline_fraction + 1000;
    video_state.deadline_ms += units / limit;
    video_state.deadline_fraction = units % limit;
}

// Returns the tick count the wait ended at.
static uint32_t video_limit_speed(VideoState &video_state, uint32_t now, uint32_t limit) {
    while (video_before_deadline(video_state, now)) {
        now = platform.ticks_ms();
    }
    video_step_deadline(video_state, limit);
    // Fallen behind: start again from now rather than rushing frames to
    // catch up the lost time.
    if (static_cast<int32_t>(video_state.deadline_ms - now) < 0) {
        video_state.deadline_ms = now;
        video_state.deadline_fraction = 0;
        video_step_deadline(video_state, limit);
    }
    return now;
}

// Frame ends are counted in back-to-back one-second windows, and a frame
// belongs to the window its end falls in. (Opening each new window at the
// frame that closed the last one would make every window a little longer
// than a second and read 61 at a true 60.) After a pause longer than a
// window, such as a menu or the text being switched on, counting starts
// afresh from now.
static void video_count_frame(Presentation &present, uint32_t now) {
    VideoState &video_state = present.video;
    if (static_cast<int32_t>(now - video_state.window_end_ms) >= 0) {
        present.current_fps = video_state.frame_count;
        video_state.frame_count = 0;
        video_state.window_end_ms += VIDEO_FPS_WINDOW_MS;
        if (static_cast<int32_t>(now - video_state.window_end_ms) >= 0) {
            video_state.window_end_ms = now + VIDEO_FPS_WINDOW_MS;
        }
    }
    video_state.frame_count++;
}

void video_pace(App *app) {
    uint32_t now = platform.ticks_ms();
    // A negative limit can only come from a hand-edited settings file; it
    // means no limit rather than a nonsense period.
    const int32_t limit = app->options.cv_speed_limiter;
    if (limit > 0) {
        now = video_limit_speed(app->present.video, now, static_cast<uint32_t>(limit));
    }
    if (app->options.cv_view_fps != 0) {
        video_count_frame(app->present, now);
    }
}
