// SN76489-family sound generator at the register level: three tone
// channels and a noise channel, each with a frequency and a volume handed
// to a channel sink for a host that watches them. Changes are collected
// during a frame and passed on once per frame.
//
// As on the chip, a command byte latches one of the eight registers (a
// channel's tone period, attenuation or noise control) and sets its low 4
// bits at once; a data byte sets the high bits of a latched tone period,
// or the whole of a latched attenuation or noise control. The 10-bit tone
// periods are kept beside the record (PsgPeriods): the record's
// frequencies are derived from them and cannot give them back.
//
// The waveforms and the noise shift register are core/psg_sound.h's,
// made on the CPU clock from these registers.
#pragma once

#include <cstddef>
#include <cstdint>

// Where channel changes go (a host that watches them): a channel 0..3 (3 is
// noise), a frequency in Hz (0 silent) and a volume 0..240. A null
// function drops them. Before each hand-over of channel 3, `noise` (when
// set) gets the noise kind: 1 periodic, 0 white.
struct PsgSink {
    void (*channel)(void *context, int channel, int32_t frequency, int32_t volume);
    void *context;
    void (*noise)(void *context, int periodic) = nullptr;
};

// The 48-byte register record stored byte for byte in save states.
struct PsgState {
    uint32_t reserved_00;
    int32_t frequency[4];   // channels 0-2 tones, 3 noise; 0 is silent
    int32_t volume[4];      // 0..240 in steps of 16, 240 loudest
    int32_t deferred;       // non-zero: changes wait for psg_sync
    uint8_t noise_mode;     // noise rate selection 0..3
    uint8_t latch;          // last command byte, 0 after reset
    uint8_t changed;        // bit n: channel n changed since the last sync
    uint8_t noise_periodic; // 1: periodic noise (bit 2 of the noise byte clear); 0 white
    uint32_t sink_slot;     // 0 in files; the live sink is kept beside the record
};

static_assert(sizeof(PsgState) == 48, "PsgState is a 48-byte file record");
static_assert(offsetof(PsgState, frequency) == 0x04 && offsetof(PsgState, volume) == 0x14);
static_assert(offsetof(PsgState, deferred) == 0x24 && offsetof(PsgState, noise_mode) == 0x28);
static_assert(offsetof(PsgState, latch) == 0x29 && offsetof(PsgState, changed) == 0x2A);
static_assert(offsetof(PsgState, noise_periodic) == 0x2B);
static_assert(offsetof(PsgState, sink_slot) == 0x2C);

// The three 10-bit tone periods, which the frequencies come from.
struct PsgPeriods {
    uint16_t tone[3];
};

constexpr int PSG_IMMEDIATE = 0;   // psg_sync modes: changes go to the sink as they happen,
constexpr int PSG_DEFERRED = 1;    // are collected until the next flush,
constexpr int PSG_FLUSH = 2;       // or the collected ones are handed over, the mode kept

// All channels silent, immediate mode, no latch. The sink is not called.
void psg_reset(PsgState *psg);
void psg_reset_periods(PsgPeriods *periods);   // all 0, as after reset
void psg_write(PsgState *psg, PsgPeriods *periods, const PsgSink &sink, uint8_t value);

// The periods a record's frequencies come from, for a record that arrives
// without them (an older save state): the middle of each frequency's range
// of periods, 0 for a silent channel.
void psg_periods_from_record(const PsgState *psg, PsgPeriods *periods);
// Whether writing `value` sets the noise control (which restarts the noise).
bool psg_writes_noise_control(const PsgState *psg, uint8_t value);
void psg_sync(PsgState *psg, const PsgSink &sink, int mode);
// Hands one channel's values to the sink as they stand (the noise kind
// first for channel 3), whatever the mode.
void psg_hand_over(const PsgState *psg, const PsgSink &sink, int channel);
