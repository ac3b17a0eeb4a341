/*
 * Builds console machines for tests, drives them and checks their picture. The boot functions turn
 * files or byte vectors into a power-on description and insert the cartridge afterwards, so the
 * machine must be powered on before it gets a cartridge or runs frames. Running frames changes the
 * machine in place. The picture functions only read its indexed frame, and one helper turns that
 * into RGB for writing and comparing alike. No state is kept here between calls.
 */
#include "machine_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/vdp.h"
#include "core/vdp_render.h"
#include "tools/frame_png.h"

// Memory, VRAM and frame are parts of the machine: there is nothing else
// to allocate.
MachinePtr harness_new_machine() {
    MachinePtr machine = std::make_unique<Machine>();
    EXPECT_NE(machine, nullptr);
    return machine;
}

void harness_power_on(Machine *machine, PsgSink sound, int ntsc) {
    ASSERT_NE(machine, nullptr);
    const MachineDesc desc{nullptr, ntsc, nullptr, sound};
    machine_power_on(machine, &desc);
}

std::vector<uint8_t> harness_read_file(const std::string &path) {
    std::vector<uint8_t> bytes;
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return bytes;
    }
    uint8_t chunk[4096];
    size_t got;
    // A short chunk is normal at the end: 10000 bytes arrive as 4096, 4096 and 1808, then a read
    // of 0 stops the loop. A read error stops it too, leaving the bytes got so far.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return bytes;
}

// The boot ROM is assembled to exactly the BIOS size, so it loads as a BIOS.
bool harness_boot(Machine *machine, const char *cart_path, PsgSink sound, int ntsc) {
    const std::vector<uint8_t> bios = harness_read_file(harness_rom_path("boot"));
    const std::vector<uint8_t> cart = harness_read_file(cart_path);
    const bool bios_ok = bios.size() == COLECO_BIOS_SIZE;
    // No length goes with the pointer, so a BIOS of another size is replaced by null instead of
    // being passed on.
    const MachineDesc desc{bios_ok ? bios.data() : nullptr, ntsc, nullptr, sound};
    machine_power_on(machine, &desc);
    if (cart.size() >= COLECO_BANKED_MIN_SIZE) {
        machine_insert_banked_cart(machine, cart.data(), cart.size());
        // Power-on reset the console before the cartridge was there; this reset happens with it in
        // place. The plain cartridge below gets no second reset.
        machine_reset(machine);
    } else if (!cart.empty()) {
        machine_insert_cart(machine, cart.data(), cart.size());
    }
    return bios_ok && !cart.empty();
}

void harness_boot_images(Machine *machine, const std::vector<uint8_t> &bios, const std::vector<uint8_t> &cart) {
    harness_power_on(machine);
    // Both limits come before the copy into the fixed-size area. A failed assertion leaves only
    // this function, with the machine already powered on without a program.
    ASSERT_LE(bios.size(), COLECO_BIOS_SIZE);
    ASSERT_LE(cart.size(), COLECO_CART_SIZE);
    std::vector<uint8_t> bios_area(COLECO_BIOS_SIZE, COLECO_FILL);
    std::copy(bios.begin(), bios.end(), bios_area.begin());
    const MachineDesc desc{bios_area.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine, &desc);
    if (!cart.empty()) {
        machine_insert_cart(machine, cart.data(), cart.size());
    }
}

void harness_run_frames(Machine *machine, int n) {
    for (int frame = 0; frame < n; ++frame) {
        // This leaves the frame end pending, so the flush and the finish must follow before the
        // next frame.
        machine_run_frame(machine);
        machine_flush_sound(machine);
        machine_finish_frame(machine);
    }
}

std::string harness_rom_path(const char *stem) {
    return std::string(CV_ROM_DIR) + "/" + stem + ".rom";
}

static FrameRgb harness_frame_rgb(const Machine *machine) {
    return frame_rgb_from_indexed(machine->vdp.frame, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
}

bool harness_frame_to_png(const Machine *machine, const char *path) {
    return frame_png_write(path, harness_frame_rgb(machine));
}

void expect_frame_matches_png(const Machine *machine, const char *name) {
    expect_frame_matches_png_in(machine, CV_TEST_DATA_DIR, name);
}

void expect_frame_matches_png_in(const Machine *machine, const char *folder, const char *name) {
    const std::string golden = std::string(folder) + "/" + name + ".png";
    const FrameRgb actual = harness_frame_rgb(machine);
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
    // The loop below indexes both pictures by the frame's size, so the sizes must agree first.
    if (expected.width != actual.width || expected.height != actual.height) {
        ADD_FAILURE() << golden << " is " << expected.width << "x" << expected.height << ", the frame "
                      << actual.width << "x" << actual.height;
        return;
    }
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < actual.rgb.size(); i += 3) {
        if (std::memcmp(&actual.rgb[i], &expected.rgb[i], 3) != 0) {
            // Only the first difference is kept, as a pixel index: at width 272, byte offset 825
            // is pixel 275, reported as (3, 1).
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
        // The casts print the colour bytes as numbers; a uint8_t would be streamed as a character.
        ADD_FAILURE() << name << ": " << differing << " pixels differ, first at (" << x << ", " << y << "): frame "
                      << int(a[0]) << "," << int(a[1]) << "," << int(a[2]) << ", picture " << int(e[0]) << ","
                      << int(e[1]) << "," << int(e[2]) << "; frame written to " << actual_path;
    }
}
