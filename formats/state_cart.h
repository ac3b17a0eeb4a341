// The cartridge section of a save state (formats/state_section.h), tag
// "CWZC", version 1: which banked cartridge the state was saved with. The
// memory image holds only the two banks shown, so such a state means
// nothing with another cartridge in.
//
// Payload, 8 bytes, little-endian:
//
// | offset | size | content |
// |--------|------|---------|
// | 0      | 4    | the banked cartridge's length in bytes (64 KB to 1 MB) |
// | 4      | 4    | CRC-32 of its whole image |
//
// Written for every banked cartridge (and with it the extension, which the
// sections follow); a state with it loads only into a machine running that
// cartridge. A state without it loads with any cartridge.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

constexpr uint8_t STATE_CART_TAG[4] = {'C', 'W', 'Z', 'C'};
constexpr uint16_t STATE_CART_VERSION = 1;
constexpr size_t STATE_CART_PAYLOAD_SIZE = 8;
constexpr size_t STATE_CART_SECTION_SIZE = 16 + STATE_CART_PAYLOAD_SIZE;

// A banked cartridge as a state names it; size 0 names none.
struct StateCart {
    uint32_t size;
    uint32_t crc;
};

// The banked cartridge of `size` bytes at `image` as a state names it.
StateCart state_cart_of_image(const uint8_t *image, size_t size);

// The machine's banked cartridge; {0, 0} for a plain one.
StateCart state_cart_of(const Machine *machine);

// Whether the machine's state needs the section (a banked cartridge runs).
bool state_cart_needed(const Machine *machine);

// The section, STATE_CART_SECTION_SIZE bytes into `out`; the count.
size_t state_cart_encode(const Machine *machine, uint8_t *out);

// Whether the bytes after the record (`tail`) can be loaded as far as the
// section goes: true without one, or with a valid one (version, length,
// checksum, a banked cartridge's length); false for one cut short.
bool state_cart_valid(const uint8_t *tail, size_t tail_size);

// The cartridge a tail that passed state_cart_valid names; {0, 0} without
// the section.
StateCart state_cart_named(const uint8_t *tail, size_t tail_size);
