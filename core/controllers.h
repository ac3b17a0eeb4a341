// What is plugged into the two controller ports, and the bits of the
// controller words the host sets for each device.
//
// Every device is read through the hand controller's wiring (the words of
// core/machine.h); what a device adds is its spinner (core/spinner.h):
// - Hand controller (the default): joystick, left and right fire, the
//   twelve keypad keys. No spinner.
// - Super Action Controller: the same, yellow trigger = left fire, orange =
//   right fire, purple and blue as the two keypad codes no key uses
//   (purple 0x8, blue 0x4: the order of one wiring table; another has them
//   the other way round), the speed roller as the port's spinner (coarse:
//   one step about every half turn).
// - Steering wheel (Expansion Module #2), port 1 only: the wheel is port 1's
//   spinner, the gas pedal port 1's left fire; the hand controller in its
//   cradle stays in port 2, its joystick the gear lever, its keypad free.
// - Roller controller: the ball's horizontal axis on port 1's spinner, its
//   vertical axis on port 2's; its four buttons are the fires of the two
//   controllers (the left two on controller 1, the right two on
//   controller 2). With its switch at "joystick" the ball closes controller
//   1's direction contacts instead of turning the spinners.
// Not emulated: the docked hand controller's fire buttons being out of
// reach (the host simply does not press them), two wheels at once.
#pragma once

#include <cstdint>

#include "core/spinner.h"

struct Machine;

// The devices, numbered as the settings lines cv_controller1/2 name them.
enum ControllerDevice : uint8_t {
    CONTROLLER_HAND = 0,
    CONTROLLER_SUPER_ACTION = 1,
    CONTROLLER_STEERING_WHEEL = 2,   // port 1 only
    CONTROLLER_ROLLER = 3,
};
constexpr int CONTROLLER_DEVICE_COUNT = 4;

// Controller word bits (active low: a pressed button clears its bit).
constexpr uint16_t CONTROLLER_KEY_MASK = 0x000F;      // keypad key index, see below
constexpr uint16_t CONTROLLER_RIGHT_FIRE = 0x0040;    // the keypad half's fire ("FIRE1")
constexpr uint16_t CONTROLLER_UP = 0x0100;
constexpr uint16_t CONTROLLER_RIGHT = 0x0200;
constexpr uint16_t CONTROLLER_DOWN = 0x0400;
constexpr uint16_t CONTROLLER_LEFT = 0x0800;
constexpr uint16_t CONTROLLER_LEFT_FIRE = 0x4000;     // the joystick half's fire ("FIRE2")

// Key indexes for the word's low four bits: 0-9 the digits, then these.
constexpr uint8_t CONTROLLER_KEY_STAR = 10;
constexpr uint8_t CONTROLLER_KEY_POUND = 11;
constexpr uint8_t CONTROLLER_KEY_PURPLE = 12;   // Super Action: keypad code 0x8
constexpr uint8_t CONTROLLER_KEY_BLUE = 13;     // Super Action: keypad code 0x4
constexpr uint8_t CONTROLLER_KEY_NONE = 15;

// The devices' own names for the bits they share.
constexpr uint16_t SUPER_ACTION_YELLOW = CONTROLLER_LEFT_FIRE;
constexpr uint16_t SUPER_ACTION_ORANGE = CONTROLLER_RIGHT_FIRE;
constexpr uint16_t WHEEL_GAS_PEDAL = CONTROLLER_LEFT_FIRE;        // in controller 1's word
// The gear lever is controller 2's joystick; which way is which gear is
// taken from the usual description, not from a game.
constexpr uint16_t WHEEL_GEAR_LOW = CONTROLLER_DOWN;              // in controller 2's word
constexpr uint16_t WHEEL_GEAR_HIGH = CONTROLLER_UP;
constexpr uint16_t ROLLER_BUTTON_1 = CONTROLLER_LEFT_FIRE;        // controller 1's word
constexpr uint16_t ROLLER_BUTTON_2 = CONTROLLER_RIGHT_FIRE;
constexpr uint16_t ROLLER_BUTTON_3 = CONTROLLER_LEFT_FIRE;        // controller 2's word
constexpr uint16_t ROLLER_BUTTON_4 = CONTROLLER_RIGHT_FIRE;

// Spinner steps a device raises per frame at most. Real ones are slow (the
// speed roller needs half a turn a step), and every step costs the game an
// interrupt; these leave a game most of its frame however fast the mouse.
constexpr int SUPER_ACTION_CAP = 2;
constexpr int WHEEL_CAP = 4;
constexpr int ROLLER_CAP = 8;

// The roller controller's switch.
enum RollerSwitch : uint8_t {
    ROLLER_SWITCH_ROLLER = 0,     // the ball turns the spinners
    ROLLER_SWITCH_JOYSTICK = 1,   // the ball closes controller 1's direction contacts
};

struct ControllerPorts {
    uint8_t device[2];       // ControllerDevice of port 1 and 2; power-on: hand controllers
    uint8_t roller_switch;   // RollerSwitch; power-on: roller
};

// Plugs `device` into `port` (0 or 1); false, with nothing changed, for a
// port or device that does not exist or the wheel in port 2. Reset and
// state loads keep it; steps beyond the new device's cap are dropped.
bool machine_set_controller_device(Machine *machine, int port, ControllerDevice device);
ControllerDevice machine_controller_device(const Machine *machine, int port);

// The roller controller's switch (for both of its ports).
void machine_set_roller_switch(Machine *machine, RollerSwitch position);

// A controller word with `key` (a key index) held and the rest as in `word`.
constexpr uint16_t controller_with_key(uint16_t word, uint8_t key) {
    return static_cast<uint16_t>((word & ~CONTROLLER_KEY_MASK) | (key & CONTROLLER_KEY_MASK));
}
