// Starting and stopping SDL 2 (the desktop).
#include <SDL.h>

#include "platform/platform.h"
#include "platform/platform_event_queue.h"

constexpr Uint32 PLATFORM_SDL_SUBSYSTEMS =
    SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

// The event types platform_next_event turns into something, and those SDL
// needs queued for its own sake: the window's (its renderer follows the
// window's size through them) and the joysticks' (the controllers' events
// are made from them).
static bool platform_event_type_used(Uint32 type) {
    switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:      // typing; SDL_StartTextInput enables it while a screen types
    case SDL_MOUSEMOTION:    // the spinners
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
    case SDL_DROPFILE:
    case SDL_USEREVENT:      // the wake-up of a timed wait
        return true;
    default:
        return (type >= SDL_JOYAXISMOTION && type <= SDL_JOYDEVICEREMOVED) ||
               (type >= SDL_CONTROLLERAXISMOTION && type <= SDL_CONTROLLERDEVICEREMAPPED);
    }
}

// The mouse's buttons and wheel, touches, gestures, the clipboard, the
// application's life cycle and the rest are never queued, so they can never
// crowd a key out of the queue. (SDL 2's own event types all lie below
// PLATFORM_LAST_SDL_EVENT.)
constexpr Uint32 PLATFORM_LAST_SDL_EVENT = 0x2100;

static void platform_ignore_unused_events() {
    for (Uint32 type = SDL_FIRSTEVENT + 1; type < PLATFORM_LAST_SDL_EVENT; type++) {
        if (!platform_event_type_used(type)) {
            SDL_EventState(type, SDL_IGNORE);
        }
    }
}

// A sound back-end that fails makes SDL's whole start fail; the program
// then starts without sound (opening the audio device reports it).
bool platform_start() {
    if (SDL_Init(PLATFORM_SDL_SUBSYSTEMS) < 0 && SDL_Init(PLATFORM_SDL_SUBSYSTEMS & ~SDL_INIT_AUDIO) < 0) {
        return false;
    }
    platform_pads_start();
    // SDL 2 starts with typing on; a screen with a text field asks for it.
    SDL_StopTextInput();
    platform_ignore_unused_events();
    return true;
}

void platform_stop() {
    platform_set_typing(false);
    platform_pads_stop();
    platform_screen_forget();
    SDL_Quit();
}
