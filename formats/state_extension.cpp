// The extension after the save-state record, field by field.
#include "formats/state_extension.h"

#include <zlib.h>

#include <cstring>

// Carries machine state beyond the plain record in a block of header plus payload; the offsets
// below count from the payload's start. When saving, state_extension_needed decides whether a
// block follows the record, and state_extension_encode fills the payload before taking its
// checksum. When loading, state_extension_valid has to pass first, because state_extension_restore
// checks almost nothing itself. state_decode calls either restore or state_extension_power_on, in
// both cases after the record is back in the machine, since both build on what it left there.
constexpr size_t EXT_BANK = 0;
constexpr size_t EXT_SGM_MAP = 2;
constexpr size_t EXT_READ_AHEAD = 3;
constexpr size_t EXT_AY_ADDRESS = 4;
constexpr size_t EXT_FLAGS = 5;
constexpr uint8_t EXT_FLAG_READ_AHEAD_HELD = 0x01;
constexpr size_t EXT_AY_REGISTERS = 6;
constexpr size_t EXT_ENVELOPE_CYCLES = 22;
// Four single bytes in the order step, attack, holding, level; encode, valid and restore all index
// them by that order.
constexpr size_t EXT_ENVELOPE_PLACE = 26;
constexpr size_t EXT_TONE_PERIODS = 30;
constexpr size_t EXT_CONSOLE_RAM = 36;
constexpr size_t EXT_SGM_RAM = EXT_CONSOLE_RAM + COLECO_RAM_SIZE;
// 36 + 1024 + 32768 = 33828 bytes, so a RAM size or offset changed on one side only stops the
// build.
static_assert(EXT_SGM_RAM + SGM_RAM_SIZE == STATE_EXTENSION_PAYLOAD_SIZE, "the payload's fields fill it");

// The bits each AY register can hold (the chip keeps no others).
static const uint8_t EXT_AY_MASK[AY_REGISTER_COUNT] = {0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0x1F, 0xFF,
                                                       0x1F, 0x1F, 0x1F, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF};
constexpr uint16_t EXT_PERIOD_MASK = 0x3FF;

static uint16_t ext_get16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
static uint32_t ext_get32(const uint8_t *p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
    // 24 would not fit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
static void ext_put16(uint8_t *p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
static void ext_put32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

// Covers the payload alone; header fields are compared one by one in state_extension_valid.
static uint32_t ext_crc(const uint8_t *payload) {
    return uint32_t(crc32(0, payload, static_cast<uInt>(STATE_EXTENSION_PAYLOAD_SIZE)));
}

bool state_extension_present(const uint8_t *bytes, size_t size) {
    // The size test comes first, so a file that ends with the record, leaving a tail of 0 bytes,
    // is never read here.
    return size >= sizeof STATE_EXTENSION_MAGIC && memcmp(bytes, STATE_EXTENSION_MAGIC, sizeof STATE_EXTENSION_MAGIC) == 0;
}

bool state_extension_valid(const uint8_t *bytes, size_t size) {
    if (!state_extension_present(bytes, size) || size < STATE_EXTENSION_SIZE) return false;
    if (ext_get16(bytes + 4) != STATE_EXTENSION_VERSION || ext_get16(bytes + 6) != STATE_EXTENSION_HEADER_SIZE ||
        ext_get32(bytes + 8) != STATE_EXTENSION_PAYLOAD_SIZE) {
        return false;
    }
    const uint8_t *payload = bytes + STATE_EXTENSION_HEADER_SIZE;
    if (ext_get32(bytes + 12) != ext_crc(payload)) return false;
    if ((payload[EXT_SGM_MAP] & ~(SGM_MAP_UPPER | SGM_MAP_LOWER)) || (payload[EXT_FLAGS] & ~EXT_FLAG_READ_AHEAD_HELD)) return false;
    for (int r = 0; r < AY_REGISTER_COUNT; r++) {
        if (payload[EXT_AY_REGISTERS + r] & ~EXT_AY_MASK[r]) return false;
    }
    const uint8_t *place = payload + EXT_ENVELOPE_PLACE;
    // The step is 0..15, or 16 once a segment that holds has run out: the
    // chip leaves it there, and every state saved after such an envelope
    // holds it.
    if (place[0] > AY_ENVELOPE_STEPS || place[1] > 1 || place[2] > 1 || place[3] > 15) return false;
    for (int channel = 0; channel < 3; channel++) {
        if (ext_get16(payload + EXT_TONE_PERIODS + 2 * channel) & ~EXT_PERIOD_MASK) return false;
    }
    return true;
}

bool state_extension_needed(const Machine *machine) {
    if (machine->bank != 0 || machine->sgm_map != 0 || machine->vdp.read_ahead_held) return true;
    // All of module RAM at its fill: the first byte is, and each byte equals
    // the one before it (one comparison of the whole, not 32768 of a byte).
    if (machine->sgm_ram[0] != COLECO_FILL || memcmp(machine->sgm_ram, machine->sgm_ram + 1, SGM_RAM_SIZE - 1) != 0) {
        return true;
    }
    const AyState &ay = machine->ay;
    const AyEnvelope &envelope = ay.envelope;
    if (ay.address != 0 || envelope.cycles != 0 || envelope.step != 0 || envelope.attack != 0 ||
        envelope.holding != 1 || envelope.level != 0) {
        return true;
    }
    for (uint8_t r : ay.reg) {
        if (r != 0) return true;
    }
    // The tone periods alone need none: those of the record's frequencies
    // are at most a few steps off for the lowest tones, and the game's next
    // full write sets them again.
    return false;
}

void state_extension_encode(const Machine *machine, uint8_t *out) {
    memset(out, 0, STATE_EXTENSION_SIZE);
    uint8_t *payload = out + STATE_EXTENSION_HEADER_SIZE;
    ext_put16(payload + EXT_BANK, machine->bank);
    payload[EXT_SGM_MAP] = machine->sgm_map;
    payload[EXT_READ_AHEAD] = machine->vdp.read_ahead;
    payload[EXT_FLAGS] = machine->vdp.read_ahead_held ? EXT_FLAG_READ_AHEAD_HELD : 0;
    payload[EXT_AY_ADDRESS] = machine->ay.address;
    memcpy(payload + EXT_AY_REGISTERS, machine->ay.reg, AY_REGISTER_COUNT);
    const AyEnvelope &envelope = machine->ay.envelope;
    ext_put32(payload + EXT_ENVELOPE_CYCLES, envelope.cycles);
    payload[EXT_ENVELOPE_PLACE] = envelope.step;
    payload[EXT_ENVELOPE_PLACE + 1] = envelope.attack;
    payload[EXT_ENVELOPE_PLACE + 2] = envelope.holding;
    payload[EXT_ENVELOPE_PLACE + 3] = envelope.level;
    for (int channel = 0; channel < 3; channel++) {
        ext_put16(payload + EXT_TONE_PERIODS + 2 * channel, machine->psg_periods.tone[channel]);
    }
    memcpy(payload + EXT_CONSOLE_RAM, machine->console_ram, COLECO_RAM_SIZE);
    memcpy(payload + EXT_SGM_RAM, machine->sgm_ram, SGM_RAM_SIZE);
    memcpy(out, STATE_EXTENSION_MAGIC, sizeof STATE_EXTENSION_MAGIC);
    ext_put16(out + 4, STATE_EXTENSION_VERSION);
    ext_put16(out + 6, STATE_EXTENSION_HEADER_SIZE);
    ext_put32(out + 8, STATE_EXTENSION_PAYLOAD_SIZE);
    // Comes after the last payload write, or the stored checksum would not match the bytes.
    ext_put32(out + 12, ext_crc(payload));
}

// The module's sound chip goes to its sink at once, its envelope taken up
// where it stood, as the sound chip's channels are after a load.
static void ext_hand_over_ay(Machine *machine) {
    // Both flags are up only during the call, so the sink takes the whole state as new; they are
    // lowered even when no sink is set.
    machine->ay.changed = 1;
    machine->ay.envelope_restarted = 1;
    if (machine->ay_sound.update) {
        machine->ay_sound.update(machine->ay_sound.context, machine->ay);
    }
    machine->ay.changed = 0;
    machine->ay.envelope_restarted = 0;
}

// Needs bytes that passed state_extension_valid, and a record already restored:
// state_header_restore clears read_ahead_held, which would undo the value set here.
void state_extension_restore(const uint8_t *bytes, Machine *machine) {
    const uint8_t *payload = bytes + STATE_EXTENSION_HEADER_SIZE;
    const uint16_t bank = ext_get16(payload + EXT_BANK);
    // Bank 5 on a cartridge of 4 banks becomes 5 % 4 = 1; a machine without banks gets 0 and
    // avoids the division by zero. Only the number is set, as the memory image already holds the
    // bank's bytes.
    machine->bank = machine->bank_count ? static_cast<uint16_t>(bank % machine->bank_count) : 0;
    // The memory image holds the mapped RAM already; only the switches and
    // what is kept aside come from here.
    machine->sgm_map = payload[EXT_SGM_MAP];
    memcpy(machine->console_ram, payload + EXT_CONSOLE_RAM, COLECO_RAM_SIZE);
    memcpy(machine->sgm_ram, payload + EXT_SGM_RAM, SGM_RAM_SIZE);
    machine->vdp.read_ahead = payload[EXT_READ_AHEAD];
    machine->vdp.read_ahead_held = (payload[EXT_FLAGS] & EXT_FLAG_READ_AHEAD_HELD) ? 1 : 0;
    AyState &ay = machine->ay;
    ay.address = payload[EXT_AY_ADDRESS];
    memcpy(ay.reg, payload + EXT_AY_REGISTERS, AY_REGISTER_COUNT);
    const uint8_t *place = payload + EXT_ENVELOPE_PLACE;
    // The initialiser follows AyEnvelope's field order: cycles, step, attack, holding, level.
    ay.envelope = AyEnvelope{ext_get32(payload + EXT_ENVELOPE_CYCLES), place[0], place[1], place[2], place[3]};
    for (int channel = 0; channel < 3; channel++) {
        machine->psg_periods.tone[channel] = ext_get16(payload + EXT_TONE_PERIODS + 2 * channel);
    }
    // Last, so the sink receives the registers and envelope just restored.
    ext_hand_over_ay(machine);
}

void state_extension_power_on(Machine *machine) {
    // Unlike restore, this calls machine_show_bank instead of just setting the number.
    machine_show_bank(machine, 0);
    machine->sgm_map = 0;
    memset(machine->sgm_ram, COLECO_FILL, SGM_RAM_SIZE);
    ay_reset(&machine->ay);
    // Derives the periods from machine->psg, so the record's sound generator must already be in
    // place.
    psg_periods_from_record(&machine->psg, &machine->psg_periods);
    ext_hand_over_ay(machine);
}
