// The real members of the platform seam: SDL's clock and event queue, the
// process replacement used at exit, and the handheld's register window.
#include "platform/platform.h"

#include <SDL.h>
#include <unistd.h>

#include "frontend/app.h"
#include "platform/platform_registers.h"

static uint32_t platform_sdl_ticks_ms() {
    return SDL_GetTicks();
}

static void platform_sdl_delay_ms(uint32_t ms) {
    SDL_Delay(ms);
}

// Every reader of events (the button reader, the splash) goes through here,
// so this is the one place that sees the desktop window's close button. It
// leaves the program the way the menu's "Exit" does, through app_exit(0),
// so the exit handler still restores the clock and starts the launcher.
// The handheld has no window and never sends SDL_QUIT.
static int platform_sdl_poll_event(SDL_Event *event) {
    int pending = SDL_PollEvent(event);
    if (pending && event->type == SDL_QUIT) {
        app_exit(0);
    }
    return pending;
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
    platform_sdl_poll_event,
    platform_exec_replace_process,
    platform_map_register_window,
    platform_unmap_register_window,
    platform_settle_register_window,
};
