// The save state's extension: what a game can change beyond the 82096-byte
// record (the cartridge bank, the Super Game Module's RAM and switches, its
// sound chip's registers and envelope position, the sound chip's tone
// periods, the video chip's read-ahead byte). It follows the record in the
// same file; a reader of the record alone never looks at it.
//
// Layout, little-endian: a 16-byte header ("CWZX", version 1, header size
// 16, payload length, CRC-32 of the payload) and the payload:
//
// | offset | size  | content |
// |--------|-------|---------|
// | 0      | 2     | bank shown at 0xC000 |
// | 2      | 1     | module RAM mapped: bit 0 0x2000-0x7FFF, bit 1 0x0000-0x1FFF |
// | 3      | 1     | video chip's read-ahead byte |
// | 4      | 1     | AY register address latch |
// | 5      | 1     | bit 0: the read-ahead byte is held (set since power-on); other bits 0 |
// | 6      | 16    | AY registers 0-15 |
// | 22     | 4     | AY envelope: CPU cycles into its step |
// | 26     | 4     | AY envelope: step 0-15 (16: a holding segment ran out), rising 0/1, holding 0/1, held level 0-15 |
// | 30     | 6     | tone periods of the sound chip's channels 0-2 (10 bits each) |
// | 36     | 1024  | the console's RAM while module RAM covers it |
// | 1060   | 32768 | module RAM of the areas not mapped (by address 0x0000-0x7FFF) |
//
// Mapped module RAM, and the bank shown, are in the record's memory image.
// A machine whose extension would only hold what a record without one
// loads with (state_extension_power_on; the tone periods aside) is saved
// as the record alone, as this program always saved it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

constexpr uint8_t STATE_EXTENSION_MAGIC[4] = {'C', 'W', 'Z', 'X'};
constexpr uint16_t STATE_EXTENSION_VERSION = 1;
constexpr size_t STATE_EXTENSION_HEADER_SIZE = 16;
constexpr size_t STATE_EXTENSION_PAYLOAD_SIZE = 36 + COLECO_RAM_SIZE + SGM_RAM_SIZE;
constexpr size_t STATE_EXTENSION_SIZE = STATE_EXTENSION_HEADER_SIZE + STATE_EXTENSION_PAYLOAD_SIZE;

// Whether the bytes after a record start an extension (its magic): if not,
// they are not ours and are ignored, as a longer file's tail always was.
bool state_extension_present(const uint8_t *bytes, size_t size);

// Whether an extension that is present can be restored: version 1, the
// header and payload sizes, the checksum, and every value in its range.
bool state_extension_valid(const uint8_t *bytes, size_t size);

// Whether the machine holds anything a record alone would lose, the tone
// periods aside (they are saved when an extension is written).
bool state_extension_needed(const Machine *machine);

// The machine's extension, STATE_EXTENSION_SIZE bytes into `out`.
void state_extension_encode(const Machine *machine, uint8_t *out);

// Restores a valid extension into a machine whose record was restored.
void state_extension_restore(const uint8_t *bytes, Machine *machine);

// What a record without an extension leaves: bank 0 shown, module RAM
// unmapped and at its power-on 0xFF, the module's sound chip reset, the
// tone periods those of the record's frequencies, no read-ahead byte held.
void state_extension_power_on(Machine *machine);
