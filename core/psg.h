// SN76489-family sound generator at the register level: three tone
// channels and a noise channel, each with a frequency and a volume handed
// to a channel sink (the audio mixer). Changes are collected during a
// frame and passed on once per frame.
//
// Not emulated: waveforms (the mixer makes them), periodic noise (bit 2 of
// the noise byte), the chip's exact noise shift register.
#pragma once

#include <cstddef>
#include <cstdint>

// Receives a channel 0..3 (3 is noise), a frequency in Hz (0 silent) and
// a volume 0..240.
using PsgSink = void (*)(int channel, int32_t frequency, int32_t volume);

// The 48-byte register record stored byte for byte in save states.
struct PsgState {
    uint32_t reserved_00;
    int32_t frequency[4];   // channels 0-2 tones, 3 noise; 0 is silent
    int32_t volume[4];      // 0..240 in steps of 16, 240 loudest
    int32_t deferred;       // non-zero: changes wait for psg_sync
    uint8_t noise_mode;     // noise rate selection 0..3
    uint8_t latch;          // last tone latch byte, 0 after reset
    uint8_t changed;        // bit n: channel n changed since the last sync
    uint8_t reserved_2b;
    uint32_t sink_slot;     // 0 in files; the live sink is kept in psg_sink
};

static_assert(sizeof(PsgState) == 48, "PsgState is a 48-byte file record");
static_assert(offsetof(PsgState, frequency) == 0x04 && offsetof(PsgState, volume) == 0x14);
static_assert(offsetof(PsgState, deferred) == 0x24 && offsetof(PsgState, noise_mode) == 0x28);
static_assert(offsetof(PsgState, latch) == 0x29 && offsetof(PsgState, changed) == 0x2A);
static_assert(offsetof(PsgState, sink_slot) == 0x2C);

extern PsgState psg_state;
extern PsgSink psg_sink;    // beside the record: a loaded state never supplies one

void psg_reset(PsgState *psg, PsgSink sink);
void psg_write(PsgState *psg, uint8_t value);
// Mode 0: immediate from now on; 1: deferred from now on; 2: flush only.
void psg_sync(PsgState *psg, int mode);
