// Channel records, the two wave tables and the mixing loop.
#include "frontend/mixer.h"


// The first half of the period high, the second low.
static constexpr std::array<int16_t, MIXER_SQUARE_LENGTH> mixer_build_square() {
    std::array<int16_t, MIXER_SQUARE_LENGTH> wave{};
    for (int i = 0; i < MIXER_SQUARE_LENGTH; i++) {
        wave[i] = i < MIXER_SQUARE_LENGTH / 2 ? MIXER_WAVE_HIGH : MIXER_WAVE_LOW;
    }
    return wave;
}

const std::array<int16_t, MIXER_SQUARE_LENGTH> square_wave = mixer_build_square();

void mixer_init(Mixer *mixer) {
    for (MixerChannel &channel : mixer->channels) {
        channel.phase = 0;
        channel.phase_fraction = 0;
        channel.step.store(0, std::memory_order_relaxed);
        channel.step_fraction.store(0, std::memory_order_relaxed);
        channel.volume.store(0, std::memory_order_relaxed);
    }
    for (std::atomic<int16_t> &entry : mixer->noise_wave) {
        entry.store(0, std::memory_order_relaxed);
    }
    mixer->noise_lfsr = MIXER_LFSR_START;
    mixer_ay_init(&mixer->ay);
}

// Volumes go first, so a callback that starts while the table is being
// rewritten already plays the noise channel silent.
void mixer_reset(Mixer *mixer) {
    for (MixerChannel &channel : mixer->channels) {
        channel.volume.store(0, std::memory_order_relaxed);
        channel.step.store(0, std::memory_order_relaxed);
        channel.step_fraction.store(0, std::memory_order_relaxed);
    }
    uint32_t &lfsr = mixer->noise_lfsr;
    for (std::atomic<int16_t> &entry : mixer->noise_wave) {
        uint32_t bit = (lfsr >> MIXER_LFSR_OUTPUT_BIT) & 1;
        entry.store(bit ? MIXER_WAVE_HIGH : MIXER_WAVE_LOW, std::memory_order_relaxed);
        lfsr = (lfsr << 1) ^ (bit ? MIXER_LFSR_TAPS : 0);
    }
    mixer_ay_reset(&mixer->ay);
}

void mixer_set_channel(Mixer *mixer, int channel, int32_t frequency, int32_t volume) {
    if (channel < 0 || channel >= MIXER_CHANNEL_COUNT) {
        return;
    }
    uint64_t step = channel == MIXER_NOISE_CHANNEL ? mixer_noise_step(frequency)
                                                   : mixer_tone_step(frequency);
    MixerChannel &target = mixer->channels[channel];
    target.step.store(static_cast<int32_t>(step >> MIXER_FRACTION_BITS), std::memory_order_relaxed);
    target.step_fraction.store(static_cast<uint32_t>(step & 0xFFFF), std::memory_order_relaxed);
    target.volume.store(volume, std::memory_order_relaxed);
}

void mixer_sound_sink(void *mixer, int channel, int32_t frequency, int32_t volume) {
    mixer_set_channel(static_cast<Mixer *>(mixer), channel, frequency, volume);
}

MixerSnapshot mixer_snapshot(const Mixer *mixer) {
    MixerSnapshot snapshot;
    for (int i = 0; i < MIXER_CHANNEL_COUNT; i++) {
        const MixerChannel &channel = mixer->channels[i];
        snapshot.step[i] = channel.step.load(std::memory_order_relaxed);
        snapshot.step_fraction[i] = channel.step_fraction.load(std::memory_order_relaxed) & 0xFFFF;
        uint32_t volume = static_cast<uint32_t>(channel.volume.load(std::memory_order_relaxed));
        snapshot.volume[i] = static_cast<int16_t>(volume & 0xFFFF);
    }
    return snapshot;
}

static int16_t mixer_wave_sample(const Mixer *mixer, int channel, uint32_t phase) {
    uint32_t index = phase >> MIXER_PHASE_SHIFT;
    if (channel == MIXER_NOISE_CHANNEL) {
        return mixer->noise_wave[index & (MIXER_NOISE_LENGTH - 1)].load(std::memory_order_relaxed);
    }
    return square_wave[index & (MIXER_SQUARE_LENGTH - 1)];
}

void mixer_render(Mixer *mixer, const MixerSnapshot &snapshot, int16_t *out, int frames) {
    uint32_t phase[MIXER_CHANNEL_COUNT];
    uint32_t fraction[MIXER_CHANNEL_COUNT];
    for (int c = 0; c < MIXER_CHANNEL_COUNT; c++) {
        phase[c] = mixer->channels[c].phase;
        fraction[c] = mixer->channels[c].phase_fraction;
    }
    for (int i = 0; i < frames; i++) {
        int32_t mixed = 0;
        for (int c = 0; c < MIXER_CHANNEL_COUNT; c++) {
            int32_t product = int32_t{snapshot.volume[c]} * mixer_wave_sample(mixer, c, phase[c]);
            mixed += product >> MIXER_VOLUME_SHIFT;
        }
        // The sum of four full channels fits; the low 16 bits are the sample.
        int16_t sample = static_cast<int16_t>(static_cast<uint16_t>(mixed));
        out[2 * i] = sample;
        out[2 * i + 1] = sample;
        for (int c = 0; c < MIXER_CHANNEL_COUNT; c++) {
            fraction[c] += snapshot.step_fraction[c];
            phase[c] += static_cast<uint32_t>(snapshot.step[c]) + (fraction[c] >> MIXER_FRACTION_BITS);
            fraction[c] &= 0xFFFF;
        }
    }
    for (int c = 0; c < MIXER_CHANNEL_COUNT; c++) {
        mixer->channels[c].phase = phase[c];
        mixer->channels[c].phase_fraction = fraction[c];
    }
    mixer_ay_render(&mixer->ay, out, frames);
}
