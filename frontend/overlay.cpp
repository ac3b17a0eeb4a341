// The frame-rate line and the hotkeys' messages over the game.
#include "frontend/overlay.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "platform/platform.h"

// Text laid over the picture leaves no traces because drawing a line records its box, and the next
// wipe blanks that box and forgets it. Posting a message only stores its text, tone and deadline
// in the app's Overlay. Drawing reads them on later frames until the tick switches the message
// off. Each frame needs the order wipe, picture, draw.
constexpr int OVERLAY_GLYPH_WIDTH = 6;

void overlay_message(App *app, OverlayTone tone, const char *format, ...) {
    if (!platform_is_desktop()) {
        return;
    }
    Overlay &overlay = app->present.overlay;
    va_list args;
    va_start(args, format);
    // Longer text is cut to 53 characters plus the terminator, so its drawn width stays within 318
    // pixels.
    vsnprintf(overlay.message, sizeof overlay.message, format, args);
    va_end(args);
    overlay.tone = tone;
    overlay.message_on = true;
    overlay.message_until_ms = platform.ticks_ms() + OVERLAY_MESSAGE_MS;
}

static void overlay_wipe(App *app, OverlayBox &box, int y) {
    if (box.drawn) {
        gfx_fill_box(app, box.x, y, box.width - 1, OVERLAY_TEXT_HEIGHT - 1, 0);
        box.drawn = false;
    }
}

// Both lines are wiped whenever drawn before: the message may have changed
// to a shorter text, and the frame-rate line is drawn again at once.
void overlay_wipe_stale(App *app) {
    Overlay &overlay = app->present.overlay;
    overlay_wipe(app, overlay.fps_box, 0);
    overlay_wipe(app, overlay.message_box, OVERLAY_MESSAGE_Y);
}

static int overlay_text_width(const char *text) {
    return static_cast<int>(strlen(text)) * OVERLAY_GLYPH_WIDTH;
}

void overlay_fps_text(char *text, size_t size, int32_t clock_mhz, int32_t fps, bool desktop) {
    if (desktop) {
        snprintf(text, size, "%3d fps", fps);
    } else {
        snprintf(text, size, "%03d MHz %3d fps", clock_mhz, fps);
    }
}

static void overlay_draw_fps(App *app) {
    char text[32];
    overlay_fps_text(text, sizeof text, app->current_cpu_clock, app->present.current_fps, platform_is_desktop());
    gfx_draw_text_bg(app, 0, 0, text, 0xFFFF, 0);
    app->present.overlay.fps_box = OverlayBox{true, 0, overlay_text_width(text)};
}

static void overlay_draw_message(App *app) {
    Overlay &overlay = app->present.overlay;
    const uint16_t colour = overlay.tone == OVERLAY_FAILURE ? gfx_map_rgb(app, 255, 0, 0) : gfx_map_rgb(app, 255, 255, 0);
    const int width = overlay_text_width(overlay.message);
    // Ten glyphs are 60 pixels wide and start at (320 - 60) / 2 = 130.
    const int x = width < GFX_SCREEN_WIDTH ? (GFX_SCREEN_WIDTH - width) / 2 : 0;
    gfx_draw_text_bg(app, x, OVERLAY_MESSAGE_Y, overlay.message, colour, 0);
    overlay.message_box = OverlayBox{true, x, width};
}

void overlay_draw(App *app) {
    if (app->options.cv_view_fps != 0) {
        overlay_draw_fps(app);
    }
    if (app->present.overlay.message_on) {
        overlay_draw_message(app);
    }
}

void overlay_tick(App *app, uint32_t now_ms) {
    Overlay &overlay = app->present.overlay;
    // Reading the unsigned difference as signed survives the clock wrapping at 2^32: with a
    // deadline of 100 and now at 4294967196 it is -200, so the message stays, where now >=
    // deadline would end it early.
    if (overlay.message_on && static_cast<int32_t>(now_ms - overlay.message_until_ms) >= 0) {
        // The message's box stays marked as drawn, so the next wipe still clears it.
        overlay.message_on = false;
    }
}
