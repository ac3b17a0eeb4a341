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
static_assert(offsetof(Machine, bios) < offsetof(Machine, cart_banks), "skips in field order");

// Calls copy(machine_offset, state_offset, size) for every kept run.
template <typename Copy>
void rewind_state_runs(Copy copy) {
    size_t at = 0;
    size_t state_at = 0;
    for (const RewindSkip &skip : rewind_skipped) {
        copy(at, state_at, skip.offset - at);
        state_at += skip.offset - at;
        at = skip.offset + skip.size;
    }
    copy(at, state_at, sizeof(Machine) - at);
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
