// The full-screen pictures and the current background.
//
// Pictures are loaded with SDL_image and converted once to 24-bit pixels
// stored red, green, blue, whatever the file held (palette, grey, alpha),
// so a background pixel is always three bytes in that order. Reading a
// background pixel outside the picture gives black: a picture smaller than
// the screen must not let menu text read past its pixels.
#include "frontend/gfx.h"

#include <SDL.h>
#include <SDL_image.h>

#include "frontend/gfx_clip.h"
#include "frontend/settings.h"

// The two menu pictures are tried once per run; the help and splash
// pictures again on each use while missing.
struct GfxImages {
    SDL_Surface *menu_background;   // "./background.png"
    bool menu_images_pending;       // the menu pictures were not tried yet
};

static GfxImages gfx_images = {nullptr, true};

#if SDL_BYTEORDER == SDL_BIG_ENDIAN
constexpr Uint32 GFX_RGB24_RED = 0xFF0000, GFX_RGB24_GREEN = 0x00FF00, GFX_RGB24_BLUE = 0x0000FF;
#else
constexpr Uint32 GFX_RGB24_RED = 0x0000FF, GFX_RGB24_GREEN = 0x00FF00, GFX_RGB24_BLUE = 0xFF0000;
#endif

// The picture at path as 24-bit red, green, blue bytes; nullptr when the
// file is missing or unreadable.
static SDL_Surface *gfx_load_picture(const char *path) {
    SDL_Surface *loaded = IMG_Load(path);
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface *rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, GFX_RGB24_RED, GFX_RGB24_GREEN,
                                            GFX_RGB24_BLUE, 0);
    SDL_Surface *picture = nullptr;
    if (rgb != nullptr) {
        picture = SDL_ConvertSurface(loaded, rgb->format, SDL_SWSURFACE);
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(loaded);
    return picture;
}

uint16_t gfx_background_pixel(int x, int y) {
    const SDL_Surface *picture = settings.background;
    if (picture == nullptr || x < 0 || y < 0 || x >= picture->w || y >= picture->h) {
        return gfx_map_rgb(0, 0, 0);
    }
    const uint8_t *p = static_cast<const uint8_t *>(picture->pixels) +
                       x * picture->format->BytesPerPixel + y * picture->pitch;
    return gfx_map_rgb(p[0], p[1], p[2]);
}

void gfx_restore_box(int x, int y, int w, int h) {
    if (settings.background == nullptr) {
        gfx_fill_box(x, y, w, h, 0);
        return;
    }
    GfxSpan span;
    if (w < 0 || h < 0 || !gfx_clip(x, y, x + w, y + h, &span)) {
        return;
    }
    for (int py = span.y0; py <= span.y1; py++) {
        for (int px = span.x0; px <= span.x1; px++) {
            *gfx_pixel_address(px, py) = gfx_background_pixel(px, py);
        }
    }
}

void gfx_draw_menu_background() {
    if (gfx_images.menu_images_pending && gfx_images.menu_background == nullptr) {
        gfx_images.menu_background = gfx_load_picture("./background.png");
        settings.thumb_placeholder = gfx_load_picture("./thumb.png");
        gfx_images.menu_images_pending = false;
    }
    settings.background = gfx_images.menu_background;
    if (settings.background != nullptr) {
        gfx_blit(0, 0, settings.background);
    } else {
        gfx_clear_screen(gfx_map_rgb(0, 0, 0));
    }
}

void gfx_show_help_image() {
    if (settings.help_image == nullptr) {
        settings.help_image = gfx_load_picture("./help.png");
    }
    settings.background = settings.help_image;
    gfx_blit(0, 0, settings.help_image);
}

void gfx_show_splash() {
    if (settings.splash_image == nullptr) {
        settings.splash_image = gfx_load_picture("./splash.png");
    }
    gfx_blit(0, 0, settings.splash_image);
}

SDL_Surface *gfx_thumb_placeholder() {
    return settings.thumb_placeholder;
}
