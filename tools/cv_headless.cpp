// cv_headless: runs a cartridge on the emulated console without a screen,
// sound or input for a number of frames and writes the last frame as a PNG
// picture (272 x 208, border included). For checking cartridges by eye and
// for making reference pictures. The console is the program's: the Super
// Game Module plugged in, NTSC timing, a cartridge file read by the
// program's rules (formats/cart_image.h), a ".zip" one from the archive's
// first cartridge entry; options take the module out and select PAL.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/machine.h"
#include "core/vdp_render.h"
#include "formats/cart.h"
#include "formats/cart_image.h"
#include "tools/frame_png.h"

static const char USAGE[] =
    "usage: cv_headless [--no-sgm] [--pal] <bios> <cartridge> <frames> <out.png>\n"
    "Runs <cartridge> (a \".rom\"/\".col\" file, or a \".zip\" holding one) with the\n"
    "BIOS image <bios> on the program's console (the Super Game Module plugged in,\n"
    "NTSC timing, controllers idle) for <frames> frames (at least 1) and writes\n"
    "the last frame to <out.png>.\n"
    "  --no-sgm  the console without the Super Game Module\n"
    "  --pal     PAL timing (313 lines, 71364 CPU cycles a frame, instead of 262, 59736)\n";

struct HeadlessOptions {
    const char *bios;
    const char *cart;
    long frames;
    const char *out;
    bool sgm;
    bool ntsc;
};

static bool headless_parse_frames(const char *text, long *frames) {
    char *end = nullptr;
    *frames = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && *frames >= 1 && *frames <= 1000000;
}

// The options may stand anywhere; four other arguments in their order.
static bool headless_parse(int argc, char **argv, HeadlessOptions *options) {
    *options = HeadlessOptions{nullptr, nullptr, 0, nullptr, true, true};
    const char *positional[4];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-sgm") == 0) {
            options->sgm = false;
        } else if (std::strcmp(argv[i], "--pal") == 0) {
            options->ntsc = false;
        } else if (std::strncmp(argv[i], "--", 2) == 0 || count == 4) {
            return false;
        } else {
            positional[count++] = argv[i];
        }
    }
    if (count != 4 || !headless_parse_frames(positional[2], &options->frames)) {
        return false;
    }
    options->bios = positional[0];
    options->cart = positional[1];
    options->out = positional[3];
    return true;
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

// As the program tells them apart: by the ".zip" extension, in any case.
static bool headless_is_zip_name(const char *path) {
    const char *dot = std::strrchr(path, '.');
    return dot != nullptr && strcasecmp(dot, ".zip") == 0;
}

// A cartridge cut to 32 KB loads, and is told as the program tells it.
static void headless_tell_cut(const char *path, bool cut) {
    if (cut) {
        std::fprintf(stderr, "%s: %s\n", path, CART_CUT_TEXT);
    }
}

// The archive's first cartridge entry into `cart` (CART_MAX_BYTES + 1).
static bool headless_read_zip(const char *path, uint8_t *cart, size_t *placed) {
    uint8_t *archive = static_cast<uint8_t *>(std::malloc(CART_ZIP_FILE_LIMIT + 1));
    if (!archive) {
        return false;
    }
    const long size = headless_read(path, archive, CART_ZIP_FILE_LIMIT + 1);
    size_t entry_size = 0;
    const bool read = size >= 0 && cart_image_is_archive(archive, static_cast<size_t>(size)) &&
                      cart_image_zip_entry(archive, static_cast<size_t>(size), cart, CART_MAX_BYTES, placed,
                                           &entry_size);
    std::free(archive);
    headless_tell_cut(path, read && cart_image_cut(entry_size, *placed));
    return read;
}

// A plain file by the program's rules; a refused size is told as it tells it.
static int headless_read_cart(const char *path, uint8_t *cart, size_t *placed) {
    if (headless_is_zip_name(path)) {
        return headless_read_zip(path, cart, placed) ? 0 : headless_fail("no cartridge in the archive", path);
    }
    const long size = headless_read(path, cart, CART_MAX_BYTES + 1);
    if (size < 0) {
        return headless_fail("can't load cartridge:", path);
    }
    switch (cart_image_plain(cart, static_cast<size_t>(size), placed)) {
    case CART_IMAGE_ACCEPTED: headless_tell_cut(path, cart_image_cut(static_cast<size_t>(size), *placed)); return 0;
    case CART_IMAGE_SIZE_REFUSED: return headless_fail(CART_SIZE_REFUSED_TEXT, path);
    case CART_IMAGE_REFUSED: break;
    }
    return headless_fail("can't load cartridge:", path);
}

// Power-on, the module and the cartridge, then the console reset, in the
// program's order.
static int headless_run(const HeadlessOptions &options, Machine *machine, uint8_t *bios, uint8_t *cart) {
    if (headless_read(options.bios, bios, COLECO_BIOS_SIZE) != static_cast<long>(COLECO_BIOS_SIZE)) {
        return headless_fail("can't load BIOS (8192 bytes needed):", options.bios);
    }
    size_t placed = 0;
    if (const int status = headless_read_cart(options.cart, cart, &placed)) {
        return status;
    }
    const MachineDesc desc{bios, options.ntsc ? 1 : 0, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine, &desc);
    machine_set_sgm(machine, options.sgm ? 1 : 0);
    cart_image_insert(machine, cart, placed);
    machine_reset(machine);
    for (long frame = 0; frame < options.frames; ++frame) {
        machine_run_frame(machine);
        machine_flush_sound(machine);
    }

    const FrameRgb picture = frame_rgb_from_indexed(machine->vdp.frame, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
    if (!frame_png_write(options.out, picture)) {
        return headless_fail("can't write", options.out);
    }
    return 0;
}

int main(int argc, char **argv) {
    HeadlessOptions options;
    if (!headless_parse(argc, argv, &options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // The machine (over 1 MB with its bank store) and the file images live on
    // the heap.
    Machine *machine = static_cast<Machine *>(std::malloc(sizeof(Machine)));
    uint8_t *bios = static_cast<uint8_t *>(std::malloc(COLECO_BIOS_SIZE));
    uint8_t *cart = static_cast<uint8_t *>(std::malloc(CART_MAX_BYTES + 1));
    int status = 1;
    if (!machine || !bios || !cart) {
        std::fputs("cv_headless: out of memory\n", stderr);
    } else {
        status = headless_run(options, machine, bios, cart);
    }
    std::free(cart);
    std::free(bios);
    std::free(machine);
    return status;
}
