/*
 * Pins down how a fast-forward setting is clamped to a usable speed, and which frames are shown at
 * that speed.
 */
#include "frontend/rewind/fast_forward.h"

#include <gtest/gtest.h>

namespace {

TEST(FastForward, SpeedIsKeptFromOneToEight) {
    // Each limit is tried with its outer neighbour: 0 gives 1, 9 gives 8.
    const struct { int setting, speed; } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {4, 4}, {8, 8}, {9, 8}, {100, 8}};
    for (const auto &c : cases) EXPECT_EQ(fast_forward_speed(c.setting), c.speed) << c.setting;
}

TEST(FastForward, ShowsTheLastFrameOfEachGroupOfSpeed) {
    const struct { int speed; const char *shown; } cases[] = {
        {1, "111111111111"},
        {2, "010101010101"},
        {4, "000100010001"},
        {8, "000000010000"},
        {0, "111111111111"},   // a setting below 1 runs at normal speed
    };
    for (const auto &c : cases) {
        std::string shown;
        // Counting starts at 0, so speed 4 shows frames 3, 7 and 11.
        for (uint32_t frame = 0; frame < 12; ++frame) shown += fast_forward_shows(frame, c.speed) ? '1' : '0';
        EXPECT_EQ(shown, c.shown) << "speed " << c.speed;
    }
}

}  // namespace
