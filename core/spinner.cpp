// The spinners' latched steps, their spread over the frame and the
// interrupt line they share.
#include "core/spinner.h"

#include <algorithm>
#include <cstdlib>

#include "core/machine.h"
#include "core/z80_run.h"

// Controller 1's direction bits in the joystick half (0 = held).
constexpr uint8_t SPINNER_CONTACT_UP = 0x01;
constexpr uint8_t SPINNER_CONTACT_RIGHT = 0x02;
constexpr uint8_t SPINNER_CONTACT_DOWN = 0x04;
constexpr uint8_t SPINNER_CONTACT_LEFT = 0x08;

static int spinner_sign(int value) {
    return (value > 0) - (value < 0);
}

static int spinner_clamp(int steps, int cap) {
    return std::clamp(steps, -cap, cap);
}

// Whether the slice ends have anything to do.
static void spinner_update_busy(Spinners &s) {
    s.busy = (s.port[0].planned | s.port[1].planned | s.port[0].contact | s.port[1].contact | s.int_line) ? 1 : 0;
}

void machine_add_spinner_steps(Machine *machine, int port, int steps) {
    if (port < 0 || port >= SPINNER_PORTS) {
        return;
    }
    SpinnerPort &p = machine->spinners.port[port];
    if (p.mode == SPINNER_CONTACTS) {
        p.contact = static_cast<int8_t>(spinner_sign(steps));
    } else if (p.mode == SPINNER_QUADRATURE) {
        // The steps not raised yet, in the direction they were planned in.
        const int left = p.planned - spinner_sign(p.planned) * p.raised;
        const int sum = left + std::clamp(steps, -SPINNER_CAP_MAX, SPINNER_CAP_MAX);
        p.planned = static_cast<int16_t>(spinner_clamp(sum, p.cap));
        p.raised = 0;
    }
    spinner_update_busy(machine->spinners);
}

void spinner_set_mode(Spinners *spinners, int port, SpinnerMode mode, int cap) {
    SpinnerPort &p = spinners->port[port];
    p.mode = mode;
    p.cap = static_cast<uint8_t>(mode == SPINNER_QUADRATURE ? std::clamp(cap, 0, SPINNER_CAP_MAX) : 0);
    p.planned = static_cast<int16_t>(spinner_clamp(p.planned, p.cap));
    p.raised = static_cast<int16_t>(std::min<int>(p.raised, std::abs(p.planned)));
    p.contact = 0;
    spinner_update_busy(*spinners);
}

void spinner_reset(Spinners *spinners) {
    for (SpinnerPort &p : spinners->port) {
        p.planned = 0;
        p.raised = 0;
        p.pending = 0;
        p.direction = 0;
        p.contact = 0;
    }
    spinners->int_line = 0;
    spinners->busy = 0;
}

// A request that accepting does not clear: the line is a level, and only
// a port read lets it go.
void spinner_update_line(Machine *machine) {
    Spinners &s = machine->spinners;
    s.int_line = (s.port[0].pending | s.port[1].pending) ? 1 : 0;
    spinner_update_busy(s);
    machine->cpu.pending_vector = s.int_line ? SPINNER_INT_VECTOR : Z80_VEC_NONE;
    machine->cpu.auto_clear_request = 0;
}

static uint8_t spinner_contacts(const Spinners &s, uint8_t byte) {
    const int x = s.port[0].contact;
    const int y = s.port[1].contact;
    if (x > 0) byte &= uint8_t(~SPINNER_CONTACT_RIGHT);
    if (x < 0) byte &= uint8_t(~SPINNER_CONTACT_LEFT);
    if (y > 0) byte &= uint8_t(~SPINNER_CONTACT_DOWN);
    if (y < 0) byte &= uint8_t(~SPINNER_CONTACT_UP);
    return byte;
}

uint8_t spinner_read(Machine *machine, int port, uint8_t byte) {
    Spinners &s = machine->spinners;
    SpinnerPort &p = s.port[port];
    if (!machine->joystick_mode) {
        return byte;   // the keypad half shows no step, so it takes none
    }
    if (port == 0) {
        byte = spinner_contacts(s, byte);
    }
    if (p.pending) {
        byte &= uint8_t(~(SPINNER_STEP_BIT | SPINNER_DIRECTION_BIT));
        byte |= p.direction ? SPINNER_DIRECTION_BIT : 0;
        p.pending = 0;
        spinner_update_line(machine);
    }
    return byte;
}

// Step k of n (counting from 1) is due at the end of the slice that holds
// the middle of its share of the frame, (k - 1/2) * lines / n (262 lines
// NTSC, 313 PAL): evenly spread, none at the frame's very start or end.
static void spinner_raise_due(SpinnerPort &p, int done, int lines) {
    const int n = std::abs(p.planned);
    const int next = p.raised + 1;
    if (p.pending || next > n || (2 * next - 1) * lines > 2 * n * done) {
        return;
    }
    p.pending = 1;
    p.direction = p.planned > 0 ? 1 : 0;
    p.raised++;
}

// The frame's end: what was not raised carries over (within the cap, as
// planned), and the contacts were held for their frame.
static void spinner_next_frame(SpinnerPort &p) {
    p.planned = static_cast<int16_t>(p.planned - spinner_sign(p.planned) * p.raised);
    p.raised = 0;
    p.contact = 0;
}

void spinner_slice_end(Machine *machine, int done) {
    Spinners &s = machine->spinners;
    for (SpinnerPort &p : s.port) {
        spinner_raise_due(p, done, machine->frame_lines);
        if (done >= machine->frame_lines) {
            spinner_next_frame(p);
        }
    }
    spinner_update_line(machine);
    if (s.int_line) {
        ColecoBus bus{machine};
        z80_interrupt(&machine->cpu, bus, SPINNER_INT_VECTOR);
    }
}
