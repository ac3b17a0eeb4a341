// The CPU's section of a save state (formats/state_section.h), tag "Z80M",
// version 1: what the Z80 holds beyond the record's 76-byte register block.
//
// Payload, 4 bytes, little-endian:
//
// | offset | size | content |
// |--------|------|---------|
// | 0      | 2    | memptr, the internal address register (BIT n,(HL) shows its high byte) |
// | 2      | 2    | 0 |
//
// memptr alone never asks for an extension: the section goes with the
// extension when memptr is not 0, and a state without it loads with
// memptr 0, which the next jump, call or return replaces.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

constexpr uint8_t STATE_CPU_TAG[4] = {'Z', '8', '0', 'M'};
constexpr uint16_t STATE_CPU_VERSION = 1;
constexpr size_t STATE_CPU_PAYLOAD_SIZE = 4;
constexpr size_t STATE_CPU_SECTION_SIZE = 16 + STATE_CPU_PAYLOAD_SIZE;

// Whether the section holds anything (memptr not 0).
bool state_cpu_needed(const Machine *machine);

// The section, STATE_CPU_SECTION_SIZE bytes into `out`; the count.
size_t state_cpu_encode(const Machine *machine, uint8_t *out);

// Whether the bytes after the record (`tail`) can be loaded as far as the
// section goes: true without one, or with a valid one (version, length,
// checksum, the reserved bytes 0).
bool state_cpu_valid(const uint8_t *tail, size_t tail_size);

// Restores memptr from a tail that passed state_cpu_valid, 0 without the
// section.
void state_cpu_restore(const uint8_t *tail, size_t tail_size, Machine *machine);
