// The CPU's section, field by field.
#include "formats/state_cpu.h"

#include "formats/state_section.h"

constexpr size_t CPU_MEMPTR = 0;
constexpr size_t CPU_RESERVED = 2;

bool state_cpu_needed(const Machine *machine) { return machine->cpu.memptr != 0; }

size_t state_cpu_encode(const Machine *machine, uint8_t *out) {
    // Zeroed as a whole because only memptr is filled in below: state_cpu_valid refuses a section
    // whose reserved bytes are not 0.
    uint8_t payload[STATE_CPU_PAYLOAD_SIZE] = {};
    payload[CPU_MEMPTR] = uint8_t(machine->cpu.memptr);
    payload[CPU_MEMPTR + 1] = uint8_t(machine->cpu.memptr >> 8);
    return state_section_write(out, STATE_CPU_TAG, STATE_CPU_VERSION, payload, sizeof payload);
}

bool state_cpu_valid(const uint8_t *tail, size_t tail_size) {
    StateSection section;
    if (!state_section_find(tail, tail_size, STATE_CPU_TAG, &section)) return true;
    // The length test comes first, so the reserved bytes are read only from a payload that has
    // them.
    return section.version == STATE_CPU_VERSION && section.payload_size == STATE_CPU_PAYLOAD_SIZE &&
           state_section_crc_ok(section) && section.payload[CPU_RESERVED] == 0 &&
           section.payload[CPU_RESERVED + 1] == 0;
}

void state_cpu_restore(const uint8_t *tail, size_t tail_size, Machine *machine) {
    StateSection section;
    // Cleared before the search, so a state without the section does not keep the running
    // machine's value.
    machine->cpu.memptr = 0;
    if (!state_section_find(tail, tail_size, STATE_CPU_TAG, &section)) return;
    // Low byte first: 34 12 gives 0x1234. The length is not tested here, which is why
    // state_cpu_valid must have passed.
    machine->cpu.memptr = uint16_t(section.payload[CPU_MEMPTR] | section.payload[CPU_MEMPTR + 1] << 8);
}
