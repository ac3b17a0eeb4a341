// cv_headless: runs a cartridge on the emulated console without a screen,
// sound or input for a number of frames and writes the last frame as a PNG
// picture (272 x 208, border included). For checking cartridges by eye and
// for making reference pictures.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/machine.h"
#include "core/vdp_render.h"
#include "formats/cart.h"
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

// Up to `capacity` leading bytes of a file; the count read, or -1 when the
// file cannot be opened.
static long headless_read(const char *path, uint8_t *out, size_t capacity) {
    FILE *file = std::fopen(path, "rb");
    if (!file) {
        return -1;
    }
    const size_t got = std::fread(out, 1, capacity, file);
    std::fclose(file);
    return static_cast<long>(got);
}

static int headless_run(const char *bios_path, const char *cart_path, long frames, const char *out,
                        Machine *machine, uint8_t *bios, uint8_t *cart) {
    if (headless_read(bios_path, bios, COLECO_BIOS_SIZE) != static_cast<long>(COLECO_BIOS_SIZE)) {
        return headless_fail("can't load BIOS (8192 bytes needed):", bios_path);
    }
    // The program's rules for a cartridge file: a banked one of 64 KB to
    // 1 MB, or a plain one with the header and at least 4096 bytes, of
    // which at most the first 32 KB go to 0x8000.
    const long cart_size = headless_read(cart_path, cart, CART_MAX_BYTES + 1);
    if (cart_size > 0 && cart_size_refused(static_cast<size_t>(cart_size))) {
        return headless_fail(CART_SIZE_REFUSED_TEXT, cart_path);
    }
    const bool banked = cart_size > 0 && cart_banked_size(static_cast<size_t>(cart_size));
    bool accepted = false;
    size_t placed = 0;
    if (banked) {
        placed = static_cast<size_t>(cart_size);
        accepted = cart_banked_accepted(cart, placed);
    } else if (cart_size >= 0) {
        placed = cart_plain_placed(cart, static_cast<size_t>(cart_size), &accepted);
    }
    if (!accepted) {
        return headless_fail("can't load cartridge:", cart_path);
    }
    const MachineDesc desc{bios, 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine, &desc);
    if (banked) {
        machine_insert_banked_cart(machine, cart, placed);
        machine_reset(machine);
    } else {
        machine_insert_cart(machine, cart, placed);
    }
    for (long frame = 0; frame < frames; ++frame) {
        machine_run_frame(machine);
        machine_flush_sound(machine);
    }

    const FrameRgb picture = frame_rgb_from_indexed(machine->vdp.frame, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
    if (!frame_png_write(out, picture)) {
        return headless_fail("can't write", out);
    }
    return 0;
}

int main(int argc, char **argv) {
    long frames = 0;
    if (argc != 5 || !headless_parse_frames(argv[3], &frames)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // The machine (about 140 KB) and the two file images live on the heap.
    Machine *machine = static_cast<Machine *>(std::malloc(sizeof(Machine)));
    uint8_t *bios = static_cast<uint8_t *>(std::malloc(COLECO_BIOS_SIZE));
    uint8_t *cart = static_cast<uint8_t *>(std::malloc(CART_MAX_BYTES + 1));
    int status = 1;
    if (!machine || !bios || !cart) {
        std::fputs("cv_headless: out of memory\n", stderr);
    } else {
        status = headless_run(argv[1], argv[2], frames, argv[4], machine, bios, cart);
    }
    std::free(cart);
    std::free(bios);
    std::free(machine);
    return status;
}
