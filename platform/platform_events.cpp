// Translating SDL's events. Keys are turned into the button they play
// here, so a key and the button it plays are the same switch from now on.
#include "platform/platform_events.h"

#include <SDL.h>

#include "platform/keyboard.h"
#include "platform/platform.h"

static void platform_translate(const SDL_Event &sdl, PlatformEvent *event) {
    event->kind = PLATFORM_EVENT_OTHER;
    event->button = -1;
    event->down = false;
    int button = -1;
    if (sdl.type == SDL_QUIT) {
        event->kind = PLATFORM_EVENT_QUIT;
        return;
    }
    if (sdl.type == SDL_JOYBUTTONDOWN || sdl.type == SDL_JOYBUTTONUP) {
        button = sdl.jbutton.button;
        event->down = sdl.type == SDL_JOYBUTTONDOWN;
    } else if (sdl.type == SDL_KEYDOWN || sdl.type == SDL_KEYUP) {
        button = keyboard_button_of_key(sdl.key.keysym.sym);
        event->down = sdl.type == SDL_KEYDOWN;
        if (button == KEYBOARD_QUIT) {
            // Only the press leaves; Escape's release is just another event.
            event->kind = event->down ? PLATFORM_EVENT_QUIT : PLATFORM_EVENT_OTHER;
            return;
        }
    }
    if (button >= 0 && button < PLATFORM_BUTTON_COUNT) {
        event->kind = PLATFORM_EVENT_BUTTON;
        event->button = button;
    }
}

bool platform_next_event(PlatformEvent *event) {
    SDL_Event sdl;
    if (!platform.poll_event(&sdl)) {
        return false;
    }
    platform_translate(sdl, event);
    return true;
}
