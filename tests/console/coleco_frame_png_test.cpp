// Frames as PNG pictures: what the headless tool and the golden pictures
// rely on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/vdp_render.h"
#include "machine_harness.h"
#include "tools/frame_png.h"

namespace {

// Fills a machine's frame with known palette indices, sends it through the PNG writer and reader
// or the golden comparison, and checks what comes back; bad paths and a text file exercise the
// refusals. The golden test hands its folder and machine to expect_golden through two globals, so
// both must be set before the first call. The process id in temporary names keeps test processes
// running side by side off each other's files.
std::string temp_path(const char *name) {
    return ::testing::TempDir() + name + std::to_string(getpid()) + ".png";
}

TEST(ColecoFramePng, FrameSurvivesAPngRoundTripThroughThePalette) {
    MachinePtr machine = harness_new_machine();
    harness_power_on(machine.get());
    // Runs of seven equal pixels step through all 16 palette entries: pixel 7 has index 1, pixel
    // 112 is back at 0.
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) machine->vdp.frame[i] = static_cast<uint8_t>((i / 7) % 16);
    const std::string path = temp_path("frame_round_trip");
    ASSERT_TRUE(harness_frame_to_png(machine.get(), path.c_str()));

    FrameRgb picture;
    ASSERT_TRUE(frame_png_read(path.c_str(), &picture));
    // Removed before the content checks, because a failing ASSERT leaves the test at once.
    std::remove(path.c_str());
    ASSERT_EQ(picture.width, FRAME_WIDTH);
    ASSERT_EQ(picture.height, FRAME_HEIGHT);
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) {
        const PaletteColour &c = vdp_palette[(i / 7) % 16];
        ASSERT_EQ(picture.rgb[i * 3 + 0], c.r) << i;
        ASSERT_EQ(picture.rgb[i * 3 + 1], c.g) << i;
        ASSERT_EQ(picture.rgb[i * 3 + 2], c.b) << i;
    }
}

TEST(ColecoFramePng, ReadingRefusesMissingAndNonPngFiles) {
    FrameRgb picture;
    EXPECT_FALSE(frame_png_read("/nonexistent/picture.png", &picture));
    const std::string path = temp_path("not_a_png");
    FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("this is text, not a picture\n", file);
    std::fclose(file);
    EXPECT_FALSE(frame_png_read(path.c_str(), &picture));
    std::remove(path.c_str());
}

TEST(ColecoFramePng, WritingRefusesAnUnwritablePath) {
    MachinePtr machine = harness_new_machine();
    harness_power_on(machine.get());
    EXPECT_FALSE(harness_frame_to_png(machine.get(), "/nonexistent/folder/frame.png"));
}

// The golden-picture check in a folder of its own: made with
// CV_UPDATE_GOLDEN=1, then matched, then told apart from a changed frame.
std::string golden_folder;
// Borrowed from the test's MachinePtr, which owns the machine; reset to null before that goes
// away.
const Machine *golden_machine = nullptr;

void expect_golden() { expect_frame_matches_png_in(golden_machine, golden_folder.c_str(), "golden"); }

TEST(ColecoFramePng, GoldenPictureIsWrittenThenMatched) {
    char pattern[] = "/tmp/coleco_golden_XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern must be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    golden_folder = pattern;
    const std::string golden = golden_folder + "/golden.png";
    MachinePtr machine = harness_new_machine();
    harness_power_on(machine.get());
    golden_machine = machine.get();
    // Indices stay within 0 to 12, so the 15 stored later is sure to change its pixel.
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) machine->vdp.frame[i] = static_cast<uint8_t>(i % 13);

    EXPECT_NONFATAL_FAILURE(expect_golden(), "CV_UPDATE_GOLDEN=1");   // no picture yet
    setenv("CV_UPDATE_GOLDEN", "1", 1);
    expect_golden();
    // The variable holds for the whole process; it must be gone before the next call, which is
    // meant to compare.
    unsetenv("CV_UPDATE_GOLDEN");
    expect_golden();

    // Row 5, column 3, reported below as (3, 5): x comes first.
    machine->vdp.frame[5 * FRAME_WIDTH + 3] = 15;
    EXPECT_NONFATAL_FAILURE(expect_golden(), "1 pixels differ, first at (3, 5)");
    std::remove("golden.actual.png");
    std::remove(golden.c_str());
    // rmdir removes only an empty folder, so the picture has to go first.
    rmdir(golden_folder.c_str());
    golden_machine = nullptr;
}

TEST(ColecoFramePng, BootNeedsALoadableCartridge) {
    MachinePtr machine = harness_new_machine();
    EXPECT_FALSE(harness_boot(machine.get(), "/nonexistent/cartridge.rom"));
    // Same machine again: a refused boot must leave it bootable.
    EXPECT_TRUE(harness_boot(machine.get(), harness_rom_path("default").c_str()));
}

}  // namespace
