// The handheld's SDL 1.2: its buttons are joystick 0's, numbered as the
// handheld's controls; a second joystick (a desktop's) is player 2's
// (platform_pads_numbered.cpp).
#include <SDL.h>

#include "platform/platform_event_queue.h"

bool platform_pads_translate(const SDL_Event &sdl) {
    return platform_numbered_joystick(sdl);
}

void platform_pads_start() {
    SDL_JoystickEventState(SDL_ENABLE);
    SDL_JoystickOpen(0);
    if (SDL_NumJoysticks() > 1) {
        SDL_JoystickOpen(1);   // player 2's
    }
}

// SDL_Quit closes them.
void platform_pads_stop() {}
