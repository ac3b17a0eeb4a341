// The spinners: the quadrature inputs on pins 7 and 9 of each controller
// port (the Super Action Controller's speed roller, the steering wheel,
// the roller controller's ball). What a game sees of them:
//
// - A step latches in its port: bit 4 of that port reads 0 in the joystick
//   half, bit 5 gives the step's direction (1 positive: right, clockwise,
//   down; 0 negative). Idle, and always in the keypad half, both read 1.
// - A latched step holds the Z80's maskable interrupt line (/INT) low; the
//   console runs the CPU in interrupt mode 1, so it goes to 0x0038 and from
//   there to the cartridge's slot at 0x801E.
// - A read of the port in the joystick half, the read that shows the step,
//   clears its latch; once neither port holds one, the line goes high
//   again. A keypad-half read leaves it, so a game polling its keypad
//   loses no step.
// The host hands over the steps of the coming frame between frames; they
// are raised one at a time at slice ends spread evenly over the frame, a
// new one only while its port's latch is clear, at most the port's cap per
// frame (steps beyond it are dropped), so a fast mouse cannot fill the
// CPU's time with interrupts. Steps a game has not taken by the frame's end
// carry over, still within the cap.
//
// A port may instead show its steps as joystick contacts (the roller
// controller with its switch at "joystick"): for the frame after the host
// handed them over, controller 1 reads the direction as held (port 1's
// axis right or left, port 2's down or up), and no interrupt is raised.
//
// Not emulated: the two phase levels themselves (a step is one latched
// event), steps raised inside a slice (they come at its end, at most one
// scanline late), more than one step per port per slice.
#pragma once

#include <cstdint>

struct Machine;

constexpr int SPINNER_PORTS = 2;
// What the interrupt carries: mode 1 ignores it; in mode 0 an idle data bus
// reads 0xFF, RST 38h, the same address.
constexpr uint16_t SPINNER_INT_VECTOR = 0x0038;
constexpr uint8_t SPINNER_STEP_BIT = 0x10;       // bit 4: 0 while a step is latched
constexpr uint8_t SPINNER_DIRECTION_BIT = 0x20;  // bit 5: the latched step's direction
constexpr int SPINNER_CAP_MAX = 127;             // no device raises more per frame

// How a port's steps reach the game.
enum SpinnerMode : uint8_t {
    SPINNER_NONE = 0,         // nothing on pins 7 and 9: steps are ignored
    SPINNER_QUADRATURE = 1,   // latched steps and the interrupt line
    SPINNER_CONTACTS = 2,     // controller 1's direction contacts, no interrupt
};

struct SpinnerPort {
    int16_t planned;     // steps of this frame, not yet raised ones included; within +-cap
    int16_t raised;      // how many of them were raised this frame, 0..|planned|
    uint8_t pending;     // 1: a step is latched until the port is read
    uint8_t direction;   // the latched step's bit 5: 1 positive, 0 negative
    int8_t contact;      // SPINNER_CONTACTS: -1, 0 or +1 held for this frame
    uint8_t mode;        // SpinnerMode, set with the device (not saved)
    uint8_t cap;         // steps per frame at most, set with the device (not saved)
};

struct Spinners {
    SpinnerPort port[SPINNER_PORTS];
    uint8_t int_line;    // 1: /INT held low by a latched step (either port)
    uint8_t busy;        // 1: a step planned or latched, or a contact held: slice ends have work
};

// The steps of the coming frame for `port` (0 or 1), positive right or
// clockwise: added to those not yet raised and kept within the port's cap.
// Ignored on a port without a spinner.
void machine_add_spinner_steps(Machine *machine, int port, int steps);

// How a port's steps reach the game, and its cap per frame; steps beyond
// the new cap are dropped, a latched step stays.
void spinner_set_mode(Spinners *spinners, int port, SpinnerMode mode, int cap);

// Console reset: no steps planned, none latched, the line high, no
// contacts; modes and caps stay.
void spinner_reset(Spinners *spinners);

// The byte read from a port, `byte` as the hand-controller wiring gives
// it: in the joystick half with the port's latched step (which the read
// clears) and, for controller 1, the contacts of both ports.
uint8_t spinner_read(Machine *machine, int port, uint8_t byte);

// At the end of slice `done` of the frame (1 to the machine's frame_lines,
// counted from the frame end at line 192; the last one returns to the host): raises the steps due by then, offers the interrupt while
// the line is low, and at the frame's end starts the next frame's count.
// Only needed while `busy` is set; the machine looks at that first, so a
// frame without a spinner turning costs one test a slice.
void spinner_slice_end(Machine *machine, int done);

// Makes the line and the CPU's pending request follow the latches, so an
// EI while it is low takes the interrupt after the next instruction, and
// sets `busy` (a state load calls it too).
void spinner_update_line(Machine *machine);
