#include "machine_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/cart.h"
#include "core/coleco.h"
#include "core/vdp.h"
#include "core/vdp_render.h"
#include "core/z80.h"
#include "tools/frame_png.h"

void machine_power_on() {
    ASSERT_TRUE(coleco_allocate());
    ASSERT_TRUE(vdp_render_init());
    std::memset(vdp_frame.pixels, 0, FRAME_WIDTH * FRAME_HEIGHT);
    // What survives a console reset starts from a known value too.
    vdp_state.read_address = 0;
    vdp_state.write_address = 0;
    vdp_state.first_byte = 0;
    z80_state = Z80State{};
    coleco_stop_after_frames = 0;
    coleco_set_video_standard(1);
    z80_state.cycles_per_slice = coleco_state.line_cycles;
    coleco_reset();
}

std::vector<uint8_t> machine_read_file(const std::string &path) {
    std::vector<uint8_t> bytes;
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return bytes;
    }
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return bytes;
}

// The boot ROM is assembled to exactly the BIOS size, so it loads as a BIOS.
bool machine_boot(const char *cart_path) {
    machine_power_on();
    if (!coleco_load_bios(machine_rom_path("boot").c_str()) || !cart_load_file(cart_path)) {
        return false;
    }
    coleco_reset();
    return true;
}

void machine_boot_images(const std::vector<uint8_t> &bios, const std::vector<uint8_t> &cart) {
    machine_power_on();
    ASSERT_LE(bios.size(), COLECO_BIOS_SIZE);
    ASSERT_LE(cart.size(), CART_MAX_SIZE);
    std::copy(bios.begin(), bios.end(), coleco_state.memory);
    std::copy(cart.begin(), cart.end(), coleco_state.memory + COLECO_CART_START);
    coleco_reset();
}

void machine_run_frames(int n) {
    coleco_run_frames(n);
}

std::string machine_rom_path(const char *stem) {
    return std::string(CV_ROM_DIR) + "/" + stem + ".rom";
}

static FrameRgb machine_frame_rgb() {
    return frame_rgb_from_indexed(vdp_frame.pixels, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
}

bool machine_frame_to_png(const char *path) {
    return frame_png_write(path, machine_frame_rgb());
}

void expect_frame_matches_png(const char *name) {
    expect_frame_matches_png_in(CV_TEST_DATA_DIR, name);
}

void expect_frame_matches_png_in(const char *folder, const char *name) {
    const std::string golden = std::string(folder) + "/" + name + ".png";
    const FrameRgb actual = machine_frame_rgb();
    const char *update = std::getenv("CV_UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0) {
        EXPECT_TRUE(frame_png_write(golden.c_str(), actual)) << "cannot write " << golden;
        return;
    }
    FrameRgb expected;
    if (!frame_png_read(golden.c_str(), &expected)) {
        ADD_FAILURE() << "no picture " << golden << " (run with CV_UPDATE_GOLDEN=1 to make it)";
        return;
    }
    if (expected.width != actual.width || expected.height != actual.height) {
        ADD_FAILURE() << golden << " is " << expected.width << "x" << expected.height << ", the frame "
                      << actual.width << "x" << actual.height;
        return;
    }
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < actual.rgb.size(); i += 3) {
        if (std::memcmp(&actual.rgb[i], &expected.rgb[i], 3) != 0) {
            if (differing++ == 0) {
                first = i / 3;
            }
        }
    }
    if (differing) {
        const std::string actual_path = std::string(name) + ".actual.png";
        frame_png_write(actual_path.c_str(), actual);
        const int x = static_cast<int>(first % actual.width);
        const int y = static_cast<int>(first / actual.width);
        const uint8_t *a = &actual.rgb[first * 3];
        const uint8_t *e = &expected.rgb[first * 3];
        ADD_FAILURE() << name << ": " << differing << " pixels differ, first at (" << x << ", " << y << "): frame "
                      << int(a[0]) << "," << int(a[1]) << "," << int(a[2]) << ", picture " << int(e[0]) << ","
                      << int(e[1]) << "," << int(e[2]) << "; frame written to " << actual_path;
    }
}
