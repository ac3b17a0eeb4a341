// The 320x240 16-bit screen every part of the program draws into.
//
// The handheld's LCD is exactly that, so there the video mode itself is
// the screen and a flip shows it. A desktop monitor would show it as a
// postage stamp, so there the screen is a software surface of the same
// size and format, and each flip scales it by a whole factor into the
// window: CV_SCALE (1 to 8), 3 when unset or out of range.
#include "platform/platform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#if CV_HANDHELD

SDL_Surface *platform_open_screen() {
    SDL_Surface *screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 16, 0);
    SDL_ShowCursor(SDL_DISABLE);
    return screen;
}

void platform_flip(SDL_Surface *screen) {
    SDL_Flip(screen);
}

// The video mode's surface belongs to SDL.
void platform_close_screen(SDL_Surface *) {}

#else

constexpr int PLATFORM_SCALE_DEFAULT = 3;
constexpr int PLATFORM_SCALE_MAX = 8;

static SDL_Surface *platform_window = nullptr;
// Same format as the screen, window sized; used only when the window's
// format differs from the screen's, so the scaled picture needs converting.
static SDL_Surface *platform_scaled = nullptr;
static int platform_scale = PLATFORM_SCALE_DEFAULT;

static int platform_scale_from_env() {
    const char *text = getenv("CV_SCALE");
    if (text == nullptr) {
        return PLATFORM_SCALE_DEFAULT;
    }
    char *end = nullptr;
    long scale = strtol(text, &end, 10);
    if (end == text || *end != '\0' || scale < 1 || scale > PLATFORM_SCALE_MAX) {
        return PLATFORM_SCALE_DEFAULT;
    }
    return static_cast<int>(scale);
}

static SDL_Surface *platform_rgb565_surface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

static bool platform_is_rgb565(const SDL_Surface *surface) {
    const SDL_PixelFormat *format = surface->format;
    return format->BytesPerPixel == 2 && format->Rmask == 0xF800 && format->Gmask == 0x07E0 &&
           format->Bmask == 0x001F;
}

SDL_Surface *platform_open_screen() {
    if (platform_scaled != nullptr) {
        SDL_FreeSurface(platform_scaled);
        platform_scaled = nullptr;
    }
    platform_scale = platform_scale_from_env();
    platform_window = SDL_SetVideoMode(SCREEN_WIDTH * platform_scale,
                                       SCREEN_HEIGHT * platform_scale, 16, SDL_SWSURFACE);
    if (platform_window == nullptr) {
        return nullptr;
    }
    SDL_WM_SetCaption("ColecoWiz", "ColecoWiz");
    SDL_ShowCursor(SDL_DISABLE);
    if (!platform_is_rgb565(platform_window)) {
        platform_scaled = platform_rgb565_surface(platform_window->w, platform_window->h);
        if (platform_scaled == nullptr) {
            return nullptr;
        }
    }
    return platform_rgb565_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
}

// Nearest-neighbour by a whole factor: each screen pixel becomes a
// scale x scale block, one row built and then copied down.
static void platform_scale_into(const SDL_Surface *screen, SDL_Surface *target, int scale) {
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint16_t *src = reinterpret_cast<const uint16_t *>(
            static_cast<const uint8_t *>(screen->pixels) + y * screen->pitch);
        uint8_t *row = static_cast<uint8_t *>(target->pixels) + y * scale * target->pitch;
        uint16_t *dst = reinterpret_cast<uint16_t *>(row);
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            for (int k = 0; k < scale; k++) {
                *dst++ = src[x];
            }
        }
        for (int k = 1; k < scale; k++) {
            memcpy(row + k * target->pitch, row, SCREEN_WIDTH * scale * 2);
        }
    }
}

void platform_flip(SDL_Surface *screen) {
    // After SDL_Quit (or before the first open) there is no window to show.
    if (platform_window == nullptr || screen == nullptr || SDL_GetVideoSurface() != platform_window) {
        return;
    }
    SDL_Surface *target = platform_scaled != nullptr ? platform_scaled : platform_window;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        return;
    }
    platform_scale_into(screen, target, platform_scale);
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    if (platform_scaled != nullptr) {
        SDL_BlitSurface(platform_scaled, nullptr, platform_window, nullptr);
    }
    SDL_Flip(platform_window);
}

void platform_close_screen(SDL_Surface *screen) {
    if (screen != nullptr) {
        SDL_FreeSurface(screen);
    }
    if (platform_scaled != nullptr) {
        SDL_FreeSurface(platform_scaled);
        platform_scaled = nullptr;
    }
}
#endif
