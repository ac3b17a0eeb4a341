// The frame's sound for the frontend: the machine's own samples, stereo
// 16-bit at LIBRETRO_SAMPLE_RATE (the rate retro_get_system_av_info
// gives), handed to audio_batch after every frame. The machine makes one
// frame's worth per frame and the core takes all of it, so no samples wait
// between two frames (and none need a place in the save states).
#include "libretro/libretro_core.h"

void libretro_audio_start(LibretroCore *core) {
    machine_set_audio_rate(core->machine, LIBRETRO_SAMPLE_RATE);
}

void libretro_audio_send(LibretroCore *core) {
    const size_t frames = machine_read_audio(core->machine, core->audio, LIBRETRO_AUDIO_MAX_FRAMES);
    if (core->audio_batch && frames > 0) {
        core->audio_batch(core->audio, frames);
    }
}
