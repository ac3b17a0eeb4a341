// Run-ahead shows the frame an ordinary run shows 1 or 2 frames later with
// the same input, and leaves the machine as the ordinary run leaves it.
#include "frontend/rewind/run_ahead.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rewind_fixture.h"

namespace {

constexpr int WARM_UP = 150;
constexpr int FRAMES = 120;

TEST(RunAhead, ShowsTheFrameAnOrdinaryRunShowsThatManyFramesLater) {
    // The demo's balls move every frame; the controller bytes on screen follow the input.
    for (const char *cart : {"default", "controller_read"}) {
        for (int ahead_frames = 0; ahead_frames <= RUN_AHEAD_MAX; ++ahead_frames) {
            SCOPED_TRACE(std::string(cart) + ", " + std::to_string(ahead_frames) + " ahead");
            RewindMachine machine = rewind_boot(cart);
            ASSERT_TRUE(machine);
            for (int frame = 0; frame < WARM_UP; ++frame) rewind_run_frame(machine.get(), frame);
            RewindMachine ordinary = rewind_copy(machine.get());
            RunAhead ahead;
            ASSERT_TRUE(run_ahead_init(&ahead));
            int differs = 0;
            for (int frame = WARM_UP; frame < WARM_UP + FRAMES; ++frame) {
                rewind_run_frame(machine.get(), frame);
                const RewindMachine before = rewind_copy(machine.get());
                const uint8_t *shown = run_ahead_picture(&ahead, machine.get(), ahead_frames);
                ASSERT_TRUE(rewind_same(machine.get(), before.get())) << "machine put back after frame " << frame;
                // The ordinary run: this frame, then as many more with this frame's input held.
                rewind_run_frame(ordinary.get(), frame);
                ASSERT_EQ(std::memcmp(machine->vdp.frame, ordinary->vdp.frame, sizeof machine->vdp.frame), 0);
                RewindMachine later = rewind_copy(ordinary.get());
                for (int extra = 0; extra < ahead_frames; ++extra) rewind_run_frame(later.get(), frame);
                ASSERT_EQ(std::memcmp(shown, later->vdp.frame, sizeof later->vdp.frame), 0) << "frame " << frame;
                differs += std::memcmp(shown, machine->vdp.frame, sizeof machine->vdp.frame) != 0;
            }
            if (ahead_frames > 0 && std::strcmp(cart, "default") == 0) {
                EXPECT_GT(differs, 0) << "the demo's balls move: the pictures ahead show them further on";
            }
            run_ahead_free(&ahead);
        }
    }
}

}  // namespace
