// Screen access, colours, boxes, glyphs and the flip.
#include "frontend/gfx.h"

#include <algorithm>

#include "frontend/app.h"
#include "frontend/font_6x10.h"
#include "frontend/gfx_clip.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"

const GfxFont gfx_font = {font_6x10, FONT_6X10_WIDTH, FONT_6X10_HEIGHT};

// Does no bounds check: the coordinates must already be on the screen, so the drawing routines
// here clip first.
uint16_t *gfx_pixel_address(App *app, int x, int y) {
    return platform_surface_row(app->screen.surface, y) + x;
}

uint16_t gfx_map_rgb(App *app, int r, int g, int b) {
    const unsigned red = static_cast<unsigned>(r) & 0xFF;
    const unsigned green = static_cast<unsigned>(g) & 0xFF;
    const unsigned blue = static_cast<unsigned>(b) & 0xFF;
    if (app->screen.surface == nullptr) {
        // Keeps the top 5, 6 and 5 bits of the components: (255, 128, 0) gives 31, 32 and 0,
        // packed as 0xFC00.
        return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
    }
    return platform_map_rgb(app->screen.surface, static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                            static_cast<uint8_t>(blue));
}

void gfx_clear_screen(App *app, uint16_t colour) {
    // One run of 320 * 240 = 76800 pixels, which relies on the rows following each other without
    // padding.
    std::fill_n(gfx_pixel_address(app, 0, 0), GFX_SCREEN_WIDTH * GFX_SCREEN_HEIGHT, colour);
}

void gfx_clear_both_buffers(App *app) {
    if (app->screen.surface == nullptr) {
        return;
    }
    for (int page = 0; page < 2; page++) {
        platform_fill(app->screen.surface, gfx_map_rgb(app, 0, 0, 0));
        gfx_flip(app);
    }
}

void gfx_fill_box(App *app, int x, int y, int w, int h, uint16_t colour) {
    GfxSpan span;
    // The far corner is included, so w = 9 covers ten columns and w = 0 still covers one.
    if (w < 0 || h < 0 || !gfx_clip(x, y, x + w, y + h, &span)) {
        return;
    }
    for (int row = span.y0; row <= span.y1; row++) {
        // The span's last column is inclusive but std::fill stops before its end, hence the + 1.
        std::fill(gfx_pixel_address(app, span.x0, row), gfx_pixel_address(app, span.x1, row) + 1, colour);
    }
}

void gfx_draw_glyph(App *app, int x, int y, uint16_t fg, uint16_t bg, uint8_t code, bool draw_fg, bool draw_bg) {
    GfxSpan span;
    if (!gfx_clip(x, y, x + gfx_font.width - 1, y + gfx_font.height - 1, &span)) {
        return;
    }
    const uint8_t *rows = gfx_font.glyphs + gfx_font.height * code;
    for (int py = span.y0; py <= span.y1; py++) {
        // Row and column are counted from the unclipped corner, so a glyph partly off the screen
        // loses its hidden part instead of shifting. At x = -2 the first visible pixel is column
        // 2, bit 3 of the 6-pixel row.
        const unsigned bits = rows[py - y];
        uint16_t *pixel = gfx_pixel_address(app, span.x0, py);
        for (int px = span.x0; px <= span.x1; px++, pixel++) {
            const bool set = (bits >> (gfx_font.width - 1 - (px - x))) & 1;
            if (set && draw_fg) {
                *pixel = fg;
            } else if (!set && draw_bg) {
                *pixel = bg;
            }
        }
    }
}

void gfx_blit(App *app, int x, int y, SDL_Surface *surface) {
    // A picture that failed to load can be passed as null and simply draws nothing.
    if (surface == nullptr) {
        return;
    }
    platform_blit(surface, nullptr, app->screen.surface, x, y);
}

void gfx_flip(App *app) {
    platform_flip(app->screen.surface);
}
