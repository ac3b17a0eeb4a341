/*
 * Flattens a Machine into one gapless byte run and back by copying around the skipped fields. A
 * single walker works out the kept runs, and save, load and diff each hand it their own step, so
 * the three agree on where every byte lies. The final XOR works on the flat form alone and needs
 * no Machine.
 */
#include "frontend/rewind/rewind_state.h"

#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable<Machine>::value, "a Machine is saved as its bytes");

namespace {

struct RewindSkip {
    size_t offset;
    size_t size;
};

// The fields left out (see the header), in the order they lie in a Machine.
constexpr RewindSkip rewind_skipped[] = {
    {offsetof(Machine, bios), sizeof(Machine::bios)},
    {offsetof(Machine, cart_banks), sizeof(Machine::cart_banks)},
};
// Out of order, skip.offset - at in the walk would wrap round to a huge size_t.
static_assert(offsetof(Machine, bios) < offsetof(Machine, cart_banks), "skips in field order");

// Calls copy(machine_offset, state_offset, size) for every kept run.
template <typename Copy>
void rewind_state_runs(Copy copy) {
    // `at` counts bytes of the Machine, `state_at` bytes of the flat state. With skips of 20 at
    // 100 and 50 at 200 in 300 bytes, the calls are (0, 0, 100), (120, 100, 80) and (250, 180,
    // 50).
    size_t at = 0;
    size_t state_at = 0;
    for (const RewindSkip &skip : rewind_skipped) {
        copy(at, state_at, skip.offset - at);
        state_at += skip.offset - at;
        at = skip.offset + skip.size;
    }
    copy(at, state_at, sizeof(Machine) - at);
}

// out = a ^ b, and b = a, a word at a time; the three never overlap, which
// lets the compiler widen it further.
void rewind_diff_run(const uint8_t *__restrict a, uint8_t *__restrict b, uint8_t *__restrict out, size_t size) {
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        uint64_t now, kept;
        // Runs may start at any offset, so words go through memcpy rather than a possibly
        // misaligned pointer.
        std::memcpy(&now, a + at, sizeof now);
        std::memcpy(&kept, b + at, sizeof kept);
        // Old 5 and new 3 give 6, and 3 ^ 6 is 5 again.
        kept ^= now;
        std::memcpy(out + at, &kept, sizeof kept);
        std::memcpy(b + at, &now, sizeof now);
    }
    for (; at < size; ++at) {
        // The XOR must come first: the next line overwrites the old byte.
        out[at] = a[at] ^ b[at];
        b[at] = a[at];
    }
}

}  // namespace

void rewind_state_save(const Machine *machine, uint8_t *out) {
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(machine);
    rewind_state_runs([&](size_t at, size_t state_at, size_t size) { std::memcpy(out + state_at, bytes + at, size); });
}

void rewind_state_load(const uint8_t *in, Machine *machine) {
    uint8_t *bytes = reinterpret_cast<uint8_t *>(machine);
    rewind_state_runs([&](size_t at, size_t state_at, size_t size) { std::memcpy(bytes + at, in + state_at, size); });
}

void rewind_state_diff(const Machine *machine, uint8_t *kept, uint8_t *delta) {
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(machine);
    rewind_state_runs([&](size_t at, size_t state_at, size_t size) {
        rewind_diff_run(bytes + at, kept + state_at, delta + state_at, size);
    });
}

void rewind_state_xor(uint8_t *__restrict state, const uint8_t *__restrict delta) {
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= REWIND_STATE_SIZE; at += sizeof(uint64_t)) {
        uint64_t a, b;
        std::memcpy(&a, state + at, sizeof a);
        std::memcpy(&b, delta + at, sizeof b);
        a ^= b;
        std::memcpy(state + at, &a, sizeof a);
    }
    for (; at < REWIND_STATE_SIZE; ++at) state[at] ^= delta[at];
}
