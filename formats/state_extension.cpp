// The extension after the save-state record, field by field.
#include "formats/state_extension.h"

#include <zlib.h>

#include <cstring>

#include "formats/cart.h"

constexpr size_t EXT_BANK = 0;
constexpr size_t EXT_SGM_MAP = 2;
constexpr size_t EXT_READ_AHEAD = 3;
constexpr size_t EXT_AY_ADDRESS = 4;
constexpr size_t EXT_FLAGS = 5;
constexpr uint8_t EXT_FLAG_READ_AHEAD_HELD = 0x01;
constexpr size_t EXT_AY_REGISTERS = 6;
constexpr size_t EXT_ENVELOPE_CYCLES = 22;
constexpr size_t EXT_ENVELOPE_PLACE = 26;
constexpr size_t EXT_TONE_PERIODS = 30;
constexpr size_t EXT_CONSOLE_RAM = 36;
constexpr size_t EXT_SGM_RAM = EXT_CONSOLE_RAM + COLECO_RAM_SIZE;
static_assert(EXT_SGM_RAM + SGM_RAM_SIZE == STATE_EXTENSION_PAYLOAD_SIZE, "the payload's fields fill it");

// The bits each AY register can hold (the chip keeps no others).
static const uint8_t EXT_AY_MASK[AY_REGISTER_COUNT] = {0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0x1F, 0xFF,
                                                       0x1F, 0x1F, 0x1F, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF};
constexpr uint16_t EXT_PERIOD_MASK = 0x3FF;

static uint16_t ext_get16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
static uint32_t ext_get32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
static void ext_put16(uint8_t *p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
static void ext_put32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

static uint32_t ext_crc(const uint8_t *payload) {
    return uint32_t(crc32(0, payload, static_cast<uInt>(STATE_EXTENSION_PAYLOAD_SIZE)));
}

bool state_extension_present(const uint8_t *bytes, size_t size) {
    return size >= sizeof STATE_EXTENSION_MAGIC && memcmp(bytes, STATE_EXTENSION_MAGIC, sizeof STATE_EXTENSION_MAGIC) == 0;
}

StateCart state_cart_of_image(const uint8_t *image, size_t size) {
    return StateCart{static_cast<uint32_t>(size), uint32_t(crc32(0, image, static_cast<uInt>(size)))};
}

StateCart state_cart_of(const Machine *machine) {
    if (machine->bank_count == 0) return StateCart{0, 0};
    return state_cart_of_image(machine->cart_banks, size_t(machine->bank_count) * COLECO_BANK_SIZE);
}

// A section this program knows: its magic, the version it reads, its
// payload's length and what its values may be.
struct ExtSection {
    const uint8_t *magic;
    uint16_t version;
    size_t payload_size;
    bool (*values_valid)(const uint8_t *payload);
};

static bool ext_cart_values_valid(const uint8_t *payload) {
    return cart_banked_size(ext_get32(payload));
}

static const ExtSection EXT_SECTIONS[] = {
    {STATE_CART_MAGIC, STATE_CART_VERSION, STATE_CART_PAYLOAD_SIZE, ext_cart_values_valid},
};
constexpr size_t EXT_SECTION_COUNT = sizeof EXT_SECTIONS / sizeof EXT_SECTIONS[0];

// Which known section starts `bytes` (by its magic); EXT_SECTION_COUNT for none.
static size_t ext_section_kind(const uint8_t *bytes, size_t size) {
    for (size_t kind = 0; kind < EXT_SECTION_COUNT; kind++) {
        if (size >= 4 && memcmp(bytes, EXT_SECTIONS[kind].magic, 4) == 0) return kind;
    }
    return EXT_SECTION_COUNT;
}

// Whether the `size` bytes hold `section` whole: its header,
// checksum and values.
static bool ext_section_valid(const uint8_t *bytes, size_t size, const ExtSection &section) {
    const uint8_t *payload = bytes + STATE_SECTION_HEADER_SIZE;
    return size >= STATE_SECTION_HEADER_SIZE + section.payload_size && ext_get16(bytes + 4) == section.version &&
           ext_get16(bytes + 6) == STATE_SECTION_HEADER_SIZE && ext_get32(bytes + 8) == section.payload_size &&
           ext_get32(bytes + 12) == uint32_t(crc32(0, payload, static_cast<uInt>(section.payload_size))) &&
           section.values_valid(payload);
}

// The sections after the block: known ones only, each once and valid, to
// the end. With `wanted` a magic, the payload of that section (nullptr when
// absent or anything is wrong) goes to *found.
static bool ext_sections_walk(const uint8_t *bytes, size_t size, const uint8_t *wanted, const uint8_t **found) {
    bool seen[EXT_SECTION_COUNT] = {};
    if (found) *found = nullptr;
    const uint8_t *payload = nullptr;
    while (size > 0) {
        const size_t kind = ext_section_kind(bytes, size);
        if (kind == EXT_SECTION_COUNT || seen[kind] || !ext_section_valid(bytes, size, EXT_SECTIONS[kind])) return false;
        seen[kind] = true;
        if (wanted && EXT_SECTIONS[kind].magic == wanted) payload = bytes + STATE_SECTION_HEADER_SIZE;
        const size_t length = STATE_SECTION_HEADER_SIZE + EXT_SECTIONS[kind].payload_size;
        bytes += length;
        size -= length;
    }
    if (found) *found = payload;
    return true;
}

StateCart state_extension_cart(const uint8_t *bytes, size_t size) {
    const uint8_t *payload = nullptr;
    if (size < STATE_EXTENSION_SIZE ||
        !ext_sections_walk(bytes + STATE_EXTENSION_SIZE, size - STATE_EXTENSION_SIZE, STATE_CART_MAGIC, &payload) ||
        payload == nullptr) {
        return StateCart{0, 0};
    }
    return StateCart{ext_get32(payload), ext_get32(payload + 4)};
}

bool state_extension_valid(const uint8_t *bytes, size_t size) {
    if (!state_extension_present(bytes, size) || size < STATE_EXTENSION_SIZE) return false;
    if (!ext_sections_walk(bytes + STATE_EXTENSION_SIZE, size - STATE_EXTENSION_SIZE, nullptr, nullptr)) return false;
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
    if (place[0] > 15 || place[1] > 1 || place[2] > 1 || place[3] > 15) return false;
    for (int channel = 0; channel < 3; channel++) {
        if (ext_get16(payload + EXT_TONE_PERIODS + 2 * channel) & ~EXT_PERIOD_MASK) return false;
    }
    return true;
}

bool state_extension_needed(const Machine *machine) {
    if (machine->bank_count != 0 || machine->bank != 0 || machine->sgm_map != 0 || machine->vdp.read_ahead_held) return true;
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

// The cartridge section of a banked cartridge at `out`.
static void ext_encode_cart(const StateCart &cart, uint8_t *out) {
    uint8_t *payload = out + STATE_SECTION_HEADER_SIZE;
    ext_put32(payload, cart.size);
    ext_put32(payload + 4, cart.crc);
    memcpy(out, STATE_CART_MAGIC, sizeof STATE_CART_MAGIC);
    ext_put16(out + 4, STATE_CART_VERSION);
    ext_put16(out + 6, STATE_SECTION_HEADER_SIZE);
    ext_put32(out + 8, STATE_CART_PAYLOAD_SIZE);
    ext_put32(out + 12, uint32_t(crc32(0, payload, static_cast<uInt>(STATE_CART_PAYLOAD_SIZE))));
}

size_t state_extension_encode(const Machine *machine, uint8_t *out) {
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
    ext_put32(out + 12, ext_crc(payload));
    if (machine->bank_count == 0) {
        return STATE_EXTENSION_SIZE;
    }
    ext_encode_cart(state_cart_of(machine), out + STATE_EXTENSION_SIZE);
    return STATE_EXTENSION_SIZE + STATE_CART_SECTION_SIZE;
}

// The module's sound chip goes to its sink at once, its envelope taken up
// where it stood, as the sound chip's channels are after a load.
static void ext_hand_over_ay(Machine *machine) {
    machine->ay.changed = 1;
    machine->ay.envelope_restarted = 1;
    if (machine->ay_sound.update) {
        machine->ay_sound.update(machine->ay_sound.context, machine->ay);
    }
    machine->ay.changed = 0;
    machine->ay.envelope_restarted = 0;
}

void state_extension_restore(const uint8_t *bytes, Machine *machine) {
    const uint8_t *payload = bytes + STATE_EXTENSION_HEADER_SIZE;
    const uint16_t bank = ext_get16(payload + EXT_BANK);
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
    ay.envelope = AyEnvelope{ext_get32(payload + EXT_ENVELOPE_CYCLES), place[0], place[1], place[2], place[3]};
    for (int channel = 0; channel < 3; channel++) {
        machine->psg_periods.tone[channel] = ext_get16(payload + EXT_TONE_PERIODS + 2 * channel);
    }
    ext_hand_over_ay(machine);
}

void state_extension_power_on(Machine *machine) {
    machine_show_bank(machine, 0);
    machine->sgm_map = 0;
    memset(machine->sgm_ram, COLECO_FILL, SGM_RAM_SIZE);
    ay_reset(&machine->ay);
    psg_periods_from_record(&machine->psg, &machine->psg_periods);
    ext_hand_over_ay(machine);
}
