// The full-screen pictures and the current background.
//
// Pictures are loaded by the platform and converted once to 24-bit pixels
// stored red, green, blue, whatever the file held (palette, grey, alpha),
// so a background pixel is always three bytes in that order. Reading a
// background pixel outside the picture gives black: a picture smaller than
// the screen must not let menu text read past its pixels.
#include "frontend/gfx.h"

#include "frontend/app.h"
#include "frontend/gfx_clip.h"
#include "platform/platform.h"
#include "platform/platform_surface.h"

uint16_t gfx_background_pixel(App *app, int x, int y) {
    const SDL_Surface *picture = app->screen.background;
    if (picture == nullptr || x < 0 || y < 0 || x >= platform_surface_width(picture) ||
        y >= platform_surface_height(picture)) {
        return gfx_map_rgb(app, 0, 0, 0);
    }
    const uint8_t *p = platform_surface_pixel(picture, x, y);
    return gfx_map_rgb(app, p[0], p[1], p[2]);
}

void gfx_restore_box(App *app, int x, int y, int w, int h) {
    if (app->screen.background == nullptr) {
        gfx_fill_box(app, x, y, w, h, 0);
        return;
    }
    GfxSpan span;
    if (w < 0 || h < 0 || !gfx_clip(x, y, x + w, y + h, &span)) {
        return;
    }
    for (int py = span.y0; py <= span.y1; py++) {
        for (int px = span.x0; px <= span.x1; px++) {
            *gfx_pixel_address(app, px, py) = gfx_background_pixel(app, px, py);
        }
    }
}

void gfx_draw_menu_background(App *app) {
    Screen &screen = app->screen;
    if (!screen.menu_images_tried && screen.menu_background == nullptr) {
        screen.menu_background = platform_load_rgb24("./background.png");
        screen.thumb_placeholder = platform_load_rgb24("./thumb.png");
        screen.menu_images_tried = true;
    }
    screen.background = screen.menu_background;
    if (screen.background != nullptr) {
        gfx_blit(app, 0, 0, screen.background);
    } else {
        gfx_clear_screen(app, gfx_map_rgb(app, 0, 0, 0));
    }
}

void gfx_show_help_image(App *app) {
    Screen &screen = app->screen;
    if (screen.help_image == nullptr) {
        screen.help_image = platform_load_rgb24("./help.png");
    }
    screen.background = screen.help_image;
    gfx_blit(app, 0, 0, screen.help_image);
}

void gfx_show_splash(App *app) {
    Screen &screen = app->screen;
    if (screen.splash_image == nullptr) {
        screen.splash_image = platform_load_rgb24("./splash.png");
    }
    gfx_blit(app, 0, 0, screen.splash_image);
}

SDL_Surface *gfx_thumb_placeholder(App *app) {
    return app->screen.thumb_placeholder;
}

void gfx_free_surfaces(App *app) {
    Screen &screen = app->screen;
    SDL_Surface *owned[] = {screen.stretch, screen.slot_thumbs[0], screen.slot_thumbs[1], screen.slot_thumbs[2],
                            screen.slot_thumbs[3], screen.slot_thumbs[4], screen.preview, screen.menu_background,
                            screen.help_image, screen.splash_image, screen.thumb_placeholder};
    for (SDL_Surface *surface : owned) {
        platform_free_surface(surface);
    }
    platform_close_screen(screen.surface);
    screen = Screen{};
}
