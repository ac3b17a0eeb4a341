// Starting and stopping SDL 1.2 (the handheld).
#include <SDL.h>

#include "platform/platform.h"
#include "platform/platform_event_queue.h"

constexpr Uint32 PLATFORM_SDL_SUBSYSTEMS = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;

// The event types platform_next_event turns into something.
static bool platform_event_type_used(int type) {
    switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYAXISMOTION:   // player 2's gamepad
    case SDL_JOYHATMOTION:
    case SDL_MOUSEMOTION:     // the spinners
    case SDL_QUIT:
    case SDL_USEREVENT:   // the wake-up of a timed wait
        return true;
    default:
        return false;
    }
}

static void platform_ignore_unused_events() {
    for (int type = 0; type < SDL_NUMEVENTS; type++) {
        if (!platform_event_type_used(type)) {
            SDL_EventState(static_cast<Uint8>(type), SDL_IGNORE);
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        return false;
    }
    platform_ignore_unused_events();
    return true;
}

void platform_stop() {
    platform_pads_stop();
    platform_screen_forget();
    SDL_Quit();
}
