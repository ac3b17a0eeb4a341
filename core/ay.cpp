#include "core/ay.h"

// The bits each register keeps; the chip reads the others back as 0.
static const uint8_t AY_REGISTER_MASK[AY_REGISTER_COUNT] = {
    0xFF, 0x0F,   // tone A: 12-bit period
    0xFF, 0x0F,   // tone B
    0xFF, 0x0F,   // tone C
    0x1F,         // noise: 5-bit period
    0xFF,         // mixer and port directions
    0x1F, 0x1F, 0x1F,   // volumes: level and envelope bit
    0xFF, 0xFF,   // envelope: 16-bit period
    0x0F,         // envelope shape
    0xFF, 0xFF,   // I/O ports A and B
};

void ay_reset(AyState *ay) {
    for (uint8_t &r : ay->reg) r = 0;
    ay->address = 0;
    ay->changed = 1;
    ay->envelope_restarted = 1;
    ay->reserved = 0;
    ay->envelope = AyEnvelope{0, 0, 0, 1, 0};
}

void ay_select(AyState *ay, uint8_t address) {
    ay->address = address;
}

void ay_write(AyState *ay, uint8_t value) {
    if (ay->address >= AY_REGISTER_COUNT) return;
    ay->reg[ay->address] = value & AY_REGISTER_MASK[ay->address];
    ay->changed = 1;
    if (ay->address == AY_ENVELOPE_SHAPE) {
        // Any write of the shape starts the envelope again, the same shape too.
        ay_envelope_start(&ay->envelope, ay->reg[AY_ENVELOPE_SHAPE]);
        ay->envelope_restarted = 1;
    }
}

uint8_t ay_read(const AyState *ay) {
    if (ay->address >= AY_REGISTER_COUNT) return 0xFF;
    // A port set to input reads its pins; nothing drives them.
    if (ay->address == AY_PORT_A && !(ay->reg[AY_MIXER] & AY_MIXER_PORT_A_OUT)) return 0xFF;
    if (ay->address == AY_PORT_B && !(ay->reg[AY_MIXER] & AY_MIXER_PORT_B_OUT)) return 0xFF;
    return ay->reg[ay->address];
}

uint8_t ay_envelope_level(const AyEnvelope &envelope) {
    if (envelope.holding) return envelope.level & 0x0F;
    const uint8_t step = envelope.step & 0x0F;
    return envelope.attack ? step : static_cast<uint8_t>(15 - step);
}

void ay_envelope_start(AyEnvelope *envelope, uint8_t shape) {
    envelope->cycles = 0;
    envelope->step = 0;
    envelope->attack = (shape & AY_SHAPE_ATTACK) ? 1 : 0;
    envelope->holding = 0;
    envelope->level = 0;
}

// The end of a segment. Shapes 0-7 fall to 0 and stay; with the continue
// bit, hold keeps the last level (or, alternating, its opposite), and
// otherwise the next segment runs the same way or, alternating, back.
static void ay_envelope_segment_end(AyEnvelope *envelope, uint8_t shape) {
    const uint8_t last = envelope->attack ? 15 : 0;
    if (!(shape & AY_SHAPE_CONTINUE)) {
        envelope->holding = 1;
        envelope->level = 0;
    } else if (shape & AY_SHAPE_HOLD) {
        envelope->holding = 1;
        envelope->level = (shape & AY_SHAPE_ALTERNATE) ? static_cast<uint8_t>(15 - last) : last;
    } else {
        envelope->step = 0;
        if (shape & AY_SHAPE_ALTERNATE) envelope->attack ^= 1;
    }
}

void ay_envelope_advance(AyEnvelope *envelope, uint8_t shape, uint16_t period, uint32_t cycles) {
    const uint32_t step_cycles =
        uint32_t(period ? period : 1) * AY_CLOCKS_PER_ENVELOPE_STEP * AY_CPU_CYCLES_PER_CLOCK;
    // A position from a damaged state may lie past its step: it ends now.
    if (envelope->cycles >= step_cycles) envelope->cycles = step_cycles - 1;
    envelope->step &= 0x0F;
    while (!envelope->holding && cycles > 0) {
        const uint32_t left = step_cycles - envelope->cycles;
        if (cycles < left) {
            envelope->cycles += cycles;
            return;
        }
        cycles -= left;
        envelope->cycles = 0;
        if (++envelope->step == AY_ENVELOPE_STEPS) {
            ay_envelope_segment_end(envelope, shape);
        }
    }
}
