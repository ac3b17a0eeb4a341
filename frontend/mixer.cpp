// Channel records, the tone and noise sources and the mixing loop.
#include "frontend/mixer.h"

// Turns the intervals and volumes set by the main thread into stereo samples on the audio thread.
// The setters only store atomics; mixer_snapshot copies them once, and mixer_render uses that copy
// for all of its chunks. In each chunk the tones, the noise and the AY add their level changes to
// one shared step buffer, which is then read out as samples. Each channel remembers its level, and
// its time to the next change, from chunk to chunk, so waves run on without a break at the
// borders.
static_assert(MIXER_AY_FULL == MIXER_VOLUME_MAX * MIXER_LEVEL_PER_VOLUME,
              "the module's loudest level is as loud as the console chip's loudest channel");

static void mixer_channel_init(MixerChannel *channel) {
    channel->interval.store(0, std::memory_order_relaxed);
    channel->volume.store(0, std::memory_order_relaxed);
    channel->next = 0;
    channel->level = 0;
    channel->high = false;
}

// Writes the audio thread's fields as well as the shared ones, which mixer_reset must not do.
void mixer_init(Mixer *mixer) {
    for (MixerChannel &channel : mixer->channels) {
        mixer_channel_init(&channel);
    }
    mixer->noise_periodic.store(0, std::memory_order_relaxed);
    mixer->noise_register = MIXER_NOISE_START;
    mixer->noise_register_periodic = 0;
    mixer_steps_clear(&mixer->steps);
    mixer_ay_init(&mixer->ay);
}

// Leaves each channel's level as it is: the next render finds interval 0 and steps from that level
// down to 0. Clearing the level here would lose that step and leave an offset in the output.
void mixer_reset(Mixer *mixer) {
    for (MixerChannel &channel : mixer->channels) {
        channel.volume.store(0, std::memory_order_relaxed);
        channel.interval.store(0, std::memory_order_relaxed);
    }
    mixer->noise_periodic.store(0, std::memory_order_relaxed);
    mixer_ay_reset(&mixer->ay);
}

void mixer_set_channel(Mixer *mixer, int channel, int32_t frequency, int32_t volume) {
    if (channel < 0 || channel >= MIXER_CHANNEL_COUNT) {
        return;
    }
    const uint32_t interval = channel == MIXER_NOISE_CHANNEL ? mixer_noise_interval(frequency)
                                                             : mixer_tone_interval(frequency);
    MixerChannel &target = mixer->channels[channel];
    // Two separate stores: a callback that comes between them mixes once with the new interval and
    // the old volume. The volume is stored as given and clamped in mixer_snapshot.
    target.interval.store(interval, std::memory_order_relaxed);
    target.volume.store(volume, std::memory_order_relaxed);
}

void mixer_set_noise_periodic(Mixer *mixer, int periodic) {
    // Reduced to 0 or 1, because mixer_noise_run restarts the register whenever the value differs;
    // going from 1 to 2 would otherwise count as a new kind.
    mixer->noise_periodic.store(periodic != 0, std::memory_order_relaxed);
}

void mixer_sound_sink(void *mixer, int channel, int32_t frequency, int32_t volume) {
    mixer_set_channel(static_cast<Mixer *>(mixer), channel, frequency, volume);
}

void mixer_sound_noise_sink(void *mixer, int periodic) {
    mixer_set_noise_periodic(static_cast<Mixer *>(mixer), periodic);
}

uint16_t mixer_noise_shift(uint16_t shift_register, bool periodic) {
    // From 0x0002, white noise feeds back 0 XOR 1 = 1 and gives 0x4001, periodic noise feeds back
    // 0 and gives 0x0001. A register of 0 would stay 0 for good, so the start value must have a
    // bit set.
    const unsigned feedback = periodic ? shift_register & 1u : (shift_register ^ (shift_register >> 1)) & 1u;
    return static_cast<uint16_t>((shift_register >> 1) | (feedback << 14));
}

MixerSnapshot mixer_snapshot(const Mixer *mixer) {
    MixerSnapshot snapshot;
    for (int i = 0; i < MIXER_CHANNEL_COUNT; i++) {
        const MixerChannel &channel = mixer->channels[i];
        snapshot.interval[i] = channel.interval.load(std::memory_order_relaxed);
        const int32_t volume = channel.volume.load(std::memory_order_relaxed);
        // Keeps each amplitude within 240 * 22 = 5280: a stored 300 mixes as 240, a stored -5 as
        // 0.
        snapshot.volume[i] = volume < 0 ? 0 : volume > MIXER_VOLUME_MAX ? MIXER_VOLUME_MAX : volume;
    }
    snapshot.noise_periodic = mixer->noise_periodic.load(std::memory_order_relaxed);
    return snapshot;
}

// Moves a channel to `level` at `time`.
static void mixer_channel_move(MixerSteps *steps, MixerChannel *channel, uint32_t time, int32_t level) {
    // The buffer takes differences, not levels: going from 5280 to -5280 adds -10560. The stored
    // level must stay the sum of all steps added, or the output would drift off its middle.
    if (level != channel->level) {
        mixer_steps_add(steps, time, level - channel->level);
        channel->level = level;
    }
}

// A silent channel rests at its wave's middle and keeps its place in the
// wave; a new volume or a start takes effect at the chunk's first frame.
// Returns false when the channel is silent.
static bool mixer_channel_settle(MixerSteps *steps, MixerChannel *channel, uint32_t interval, int32_t level) {
    // This return also keeps an interval of 0 out of the callers' loops, where time would never
    // reach the end.
    if (interval == 0) {
        mixer_channel_move(steps, channel, 0, 0);
        return false;
    }
    mixer_channel_move(steps, channel, 0, level);
    // A shorter period takes over at once rather than after the old one.
    if (channel->next > interval) {
        channel->next = interval;
    }
    return true;
}

// One tone over the chunk that ends at `end`: a level change every
// interval, alternately up and down.
static void mixer_tone_run(MixerSteps *steps, MixerChannel *tone, uint32_t interval, int32_t amplitude,
                           uint32_t end) {
    // With volume 0 but a running interval the amplitude is 0: no steps are added, yet the wave
    // keeps advancing.
    if (!mixer_channel_settle(steps, tone, interval, tone->high ? amplitude : -amplitude)) {
        return;
    }
    // With next 100, interval 300 and end 1000, the level changes at 100, 400 and 700. The loop
    // stops at 1000 and next becomes 0, so that change falls on the first instant of the following
    // chunk.
    uint32_t time = tone->next;
    while (time < end) {
        tone->high = !tone->high;
        mixer_channel_move(steps, tone, time, tone->high ? amplitude : -amplitude);
        time += interval;
    }
    tone->next = time - end;
}

// The noise over the chunk: the register shifts every interval, and its
// bit 0 says whether the channel is up or down.
static void mixer_noise_run(Mixer *mixer, uint32_t interval, int32_t amplitude, int32_t periodic, uint32_t end) {
    // Comes before the silence test, so a change of kind restarts the register even while the
    // channel is silent.
    if (periodic != mixer->noise_register_periodic) {
        mixer->noise_register = MIXER_NOISE_START;
        mixer->noise_register_periodic = periodic;
    }
    MixerChannel *noise = &mixer->channels[MIXER_NOISE_CHANNEL];
    MixerSteps *steps = &mixer->steps;
    uint16_t shift_register = mixer->noise_register;
    if (!mixer_channel_settle(steps, noise, interval, shift_register & 1 ? amplitude : -amplitude)) {
        return;
    }
    uint32_t time = noise->next;
    while (time < end) {
        shift_register = mixer_noise_shift(shift_register, periodic != 0);
        mixer_channel_move(steps, noise, time, shift_register & 1 ? amplitude : -amplitude);
        time += interval;
    }
    noise->next = time - end;
    // Stored only after a sounding chunk; a silent one returns earlier and leaves the register
    // where it was.
    mixer->noise_register = shift_register;
}

void mixer_render(Mixer *mixer, const MixerSnapshot &snapshot, int16_t *out, int frames) {
    // Once per call and outside the loop, so every chunk mixes with the same AY registers, as it
    // does with the same snapshot.
    mixer_ay_take(&mixer->ay);
    while (frames > 0) {
        const int chunk = frames < MIXER_STEPS_CHUNK ? frames : MIXER_STEPS_CHUNK;
        // The chunk's length in step-buffer time units; all sources place their steps from 0 to
        // just below it.
        const uint32_t end = static_cast<uint32_t>(chunk) << MIXER_STEPS_TIME_BITS;
        for (int c = 0; c < MIXER_TONE_COUNT; c++) {
            mixer_tone_run(&mixer->steps, &mixer->channels[c], snapshot.interval[c],
                           snapshot.volume[c] * MIXER_LEVEL_PER_VOLUME, end);
        }
        mixer_noise_run(mixer, snapshot.interval[MIXER_NOISE_CHANNEL],
                        snapshot.volume[MIXER_NOISE_CHANNEL] * MIXER_LEVEL_PER_VOLUME, snapshot.noise_periodic, end);
        mixer_ay_run(&mixer->ay, &mixer->steps, end);
        // Must follow all the sources, since it turns the steps gathered for this chunk into
        // samples.
        mixer_steps_read(&mixer->steps, out, chunk);
        out += 2 * chunk;
        frames -= chunk;
    }
}
