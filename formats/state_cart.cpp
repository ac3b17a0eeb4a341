// The cartridge section: a banked cartridge's length and checksum.
#include "formats/state_cart.h"

#include <zlib.h>

#include "formats/cart.h"
#include "formats/state_section.h"

// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
// not fit an int. Bytes 00 00 02 00 give 0x20000, 128 KB, whatever the host's byte order.
static uint32_t cart_get32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
static void cart_put32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

StateCart state_cart_of_image(const uint8_t *image, size_t size) {
    return StateCart{static_cast<uint32_t>(size), uint32_t(crc32(0, image, static_cast<uInt>(size)))};
}

StateCart state_cart_of(const Machine *machine) {
    // A plain cartridge returns here, before cart_banks is read; size 0 then stands for no banked
    // cartridge.
    if (machine->bank_count == 0) return StateCart{0, 0};
    return state_cart_of_image(machine->cart_banks, size_t(machine->bank_count) * COLECO_BANK_SIZE);
}

bool state_cart_needed(const Machine *machine) {
    return machine->bank_count != 0;
}

size_t state_cart_encode(const Machine *machine, uint8_t *out) {
    const StateCart cart = state_cart_of(machine);
    uint8_t payload[STATE_CART_PAYLOAD_SIZE];
    cart_put32(payload, cart.size);
    cart_put32(payload + 4, cart.crc);
    return state_section_write(out, STATE_CART_TAG, STATE_CART_VERSION, payload, sizeof payload);
}

bool state_cart_valid(const uint8_t *tail, size_t tail_size) {
    StateSection section;
    // Cut short, it would name no cartridge and load with any.
    if (!state_section_find(tail, tail_size, STATE_CART_TAG, &section)) {
        return !state_section_cut(tail, tail_size, STATE_CART_TAG);
    }
    // The payload length is tested before cart_get32 reads from it, so a shorter payload is
    // refused without being read. The stored size must also be one a banked cartridge can have,
    // which rules out 0.
    return section.version == STATE_CART_VERSION && section.payload_size == STATE_CART_PAYLOAD_SIZE &&
           state_section_crc_ok(section) && cart_banked_size(cart_get32(section.payload));
}

StateCart state_cart_named(const uint8_t *tail, size_t tail_size) {
    StateSection section;
    // Version and checksum are not tested again here, so the caller must run state_cart_valid
    // first; the length test only keeps both reads inside the payload.
    if (!state_section_find(tail, tail_size, STATE_CART_TAG, &section) ||
        section.payload_size != STATE_CART_PAYLOAD_SIZE) {
        return StateCart{0, 0};
    }
    return StateCart{cart_get32(section.payload), cart_get32(section.payload + 4)};
}
