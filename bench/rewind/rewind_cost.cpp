// What bench/rewind_cost.py counts under callgrind: the demo cartridge for
// a number of frames, each followed by a rewind push, a run-ahead, or
// nothing.
//
//     rewind_cost <frames> <frame|push|ahead1|ahead2>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/rewind/rewind_buffer.h"
#include "frontend/rewind/run_ahead.h"
#include "rewind_play.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rewind_cost <frames> <frame|push|ahead1|ahead2>\n");
        return 2;
    }
    // Text that is not a number gives 0, so the loop is skipped and the first value printed is 0.
    const long frames = std::strtol(argv[1], nullptr, 10);
    const char *mode = argv[2];
    Machine *machine = rewind_play_boot("default");
    RewindBuffer buffer;
    RunAhead ahead;
    // The checks stop at the first failure, so neither buffer is set up when the boot fails.
    if (!machine || !rewind_init(&buffer, REWIND_DESKTOP_BYTES) || !run_ahead_init(&ahead)) {
        std::fprintf(stderr, "rewind_cost: no demo cartridge or no memory\n");
        return 1;
    }
    const bool push = std::strcmp(mode, "push") == 0;
    // Any other word gives 0, so a misspelt mode runs just like frame.
    const int ahead_frames = std::strcmp(mode, "ahead1") == 0 ? 1 : std::strcmp(mode, "ahead2") == 0 ? 2 : 0;
    unsigned shown = 0;
    for (long frame = 0; frame < frames; ++frame) {
        rewind_play_frame(machine, static_cast<uint32_t>(frame));
        if (push) rewind_push(&buffer, machine);
        // Called in every mode, with 0 frames ahead for frame and push, so its cost is in each
        // count. Index 272 * 100 = 27200 feeds the printed sum.
        shown += run_ahead_picture(&ahead, machine, ahead_frames)[FRAME_WIDTH * 100];
    }
    std::printf("%u %u\n", shown, rewind_steps(&buffer));
    run_ahead_free(&ahead);
    rewind_free(&buffer);
    std::free(machine);
    return 0;
}
