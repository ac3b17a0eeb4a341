// The rewind buffer: the machine's last seconds, so holding the rewind key
// steps the game back a frame at a time.
//
// A whole state is kept every `interval` frames (a key state); the frames
// between are made again from the key state before them and the controller
// words recorded for each frame. Only the newest key state is kept whole.
// Each older one is kept as its difference from the key state after it: the
// XOR of the two (zero wherever those frames left a byte alone), compressed
// with LZ4, stored with the controller words of the frames in between.
// Stepping back into an older stretch unpacks its key state and runs its
// frames once, keeping each state in a cache, so every step back after
// that is a copy.
//
// Why so: the demo's whole frame costs about 108,000 host instructions, and
// merely reading the ~236 KB that a frame may change costs more than that,
// so a state every frame cannot stay within a fifth of the frame's cost; a
// key state every 24 frames does (bench/rewind_cost.py: 17%).
//
// LZ4 rather than zlib's fastest level: the differences are mostly runs of
// zeros, which both squeeze well, and LZ4 is what a cost paid while playing
// needs. On the demo's key states (24 frames apart, about 236 KB each) LZ4
// took 26 us for 5.9 KB and zlib at level 1 514 us for 4.9 KB, one desktop
// core.
//
// The frames made again see only the controller words and the sound's skew:
// a host that changes the machine between frames in other ways (a cheat's
// RAM writes, spinner steps) sees those frames without them until the next
// key state.
//
// Never crossed: rewind_clear forgets everything, for a cartridge change, a
// reset or a state load. The states leave out the cartridge image and the
// BIOS (frontend/rewind/rewind_state.h): they go back only into the machine
// they came from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

// Budgets of the whole buffer (ring, cache and fixed buffers alike): the
// desktop keeps 60 s in 16 MB, the handheld at least 20 s in 8 MB.
constexpr size_t REWIND_DESKTOP_BYTES = 16u << 20;
constexpr size_t REWIND_HANDHELD_BYTES = 8u << 20;
constexpr uint32_t REWIND_INTERVAL = 24;       // frames from one key state to the next
constexpr uint32_t REWIND_MAX_INTERVAL = 64;

// What the host sets in the machine between a frame and the push after it,
// recorded at each push: the controller words for the next frame (the loop
// gathers its input after the frame) and the sound's skew (the audio feed
// nudges it after taking the frame's samples).
struct RewindInput {
    ControllerState controller[2];
    int32_t skew_ppm;
};

struct RewindBuffer {
    uint32_t interval;      // frames per key state, 1..REWIND_MAX_INTERVAL
    uint8_t *newest;        // the newest key state, REWIND_STATE_SIZE bytes
    uint8_t *work;          // a difference being made or unpacked
    uint8_t *cache;         // states 1 .. interval - 1 after the newest key state
    uint32_t cached;        // states 1 .. cached are in the cache
    RewindInput input[REWIND_MAX_INTERVAL];   // the frames after the newest key state
    uint32_t since_key;     // frames pushed after the newest key state: where the buffer stands
    char *packed;           // one compressed difference before it goes into the ring
    size_t packed_size;     // LZ4's bound for a whole state
    uint8_t *ring;          // older key states, oldest first, each as [size][inputs, bytes][size]
    size_t ring_size;
    size_t oldest;          // offset of the oldest entry
    size_t end;             // offset just past the newest one
    size_t wrap;            // when wrapped: where the entries at the ring's top end; else 0
    size_t ring_used;       // bytes of the entries, their sizes included
    uint32_t entries;       // older key states held
    uint8_t has_newest;     // 0 until the first push after init or clear
};

// Takes `capacity` bytes for the whole buffer, a key state every `interval`
// frames (clamped to 1..REWIND_MAX_INTERVAL). False when that does not hold
// the fixed parts and some ring (or memory runs out); the buffer is then
// empty and rewind_free is still safe.
bool rewind_init(RewindBuffer *buffer, size_t capacity, uint32_t interval = REWIND_INTERVAL);
void rewind_free(RewindBuffer *buffer);

// Forgets every state: the next push starts a new history.
void rewind_clear(RewindBuffer *buffer);

// Keeps the machine's state as the newest, at the end of a pass of the
// loop: after the frame, its samples taken, the next frame's input set.
// A push after steps back forgets the frames stepped over.
void rewind_push(RewindBuffer *buffer, const Machine *machine);

// Steps back one frame: the state pushed before the newest becomes the
// newest and goes into `machine` (which must hold the same cartridge).
// False, and the machine untouched, when nothing older is held.
bool rewind_pop(RewindBuffer *buffer, Machine *machine);

// One pass of the loop, silent: the frame run, its samples taken and
// dropped, then the recorded controller words and skew set. How the
// frames between key states are made again.
void rewind_replay_frame(Machine *machine, const RewindInput &input);

// Frames the buffer can step back.
uint32_t rewind_steps(const RewindBuffer *buffer);

// Bytes the buffer holds: its fixed parts, the cache and the ring's entries.
size_t rewind_bytes_used(const RewindBuffer *buffer);

// Bytes the buffer took at rewind_init: never more than its capacity.
size_t rewind_bytes_reserved(const RewindBuffer *buffer);
