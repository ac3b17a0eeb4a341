// Joysticks read by their numbers, as the handheld's SDL 1.2 reads them:
// joystick 1 (a desktop's second gamepad) is player 2's, its hat or first
// two axes the directions and its first four buttons the left fire, right
// fire, purple and blue; any other joystick's buttons are the handheld's
// controls by their SDL numbers. On SDL 2 this reads the events of a
// joystick SDL did not open for the program (scripted ones).
#include <SDL.h>

#include "platform/platform_event_queue.h"

constexpr int PLATFORM_PLAYER2_JOYSTICK = 1;
constexpr int PLATFORM_AXIS_THRESHOLD = 16384;   // half the stick's travel
constexpr int PLATFORM_PLAYER2_BUTTONS = 4;      // left fire, right fire, purple, blue

static int platform_axis_direction(int value) {
    return value < -PLATFORM_AXIS_THRESHOLD ? -1 : value > PLATFORM_AXIS_THRESHOLD ? 1 : 0;
}

static void platform_push_stick(int axes, int dx, int dy) {
    PlatformEvent event = platform_event_of(PLATFORM_EVENT_PLAYER2_STICK, axes, true);
    event.dx = dx;
    event.dy = dy;
    platform_queue_push(event);
}

static void platform_translate_player2_pad(const SDL_Event &sdl) {
    if (sdl.type == SDL_JOYHATMOTION && sdl.jhat.hat == 0) {
        platform_push_stick(PLAYER2_STICK_X | PLAYER2_STICK_Y,
                            (sdl.jhat.value & SDL_HAT_RIGHT) ? 1 : (sdl.jhat.value & SDL_HAT_LEFT) ? -1 : 0,
                            (sdl.jhat.value & SDL_HAT_DOWN) ? 1 : (sdl.jhat.value & SDL_HAT_UP) ? -1 : 0);
    } else if (sdl.type == SDL_JOYAXISMOTION && sdl.jaxis.axis < 2) {
        const int direction = platform_axis_direction(sdl.jaxis.value);
        platform_push_stick(sdl.jaxis.axis == 0 ? PLAYER2_STICK_X : PLAYER2_STICK_Y, direction, direction);
    } else if ((sdl.type == SDL_JOYBUTTONDOWN || sdl.type == SDL_JOYBUTTONUP) &&
               sdl.jbutton.button < PLATFORM_PLAYER2_BUTTONS) {
        platform_queue_push(platform_event_of(PLATFORM_EVENT_PLAYER2, PLAYER2_LEFT_FIRE + sdl.jbutton.button,
                                              sdl.type == SDL_JOYBUTTONDOWN));
    }
}

// Which joystick an event came from, -1 for any other event.
static int platform_joystick_of(const SDL_Event &sdl) {
    switch (sdl.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: return sdl.jbutton.which;
    case SDL_JOYHATMOTION: return sdl.jhat.which;
    case SDL_JOYAXISMOTION: return sdl.jaxis.which;
    default: return -1;
    }
}

// The first joystick's hats and axes are not the handheld's: dropped.
bool platform_numbered_joystick(const SDL_Event &sdl) {
    const int joystick = platform_joystick_of(sdl);
    if (joystick < 0) {
        return false;
    }
    if (joystick == PLATFORM_PLAYER2_JOYSTICK) {
        platform_translate_player2_pad(sdl);
    } else if ((sdl.type == SDL_JOYBUTTONDOWN || sdl.type == SDL_JOYBUTTONUP) &&
               sdl.jbutton.button < PLATFORM_BUTTON_COUNT) {
        platform_queue_push(
            platform_event_of(PLATFORM_EVENT_BUTTON, sdl.jbutton.button, sdl.type == SDL_JOYBUTTONDOWN));
    }
    return true;
}

