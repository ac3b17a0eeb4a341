// Presentation of a finished frame and the speed limiter.
#include "frontend/video.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "frontend/app.h"
#include "frontend/picture_file.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"

// Frame row y into 16-bit pixels through the video chip's 16 mapped
// colours, two pixels at a time: the two frame bytes, read as one 16-bit
// value, index a table of both pixels' screen values (the frame byte AND
// 0x0F picks the colour). A row is then a load, a table step and a store
// per pixel pair. The table is a pure function of the 16 screen colours
// and is made again only when they change; a pair's first byte goes to the
// lower address in both the index and the entry, whatever the host's byte
// order, so one formula serves every host.
constexpr int VIDEO_PAIRS = 65536;

struct VideoPairTable {
    bool made;
    uint16_t palette[16];
    uint32_t pixels[VIDEO_PAIRS];
};

static VideoPairTable video_pair_table;

static const uint32_t *video_pairs(const VdpState &vdp) {
    VideoPairTable &table = video_pair_table;
    if (table.made && std::memcmp(table.palette, vdp.palette565, sizeof table.palette) == 0) {
        return table.pixels;
    }
    std::memcpy(table.palette, vdp.palette565, sizeof table.palette);
    for (uint32_t v = 0; v < VIDEO_PAIRS; v++) {
        table.pixels[v] = uint32_t(vdp.palette565[v & 0x0F]) | uint32_t(vdp.palette565[(v >> 8) & 0x0F]) << 16;
    }
    table.made = true;
    return table.pixels;
}

template <size_t... P>
inline void video_convert_pairs(const uint32_t *pairs, const uint8_t *src, uint16_t *dst, std::index_sequence<P...>) {
    uint16_t two;
    ((std::memcpy(&two, src + 2 * P, sizeof two), std::memcpy(dst + 2 * P, &pairs[two], sizeof(uint32_t))), ...);
}

// The pass's picture (the run-ahead one), else the machine's own frame.
static const uint8_t *video_picture(const App *app) {
    return app->picture != nullptr ? app->picture : app->machine->vdp.frame;
}

static void video_convert_row(const uint32_t *pairs, const uint8_t *frame, int y, uint16_t *dst) {
    video_convert_pairs(pairs, frame + y * FRAME_WIDTH, dst, std::make_index_sequence<FRAME_WIDTH / 2>{});
}

// Whether frame row y shows the same colour indexes as the row above. The
// top and bottom borders always do, and so do empty lines; their screen
// pixels are then a copy of the row above instead of a conversion.
static bool video_row_repeats(const uint8_t *frame, int y) {
    return y > 0 && std::memcmp(frame + y * FRAME_WIDTH, frame + (y - 1) * FRAME_WIDTH, FRAME_WIDTH) == 0;
}

[[gnu::noinline]] void video_blit_normal(App *app) {
    if (app->screen.surface == nullptr) {
        return;
    }
    const VdpState &vdp = app->machine->vdp;
    const uint32_t *pairs = video_pairs(vdp);
    const uint8_t *frame = video_picture(app);
    uint16_t *above = nullptr;
    for (int y = 0; y < FRAME_HEIGHT; y++) {
        uint16_t *dst = gfx_pixel_address(app, VIDEO_NORMAL_LEFT, VIDEO_NORMAL_TOP + y);
        if (video_row_repeats(frame, y)) {
            std::memcpy(dst, above, FRAME_WIDTH * sizeof(uint16_t));
        } else {
            video_convert_row(pairs, frame, y, dst);
        }
        above = dst;
    }
}

[[gnu::noinline]] void video_convert_frame(App *app) {
    if (app->screen.stretch == nullptr) {
        return;
    }
    const uint32_t *pairs = video_pairs(app->machine->vdp);
    for (int y = 0; y < FRAME_HEIGHT; y++) {
        video_convert_row(pairs, video_picture(app), y, platform_surface_row(app->screen.stretch, y));
    }
}

// The stretch to the whole screen, 272 x 208 to 320 x 240, written
// straight from the indexed frame. Screen column j shows frame column
// (j x 272 + 136) / 320 rounded down, and row i frame row (i x 208 + 104) /
// 240: every frame pixel is shown once or twice, never skipped. The pairs
// of screen pixels are laid out at compile time: a pair showing two
// neighbouring frame pixels is a pair-table step, a pair showing one frame
// pixel twice a step in a table of doubled pixels; a screen row that shows
// the same frame row as the row above is a copy of it. The layout is SDL's
// own nearest-pixel stretch, checked once against SDL_SoftStretch on the
// real surfaces; where the two differ, SDL's stretch is used.
constexpr int VIDEO_STRETCH_PAIRS = GFX_SCREEN_WIDTH / 2;

constexpr int video_stretch_column(int j) { return (j * FRAME_WIDTH + FRAME_WIDTH / 2) / GFX_SCREEN_WIDTH; }
constexpr int video_stretch_row(int i) { return (i * FRAME_HEIGHT + FRAME_HEIGHT / 2) / GFX_SCREEN_HEIGHT; }

struct VideoDoubledTable {
    uint32_t pixels[256];
};

template <int P>
inline void video_stretch_pair(const uint32_t *pairs, const VideoDoubledTable &doubled, const uint8_t *src,
                               uint16_t *dst) {
    constexpr int first = video_stretch_column(2 * P), second = video_stretch_column(2 * P + 1);
    static_assert(second == first || second == first + 1, "a stretch pair shows one or two neighbouring pixels");
    if constexpr (second == first) {
        std::memcpy(dst + 2 * P, &doubled.pixels[src[first]], sizeof(uint32_t));
    } else {
        uint16_t two;
        std::memcpy(&two, src + first, sizeof two);
        std::memcpy(dst + 2 * P, &pairs[two], sizeof(uint32_t));
    }
}

template <size_t... P>
inline void video_stretch_row_pixels(const uint32_t *pairs, const VideoDoubledTable &doubled, const uint8_t *src,
                                     uint16_t *dst, std::index_sequence<P...>) {
    (video_stretch_pair<int(P)>(pairs, doubled, src, dst), ...);
}

// Whether SDL's stretch shows the frame as the layout above does: a frame
// of column numbers and one of row numbers, stretched by SDL, read back.
static bool video_stretch_matches_sdl(App *app) {
    SDL_Surface *from = app->screen.stretch;
    for (int pass = 0; pass < 2; pass++) {
        for (int y = 0; y < FRAME_HEIGHT; y++) {
            uint16_t *row = platform_surface_row(from, y);
            for (int x = 0; x < FRAME_WIDTH; x++) row[x] = uint16_t(pass == 0 ? x : y);
        }
        platform_stretch(from, app->screen.surface);
        for (int i = 0; i < GFX_SCREEN_HEIGHT; i++) {
            const uint16_t *row = gfx_pixel_address(app, 0, i);
            for (int j = 0; j < GFX_SCREEN_WIDTH; j++) {
                if (row[j] != (pass == 0 ? video_stretch_column(j) : video_stretch_row(i))) return false;
            }
        }
    }
    return true;
}

enum VideoStretchWay : uint8_t { VIDEO_STRETCH_UNKNOWN, VIDEO_STRETCH_OURS, VIDEO_STRETCH_SDL };

static VideoStretchWay video_stretch_way = VIDEO_STRETCH_UNKNOWN;
static VideoDoubledTable video_doubled;

[[gnu::noinline]] static void video_stretch_frame(App *app) {
    const VdpState &vdp = app->machine->vdp;
    const uint32_t *pairs = video_pairs(vdp);
    const uint8_t *frame = video_picture(app);
    for (int b = 0; b < 256; b++) video_doubled.pixels[b] = pairs[b | b << 8];
    for (int i = 0; i < GFX_SCREEN_HEIGHT; i++) {
        uint16_t *dst = gfx_pixel_address(app, 0, i);
        if (i > 0 && (video_stretch_row(i) == video_stretch_row(i - 1) || video_row_repeats(frame, video_stretch_row(i)))) {
            std::memcpy(dst, gfx_pixel_address(app, 0, i - 1), GFX_SCREEN_WIDTH * sizeof(uint16_t));
            continue;
        }
        video_stretch_row_pixels(pairs, video_doubled, frame + video_stretch_row(i) * FRAME_WIDTH, dst,
                                 std::make_index_sequence<VIDEO_STRETCH_PAIRS>{});
    }
}

void video_blit_stretch(App *app) {
    if (app->screen.surface == nullptr || app->screen.stretch == nullptr) {
        return;
    }
    if (video_stretch_way == VIDEO_STRETCH_UNKNOWN) {
        video_stretch_way = video_stretch_matches_sdl(app) ? VIDEO_STRETCH_OURS : VIDEO_STRETCH_SDL;
    }
    if (video_stretch_way == VIDEO_STRETCH_OURS) {
        video_stretch_frame(app);
        return;
    }
    video_convert_frame(app);
    platform_stretch(app->screen.stretch, app->screen.surface);
}

void video_request_screenshot(App *app) {
    app->present.video.screenshot_countdown = VIDEO_SCREENSHOT_DELAY;
}

static void video_present(App *app) {
    Presentation &present = app->present;
    present.skip_countdown = app->options.psp_skip_max_frame;
    overlay_wipe_stale(app);
    if (app->options.cv_render_mode != 0) {
        video_blit_stretch(app);
    } else {
        video_blit_normal(app);
    }
    if (app->input.keypad.active) {
        keypad_place(app, VIDEO_KEYPAD_DX, VIDEO_KEYPAD_DY);
        keypad_draw(app);
    }
    overlay_draw(app);
    gfx_flip(app);
    if (present.video.screenshot_countdown > 0 && --present.video.screenshot_countdown == 0) {
        const int number = app->session.screenshot_counter;
        if (picture_save_screenshot(app)) {
            // The number taken may be past the counter: files came meanwhile.
            overlay_message(app, OVERLAY_INFO, "Saved scr/screenshot_%d.png", app->session.screenshot_counter - 1);
        } else {
            overlay_message(app, OVERLAY_FAILURE, "Can't save screenshot_%d.png", number);
        }
    }
}

void video_frame_end(App *app) {
    video_frame_show(app);
    video_pace(app);
}

void video_frame_show(App *app) {
    // A countdown left over from a larger psp_skip_max_frame must not stop
    // presentation once skipping is switched off, so skipping needs both.
    Presentation &present = app->present;
    if (present.skip_countdown > 0 && app->options.psp_skip_max_frame > 0) {
        present.skip_countdown--;
    } else if (app->screen.surface != nullptr) {
        video_present(app);
    }
}

// Tick times are compared by their signed difference, so the limiter keeps
// working when the 32-bit millisecond clock wraps.
static bool video_before_deadline(const VideoState &video_state, uint32_t now) {
    const int32_t ahead = static_cast<int32_t>(video_state.deadline_ms - now);
    return ahead > 0 || (ahead == 0 && video_state.deadline_fraction > 0);
}

// One frame period is 1,000,000 / limit ms, the limit in frames a second
// times 1000. Stepping in whole milliseconds would pace 60 at 62.5 frames
// a second (16 ms), so the deadline carries the remainder in 1/limit ms
// and every frame period comes out exact on average (16, 17, 17 ms at 60).
// The fraction is below limit before the addition, so a changed limit
// only shifts the next deadline slightly.
static void video_step_deadline(VideoState &video_state, uint32_t limit) {
    const uint32_t units = video_state.deadline_fraction + 1000000;
    video_state.deadline_ms += units / limit;
    video_state.deadline_fraction = units % limit;
}

// Sleeps until the last millisecond before the deadline, then polls the
// clock between short naps: a sleep may end a little late, the polls end
// the wait within a nap of the deadline's tick, and neither holds a core.
// Returns the tick count the wait ended at.
static uint32_t video_limit_speed(VideoState &video_state, uint32_t now, uint32_t limit) {
    while (video_before_deadline(video_state, now)) {
        const int32_t ahead = static_cast<int32_t>(video_state.deadline_ms - now);
        if (ahead > VIDEO_POLL_MS) {
            platform.delay_ms(static_cast<uint32_t>(ahead - VIDEO_POLL_MS));
        } else {
            platform.nap();
        }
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

// The limiter at the console's own rate rounded (60 NTSC, 50 PAL) paces
// at that rate exactly, 59.923 or 50.159 frames a second, so the sound
// made per frame keeps up with the device without a nudge.
static uint32_t video_limit_millihz(const App *app, int32_t limit) {
    const int32_t own = machine_frame_rate_millihz(app->machine->ntsc);
    return limit == (own + 500) / 1000 ? static_cast<uint32_t>(own) : static_cast<uint32_t>(limit) * 1000;
}

void video_pace(App *app) {
    uint32_t now = platform.ticks_ms();
    // A negative limit can only come from a hand-edited settings file; it
    // means no limit rather than a nonsense period.
    const int32_t limit = app->options.cv_speed_limiter;
    if (limit > 0) {
        now = video_limit_speed(app->present.video, now, video_limit_millihz(app, limit));
    }
    if (app->options.cv_view_fps != 0) {
        video_count_frame(app->present, now);
    }
    overlay_tick(app, now);
}
