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

#if SDL_VERSION_ATLEAST(2, 0, 0)
static int platform_sdl_wait_event(SDL_Event *event, uint32_t timeout_ms) {
    if (timeout_ms == PLATFORM_WAIT_FOREVER) {
        return SDL_WaitEvent(event);
    }
    const uint32_t longest = 0x7FFFFFFF;
    const int got = timeout_ms == 0 ? SDL_PollEvent(event)
                                    : SDL_WaitEventTimeout(event, static_cast<int>(timeout_ms < longest ? timeout_ms : longest));
    return got != 0 && event->type != SDL_USEREVENT ? 1 : 0;
}
#else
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
#endif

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

bool platform_is_desktop() {
#if CV_HANDHELD
    return false;
#else
    return true;
#endif
}

const char *platform_error() {
    return SDL_GetError();
}
