// The rewind buffer: the machine's last seconds, one state a frame, so
// holding the rewind key steps the game back a frame at a time.
//
// The newest state is kept whole. Each older one is kept as its difference
// from the state after it: the XOR of the two (zero wherever a frame left a
// byte alone), compressed with LZ4. Stepping back decompresses the newest
// difference and XORs it into the newest state. The differences lie in one
// ring of a size fixed at rewind_init; a push that does not fit drops the
// oldest ones, so the buffer never takes more than the capacity it was given.
//
// LZ4 rather than zlib's fastest level: the differences are mostly runs of
// zeros, which both squeeze about as well, and LZ4 does it several times
// faster in both directions, which is what a cost paid every frame needs
// (and decompressing each frame while rewinding).
//
// Never crossed: rewind_clear forgets everything, for a cartridge change, a
// reset or a state load. The states leave out the cartridge image and the
// BIOS (frontend/rewind/rewind_state.h): they go back only into the machine
// they came from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

// Budgets of the whole buffer (ring and the fixed buffers alike): the desktop
// keeps 60 s in 16 MB, the handheld at least 20 s in 8 MB.
constexpr size_t REWIND_DESKTOP_BYTES = 16u << 20;
constexpr size_t REWIND_HANDHELD_BYTES = 8u << 20;

struct RewindBuffer {
    uint8_t *newest;        // the state last pushed, REWIND_STATE_SIZE bytes
    uint8_t *work;          // the state being pushed, or a difference being unpacked
    char *packed;           // one compressed difference before it goes into the ring
    size_t packed_size;     // LZ4's bound for a whole state
    uint8_t *ring;          // the differences, oldest first, each as [size][bytes][size]
    size_t ring_size;
    size_t oldest;          // offset of the oldest difference
    size_t end;             // offset just past the newest one
    size_t wrap;            // when wrapped: where the data at the ring's top ends; else 0
    size_t ring_used;       // bytes of the differences, their sizes included
    uint32_t steps;         // differences held: how many frames back it can go
    uint8_t has_newest;     // 0 until the first push after init or clear
};

// Takes `capacity` bytes for the whole buffer. False when that does not
// hold the fixed parts and some ring (or memory runs out); the buffer is
// then empty and rewind_free is still safe.
bool rewind_init(RewindBuffer *buffer, size_t capacity);
void rewind_free(RewindBuffer *buffer);

// Forgets every state: the next push starts a new history.
void rewind_clear(RewindBuffer *buffer);

// Keeps the machine's state as the newest, after a frame.
void rewind_push(RewindBuffer *buffer, const Machine *machine);

// Steps back one frame: the state pushed before the newest becomes the
// newest and goes into `machine` (which must hold the same cartridge).
// False, and the machine untouched, when nothing older is held.
bool rewind_pop(RewindBuffer *buffer, Machine *machine);

// Frames the buffer can step back.
uint32_t rewind_steps(const RewindBuffer *buffer);

// Bytes the buffer holds: its fixed parts and the differences in the ring.
size_t rewind_bytes_used(const RewindBuffer *buffer);

// Bytes the buffer took at rewind_init: never more than its capacity.
size_t rewind_bytes_reserved(const RewindBuffer *buffer);
