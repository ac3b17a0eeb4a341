/*
 * Clamps the speed before dividing by it, so 0 acts as 1; speed 4 shows frames 3, 7, 11.
 */
#include "frontend/rewind/fast_forward.h"

int fast_forward_speed(int setting) {
    if (setting < 1) return 1;
    if (setting > FAST_FORWARD_MAX) return FAST_FORWARD_MAX;
    return setting;
}

bool fast_forward_shows(uint32_t frame, int speed) {
    const uint32_t every = static_cast<uint32_t>(fast_forward_speed(speed));
    return frame % every == every - 1;
}
