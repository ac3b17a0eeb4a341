// cv_headless: runs a cartridge on the emulated console without a screen,
// sound or input for a number of frames and writes the last frame as a PNG
// picture (272 x 208, border included). For checking cartridges by eye and
// for making reference pictures.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/cart.h"
#include "core/coleco.h"
#include "core/vdp_render.h"
#include "core/z80.h"
#include "tools/frame_png.h"

static const char USAGE[] =
    "usage: cv_headless <bios> <cartridge> <frames> <out.png>\n"
    "Runs <cartridge> with the BIOS image <bios> (NTSC timing, controllers idle)\n"
    "for <frames> frames (at least 1) and writes the last frame to <out.png>.\n";

static bool headless_parse_frames(const char *text, long *frames) {
    char *end = nullptr;
    *frames = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && *frames >= 1 && *frames <= 1000000;
}

static int headless_fail(const char *what, const char *path) {
    std::fprintf(stderr, "cv_headless: %s %s\n", what, path);
    return 1;
}

int main(int argc, char **argv) {
    long frames = 0;
    if (argc != 5 || !headless_parse_frames(argv[3], &frames)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const char *bios = argv[1];
    const char *cartridge = argv[2];
    const char *out = argv[4];
    if (!coleco_allocate() || !vdp_render_init()) {
        std::fputs("cv_headless: out of memory\n", stderr);
        return 1;
    }
    if (!coleco_load_bios(bios)) {
        return headless_fail("can't load BIOS (8192 bytes needed):", bios);
    }
    if (!cart_load_file(cartridge)) {
        return headless_fail("can't load cartridge:", cartridge);
    }
    coleco_set_video_standard(1);
    z80_state.cycles_per_slice = coleco_state.line_cycles;
    coleco_reset();
    coleco_run_frames(static_cast<int>(frames));

    const FrameRgb picture = frame_rgb_from_indexed(vdp_frame.pixels, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
    if (!frame_png_write(out, picture)) {
        return headless_fail("can't write", out);
    }
    return 0;
}
