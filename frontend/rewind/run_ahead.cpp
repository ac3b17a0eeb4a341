/*
 * Plays the machine forward to borrow a later picture, then restores it from the one buffer that
 * init allocates and free releases.
 */
#include "frontend/rewind/run_ahead.h"

#include <cstdlib>
#include <cstring>

#include "frontend/rewind/rewind_state.h"

bool run_ahead_init(RunAhead *ahead) {
    ahead->saved = static_cast<uint8_t *>(std::malloc(REWIND_STATE_SIZE));
    return ahead->saved != nullptr;
}

void run_ahead_free(RunAhead *ahead) {
    std::free(ahead->saved);
    ahead->saved = nullptr;
}

const uint8_t *run_ahead_picture(RunAhead *ahead, Machine *machine, int frames) {
    // Without a buffer nothing could be put back, so the machine's present frame is shown instead.
    if (frames <= 0 || !ahead->saved) return machine->vdp.frame;
    if (frames > RUN_AHEAD_MAX) frames = RUN_AHEAD_MAX;
    rewind_state_save(machine, ahead->saved);
    // Silent: the sinks come back with the state.
    machine->sound = PsgSink{nullptr, nullptr, nullptr};
    machine->ay_sound = AySink{nullptr, nullptr};
    for (int frame = 0; frame < frames; ++frame) {
        machine_run_frame(machine);
    }
    // Must precede the load, which overwrites vdp.frame with the saved one.
    std::memcpy(ahead->picture, machine->vdp.frame, sizeof ahead->picture);
    rewind_state_load(ahead->saved, machine);
    return ahead->picture;
}
