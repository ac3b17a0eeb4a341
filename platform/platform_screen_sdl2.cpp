// The 320x240 16-bit screen every part of the program draws into, shown on
// a desktop through SDL 2's renderer.
//
// Each flip converts the screen once into a streaming texture in the
// format the renderer takes without converting again (for SDL's software
// renderer the window's own format; a renderer that takes RGB565 gets the
// screen as it is), and the renderer scales it: by the largest whole
// factor that fits the window, the rest black, so pixels stay square and
// even. The window can be resized and maximised; fullscreen is the whole
// desktop at its own resolution. The present waits for the display's
// refresh where the renderer can and the display refreshes at least 59
// times a second (so a wait is never longer than a frame), otherwise the
// program's own pacing alone keeps time; SDL_RENDER_VSYNC (SDL's hint)
// decides when given.
#include "platform/platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform_event_queue.h"
#include "platform/platform_scale.h"

constexpr int PLATFORM_VSYNC_MIN_HZ = 59;
constexpr int PLATFORM_RGB565_VALUES = 65536;

struct PlatformWindow {
    SDL_Window *window;
    Uint32 id;                      // the window's SDL number, to know it is still SDL's
    SDL_Renderer *renderer;
    SDL_Texture *texture;
    Uint32 texture_format;          // SDL_PIXELFORMAT_RGB565 when no conversion is needed
    int windowed_x, windowed_y;     // the window's place and size before fullscreen
    int windowed_w, windowed_h;
    const SDL_Surface *screen;      // what was shown last, for a refresh
    bool shown;                     // the texture holds a picture
    bool icon_asked;                // platform_window_wants_icon said so
    char title[320];                // the title set last
};

static PlatformWindow platform_window = {};
// RGB565 into the texture's 32-bit format, made when the texture is.
static Uint32 platform_rgb565_to_texture[PLATFORM_RGB565_VALUES];

static void platform_make_conversion(Uint32 format) {
    SDL_PixelFormat *to = SDL_AllocFormat(format);
    if (to == nullptr) {
        return;
    }
    for (int v = 0; v < PLATFORM_RGB565_VALUES; v++) {
        const Uint8 r = static_cast<Uint8>((v >> 11 & 0x1F) << 3);
        const Uint8 g = static_cast<Uint8>((v >> 5 & 0x3F) << 2);
        const Uint8 b = static_cast<Uint8>((v & 0x1F) << 3);
        platform_rgb565_to_texture[v] = SDL_MapRGB(to, r, g, b);
    }
    SDL_FreeFormat(to);
}

static bool platform_renderer_takes(const SDL_RendererInfo &info, Uint32 format) {
    for (Uint32 i = 0; i < info.num_texture_formats; i++) {
        if (info.texture_formats[i] == format) {
            return true;
        }
    }
    return false;
}

// RGB565 when the renderer takes it, but not on the software renderer,
// whose scaling is fast only between equal formats: there the window's
// format. Otherwise the renderer's first, its best.
static Uint32 platform_texture_format(SDL_Renderer *renderer, SDL_Window *window) {
    SDL_RendererInfo info = {};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0) {
        return SDL_PIXELFORMAT_RGB888;
    }
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const Uint32 window_format = SDL_GetWindowPixelFormat(window);
    if (software && SDL_BYTESPERPIXEL(window_format) == 4 && platform_renderer_takes(info, window_format)) {
        return window_format;
    }
    if (!software && platform_renderer_takes(info, SDL_PIXELFORMAT_RGB565)) {
        return SDL_PIXELFORMAT_RGB565;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; i++) {
        if (SDL_BYTESPERPIXEL(info.texture_formats[i]) == 4 && !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
            return info.texture_formats[i];
        }
    }
    return SDL_PIXELFORMAT_RGB888;
}

static void platform_display_size(int *width, int *height) {
    SDL_DisplayMode mode = {};
    *width = *height = 0;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        *width = mode.w;
        *height = mode.h;
    }
}

static bool platform_wants_vsync() {
    SDL_DisplayMode mode = {};
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate >= PLATFORM_VSYNC_MIN_HZ;
}

static SDL_Renderer *platform_make_renderer(SDL_Window *window) {
    const Uint32 vsync = platform_wants_vsync() ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, vsync);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

// Only a window of SDL's current start is destroyed: after an SDL_Quit
// that platform_stop did not see, the pointers are SDL's no more.
static void platform_destroy_window() {
    PlatformWindow &w = platform_window;
    if (w.window == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetWindowFromID(w.id) != w.window) {
        w = PlatformWindow{};
        return;
    }
    if (w.texture != nullptr) SDL_DestroyTexture(w.texture);
    if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
    if (w.window != nullptr) SDL_DestroyWindow(w.window);
    w = PlatformWindow{};
}

// The window (width x height), its renderer scaling
// the 320x240 picture by whole factors, and the texture. false, with SDL's
// error, when one cannot be made.
static bool platform_make_window(int width, int height) {
    PlatformWindow &w = platform_window;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    w.window = SDL_CreateWindow(w.title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_RESIZABLE);
    if (w.window == nullptr) return false;
    w.id = SDL_GetWindowID(w.window);
    SDL_SetWindowMinimumSize(w.window, SCREEN_WIDTH, SCREEN_HEIGHT);
    w.renderer = platform_make_renderer(w.window);
    if (w.renderer == nullptr) return false;
    if (SDL_RenderSetLogicalSize(w.renderer, SCREEN_WIDTH, SCREEN_HEIGHT) != 0 ||
        SDL_RenderSetIntegerScale(w.renderer, SDL_TRUE) != 0) {
        return false;
    }
    w.texture_format = platform_texture_format(w.renderer, w.window);
    w.texture = SDL_CreateTexture(w.renderer, w.texture_format, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                  SCREEN_HEIGHT);
    if (w.texture == nullptr) return false;
    // A format with alpha would be blended over the black: copied instead.
    SDL_SetTextureBlendMode(w.texture, SDL_BLENDMODE_NONE);
    if (w.texture_format != SDL_PIXELFORMAT_RGB565) {
        platform_make_conversion(w.texture_format);
    }
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

SDL_Surface *platform_open_screen() {
    int display_width = 0, display_height = 0;
    platform_display_size(&display_width, &display_height);
    char note[160];
    const int scale = platform_window_scale(getenv("CV_SCALE"), display_width, display_height, note, sizeof note);
    if (note[0] != '\0') {
        fprintf(stderr, "colecowiz: %s\n", note);
    }
    platform_destroy_window();
    std::snprintf(platform_window.title, sizeof platform_window.title, "ColecoWiz");
    if (!platform_make_window(SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale)) {
        platform_destroy_window();
        return nullptr;
    }
    SDL_Surface *screen = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 16, SDL_PIXELFORMAT_RGB565);
    if (screen == nullptr) {
        platform_destroy_window();
    }
    return screen;
}

// The screen into the locked texture, row by row through the table (or
// copied, for an RGB565 texture).
static bool platform_update_texture(const SDL_Surface *screen) {
    PlatformWindow &w = platform_window;
    void *pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.texture, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const auto *src = reinterpret_cast<const uint16_t *>(static_cast<const uint8_t *>(screen->pixels) +
                                                             y * screen->pitch);
        uint8_t *row = static_cast<uint8_t *>(pixels) + y * pitch;
        if (w.texture_format == SDL_PIXELFORMAT_RGB565) {
            std::memcpy(row, src, SCREEN_WIDTH * sizeof(uint16_t));
            continue;
        }
        auto *dst = reinterpret_cast<Uint32 *>(row);
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            dst[x] = platform_rgb565_to_texture[src[x]];
        }
    }
    SDL_UnlockTexture(w.texture);
    return true;
}

// The texture scaled into the window, black around it.
static void platform_present() {
    PlatformWindow &w = platform_window;
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
}

void platform_flip(SDL_Surface *screen) {
    PlatformWindow &w = platform_window;
    // After SDL_Quit (or before the first open) there is no window to show.
    if (w.window == nullptr || screen == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (!platform_update_texture(screen)) {
        return;
    }
    w.screen = screen;
    w.shown = true;
    platform_present();
}

void platform_screen_refresh() {
    PlatformWindow &w = platform_window;
    if (w.window != nullptr && w.shown && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        platform_present();
    }
}

// Fullscreen on the desktop's resolution. The window is first moved and
// sized to cover the desktop, for a display without a window manager,
// where SDL's fullscreen alone leaves it as it was; going back gives it its
// size again. A change the display refuses leaves the window as it was.
bool platform_toggle_fullscreen(SDL_Surface *screen) {
    PlatformWindow &w = platform_window;
    if (w.window == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetWindowFromID(w.id) != w.window) {
        return false;
    }
    if (platform_fullscreen()) {
        if (SDL_SetWindowFullscreen(w.window, 0) != 0) {
            return false;
        }
        SDL_SetWindowSize(w.window, w.windowed_w, w.windowed_h);
        SDL_SetWindowPosition(w.window, w.windowed_x, w.windowed_y);
    } else {
        SDL_GetWindowSize(w.window, &w.windowed_w, &w.windowed_h);
        SDL_GetWindowPosition(w.window, &w.windowed_x, &w.windowed_y);
        SDL_Rect desktop = {};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w.window), &desktop) == 0) {
            SDL_SetWindowPosition(w.window, desktop.x, desktop.y);
            SDL_SetWindowSize(w.window, desktop.w, desktop.h);
        }
        if (SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            SDL_SetWindowSize(w.window, w.windowed_w, w.windowed_h);
            SDL_SetWindowPosition(w.window, w.windowed_x, w.windowed_y);
            return false;
        }
    }
    platform_flip(screen);
    return true;
}

bool platform_fullscreen() {
    const PlatformWindow &w = platform_window;
    return w.window != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
           (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void platform_close_screen(SDL_Surface *screen) {
    if (screen != nullptr) {
        SDL_FreeSurface(screen);
    }
    platform_destroy_window();
}

void platform_screen_forget() {
    platform_destroy_window();
}

void platform_set_title(const char *title) {
    PlatformWindow &w = platform_window;
    if (w.window == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0 || std::strncmp(w.title, title, sizeof w.title) == 0) {
        return;
    }
    std::snprintf(w.title, sizeof w.title, "%s", title);
    SDL_SetWindowTitle(w.window, title);
}

bool platform_window_wants_icon() {
    PlatformWindow &w = platform_window;
    if (w.window == nullptr || w.icon_asked) {
        return false;
    }
    w.icon_asked = true;
    return true;
}

void platform_set_icon(SDL_Surface *icon) {
    if (platform_window.window != nullptr && icon != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_SetWindowIcon(platform_window.window, icon);
    }
}

SDL_Window *platform_sdl_window() {
    return platform_window.window;
}
