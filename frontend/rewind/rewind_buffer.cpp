/*
 * Steps a machine back through one whole key state, recorded inputs and a ring of packed
 * differences. rewind_push records an input per frame and, when `interval` of them have gathered,
 * packs the way back to the old key state into the ring. rewind_pop counts `since_key` down,
 * replaying frames into the cache where needed, and unpacks the newest ring entry once the count
 * is at 0. Both ends of the ring move: pushes drop the oldest entries for room, pops take the
 * newest.
 */
#include "frontend/rewind/rewind_buffer.h"

#include <lz4.h>

#include <cstdlib>
#include <cstring>

#include "frontend/rewind/rewind_state.h"

namespace {

constexpr size_t REWIND_SIZE_FIELD = sizeof(uint32_t);     // before and after each entry
constexpr size_t REWIND_MIN_RING = 64u << 10;

// The 2 stands for `newest` and `work`, the rest for the cache: an interval of 24 gives 25 states
// plus the packing buffer.
size_t rewind_fixed_bytes(const RewindBuffer *buffer) {
    return (2 + buffer->interval - 1) * REWIND_STATE_SIZE + buffer->packed_size;
}

size_t rewind_inputs_bytes(const RewindBuffer *buffer) { return buffer->interval * sizeof(RewindInput); }

uint32_t rewind_read_size(const uint8_t *at) {
    uint32_t size;
    std::memcpy(&size, at, sizeof size);
    return size;
}

// With no entries, resetting the offsets turns the whole ring into one free stretch.
void rewind_forget_ring(RewindBuffer *buffer) {
    buffer->oldest = buffer->end = buffer->wrap = 0;
    buffer->ring_used = 0;
    buffer->entries = 0;
}

void rewind_drop_oldest(RewindBuffer *buffer) {
    const size_t entry = rewind_read_size(buffer->ring + buffer->oldest) + 2 * REWIND_SIZE_FIELD;
    buffer->oldest += entry;
    buffer->ring_used -= entry;
    buffer->entries -= 1;
    // The last entry at the ring's top is gone, so the oldest is now the one at offset 0 and the
    // ring is no longer wrapped.
    if (buffer->wrap != 0 && buffer->oldest == buffer->wrap) {
        buffer->oldest = 0;
        buffer->wrap = 0;
    }
    if (buffer->entries == 0) rewind_forget_ring(buffer);
}

// Where an entry of `entry` bytes goes, dropping the oldest ones until it
// fits; false when it is larger than the whole ring.
bool rewind_make_room(RewindBuffer *buffer, size_t entry, size_t *at) {
    // This test also makes the loop end: an entry that passes it fits once everything has been
    // dropped.
    if (entry > buffer->ring_size) return false;
    for (;;) {
        if (buffer->entries == 0) rewind_forget_ring(buffer);
        if (buffer->wrap == 0) {
            // In a ring of 100 with entries from 20 to 90, an entry of 15 does not fit in the 10
            // bytes left at the top but does below 20, so `wrap` becomes 90 and it goes to 0. One
            // of 25 fits in neither place, and the oldest is dropped first.
            if (buffer->ring_size - buffer->end >= entry) break;
            if (buffer->oldest >= entry) {     // start again at the ring's bottom
                buffer->wrap = buffer->end;
                buffer->end = 0;
                // Once wrapped, the only free stretch is the gap between the newest entry's end
                // and the oldest entry.
                break;
            }
        } else if (buffer->oldest - buffer->end >= entry) {
            break;
        }
        rewind_drop_oldest(buffer);
    }
    *at = buffer->end;
    return true;
}

// The key state just replaced goes into the ring: the inputs of the frames
// after it, then the difference packed.
void rewind_store(RewindBuffer *buffer, int packed) {
    const size_t inputs = rewind_inputs_bytes(buffer);
    const uint32_t size = static_cast<uint32_t>(inputs + static_cast<size_t>(packed));
    const size_t entry = size + 2 * REWIND_SIZE_FIELD;
    size_t at;
    if (!rewind_make_room(buffer, entry, &at)) {
        rewind_forget_ring(buffer);     // the history before this key state is lost
        return;
    }
    uint8_t *out = buffer->ring + at;
    std::memcpy(out, &size, sizeof size);
    std::memcpy(out + REWIND_SIZE_FIELD, buffer->input, inputs);
    std::memcpy(out + REWIND_SIZE_FIELD + inputs, buffer->packed, static_cast<size_t>(packed));
    // The size stands at both ends because the ring is walked from both: rewind_drop_oldest reads
    // the first copy, rewind_unpack_older the last.
    std::memcpy(out + REWIND_SIZE_FIELD + size, &size, sizeof size);
    buffer->end = at + entry;
    buffer->ring_used += entry;
    buffer->entries += 1;
}

void rewind_new_key(RewindBuffer *buffer, const Machine *machine) {
    // Nothing else here saves the new key state, so the code after this counts on the call leaving
    // the machine's state in `newest` and its difference from the old one in `work`.
    rewind_state_diff(machine, buffer->newest, buffer->work);
    const int packed = LZ4_compress_default(reinterpret_cast<const char *>(buffer->work), buffer->packed,
                                            static_cast<int>(REWIND_STATE_SIZE),
                                            static_cast<int>(buffer->packed_size));
    if (packed > 0) {
        rewind_store(buffer, packed);
    } else {
        // An older key state is reached only through the one after it, so without this difference
        // all the entries before it are useless.
        rewind_forget_ring(buffer);
    }
    // Counting starts again from the new key state, and the cached states belonged to the old one.
    buffer->since_key = 0;
    buffer->cached = 0;
}

// Back to the key state before the newest: its difference unpacked and
// XORed in, its frames' inputs taken back. False when none is held.
bool rewind_unpack_older(RewindBuffer *buffer) {
    if (buffer->entries == 0) return false;
    // Works back from the end: with `end` at 1000 and a size of 500, the size is read at 996, the
    // entry takes 508 bytes and starts at 492.
    const uint32_t size = rewind_read_size(buffer->ring + buffer->end - REWIND_SIZE_FIELD);
    const size_t entry = size + 2 * REWIND_SIZE_FIELD;
    const size_t at = buffer->end - entry;
    const size_t inputs = rewind_inputs_bytes(buffer);
    const uint8_t *in = buffer->ring + at + REWIND_SIZE_FIELD;
    const int unpacked = LZ4_decompress_safe(reinterpret_cast<const char *>(in + inputs),
                                             reinterpret_cast<char *>(buffer->work),
                                             static_cast<int>(size - inputs), static_cast<int>(REWIND_STATE_SIZE));
    if (unpacked != static_cast<int>(REWIND_STATE_SIZE)) {   // cannot happen to bytes we packed
        rewind_forget_ring(buffer);
        return false;
    }
    // Overwrites the inputs after the newest key state, so this may run only when `since_key` is
    // 0, as rewind_pop makes sure.
    std::memcpy(buffer->input, in, inputs);
    rewind_state_xor(buffer->newest, buffer->work);
    buffer->end = at;
    buffer->ring_used -= entry;
    buffer->entries -= 1;
    if (buffer->wrap != 0 && buffer->end == 0) {   // back to the entries at the ring's top
        buffer->end = buffer->wrap;
        buffer->wrap = 0;
    }
    if (buffer->entries == 0) rewind_forget_ring(buffer);
    // The state being left lies a whole interval after the older key state. rewind_pop then takes
    // one off, so with 24 it lands on frame 23.
    buffer->since_key = buffer->interval;
    buffer->cached = 0;
    return true;
}

// Frame 1 is in the first slot; frame 0 is the key state itself, in `newest`.
uint8_t *rewind_cached(RewindBuffer *buffer, uint32_t frame) {
    return buffer->cache + static_cast<size_t>(frame - 1) * REWIND_STATE_SIZE;
}

// Fills the cache with the states after the newest key state, up to
// `frames`, by running those frames on `machine` from the key state.
void rewind_fill_cache(RewindBuffer *buffer, Machine *machine, uint32_t frames) {
    if (buffer->cached >= frames) return;
    // Goes on from the last cached state instead of the key state. After a fill up to 23, the
    // steps to 22, 21 and so on find their state there and run nothing.
    rewind_state_load(buffer->cached == 0 ? buffer->newest : rewind_cached(buffer, buffer->cached), machine);
    for (uint32_t frame = buffer->cached + 1; frame <= frames; ++frame) {
        rewind_replay_frame(machine, buffer->input[frame - 1]);
        rewind_state_save(machine, rewind_cached(buffer, frame));
    }
    buffer->cached = frames;
}

}  // namespace

bool rewind_init(RewindBuffer *buffer, size_t capacity, uint32_t interval) {
    *buffer = RewindBuffer{};
    // The upper limit is the length of the `input` array.
    buffer->interval = interval < 1 ? 1 : interval > REWIND_MAX_INTERVAL ? REWIND_MAX_INTERVAL : interval;
    buffer->packed_size = static_cast<size_t>(LZ4_compressBound(static_cast<int>(REWIND_STATE_SIZE)));
    const size_t fixed = rewind_fixed_bytes(buffer);
    if (capacity < fixed + REWIND_MIN_RING) {
        *buffer = RewindBuffer{};
        return false;
    }
    buffer->ring_size = capacity - fixed;
    buffer->newest = static_cast<uint8_t *>(std::malloc(REWIND_STATE_SIZE));
    buffer->work = static_cast<uint8_t *>(std::malloc(REWIND_STATE_SIZE));
    // The extra byte keeps the request above zero at an interval of 1, where malloc(0) may return
    // null and be taken for a failure.
    buffer->cache = static_cast<uint8_t *>(std::malloc((buffer->interval - 1) * REWIND_STATE_SIZE + 1));
    buffer->packed = static_cast<char *>(std::malloc(buffer->packed_size));
    buffer->ring = static_cast<uint8_t *>(std::malloc(buffer->ring_size));
    if (!buffer->newest || !buffer->work || !buffer->cache || !buffer->packed || !buffer->ring) {
        // free accepts null, so this also works when only some of the buffers were obtained.
        rewind_free(buffer);
        return false;
    }
    return true;
}

void rewind_free(RewindBuffer *buffer) {
    std::free(buffer->newest);
    std::free(buffer->work);
    std::free(buffer->cache);
    std::free(buffer->packed);
    std::free(buffer->ring);
    *buffer = RewindBuffer{};
}

// Keeps the memory and forgets only the contents, so pushing can go on without another
// rewind_init.
void rewind_clear(RewindBuffer *buffer) {
    rewind_forget_ring(buffer);
    buffer->since_key = 0;
    buffer->cached = 0;
    buffer->has_newest = 0;
}

void rewind_push(RewindBuffer *buffer, const Machine *machine) {
    // No ring means rewind_init failed or was not run; pushes then do nothing.
    if (!buffer->ring) return;
    if (!buffer->has_newest) {
        rewind_state_save(machine, buffer->newest);
        buffer->has_newest = 1;
        return;
    }
    // `since_key` is below `interval` between calls, so the index stays inside the array.
    buffer->input[buffer->since_key] =
        RewindInput{{machine->controller[0], machine->controller[1]}, machine->audio.clock.skew_ppm};
    buffer->since_key += 1;
    // After stepping back to 5 with 10 states cached, a push makes `since_key` 6 and `cached` 5,
    // so state 6 is made anew.
    if (buffer->cached >= buffer->since_key) buffer->cached = buffer->since_key - 1;  // the rest is another future
    if (buffer->since_key == buffer->interval) rewind_new_key(buffer, machine);
}

bool rewind_pop(RewindBuffer *buffer, Machine *machine) {
    // The ring is touched only when no frames are left after the key state; a failure returns
    // before the machine is written.
    if (buffer->since_key == 0 && !rewind_unpack_older(buffer)) return false;
    buffer->since_key -= 1;
    if (buffer->since_key == 0) {
        rewind_state_load(buffer->newest, machine);
    } else {
        rewind_fill_cache(buffer, machine, buffer->since_key);
        rewind_state_load(rewind_cached(buffer, buffer->since_key), machine);
    }
    return true;
}

void rewind_replay_frame(Machine *machine, const RewindInput &input) {
    const PsgSink sound = machine->sound;
    const AySink ay_sound = machine->ay_sound;
    // The sinks are taken off while the frame runs, so a replay sends them nothing, and are put
    // back at the end.
    machine->sound = PsgSink{nullptr, nullptr, nullptr};
    machine->ay_sound = AySink{nullptr, nullptr};
    machine_run_frame(machine);
    int16_t dropped[2 * 1024];
    // Reads until nothing is left, up to 1024 sample pairs a call, because the states being
    // rebuilt were pushed with their samples already taken.
    while (machine_read_audio(machine, dropped, sizeof dropped / sizeof dropped[0] / 2) > 0) {
    }
    // Set after the frame, since each push recorded what was set for the next one. Set earlier,
    // the frame would run with input one frame ahead.
    machine->controller[0] = input.controller[0];
    machine->controller[1] = input.controller[1];
    machine_set_audio_skew(machine, input.skew_ppm);
    machine->sound = sound;
    machine->ay_sound = ay_sound;
}

// Three entries at an interval of 24 and 5 frames since the key state make 77 steps.
uint32_t rewind_steps(const RewindBuffer *buffer) { return buffer->entries * buffer->interval + buffer->since_key; }

// Counts the cache in full, however few states are in it; only the ring's part grows and shrinks.
size_t rewind_bytes_used(const RewindBuffer *buffer) {
    if (!buffer->ring) return 0;
    return rewind_fixed_bytes(buffer) + buffer->ring_used;
}

size_t rewind_bytes_reserved(const RewindBuffer *buffer) {
    if (!buffer->ring) return 0;
    return rewind_fixed_bytes(buffer) + buffer->ring_size;
}
