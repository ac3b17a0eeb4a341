#include "core/psg.h"

// Byte kinds, told apart by the high nibble. Bit 7 set: a command byte
// whose bits 6-5 name the channel; bit 4 set: attenuation, clear: tone
// latch (noise control for channel 3). Bit 7 clear: tone data.
constexpr uint8_t PSG_COMMAND = 0x80;
constexpr uint8_t PSG_ATTENUATION = 0x10;
constexpr uint8_t PSG_NOISE_CONTROL = 0xE0;
constexpr uint8_t PSG_NOISE_WHITE = 0x04;   // in the noise byte; clear for periodic noise
constexpr uint8_t PSG_NOISE_RATE_MASK = 0x03;
constexpr int PSG_NOISE = 3;

// The tone frequency is 131072 / (N + 1) for the 10-bit period N; above
// this it is too high to hear and the channel is silenced.
constexpr int32_t PSG_TONE_CLOCK = 131072;
constexpr int32_t PSG_TONE_MAX = 15000;

// Noise frequency for rate selections 0-2; rate 3 follows tone channel 2.
constexpr int32_t PSG_NOISE_RATE[3] = {20000, 10000, 5000};

static int psg_channel(uint8_t command) { return (command >> 5) & 3; }

void psg_hand_over(const PsgState *psg, const PsgSink &sink, int channel) {
    if (channel == PSG_NOISE && sink.noise) {
        sink.noise(sink.context, psg->noise_periodic);
    }
    if (sink.channel) {
        sink.channel(sink.context, channel, psg->frequency[channel], psg->volume[channel]);
    }
}

static void psg_notify(PsgState *psg, const PsgSink &sink, int channel) {
    if (psg->deferred) {
        psg->changed |= static_cast<uint8_t>(1u << channel);
    } else {
        psg_hand_over(psg, sink, channel);
    }
}

static void psg_write_attenuation(PsgState *psg, const PsgSink &sink, uint8_t value) {
    int channel = psg_channel(value);
    int32_t volume = (15 - (value & 0x0F)) * 16;
    if (volume == psg->volume[channel]) return;
    psg->volume[channel] = volume;
    psg_notify(psg, sink, channel);
}

// The frequency is compared as well as the rate: after reset the rate
// reads 0 while the channel is silent, and rate 0 must still sound.
static void psg_write_noise(PsgState *psg, const PsgSink &sink, uint8_t value) {
    const uint8_t mode = value & PSG_NOISE_RATE_MASK;
    const uint8_t periodic = (value & PSG_NOISE_WHITE) ? 0 : 1;
    const int32_t frequency = mode == 3 ? psg->frequency[2] : PSG_NOISE_RATE[mode];
    if (mode == psg->noise_mode && periodic == psg->noise_periodic && frequency == psg->frequency[PSG_NOISE]) {
        return;
    }
    psg->noise_mode = mode;
    psg->noise_periodic = periodic;
    psg->frequency[PSG_NOISE] = frequency;
    psg_notify(psg, sink, PSG_NOISE);
}

static void psg_write_data(PsgState *psg, const PsgSink &sink, uint8_t value) {
    // Only a tone latch gives the data byte a channel. A latch without
    // bit 7 can only come from a save state and would name no channel.
    if (!(psg->latch & PSG_COMMAND)) return;
    int32_t divider = (value & 0x3F) * 16 + (psg->latch & 0x0F) + 1;
    int32_t frequency = PSG_TONE_CLOCK / divider;
    if (frequency > PSG_TONE_MAX) frequency = 0;
    int channel = psg_channel(psg->latch);
    if (frequency == psg->frequency[channel]) return;
    if (channel == 2 && psg->noise_mode == 3) {   // noise runs at tone 2's rate
        psg->frequency[PSG_NOISE] = frequency;
        psg_notify(psg, sink, PSG_NOISE);
    }
    psg->frequency[channel] = frequency;
    psg_notify(psg, sink, channel);
}

void psg_reset(PsgState *psg) {
    for (int channel = 0; channel < 4; channel++) {
        psg->frequency[channel] = 0;
        psg->volume[channel] = 0;
    }
    psg->deferred = 0;
    psg->changed = 0;
    psg->latch = 0;
    psg->noise_mode = 0;
    psg->noise_periodic = 0;
}

void psg_write(PsgState *psg, const PsgSink &sink, uint8_t value) {
    if (!(value & PSG_COMMAND)) {
        psg_write_data(psg, sink, value);
    } else if (value & PSG_ATTENUATION) {
        psg_write_attenuation(psg, sink, value);
    } else if ((value & 0xF0) == PSG_NOISE_CONTROL) {
        psg_write_noise(psg, sink, value);
    } else {
        psg->latch = value;   // the low nibble waits for the data byte
    }
}

void psg_sync(PsgState *psg, const PsgSink &sink, int mode) {
    if (psg->deferred && psg->changed) {
        for (int channel = 0; channel < 4; channel++) {
            if (psg->changed & (1u << channel)) {
                psg_hand_over(psg, sink, channel);
            }
        }
    }
    psg->changed = 0;
    if (mode != PSG_FLUSH) psg->deferred = mode;
}
