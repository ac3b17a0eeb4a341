// The frame's sound for the frontend: stereo 16-bit samples at
// LIBRETRO_SAMPLE_RATE through audio_batch. The machine does not make
// samples yet, so each frame sends the silence of its length: the
// frame's cycles at the sample rate, the remainder carried to the next
// frame, so the count is the same for the same frames.
#include <cstring>

#include "libretro/libretro_core.h"

void libretro_audio_start(LibretroCore *core) {
    core->audio_phase = 0;
}

void libretro_audio_send(LibretroCore *core) {
    const uint64_t owed = core->audio_phase + uint64_t(LIBRETRO_SAMPLE_RATE) * uint64_t(core->machine->frame_cycles);
    size_t frames = static_cast<size_t>(owed / LIBRETRO_CPU_CLOCK);
    core->audio_phase = static_cast<uint32_t>(owed % LIBRETRO_CPU_CLOCK);
    if (frames > LIBRETRO_AUDIO_MAX_FRAMES) frames = LIBRETRO_AUDIO_MAX_FRAMES;
    std::memset(core->audio, 0, frames * 2 * sizeof core->audio[0]);
    if (core->audio_batch && frames > 0) {
        core->audio_batch(core->audio, frames);
    }
}
