// The save state's sound section: where both sound chips stand beyond
// their registers (counters, flip-flops, noise registers), the output's
// pending steps and the place of the frame in the output's samples, so a
// loaded state goes on sample for sample as the saved machine would. It
// follows the record (and its extension, when there is one) in the same
// file; a file without it loads with the sound started afresh.
//
// Layout, little-endian: a 16-byte header ("CWZS", version 1, header size
// 16, payload length, CRC-32 of the payload) and the payload:
//
// | offset | size | content |
// |--------|------|---------|
// | 0      | 4    | the frame's phase in the output, 1/2^32 of an output frame |
// | 4      | 16   | sound chip: T-states to each channel's next flip (noise: shift), 4 x 32 bits |
// | 20     | 3    | sound chip: the tones' flip-flops, 0 or 1 |
// | 23     | 1    | 0 |
// | 24     | 2    | sound chip: the noise register, 15 bits |
// | 26     | 6    | sound chip: tone periods of channels 0-2, 10 bits each |
// | 32     | 16   | sound chip: each channel's output level, 4 x 32 bits, -5280..5280 |
// | 48     | 12   | module chip: T-states to each tone's next flip, 3 x 32 bits |
// | 60     | 3    | module chip: the tones' flip-flops, 0 or 1 |
// | 63     | 1    | 0 |
// | 64     | 4    | module chip: T-states to the next noise shift |
// | 68     | 4    | module chip: the noise register, 17 bits |
// | 72     | 4    | module chip: the three channels' output level, -15840..15840 |
// | 76     | 8    | the output's high-passed sum, 1/32768 units, signed |
// | 84     | 128  | what each of the next 32 output frames adds to it, signed 32 bits |
//
// Samples made but not yet read by the host are not kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

constexpr uint8_t STATE_SOUND_MAGIC[4] = {'C', 'W', 'Z', 'S'};
constexpr uint16_t STATE_SOUND_VERSION = 1;
constexpr size_t STATE_SOUND_HEADER_SIZE = 16;
constexpr size_t STATE_SOUND_PAYLOAD_SIZE = 84 + 4 * SOUND_STEPS_TAPS;
constexpr size_t STATE_SOUND_SIZE = STATE_SOUND_HEADER_SIZE + STATE_SOUND_PAYLOAD_SIZE;

// Whether the machine's sound stands anywhere but where a state without
// the section leaves it (machine_sound_reset, the tone periods those of the
// record's frequencies): only then is the section written, so a state of
// an earlier program saves back byte for byte.
bool state_sound_needed(const Machine *machine);

// Whether the bytes start a sound section (its magic).
bool state_sound_present(const uint8_t *bytes, size_t size);

// Whether a present section can be restored: version 1, the sizes, the
// checksum, and every value in its range.
bool state_sound_valid(const uint8_t *bytes, size_t size);

// The machine's section, STATE_SOUND_SIZE bytes into `out`.
void state_sound_encode(const Machine *machine, uint8_t *out);

// Restores a valid section into a machine whose record was restored;
// samples not yet read are dropped.
void state_sound_restore(const uint8_t *bytes, Machine *machine);
