// Presents the 320x240 screen a number of times through the platform, as
// the program's every frame does, and nothing else: the screen opened as
// the program opens it (CV_SCALE, SDL's video driver and renderer as the
// environment says), a picture in which no row is the one above and no
// frame the one before.
//   present_bench [frames, default 300]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/platform_surface.h"

static void present_bench_draw(SDL_Surface *screen, int frame) {
    for (int y = 0; y < platform_surface_height(screen); y++) {
        uint16_t *row = platform_surface_row(screen, y);
        for (int x = 0; x < platform_surface_width(screen); x++) {
            row[x] = static_cast<uint16_t>(x * 37 + y * 1031 + frame * 7919);
        }
    }
}

int main(int argc, char **argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    if (!platform_start()) {
        std::fprintf(stderr, "present_bench: %s\n", platform_error());
        return 1;
    }
    SDL_Surface *screen = platform_open_screen();
    if (screen == nullptr) {
        std::fprintf(stderr, "present_bench: %s\n", platform_error());
        return 1;
    }
    for (int frame = 0; frame < frames; frame++) {
        present_bench_draw(screen, frame);
        platform_flip(screen);
    }
    platform_close_screen(screen);
    platform_stop();
    return 0;
}
