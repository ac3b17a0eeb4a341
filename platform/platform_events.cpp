// Translating SDL's events. Keys are turned into the button they play
// here, so a key and the button it plays are the same switch from now on.
#include "platform/platform_events.h"

#include <SDL.h>

#include "platform/keyboard.h"
#include "platform/platform.h"

// Keys that do not play a button act on their press only, but the held
// ones, which say both.
static bool platform_translate_command(int command, bool down, PlatformEvent *event) {
    if (command == KEYBOARD_REWIND || command == KEYBOARD_FAST_FORWARD) {
        event->kind = command == KEYBOARD_REWIND ? PLATFORM_EVENT_REWIND : PLATFORM_EVENT_FAST_FORWARD;
        event->down = down;
        return true;
    }
    if (!down) {
        return false;
    }
    switch (command) {
    case KEYBOARD_QUIT: event->kind = PLATFORM_EVENT_QUIT; return true;
    case KEYBOARD_FULLSCREEN: event->kind = PLATFORM_EVENT_FULLSCREEN; return true;
    case KEYBOARD_PAUSE: event->kind = PLATFORM_EVENT_PAUSE; return true;
    case KEYBOARD_SCREENSHOT: event->kind = PLATFORM_EVENT_SCREENSHOT; return true;
    default: return false;
    }
}

// Return is START, but Alt+Return switches fullscreen. Its release is
// always START's, so START can never be left held.
static int platform_key_command(const SDL_KeyboardEvent &key, bool down) {
    const int button = keyboard_button_of_key(key.keysym.sym);
    if (down && key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0) {
        return KEYBOARD_FULLSCREEN;
    }
    // Shift+F fast-forwards too; F's release always ends it, shifted or not.
    if (key.keysym.sym == SDLK_f && (!down || (key.keysym.mod & KMOD_SHIFT) != 0)) {
        return KEYBOARD_FAST_FORWARD;
    }
    return button;
}

// The second gamepad is player 2's; the first keeps playing the handheld.
constexpr int PLATFORM_PLAYER2_JOYSTICK = 1;
constexpr int PLATFORM_AXIS_THRESHOLD = 16384;   // half the stick's travel
constexpr int PLATFORM_PLAYER2_BUTTONS = 4;      // left fire, right fire, purple, blue

static int platform_axis_direction(int value) {
    return value < -PLATFORM_AXIS_THRESHOLD ? -1 : value > PLATFORM_AXIS_THRESHOLD ? 1 : 0;
}

// Player 2's gamepad: its hat or its first two axes, its first four buttons.
static bool platform_translate_player2_pad(const SDL_Event &sdl, PlatformEvent *event) {
    if (sdl.type == SDL_JOYHATMOTION && sdl.jhat.hat == 0) {
        event->kind = PLATFORM_EVENT_PLAYER2_STICK;
        event->button = PLAYER2_STICK_X | PLAYER2_STICK_Y;
        event->dx = (sdl.jhat.value & SDL_HAT_RIGHT) ? 1 : (sdl.jhat.value & SDL_HAT_LEFT) ? -1 : 0;
        event->dy = (sdl.jhat.value & SDL_HAT_DOWN) ? 1 : (sdl.jhat.value & SDL_HAT_UP) ? -1 : 0;
        return true;
    }
    if (sdl.type == SDL_JOYAXISMOTION && sdl.jaxis.axis < 2) {
        event->kind = PLATFORM_EVENT_PLAYER2_STICK;
        event->button = sdl.jaxis.axis == 0 ? PLAYER2_STICK_X : PLAYER2_STICK_Y;
        event->dx = event->dy = platform_axis_direction(sdl.jaxis.value);
        return true;
    }
    if ((sdl.type == SDL_JOYBUTTONDOWN || sdl.type == SDL_JOYBUTTONUP) && sdl.jbutton.button < PLATFORM_PLAYER2_BUTTONS) {
        event->kind = PLATFORM_EVENT_PLAYER2;
        event->button = PLAYER2_LEFT_FIRE + sdl.jbutton.button;
        event->down = sdl.type == SDL_JOYBUTTONDOWN;
        return true;
    }
    return false;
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

// The mouse, the Shift keys and player 2's keys; false for any other event.
static bool platform_translate_desktop_extra(const SDL_Event &sdl, PlatformEvent *event) {
    if (sdl.type == SDL_MOUSEMOTION) {
        event->kind = PLATFORM_EVENT_MOTION;
        event->dx = sdl.motion.xrel;
        event->dy = sdl.motion.yrel;
        return event->dx != 0 || event->dy != 0;
    }
    if (sdl.type != SDL_KEYDOWN && sdl.type != SDL_KEYUP) {
        return false;
    }
    event->down = sdl.type == SDL_KEYDOWN;
    const int key = sdl.key.keysym.sym;
    if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) {
        event->kind = PLATFORM_EVENT_SPIN_SHIFT;
        return true;
    }
    const int control = keyboard_player2_control_of_key(key);
    if (control != KEYBOARD_NO_BUTTON) {
        event->kind = PLATFORM_EVENT_PLAYER2;
        event->button = control;
        return true;
    }
    return false;
}

// false for an event the program does not use.
static bool platform_translate(const SDL_Event &sdl, PlatformEvent *event) {
    event->kind = PLATFORM_EVENT_BUTTON;
    event->button = -1;
    event->down = false;
    event->dx = event->dy = 0;
    int button = -1;
    if (sdl.type == SDL_QUIT) {
        event->kind = PLATFORM_EVENT_QUIT;
        return true;
    }
    if (platform_joystick_of(sdl) == PLATFORM_PLAYER2_JOYSTICK) {
        return platform_translate_player2_pad(sdl, event);
    }
    if (platform_translate_desktop_extra(sdl, event)) {
        return true;
    }
    event->kind = PLATFORM_EVENT_BUTTON;
    if (sdl.type == SDL_JOYBUTTONDOWN || sdl.type == SDL_JOYBUTTONUP) {
        button = sdl.jbutton.button;
        event->down = sdl.type == SDL_JOYBUTTONDOWN;
    } else if (sdl.type == SDL_KEYDOWN || sdl.type == SDL_KEYUP) {
        event->down = sdl.type == SDL_KEYDOWN;
        button = platform_key_command(sdl.key, event->down);
        if (button < KEYBOARD_NO_BUTTON) {
            return platform_translate_command(button, event->down, event);
        }
    }
    if (button >= 0 && button < PLATFORM_BUTTON_COUNT) {
        event->button = button;
        return true;
    }
    return false;
}

bool platform_next_event(PlatformEvent *event) {
    SDL_Event sdl;
    while (platform.poll_event(&sdl)) {
        if (platform_translate(sdl, event)) {
            return true;
        }
    }
    return false;
}

bool platform_wait_event(PlatformEvent *event, uint32_t timeout_ms) {
    const uint32_t start = platform.ticks_ms();
    for (;;) {
        uint32_t left = PLATFORM_WAIT_FOREVER;
        if (timeout_ms != PLATFORM_WAIT_FOREVER) {
            const uint32_t spent = platform.ticks_ms() - start;
            left = spent >= timeout_ms ? 0 : timeout_ms - spent;
        }
        SDL_Event sdl;
        if (!platform.wait_event(&sdl, left)) {
            if (left != PLATFORM_WAIT_FOREVER && platform.ticks_ms() - start >= timeout_ms) {
                return false;
            }
            continue;   // an early wake-up: wait for what is left
        }
        if (platform_translate(sdl, event)) {
            return true;
        }
    }
}
