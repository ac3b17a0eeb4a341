// The 320x240 16-bit screen every part of the program draws into, shown on
// a desktop through SDL 2's renderer.
//
// Each flip converts the screen once into a streaming texture in the
// format the renderer takes without converting again (for SDL's software
// renderer the window's own format; a renderer that takes RGB565 gets the
// screen as it is), and the renderer scales it: by the largest whole
// factor that fits the window, the rest black, so pixels stay square and
// even. SDL's software renderer scales at about nine instructions a
// pixel, so for it the texture is the picture already scaled by that
// factor (each pixel converted once, its copies stored), which the
// renderer copies row by row; a renderer on the graphics card gets the
// 320x240 texture and scales it there. The window can be resized and maximised; fullscreen is the whole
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
    bool software;                  // SDL's software renderer: the texture is scaled here
    int texture_scale;              // the texture is the screen times this
    int cleared_w, cleared_h;       // the output's size at the last clear
    int windowed_x, windowed_y;     // the window's place and size before fullscreen
    int windowed_w, windowed_h;
    SDL_Surface *screen;            // what was shown last, for a refresh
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

// Whether the renderer is OpenGL drawn by Mesa's software rasteriser (an
// X server without a graphics card, such as Xvfb): its threads take far
// more of the processor than SDL's software renderer does for the same
// picture.
static bool platform_renderer_is_emulated(SDL_Renderer *renderer) {
    SDL_RendererInfo info = {};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GlGetString = const unsigned char *(*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;   // GL_RENDERER
    const auto gl_get_string = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto *name = gl_get_string != nullptr ? reinterpret_cast<const char *>(gl_get_string(GL_RENDERER_NAME)) : nullptr;
    return name != nullptr && (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr ||
                               std::strstr(name, "Software Rasterizer") != nullptr);
}

// SDL's software renderer; it draws straight into the window (the hint in
// platform_make_renderer), not through an OpenGL texture of SDL's own,
// which X11 would otherwise get.
static SDL_Renderer *platform_software_renderer(SDL_Window *window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// SDL's best renderer (SDL_RENDER_DRIVER, SDL's own hint, chooses another),
// but the software one where that is OpenGL without a graphics card or
// none can be had.
static SDL_Renderer *platform_make_renderer(SDL_Window *window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");   // for the software renderer, however chosen
    const Uint32 vsync = platform_wants_vsync() ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, vsync);
    if (renderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && platform_renderer_is_emulated(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (renderer == nullptr) {
        renderer = platform_software_renderer(window);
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

// The factor the texture is to have: the software renderer's picture
// scale for the window's size now, 1 for the others.
static int platform_texture_scale_wanted() {
    PlatformWindow &w = platform_window;
    int width = 0, height = 0;
    if (!w.software || SDL_GetRendererOutputSize(w.renderer, &width, &height) != 0) {
        return 1;
    }
    const int across = width / SCREEN_WIDTH, down = height / SCREEN_HEIGHT;
    const int fit = across < down ? across : down;
    return fit < 1 ? 1 : fit;
}

// The texture made (again) at the factor wanted; false when it cannot be.
static bool platform_fit_texture() {
    PlatformWindow &w = platform_window;
    const int scale = platform_texture_scale_wanted();
    if (w.texture != nullptr && scale == w.texture_scale) {
        return true;
    }
    if (w.texture != nullptr) {
        SDL_DestroyTexture(w.texture);
    }
    w.texture_scale = scale;
    w.texture = SDL_CreateTexture(w.renderer, w.texture_format, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH * scale,
                                  SCREEN_HEIGHT * scale);
    if (w.texture == nullptr) {
        return false;
    }
    // A format with alpha would be blended over the black: copied instead.
    SDL_SetTextureBlendMode(w.texture, SDL_BLENDMODE_NONE);
    return true;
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
    SDL_RendererInfo info = {};
    w.software = SDL_GetRendererInfo(w.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    w.texture_format = platform_texture_format(w.renderer, w.window);
    if (w.texture_format != SDL_PIXELFORMAT_RGB565) {
        platform_make_conversion(w.texture_format);
    }
    SDL_ShowCursor(SDL_DISABLE);
    return platform_fit_texture();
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

// One screen row into a texture row, each pixel SCALE times across: one
// table step a pixel, two pixels a turn, their copies stored in loops the
// compiler unrolls.
template <int SCALE>
static void platform_widen_row(const uint16_t *src, Uint32 *dst) {
    for (int x = 0; x < SCREEN_WIDTH; x += 2) {
        const Uint32 left = platform_rgb565_to_texture[src[x]];
        const Uint32 right = platform_rgb565_to_texture[src[x + 1]];
        for (int k = 0; k < SCALE; k++) {
            dst[k] = left;
        }
        for (int k = 0; k < SCALE; k++) {
            dst[SCALE + k] = right;
        }
        dst += 2 * SCALE;
    }
}

// Any factor above those made at compile time.
static void platform_widen_row_by(const uint16_t *src, Uint32 *dst, int scale) {
    for (int x = 0; x < SCREEN_WIDTH; x++) {
        const Uint32 pixel = platform_rgb565_to_texture[src[x]];
        for (int k = 0; k < scale; k++) {
            *dst++ = pixel;
        }
    }
}

// One screen row into texture rows: widened, then the row copied `scale`
// times down.
static void platform_convert_row(const uint16_t *src, uint8_t *row, int pitch, int scale) {
    auto *dst = reinterpret_cast<Uint32 *>(row);
    switch (scale) {
    case 1: platform_widen_row<1>(src, dst); break;
    case 2: platform_widen_row<2>(src, dst); break;
    case 3: platform_widen_row<3>(src, dst); break;
    case 4: platform_widen_row<4>(src, dst); break;
    default: platform_widen_row_by(src, dst, scale); break;
    }
    for (int k = 1; k < scale; k++) {
        std::memcpy(row + k * pitch, row, static_cast<size_t>(SCREEN_WIDTH * scale) * sizeof(Uint32));
    }
}

// The screen into the locked texture: converted through the table (and
// scaled, for the software renderer), or copied as it is for an RGB565
// texture.
static bool platform_update_texture(const SDL_Surface *screen) {
    PlatformWindow &w = platform_window;
    void *pixels = nullptr;
    int pitch = 0;
    if (!platform_fit_texture() || SDL_LockTexture(w.texture, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const auto *src = reinterpret_cast<const uint16_t *>(static_cast<const uint8_t *>(screen->pixels) +
                                                             y * screen->pitch);
        uint8_t *row = static_cast<uint8_t *>(pixels) + y * w.texture_scale * pitch;
        if (w.texture_format == SDL_PIXELFORMAT_RGB565) {
            std::memcpy(row, src, SCREEN_WIDTH * sizeof(uint16_t));
        } else {
            platform_convert_row(src, row, pitch, w.texture_scale);
        }
    }
    SDL_UnlockTexture(w.texture);
    return true;
}

// The texture scaled into the window, black around it. The software
// renderer draws into the window's own pixels, which keep the black from
// the last clear: it is cleared again only when the window's size changes.
// Other renderers draw into buffers of their own, cleared every time.
static void platform_present() {
    PlatformWindow &w = platform_window;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(w.renderer, &width, &height);
    if (!w.software || width != w.cleared_w || height != w.cleared_h) {
        SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
        SDL_RenderClear(w.renderer);
        w.cleared_w = width;
        w.cleared_h = height;
    }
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

// Shown again from the screen, which the window's new size may want
// scaled by another factor.
void platform_screen_refresh() {
    PlatformWindow &w = platform_window;
    if (w.window != nullptr && w.shown && w.screen != nullptr) {
        platform_flip(w.screen);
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
