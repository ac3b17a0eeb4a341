// Stand-in until the mixer is built: the channels go nowhere.
#include "audio/mixer.h"

void mixer_reset() {}

void mixer_set_channel(int, int32_t, int32_t) {}
