// The spinners' section, field by field.
#include "formats/state_spinner.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "formats/state_section.h"

// Saves each spinner port's movement in six bytes, followed by the interrupt line and reserved
// zeros, inside a tagged section. Validation and restore both look the section up in the tail
// themselves, and both accept its absence. Restore does not repeat the checks, so
// state_spinner_valid must have passed on the same tail, and it fits the values to the settings of
// the machine being loaded.
constexpr size_t SPIN_PORT_SIZE = 6;
constexpr size_t SPIN_PLANNED = 0;
constexpr size_t SPIN_RAISED = 2;
constexpr size_t SPIN_FLAGS = 4;
constexpr size_t SPIN_CONTACT = 5;
constexpr size_t SPIN_LINE = 12;
constexpr size_t SPIN_RESERVED = 13;
constexpr uint8_t SPIN_FLAG_PENDING = 0x01;
constexpr uint8_t SPIN_FLAG_DIRECTION = 0x02;
static_assert(SPIN_PORT_SIZE * SPINNER_PORTS == SPIN_LINE, "the ports come first");

static int16_t spin_get16(const uint8_t *p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }
static void spin_put16(uint8_t *p, int16_t v) {
    p[0] = uint8_t(uint16_t(v));
    p[1] = uint8_t(uint16_t(v) >> 8);
}

// `raised` needs no test of its own, as it may not exceed the size of `planned` and so is 0 when
// that is. A direction alone does not cause a section either.
bool state_spinner_needed(const Machine *machine) {
    for (const SpinnerPort &p : machine->spinners.port) {
        if (p.planned != 0 || p.pending != 0 || p.contact != 0) return true;
    }
    return false;
}

size_t state_spinner_encode(const Machine *machine, uint8_t *out) {
    uint8_t payload[STATE_SPINNER_PAYLOAD_SIZE] = {};
    for (int port = 0; port < SPINNER_PORTS; ++port) {
        const SpinnerPort &p = machine->spinners.port[port];
        uint8_t *at = payload + port * SPIN_PORT_SIZE;
        spin_put16(at + SPIN_PLANNED, p.planned);
        spin_put16(at + SPIN_RAISED, p.raised);
        at[SPIN_FLAGS] = uint8_t((p.pending ? SPIN_FLAG_PENDING : 0) | (p.direction ? SPIN_FLAG_DIRECTION : 0));
        at[SPIN_CONTACT] = uint8_t(p.contact);
    }
    payload[SPIN_LINE] = machine->spinners.int_line ? 1 : 0;
    return state_section_write(out, STATE_SPINNER_TAG, STATE_SPINNER_VERSION, payload, sizeof payload);
}

// The values are widened to int before std::abs, so even -32768 has a proper magnitude to compare.
static bool spin_port_valid(const uint8_t *at) {
    const int planned = spin_get16(at + SPIN_PLANNED);
    const int raised = spin_get16(at + SPIN_RAISED);
    const int contact = int8_t(at[SPIN_CONTACT]);
    return std::abs(planned) <= SPINNER_CAP_MAX && raised >= 0 && raised <= std::abs(planned) &&
           (at[SPIN_FLAGS] & ~(SPIN_FLAG_PENDING | SPIN_FLAG_DIRECTION)) == 0 && contact >= -1 && contact <= 1;
}

static bool spin_payload_valid(const uint8_t *payload) {
    // The pending flag is bit 0, so the flags of all ports ORed together give exactly 0 or 1, the
    // value the line byte must have: one pending port and a line of 0 is refused.
    uint8_t latched = 0;
    for (int port = 0; port < SPINNER_PORTS; ++port) {
        const uint8_t *at = payload + port * SPIN_PORT_SIZE;
        if (!spin_port_valid(at)) return false;
        latched |= at[SPIN_FLAGS] & SPIN_FLAG_PENDING;
    }
    for (size_t i = SPIN_RESERVED; i < STATE_SPINNER_PAYLOAD_SIZE; ++i) {
        if (payload[i] != 0) return false;
    }
    return payload[SPIN_LINE] == latched;
}

bool state_spinner_valid(const uint8_t *tail, size_t tail_size) {
    StateSection section;
    if (!state_section_find(tail, tail_size, STATE_SPINNER_TAG, &section)) return true;
    return section.version == STATE_SPINNER_VERSION && section.payload_size == STATE_SPINNER_PAYLOAD_SIZE &&
           state_section_crc_ok(section) && spin_payload_valid(section.payload);
}

void state_spinner_restore(const uint8_t *tail, size_t tail_size, Machine *machine) {
    StateSection section;
    if (!state_section_find(tail, tail_size, STATE_SPINNER_TAG, &section)) return;
    for (int port = 0; port < SPINNER_PORTS; ++port) {
        SpinnerPort &p = machine->spinners.port[port];
        const uint8_t *at = section.payload + port * SPIN_PORT_SIZE;
        // The loading machine may have a smaller cap than the saving one. With a cap of 20, a
        // planned -40 with 30 raised becomes -20 with 20 raised, so `raised` still fits within
        // `planned`; this is why `planned` is set first.
        p.planned = int16_t(std::clamp<int>(spin_get16(at + SPIN_PLANNED), -p.cap, p.cap));
        p.raised = int16_t(std::min<int>(spin_get16(at + SPIN_RAISED), std::abs(p.planned)));
        p.pending = (at[SPIN_FLAGS] & SPIN_FLAG_PENDING) ? 1 : 0;
        p.direction = (at[SPIN_FLAGS] & SPIN_FLAG_DIRECTION) ? 1 : 0;
        // A contact position is kept only in contacts mode; in another mode it would be left over
        // from a setting no longer in use.
        p.contact = p.mode == SPINNER_CONTACTS ? int8_t(at[SPIN_CONTACT]) : 0;
    }
    // Runs once both ports are in place. The stored line byte is not read here, as validation has
    // already matched it to the pending flags.
    spinner_update_line(machine);
}
