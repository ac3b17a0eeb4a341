// The spinners' section of a save state (formats/state_section.h), tag
// "SPIN", version 1: what the spinners hold between two frames, so a game
// loaded in the middle of a turn takes the step it was about to take.
//
// Payload, 16 bytes, little-endian; bytes 0-5 port 1, 6-11 port 2:
//
// | offset | size | content |
// |--------|------|---------|
// | 0      | 2    | steps planned for the frame, signed, at most 127 either way |
// | 2      | 2    | how many of them were raised, 0 to the planned count's size |
// | 4      | 1    | bit 0: a step is latched; bit 1: its direction (1 positive) |
// | 5      | 1    | contacts held this frame: -1, 0 or +1 |
// | 12     | 1    | bit 0: the interrupt line is held low (a port has a step latched) |
// | 13     | 3    | 0 |
//
// Which device is plugged in is the host's setting, not the state's: steps
// beyond the plugged device's cap are dropped on loading. A state without
// the section loads with nothing latched and nothing planned.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

constexpr uint8_t STATE_SPINNER_TAG[4] = {'S', 'P', 'I', 'N'};
constexpr uint16_t STATE_SPINNER_VERSION = 1;
constexpr size_t STATE_SPINNER_PAYLOAD_SIZE = 16;
constexpr size_t STATE_SPINNER_SECTION_SIZE = 16 + STATE_SPINNER_PAYLOAD_SIZE;

// Whether the spinners hold anything (a planned or latched step, a contact).
bool state_spinner_needed(const Machine *machine);

// The section, STATE_SPINNER_SECTION_SIZE bytes into `out`; the count.
size_t state_spinner_encode(const Machine *machine, uint8_t *out);

// Whether the bytes after the record (`tail`) can be loaded as far as the
// section goes: true without one, or with a valid one (version, length,
// checksum, every value in range, the line as the latches make it).
bool state_spinner_valid(const uint8_t *tail, size_t tail_size);

// Restores the section of a tail that passed state_spinner_valid into a
// machine just reset, or leaves the reset's idle spinners when it has none;
// the CPU's request then follows the line.
void state_spinner_restore(const uint8_t *tail, size_t tail_size, Machine *machine);
