// The 320x240 16-bit screen every part of the program draws into.
//
// The handheld's LCD is exactly that, so there the video mode itself is
// the screen and a flip shows it. A desktop monitor would show it as a
// postage stamp, so there the screen is a software surface of the same
// size and format, and each flip scales it by a whole factor into the
// window (platform/platform_scale.h). In fullscreen the window is the whole
// display and the picture sits in its middle on black.
#include "platform/platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform_scale.h"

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

// The handheld's LCD is always the whole screen.
bool platform_toggle_fullscreen(SDL_Surface *) {
    return false;
}

bool platform_fullscreen() {
    return false;
}

#else

// The display's own size, read before the first video mode is set (SDL
// reports the desktop mode then); 0 when SDL does not know it.
static int platform_display_width = 0;
static int platform_display_height = 0;
static SDL_Surface *platform_window = nullptr;
// Same format as the screen, window sized; used only when the window's
// format differs from the screen's, so the scaled picture needs converting.
static SDL_Surface *platform_scaled = nullptr;
static int platform_scale = PLATFORM_SCALE_DEFAULT;      // the factor in a window
static int platform_shown_scale = PLATFORM_SCALE_DEFAULT; // the factor now on screen
static int platform_left = 0;                            // the picture's corner in the window
static int platform_top = 0;
static bool platform_is_fullscreen = false;

static SDL_Surface *platform_rgb565_surface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

static bool platform_is_rgb565(const SDL_Surface *surface) {
    const SDL_PixelFormat *format = surface->format;
    return format->BytesPerPixel == 2 && format->Rmask == 0xF800 && format->Gmask == 0x07E0 &&
           format->Bmask == 0x001F;
}

static void platform_read_display_size() {
    if (platform_display_width > 0 || SDL_GetVideoSurface() != nullptr) {
        return;
    }
    const SDL_VideoInfo *info = SDL_GetVideoInfo();
    if (info != nullptr) {
        platform_display_width = info->current_w;
        platform_display_height = info->current_h;
    }
}

static void platform_free_scaled() {
    if (platform_scaled != nullptr) {
        SDL_FreeSurface(platform_scaled);
        platform_scaled = nullptr;
    }
}

// Sets the video mode: a window of the screen times platform_scale, or
// the whole display with the largest factor that fits, the picture in the
// middle and black around it. false when SDL refuses the mode.
static bool platform_set_mode(bool fullscreen) {
    platform_free_scaled();
    int width = SCREEN_WIDTH * platform_scale;
    int height = SCREEN_HEIGHT * platform_scale;
    Uint32 flags = SDL_SWSURFACE;
    platform_shown_scale = platform_scale;
    if (fullscreen && platform_display_width > 0 && platform_display_height > 0) {
        width = platform_display_width;
        height = platform_display_height;
        flags |= SDL_FULLSCREEN;
        platform_shown_scale = platform_fit_scale(width, height);
    }
    SDL_Surface *window = SDL_SetVideoMode(width, height, 16, flags);
    if (window == nullptr) {
        platform_window = nullptr;
        return false;
    }
    platform_window = window;
    platform_is_fullscreen = (flags & SDL_FULLSCREEN) != 0;
    platform_left = (window->w - SCREEN_WIDTH * platform_shown_scale) / 2;
    platform_top = (window->h - SCREEN_HEIGHT * platform_shown_scale) / 2;
    SDL_WM_SetCaption("ColecoWiz", "ColecoWiz");
    SDL_ShowCursor(SDL_DISABLE);
    if (!platform_is_rgb565(window)) {
        platform_scaled = platform_rgb565_surface(window->w, window->h);
        if (platform_scaled == nullptr) {
            return false;
        }
        SDL_FillRect(platform_scaled, nullptr, 0);
    }
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    return true;
}

SDL_Surface *platform_open_screen() {
    platform_read_display_size();
    char note[160];
    platform_scale = platform_window_scale(getenv("CV_SCALE"), platform_display_width, platform_display_height,
                                           note, sizeof note);
    if (note[0] != '\0') {
        fprintf(stderr, "colecowiz: %s\n", note);
    }
    if (!platform_set_mode(false)) {
        return nullptr;
    }
    return platform_rgb565_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
}

// Nearest-neighbour by a whole factor: each screen pixel becomes a
// scale x scale block, one row built and then copied down. (left, top) is
// the picture's corner in the target.
static void platform_scale_into(const SDL_Surface *screen, SDL_Surface *target, int scale, int left, int top) {
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint16_t *src = reinterpret_cast<const uint16_t *>(
            static_cast<const uint8_t *>(screen->pixels) + y * screen->pitch);
        uint8_t *row = static_cast<uint8_t *>(target->pixels) + (top + y * scale) * target->pitch + left * 2;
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
    platform_scale_into(screen, target, platform_shown_scale, platform_left, platform_top);
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    if (platform_scaled != nullptr) {
        SDL_BlitSurface(platform_scaled, nullptr, platform_window, nullptr);
    }
    SDL_Flip(platform_window);
}

// A mode SDL refuses leaves the window as it was, if it can be had back.
bool platform_toggle_fullscreen(SDL_Surface *screen) {
    if (platform_window == nullptr || SDL_GetVideoSurface() != platform_window) {
        return false;
    }
    const bool was_fullscreen = platform_is_fullscreen;
    if (!platform_set_mode(!was_fullscreen)) {
        platform_set_mode(was_fullscreen);
        platform_flip(screen);
        return false;
    }
    platform_flip(screen);
    return true;
}

bool platform_fullscreen() {
    return platform_is_fullscreen;
}

void platform_close_screen(SDL_Surface *screen) {
    if (screen != nullptr) {
        SDL_FreeSurface(screen);
    }
    platform_free_scaled();
    platform_window = nullptr;
    platform_is_fullscreen = false;
}
#endif
