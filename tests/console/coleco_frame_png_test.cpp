// Frames as PNG pictures: what the headless tool and the golden pictures
// rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "console/vdp_render.h"
#include "machine_harness.h"
#include "tools/frame_png.h"

namespace {

std::string temp_path(const char *name) {
    return ::testing::TempDir() + name + std::to_string(getpid()) + ".png";
}

TEST(ColecoFramePng, FrameSurvivesAPngRoundTripThroughThePalette) {
    machine_power_on();
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) vdp_frame.pixels[i] = static_cast<uint8_t>((i / 7) % 16);
    const std::string path = temp_path("frame_round_trip");
    ASSERT_TRUE(machine_frame_to_png(path.c_str()));

    FrameRgb picture;
    ASSERT_TRUE(frame_png_read(path.c_str(), &picture));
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
    machine_power_on();
    EXPECT_FALSE(machine_frame_to_png("/nonexistent/folder/frame.png"));
}

}  // namespace
