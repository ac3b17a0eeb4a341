// Bringing up SDL, the screen, the work surfaces, the splash, the keypad
// skin and the audio device, in the order the handheld needs them.
#include "frontend/app.h"

#include <SDL.h>

#include "platform/platform.h"
#include "frontend/audio.h"
#include "frontend/gfx.h"
#include "frontend/settings.h"
#include "frontend/buttons.h"
#include "frontend/keypad.h"

constexpr Uint32 APP_SDL_SUBSYSTEMS = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
constexpr int APP_VERSION_X = 140;
constexpr int APP_VERSION_Y = 224;
constexpr int APP_VERSION_GREY = 160;
constexpr int APP_SPLASH_READS = 50;
constexpr uint32_t APP_SPLASH_HOLD_MS = 1000;

SDL_Surface *screen_surface = nullptr;
SDL_Surface *stretch_surface = nullptr;
SDL_Surface *slot_thumb_surfaces[APP_SLOT_COUNT] = {};
SDL_Surface *preview_surface = nullptr;

// A software surface in the screen's pixel format (no alpha).
static SDL_Surface *app_screen_format_surface(int width, int height) {
    const SDL_PixelFormat *format = screen_surface->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel, format->Rmask,
                                format->Gmask, format->Bmask, 0);
}

// Surfaces that cannot be made stay null; their users check for that.
static void app_create_thumbnail_surfaces() {
    for (int slot = 0; slot < APP_SLOT_COUNT; slot++) {
        slot_thumb_surfaces[slot] = app_screen_format_surface(APP_THUMB_WIDTH, APP_THUMB_HEIGHT);
        settings.slots[slot].thumbnail = slot_thumb_surfaces[slot];
    }
    preview_surface = app_screen_format_surface(APP_THUMB_WIDTH, APP_THUMB_HEIGHT);
    settings.browser_preview = preview_surface;
}

bool platform_init() {
    if (SDL_Init(APP_SDL_SUBSYSTEMS) < 0) {
        return false;
    }
    SDL_JoystickEventState(SDL_ENABLE);
    SDL_JoystickOpen(0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        return false;
    }
    gfx_select_font();
    screen_surface = platform_open_screen();
    if (screen_surface == nullptr) {
        return false;
    }
    settings.screen = screen_surface;
    stretch_surface = app_screen_format_surface(APP_STRETCH_WIDTH, APP_STRETCH_HEIGHT);
    settings.game_surface = stretch_surface;
    SDL_ShowCursor(SDL_DISABLE);
    splash_show();
    keypad_load_skin();
    keypad_init(screen_surface);
    app_create_thumbnail_surfaces();
    audio_open();
    platform.delay_ms(APP_SPLASH_HOLD_MS);
    // The start cartridge runs silent; leaving the main menu with sound
    // enabled starts the output.
    audio_pause();
    return true;
}

// Drawn twice so that both display pages hold the splash. The reads only
// drain pending events: the reader never waits, and the splash stays up
// mostly through the second platform_init spends afterwards.
void splash_show() {
    uint16_t grey = gfx_map_rgb(APP_VERSION_GREY, APP_VERSION_GREY, APP_VERSION_GREY);
    for (int page = 0; page < 2; page++) {
        gfx_show_splash();
        gfx_draw_text(APP_VERSION_X, APP_VERSION_Y, APP_VERSION, grey);
        gfx_flip();
    }
    ButtonSample sample;
    for (int i = 0; i < APP_SPLASH_READS; i++) {
        input_read_buttons(&sample);
        if ((sample.mask & (BUTTON_X | BUTTON_START)) != 0) {
            break;
        }
    }
}
