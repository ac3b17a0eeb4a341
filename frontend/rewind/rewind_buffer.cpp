#include "frontend/rewind/rewind_buffer.h"

#include <lz4.h>

#include <cstdlib>
#include <cstring>

#include "frontend/rewind/rewind_state.h"

namespace {

constexpr size_t REWIND_SIZE_FIELD = sizeof(uint32_t);     // before and after each difference
constexpr size_t REWIND_MIN_RING = 64u << 10;

size_t rewind_fixed_bytes(size_t packed_size) { return 2 * REWIND_STATE_SIZE + packed_size; }

uint32_t rewind_read_size(const uint8_t *at) {
    uint32_t size;
    std::memcpy(&size, at, sizeof size);
    return size;
}

void rewind_xor(uint8_t *into, const uint8_t *with, size_t size) {
    // Word at a time; the compiler widens it further.
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        uint64_t a, b;
        std::memcpy(&a, into + at, sizeof a);
        std::memcpy(&b, with + at, sizeof b);
        a ^= b;
        std::memcpy(into + at, &a, sizeof a);
    }
    for (; at < size; ++at) into[at] ^= with[at];
}

void rewind_drop_oldest(RewindBuffer *buffer) {
    const size_t entry = rewind_read_size(buffer->ring + buffer->oldest) + 2 * REWIND_SIZE_FIELD;
    buffer->oldest += entry;
    buffer->ring_used -= entry;
    buffer->steps -= 1;
    if (buffer->wrap != 0 && buffer->oldest == buffer->wrap) {
        buffer->oldest = 0;
        buffer->wrap = 0;
    }
    if (buffer->steps == 0) buffer->oldest = buffer->end = buffer->wrap = 0;
}

// Where an entry of `entry` bytes goes, dropping the oldest ones until it
// fits; false when it is larger than the whole ring.
bool rewind_make_room(RewindBuffer *buffer, size_t entry, size_t *at) {
    if (entry > buffer->ring_size) return false;
    for (;;) {
        if (buffer->steps == 0) buffer->oldest = buffer->end = buffer->wrap = 0;
        if (buffer->wrap == 0) {
            if (buffer->ring_size - buffer->end >= entry) break;
            if (buffer->oldest >= entry) {     // start again at the ring's bottom
                buffer->wrap = buffer->end;
                buffer->end = 0;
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

void rewind_store(RewindBuffer *buffer, int packed) {
    const uint32_t size = static_cast<uint32_t>(packed);
    const size_t entry = size + 2 * REWIND_SIZE_FIELD;
    size_t at;
    if (!rewind_make_room(buffer, entry, &at)) {
        rewind_clear(buffer);     // the history before this frame is lost
        return;
    }
    uint8_t *out = buffer->ring + at;
    std::memcpy(out, &size, sizeof size);
    std::memcpy(out + REWIND_SIZE_FIELD, buffer->packed, size);
    std::memcpy(out + REWIND_SIZE_FIELD + size, &size, sizeof size);
    buffer->end = at + entry;
    buffer->ring_used += entry;
    buffer->steps += 1;
}

}  // namespace

bool rewind_init(RewindBuffer *buffer, size_t capacity) {
    *buffer = RewindBuffer{};
    buffer->packed_size = static_cast<size_t>(LZ4_compressBound(static_cast<int>(REWIND_STATE_SIZE)));
    const size_t fixed = rewind_fixed_bytes(buffer->packed_size);
    if (capacity < fixed + REWIND_MIN_RING) return false;
    buffer->ring_size = capacity - fixed;
    buffer->newest = static_cast<uint8_t *>(std::malloc(REWIND_STATE_SIZE));
    buffer->work = static_cast<uint8_t *>(std::malloc(REWIND_STATE_SIZE));
    buffer->packed = static_cast<char *>(std::malloc(buffer->packed_size));
    buffer->ring = static_cast<uint8_t *>(std::malloc(buffer->ring_size));
    if (!buffer->newest || !buffer->work || !buffer->packed || !buffer->ring) {
        rewind_free(buffer);
        return false;
    }
    return true;
}

void rewind_free(RewindBuffer *buffer) {
    std::free(buffer->newest);
    std::free(buffer->work);
    std::free(buffer->packed);
    std::free(buffer->ring);
    *buffer = RewindBuffer{};
}

void rewind_clear(RewindBuffer *buffer) {
    buffer->oldest = buffer->end = buffer->wrap = 0;
    buffer->ring_used = 0;
    buffer->steps = 0;
    buffer->has_newest = 0;
}

void rewind_push(RewindBuffer *buffer, const Machine *machine) {
    if (!buffer->ring) return;
    rewind_state_save(machine, buffer->work);
    if (buffer->has_newest) {
        // newest becomes the step back from the new state, then the new state.
        rewind_xor(buffer->newest, buffer->work, REWIND_STATE_SIZE);
        const int packed = LZ4_compress_default(reinterpret_cast<const char *>(buffer->newest), buffer->packed,
                                                static_cast<int>(REWIND_STATE_SIZE),
                                                static_cast<int>(buffer->packed_size));
        if (packed > 0) {
            rewind_store(buffer, packed);
        } else {
            rewind_clear(buffer);
        }
    }
    uint8_t *const newest = buffer->work;
    buffer->work = buffer->newest;
    buffer->newest = newest;
    buffer->has_newest = 1;
}

bool rewind_pop(RewindBuffer *buffer, Machine *machine) {
    if (buffer->steps == 0) return false;
    const uint32_t size = rewind_read_size(buffer->ring + buffer->end - REWIND_SIZE_FIELD);
    const size_t entry = size + 2 * REWIND_SIZE_FIELD;
    const size_t at = buffer->end - entry;
    const int unpacked = LZ4_decompress_safe(reinterpret_cast<const char *>(buffer->ring + at + REWIND_SIZE_FIELD),
                                             reinterpret_cast<char *>(buffer->work), static_cast<int>(size),
                                             static_cast<int>(REWIND_STATE_SIZE));
    if (unpacked != static_cast<int>(REWIND_STATE_SIZE)) {   // cannot happen to bytes we packed
        rewind_clear(buffer);
        return false;
    }
    rewind_xor(buffer->newest, buffer->work, REWIND_STATE_SIZE);
    buffer->end = at;
    buffer->ring_used -= entry;
    buffer->steps -= 1;
    if (buffer->wrap != 0 && buffer->end == 0) {   // back to the data at the ring's top
        buffer->end = buffer->wrap;
        buffer->wrap = 0;
    }
    if (buffer->steps == 0) buffer->oldest = buffer->end = buffer->wrap = 0;
    rewind_state_load(buffer->newest, machine);
    return true;
}

uint32_t rewind_steps(const RewindBuffer *buffer) { return buffer->steps; }

size_t rewind_bytes_used(const RewindBuffer *buffer) {
    if (!buffer->ring) return 0;
    return rewind_fixed_bytes(buffer->packed_size) + buffer->ring_used;
}

size_t rewind_bytes_reserved(const RewindBuffer *buffer) {
    if (!buffer->ring) return 0;
    return rewind_fixed_bytes(buffer->packed_size) + buffer->ring_size;
}
