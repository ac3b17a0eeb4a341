// The 320x240 16-bit screen every part of the program draws into, on the
// handheld's SDL 1.2: its LCD is exactly that, so the video mode itself is
// the screen and a flip shows it.
#include "platform/platform.h"

#include <SDL.h>

#include "platform/platform_event_queue.h"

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


// The LCD keeps what it shows.
void platform_screen_refresh() {}

void platform_set_title(const char *) {}

bool platform_window_wants_icon() {
    return false;
}

void platform_set_icon(SDL_Surface *) {}

void platform_screen_forget() {}
