// The real members of the platform seam: SDL's clock and event queue, the
// process replacement used at exit, and the handheld's register window.
#include "platform/platform.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include "platform/platform_registers.h"

static uint32_t platform_sdl_ticks_ms() {
    return SDL_GetTicks();
}

static void platform_sdl_delay_ms(uint32_t ms) {
    SDL_Delay(ms);
}

static void platform_nanosleep_nap() {
    const timespec nap = {0, static_cast<long>(PLATFORM_NAP_US) * 1000};
    nanosleep(&nap, nullptr);
}

static int platform_sdl_poll_event(SDL_Event *event) {
    return SDL_PollEvent(event);
}

// SDL 1.2 has no SDL_WaitEventTimeout: a one-shot timer pushes a user
// event that ends SDL_WaitEvent when nothing else came. A wake-up left over
// from a timer that fired just as another event arrived only ends a later
// wait early, which its caller takes as a timeout and waits again.
static Uint32 platform_timer_wake(Uint32, void *) {
    SDL_Event wake = {};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
    return 0;
}

static int platform_sdl_wait_event(SDL_Event *event, uint32_t timeout_ms) {
    if (SDL_PollEvent(event)) {
        return event->type == SDL_USEREVENT ? 0 : 1;
    }
    if (timeout_ms == 0) {
        return 0;
    }
    SDL_TimerID timer = nullptr;
    if (timeout_ms != PLATFORM_WAIT_FOREVER) {
        timer = SDL_AddTimer(timeout_ms, platform_timer_wake, nullptr);
    }
    const int got = SDL_WaitEvent(event);
    if (timer != nullptr) {
        SDL_RemoveTimer(timer);
    }
    return got != 0 && event->type != SDL_USEREVENT ? 1 : 0;
}

// A failed chdir is not checked on purpose: the launcher path is absolute,
// and if the directory is missing the launcher is missing too, so execv
// fails and the caller simply lets the process end.
static void platform_exec_replace_process(const char *dir, const char *path, char *const argv[]) {
    if (chdir(dir) != 0) {
    }
    execv(path, argv);
}

Platform platform = {
    platform_sdl_ticks_ms,
    platform_sdl_delay_ms,
    platform_nanosleep_nap,
    platform_sdl_poll_event,
    platform_sdl_wait_event,
    platform_exec_replace_process,
    platform_map_register_window,
    platform_unmap_register_window,
    platform_settle_register_window,
};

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
    SDL_JoystickEventState(SDL_ENABLE);
    SDL_JoystickOpen(0);
    if (SDL_NumJoysticks() > 1) {
        SDL_JoystickOpen(1);   // player 2's
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        return false;
    }
    platform_ignore_unused_events();
    return true;
}

bool platform_is_desktop() {
#if CV_HANDHELD
    return false;
#else
    return true;
#endif
}

void platform_stop() {
    SDL_Quit();
}

const char *platform_error() {
    return SDL_GetError();
}
