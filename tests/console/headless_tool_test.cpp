// The headless tool (tools/cv_headless) run as a program: its argument
// checks, its failures on missing or refused files, and the picture it
// writes, which must be the frame the console test harness sees after the
// same number of frames.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/vdp_render.h"
#include "machine_harness.h"
#include "tools/frame_png.h"

namespace {

std::string temp_path(const char *name) {
    return ::testing::TempDir() + name + std::to_string(getpid());
}

// Runs the tool with the arguments (already quoted where needed); returns
// its exit status, or -1 when it did not exit normally.
int run_tool(const std::string &arguments) {
#ifdef CV_TARGET_RUN
    const std::string command = "'" CV_TARGET_RUN "' '" CV_HEADLESS "' " + arguments + " 2>/dev/null";
#else
    const std::string command = std::string("'") + CV_HEADLESS + "' " + arguments + " 2>/dev/null";
#endif
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const std::string &text) { return "'" + text + "'"; }

TEST(HeadlessTool, RefusesBadArgumentsAndFiles) {
    const std::string boot = quoted(harness_rom_path("boot"));
    const std::string demo = quoted(harness_rom_path("default"));
    const std::string out = temp_path("headless_refused") + ".png";
    const std::string short_bios = temp_path("headless_short_bios") + ".rom";
    FILE *file = std::fopen(short_bios.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    for (int i = 0; i < 8191; ++i) std::fputc(0, file);
    std::fclose(file);
    struct Row {
        const char *situation;
        std::string arguments;
        int status;   // 2: usage, 1: a file problem
    };
    const Row rows[] = {
        {"no arguments", "", 2},
        {"three arguments", boot + " " + demo + " 10", 2},
        {"five arguments", boot + " " + demo + " 10 " + quoted(out) + " extra", 2},
        {"zero frames", boot + " " + demo + " 0 " + quoted(out), 2},
        {"frames not a number", boot + " " + demo + " ten " + quoted(out), 2},
        {"frames with trailing text", boot + " " + demo + " 10x " + quoted(out), 2},
        {"missing BIOS", "/nonexistent/coleco.rom " + demo + " 10 " + quoted(out), 1},
        {"BIOS shorter than 8 KB", quoted(short_bios) + " " + demo + " 10 " + quoted(out), 1},
        {"missing cartridge", boot + " /nonexistent/game.rom 10 " + quoted(out), 1},
        {"a BIOS is no cartridge", boot + " " + boot + " 10 " + quoted(out), 1},
        {"unwritable picture", boot + " " + demo + " 1 /nonexistent/folder/frame.png", 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.situation);
        std::remove(out.c_str());
        EXPECT_EQ(run_tool(row.arguments), row.status);
        FILE *picture = std::fopen(out.c_str(), "rb");
        EXPECT_EQ(picture != nullptr, row.status == 0) << "picture written only on success";
        if (picture) std::fclose(picture);
    }
    std::remove(out.c_str());
    std::remove(short_bios.c_str());
}

TEST(HeadlessTool, WritesTheLastFrameAsTheHarnessSeesIt) {
    const std::string out = temp_path("headless_demo") + ".png";
    ASSERT_EQ(run_tool(quoted(harness_rom_path("boot")) + " " + quoted(harness_rom_path("default")) + " 30 " +
                       quoted(out)),
              0);
    FrameRgb written;
    ASSERT_TRUE(frame_png_read(out.c_str(), &written));
    std::remove(out.c_str());
    EXPECT_EQ(written.width, FRAME_WIDTH);
    EXPECT_EQ(written.height, FRAME_HEIGHT);

    // The same run inside the test, compared pixel for pixel.
    MachinePtr machine = harness_new_machine();
    ASSERT_TRUE(harness_boot(machine.get(), harness_rom_path("default").c_str()));
    harness_run_frames(machine.get(), 30);
    const FrameRgb seen = frame_rgb_from_indexed(machine->vdp.frame, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
    EXPECT_TRUE(written.rgb == seen.rgb) << "the tool's picture is not the 30th frame";
}

}  // namespace
