#include "core/psg.h"

// Byte kinds, told apart by the high nibble. Bit 7 set: a command byte
// whose bits 6-5 name the channel; bit 4 set: attenuation, clear: tone
// period (noise control for channel 3). Bit 7 clear: data for the
// register the last command byte named.
constexpr uint8_t PSG_COMMAND = 0x80;
constexpr uint8_t PSG_ATTENUATION = 0x10;
constexpr uint8_t PSG_NOISE_WHITE = 0x04;   // in the noise byte; clear for periodic noise
constexpr uint8_t PSG_NOISE_RATE_MASK = 0x03;
constexpr int PSG_NOISE = 3;
constexpr uint16_t PSG_PERIOD_MASK = 0x3FF;   // tone periods are 10 bits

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

static void psg_set_volume(PsgState *psg, const PsgSink &sink, int channel, uint8_t attenuation) {
    int32_t volume = (15 - (attenuation & 0x0F)) * 16;
    if (volume == psg->volume[channel]) return;
    psg->volume[channel] = volume;
    psg_notify(psg, sink, channel);
}

// The frequency is compared as well as the rate: after reset the rate
// reads 0 while the channel is silent, and rate 0 must still sound.
static void psg_set_noise(PsgState *psg, const PsgSink &sink, uint8_t value) {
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

static void psg_set_tone(PsgState *psg, PsgPeriods *periods, const PsgSink &sink, int channel, uint16_t period) {
    periods->tone[channel] = period & PSG_PERIOD_MASK;
    int32_t frequency = PSG_TONE_CLOCK / (periods->tone[channel] + 1);
    if (frequency > PSG_TONE_MAX) frequency = 0;
    if (frequency == psg->frequency[channel]) return;
    if (channel == 2 && psg->noise_mode == 3) {   // noise runs at tone 2's rate
        psg->frequency[PSG_NOISE] = frequency;
        psg_notify(psg, sink, PSG_NOISE);
    }
    psg->frequency[channel] = frequency;
    psg_notify(psg, sink, channel);
}

// The register a command byte names gets `low` as its low bits (the whole
// of an attenuation or noise control) or, for a data byte, `high` as the
// upper six bits of a tone period.
static void psg_write_register(PsgState *psg, PsgPeriods *periods, const PsgSink &sink, uint8_t command,
                               uint8_t value, bool data) {
    const int channel = psg_channel(command);
    if (command & PSG_ATTENUATION) {
        psg_set_volume(psg, sink, channel, value);
    } else if (channel == PSG_NOISE) {
        psg_set_noise(psg, sink, value);
    } else if (data) {
        psg_set_tone(psg, periods, sink, channel,
                     static_cast<uint16_t>((value & 0x3F) << 4 | (periods->tone[channel] & 0x0F)));
    } else {
        psg_set_tone(psg, periods, sink, channel,
                     static_cast<uint16_t>((periods->tone[channel] & 0x3F0) | (value & 0x0F)));
    }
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

void psg_reset_periods(PsgPeriods *periods) {
    for (uint16_t &period : periods->tone) period = 0;
}

void psg_write(PsgState *psg, PsgPeriods *periods, const PsgSink &sink, uint8_t value) {
    if (value & PSG_COMMAND) {
        psg->latch = value;
        psg_write_register(psg, periods, sink, value, value, false);
        return;
    }
    // Only a command byte gives the data byte a register. A latch without
    // bit 7 can only come from a save state and would name none.
    if (!(psg->latch & PSG_COMMAND)) return;
    psg_write_register(psg, periods, sink, psg->latch, value, true);
}

// f = 131072 / (N + 1) rounded down: the N whose f is nearest is the
// middle of the range of dividers (131072 / (f + 1), 131072 / f].
void psg_periods_from_record(const PsgState *psg, PsgPeriods *periods) {
    for (int channel = 0; channel < 3; channel++) {
        const int64_t f = psg->frequency[channel];
        int64_t period = 0;
        if (f > 0 && f <= PSG_TONE_MAX) {
            const int64_t divider = (2 * int64_t{PSG_TONE_CLOCK} + f) / (2 * f + 1);
            period = divider >= 1 ? divider - 1 : 0;
        }
        periods->tone[channel] = static_cast<uint16_t>(period > PSG_PERIOD_MASK ? PSG_PERIOD_MASK : period);
    }
}

bool psg_writes_noise_control(const PsgState *psg, uint8_t value) {
    const uint8_t command = (value & PSG_COMMAND) ? value : psg->latch;
    return (command & PSG_COMMAND) && psg_channel(command) == PSG_NOISE && !(command & PSG_ATTENUATION);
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
