// The part of a Machine value that play changes, as one flat run of bytes:
// what the rewind buffer keeps of every frame and what run-ahead puts back.
//
// Left out, because a running game never changes them:
// - cart_banks, a banked cartridge's whole 1 MB image: only inserting a
//   cartridge writes it; a bank switch copies from it into the memory image
//   (which is kept, its 0xC000 window included);
// - bios, the 8 KB kept to show again when module RAM leaves 0x0000: only
//   power-on writes it.
// A saved state therefore goes back only into a machine holding the same
// cartridge and BIOS, which is why the rewind buffer is cleared on every
// cartridge change and power-on. Everything else (CPU, video chip with its
// frame and its renderer's caches, sound chips, the memory image, module
// RAM, the controller words and devices, the sinks) comes back byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

constexpr size_t REWIND_STATE_SIZE =
    sizeof(Machine) - sizeof(Machine::cart_banks) - sizeof(Machine::bios);

// Copies the changing part of `machine` into `out` (REWIND_STATE_SIZE bytes).
void rewind_state_save(const Machine *machine, uint8_t *out);

// For a new state `machine` after the saved `kept`: `delta` gets their XOR
// (what turns the new one back into the old), and `kept` the new state, in
// one pass.
void rewind_state_diff(const Machine *machine, uint8_t *kept, uint8_t *delta);

// XORs `delta` into `state` (REWIND_STATE_SIZE bytes each).
void rewind_state_xor(uint8_t *__restrict state, const uint8_t *__restrict delta);

// Puts a saved changing part back; the cartridge image and BIOS stay as
// they are in `machine`.
void rewind_state_load(const uint8_t *in, Machine *machine);
