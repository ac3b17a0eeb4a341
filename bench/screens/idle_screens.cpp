// Idle CPU per screen: the whole program (app_main) runs in the main
// thread as it does in the real binary, while a driver thread types the
// desktop keys that open each screen, lets it settle, and measures the CPU
// time of the whole process (every thread: SDL's timer and audio threads
// included) over the wall-clock time spent on it. The keys go in through
// SDL's own event queue, so they travel the program's real input path on
// any video driver, the dummy one included.
//   idle_screens [seconds per screen, 5 by default]
// One line per screen on standard output: "<screen> <percent of a core>".
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "frontend/app.h"

namespace {

// The main menu opens on "Load Rom"; these are its items' places.
constexpr int ITEM_HELP = 5, ITEM_LOAD_ROM = 7, ITEM_COMMENT = 8, ITEM_CHEATS = 9, ITEM_KEYBOARD = 10,
              ITEM_JOYSTICK = 11, ITEM_EXIT = 15;

struct Screen {
    const char *name;
    int item;          // main menu item opened with X; -1: none, -2: the L shoulder (settings)
    SDLKey leave;      // what goes back to the main menu
};

const Screen SCREENS[] = {
    {"main menu", -1, SDLK_UNKNOWN},
    {"browser", ITEM_LOAD_ROM, SDLK_TAB},   // letters are typed there on the desktop
    {"settings", -2, SDLK_a},
    {"joystick", ITEM_JOYSTICK, SDLK_a},
    {"keyboard", ITEM_KEYBOARD, SDLK_a},
    {"cheats", ITEM_CHEATS, SDLK_a},
    {"editor", ITEM_COMMENT, SDLK_TAB},
    {"help", ITEM_HELP, SDLK_TAB},
    {"exit prompt", ITEM_EXIT, SDLK_a},
};

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void push_key(SDLKey key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// A key pressed for 60 ms, then 200 ms of quiet.
void tap(SDLKey key) {
    push_key(key, true);
    sleep_ms(60);
    push_key(key, false);
    sleep_ms(200);
}

double cpu_seconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double wall_seconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A digest of the window's picture, so the report shows that each screen
// was a different one (read while the program sleeps in its wait).
unsigned picture_digest() {
    SDL_Surface *surface = SDL_GetVideoSurface();
    if (surface == nullptr || surface->pixels == nullptr) {
        return 0;
    }
    unsigned digest = 2166136261u;
    const auto *bytes = static_cast<const uint8_t *>(surface->pixels);
    for (int y = 0; y < surface->h; y++) {
        for (int x = 0; x < surface->pitch; x++) {
            digest = (digest ^ bytes[y * surface->pitch + x]) * 16777619u;
        }
    }
    return digest;
}

// Moves the main menu's cursor from `from` to `to` with DOWN.
void cursor_to(int *cursor, int to) {
    while (*cursor != to) {
        tap(SDLK_DOWN);
        *cursor = (*cursor + 1) % 16;
    }
}

void drive(int seconds, FILE *report) {
    sleep_ms(3000);   // the splash and the start
    int cursor = ITEM_LOAD_ROM;
    for (const Screen &screen : SCREENS) {
        if (screen.item >= 0) {
            cursor_to(&cursor, screen.item);
            tap(SDLK_x);
        } else if (screen.item == -2) {
            tap(SDLK_q);
        }
        sleep_ms(1000);
        const double cpu = cpu_seconds(), wall = wall_seconds();
        sleep_ms(seconds * 1000);
        const double share = (cpu_seconds() - cpu) / (wall_seconds() - wall);
        std::fprintf(report, "%-12s %5.1f%% of one core  (picture %08x)\n", screen.name, 100.0 * share,
                     picture_digest());
        std::fflush(report);
        if (screen.leave != SDLK_UNKNOWN) {
            tap(screen.leave);
            sleep_ms(300);
        }
    }
    push_key(SDLK_ESCAPE, true);
}

}  // namespace

int main(int argc, char **argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    // app_main closes the standard streams on its way out.
    FILE *report = fdopen(dup(STDOUT_FILENO), "w");
    std::thread driver(drive, seconds, report);
    char name[] = "colecowiz";
    char *program_argv[] = {name, nullptr};
    const int status = app_main(1, program_argv);
    driver.join();
    std::fclose(report);
    return status;
}
