// Screen access, colours, boxes, glyphs and the flip.
#include "frontend/gfx.h"

#include <SDL.h>

#include <algorithm>

#include "frontend/app.h"
#include "platform/platform.h"
#include "frontend/font_6x10.h"
#include "frontend/gfx_clip.h"

// Installed from the start, so nothing can draw through a missing font
// even before gfx_select_font runs.
GfxFont gfx_font = {font_6x10, FONT_6X10_WIDTH, FONT_6X10_HEIGHT};

uint16_t *gfx_pixel_address(int x, int y) {
    return static_cast<uint16_t *>(screen_surface->pixels) + y * GFX_SCREEN_WIDTH + x;
}

uint16_t *gfx_surface_row(const SDL_Surface *surface, int y) {
    return reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(surface->pixels) + y * surface->pitch);
}

uint16_t gfx_map_rgb(int r, int g, int b) {
    const unsigned red = static_cast<unsigned>(r) & 0xFF;
    const unsigned green = static_cast<unsigned>(g) & 0xFF;
    const unsigned blue = static_cast<unsigned>(b) & 0xFF;
    if (screen_surface == nullptr) {
        return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
    }
    return static_cast<uint16_t>(SDL_MapRGB(screen_surface->format, static_cast<Uint8>(red),
                                            static_cast<Uint8>(green), static_cast<Uint8>(blue)));
}

void gfx_clear_screen(uint16_t colour) {
    std::fill_n(gfx_pixel_address(0, 0), GFX_SCREEN_WIDTH * GFX_SCREEN_HEIGHT, colour);
}

void gfx_clear_both_buffers() {
    if (screen_surface == nullptr) {
        return;
    }
    for (int page = 0; page < 2; page++) {
        SDL_FillRect(screen_surface, nullptr, gfx_map_rgb(0, 0, 0));
        gfx_flip();
    }
}

void gfx_fill_box(int x, int y, int w, int h, uint16_t colour) {
    GfxSpan span;
    if (w < 0 || h < 0 || !gfx_clip(x, y, x + w, y + h, &span)) {
        return;
    }
    for (int row = span.y0; row <= span.y1; row++) {
        std::fill(gfx_pixel_address(span.x0, row), gfx_pixel_address(span.x1, row) + 1, colour);
    }
}

void gfx_draw_glyph(int x, int y, uint16_t fg, uint16_t bg, uint8_t code, bool draw_fg, bool draw_bg) {
    GfxSpan span;
    if (!gfx_clip(x, y, x + gfx_font.width - 1, y + gfx_font.height - 1, &span)) {
        return;
    }
    const uint8_t *rows = gfx_font.glyphs + gfx_font.height * code;
    for (int py = span.y0; py <= span.y1; py++) {
        const unsigned bits = rows[py - y];
        uint16_t *pixel = gfx_pixel_address(span.x0, py);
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

void gfx_select_font() {
    gfx_font = GfxFont{font_6x10, FONT_6X10_WIDTH, FONT_6X10_HEIGHT};
}

void gfx_blit(int x, int y, SDL_Surface *surface) {
    if (surface == nullptr) {
        return;
    }
    SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(surface, nullptr, screen_surface, &where);
}

void gfx_flip() {
    platform_flip(screen_surface);
}
