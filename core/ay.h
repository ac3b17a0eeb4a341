// General Instrument AY-3-8910 programmable sound generator, as the Super
// Game Module carries it, at the register level: sixteen registers chosen
// by an address latch, read back as the chip keeps them, and the envelope
// generator's position. The chip runs at half the CPU clock; its waveforms
// (three tones, the noise, the mixer, the volumes and the envelope) are made
// on that clock by core/ay_sound.h, which also moves the envelope on.
//
// Emulated: register select, write and read-back (unused bits read 0; the
// I/O ports read 0xFF while set to input), the envelope's 16 shapes and
// its position, kept in CPU cycles.
// Not emulated: anything wired to the I/O ports.
#pragma once

#include <cstdint>

constexpr int AY_REGISTER_COUNT = 16;

enum AyRegister : uint8_t {
    AY_TONE_A_FINE = 0,
    AY_TONE_A_COARSE = 1,
    AY_TONE_B_FINE = 2,
    AY_TONE_B_COARSE = 3,
    AY_TONE_C_FINE = 4,
    AY_TONE_C_COARSE = 5,
    AY_NOISE_PERIOD = 6,
    AY_MIXER = 7,             // bits 0-2 tone off, 3-5 noise off (A, B, C); 6-7 I/O ports output
    AY_VOLUME_A = 8,          // bits 0-3 level, bit 4 the envelope instead
    AY_VOLUME_B = 9,
    AY_VOLUME_C = 10,
    AY_ENVELOPE_FINE = 11,
    AY_ENVELOPE_COARSE = 12,
    AY_ENVELOPE_SHAPE = 13,   // bit 3 continue, 2 attack, 1 alternate, 0 hold
    AY_PORT_A = 14,
    AY_PORT_B = 15,
};

constexpr uint8_t AY_VOLUME_ENVELOPE = 0x10;
constexpr uint8_t AY_SHAPE_CONTINUE = 0x08;
constexpr uint8_t AY_SHAPE_ATTACK = 0x04;
constexpr uint8_t AY_SHAPE_ALTERNATE = 0x02;
constexpr uint8_t AY_SHAPE_HOLD = 0x01;
constexpr uint8_t AY_MIXER_PORT_A_OUT = 0x40;
constexpr uint8_t AY_MIXER_PORT_B_OUT = 0x80;
constexpr int AY_ENVELOPE_STEPS = 16;               // levels 0..15 in one segment
constexpr int32_t AY_CPU_CYCLES_PER_CLOCK = 2;      // the chip runs at half the CPU clock
constexpr int32_t AY_CLOCKS_PER_ENVELOPE_STEP = 16; // x the envelope period

// Where the envelope is: a step of the current segment, the direction, or
// held at a level once a shape that stops has run its course.
struct AyEnvelope {
    uint32_t cycles;    // CPU cycles into the current step
    uint8_t step;       // 0..15 within the segment
    uint8_t attack;     // 1: this segment rises, 0: it falls
    uint8_t holding;    // 1: stopped at `level`
    uint8_t level;      // the held level 0..15
};

struct AyState {
    uint8_t reg[AY_REGISTER_COUNT];   // as written, unused bits cleared
    uint8_t address;                  // the latched register number; 16 and above select none
    uint8_t changed;                  // 1: registers written since the last handover
    uint8_t envelope_restarted;       // 1: the shape was written since the last handover
    uint8_t reserved;
    AyEnvelope envelope;
};

// Where the chip's registers go once per frame, for a host that watches
// them (machine_flush_sound; the sound itself is the machine's). A null
// function drops them.
struct AySink {
    void (*update)(void *context, const AyState &ay);
    void *context;
};

// Power-on and reset: every register 0, the envelope held at level 0.
void ay_reset(AyState *ay);

void ay_select(AyState *ay, uint8_t address);   // the address port
void ay_write(AyState *ay, uint8_t value);      // the data port, into the latched register
uint8_t ay_read(const AyState *ay);             // the read port: the latched register

// The envelope's level 0..15 where it stands.
uint8_t ay_envelope_level(const AyEnvelope &envelope);

// Starts the envelope of `shape` at its first step.
void ay_envelope_start(AyEnvelope *envelope, uint8_t shape);

// Runs the envelope of `shape` with period `period` (0 counts as 1) for
// `cycles` CPU cycles.
void ay_envelope_advance(AyEnvelope *envelope, uint8_t shape, uint16_t period, uint32_t cycles);

// The envelope period of a register file.
inline uint16_t ay_envelope_period_of(const uint8_t *reg) {
    return static_cast<uint16_t>(reg[AY_ENVELOPE_FINE] | reg[AY_ENVELOPE_COARSE] << 8);
}
inline uint16_t ay_envelope_period(const AyState *ay) { return ay_envelope_period_of(ay->reg); }
