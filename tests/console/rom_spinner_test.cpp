// The spinner cartridge (roms/test/spinner_count.asm): steps handed to the
// machine between frames reach the game's mode-1 interrupt handler, which
// counts them by port and direction; the special controllers' buttons read
// as the game's frame-interrupt poll sees them.
#include <gtest/gtest.h>

#include <vector>

#include "core/controllers.h"
#include "rom_cart_runner.h"

namespace {

constexpr uint16_t SPIN_COUNTS = 0x7000;       // port 1 +, port 1 -, port 2 +, port 2 -
constexpr uint16_t SPIN_INTERRUPTS = 0x7004;
constexpr uint16_t SPIN_PADS = 0x7008;         // keypad 1, joystick 1, keypad 2, joystick 2

// The cartridge booted with the given devices, past its start-up.
MachinePtr spin_boot(ControllerDevice port1, ControllerDevice port2) {
    MachinePtr machine = rom_boot("spinner_count");
    EXPECT_TRUE(machine_set_controller_device(machine.get(), 0, port1));
    EXPECT_TRUE(machine_set_controller_device(machine.get(), 1, port2));
    harness_run_frames(machine.get(), 5);
    return machine;
}

// The steps of each frame for both ports, then two idle frames for the
// last steps to be counted.
void spin_play(Machine *machine, const std::vector<int> &port1, const std::vector<int> &port2) {
    for (size_t frame = 0; frame < port1.size() || frame < port2.size(); ++frame) {
        machine_add_spinner_steps(machine, 0, frame < port1.size() ? port1[frame] : 0);
        machine_add_spinner_steps(machine, 1, frame < port2.size() ? port2[frame] : 0);
        harness_run_frames(machine, 1);
    }
    harness_run_frames(machine, 2);
}

struct SpinRow {
    const char *what;
    ControllerDevice port1, port2;
    std::vector<int> steps1, steps2;   // per frame
    int plus1, minus1, plus2, minus2;   // what the game counted
};

const SpinRow SPIN_ROWS[] = {
    {"hand controllers have no spinner", CONTROLLER_HAND, CONTROLLER_HAND, {2, 2}, {-2}, 0, 0, 0, 0},
    {"Super Action, nothing turned", CONTROLLER_SUPER_ACTION, CONTROLLER_SUPER_ACTION, {}, {}, 0, 0, 0, 0},
    {"6 right on port 1", CONTROLLER_SUPER_ACTION, CONTROLLER_HAND, {2, 2, 2}, {}, 6, 0, 0, 0},
    {"6 left on port 1", CONTROLLER_SUPER_ACTION, CONTROLLER_HAND, {-2, -2, -2}, {}, 0, 6, 0, 0},
    {"6 right on port 2", CONTROLLER_HAND, CONTROLLER_SUPER_ACTION, {}, {1, 2, 1, 2}, 0, 0, 6, 0},
    {"6 left on port 2", CONTROLLER_HAND, CONTROLLER_SUPER_ACTION, {}, {-2, -2, -1, -1}, 0, 0, 0, 6},
    {"right then left on port 1", CONTROLLER_SUPER_ACTION, CONTROLLER_HAND, {2, 1, -2, -1}, {}, 3, 3, 0, 0},
    {"the Super Action's cap: 2 a frame", CONTROLLER_SUPER_ACTION, CONTROLLER_SUPER_ACTION, {10}, {-7}, 2, 0, 0, 2},
    {"the wheel on port 1", CONTROLLER_STEERING_WHEEL, CONTROLLER_HAND, {4, 4, -3}, {}, 8, 3, 0, 0},
    {"the roller: both axes in one frame", CONTROLLER_ROLLER, CONTROLLER_ROLLER, {8}, {-8}, 8, 0, 0, 8},
    {"the roller's cap: 8 a frame", CONTROLLER_ROLLER, CONTROLLER_ROLLER, {20, 8}, {-3, 30}, 16, 0, 8, 3},
};

TEST(RomSpinner, HandlerCountsTheStepsOfEachPortByDirection) {
    for (const SpinRow &row : SPIN_ROWS) {
        SCOPED_TRACE(row.what);
        MachinePtr owner = spin_boot(row.port1, row.port2);
        Machine *machine = owner.get();
        spin_play(machine, row.steps1, row.steps2);
        const int counted[4] = {rom_ram(machine, SPIN_COUNTS), rom_ram(machine, SPIN_COUNTS + 1),
                                rom_ram(machine, SPIN_COUNTS + 2), rom_ram(machine, SPIN_COUNTS + 3)};
        EXPECT_EQ(counted[0], row.plus1);
        EXPECT_EQ(counted[1], row.minus1);
        EXPECT_EQ(counted[2], row.plus2);
        EXPECT_EQ(counted[3], row.minus2);
        // One interrupt a step, or one for two steps latched together.
        const int steps = row.plus1 + row.minus1 + row.plus2 + row.minus2;
        const int interrupts = rom_ram(machine, SPIN_INTERRUPTS);
        EXPECT_LE(interrupts, steps);
        EXPECT_GE(interrupts, (steps + 1) / 2);
        EXPECT_EQ(machine->spinners.int_line, 0) << "every step was taken";
    }
}

// Four frames of one step each on port 1 and three on port 2, and the
// screen shows the counts.
TEST(RomSpinner, ShowsTheCounts) {
    MachinePtr owner = spin_boot(CONTROLLER_SUPER_ACTION, CONTROLLER_ROLLER);
    Machine *machine = owner.get();
    spin_play(machine, {1, 1, 1, -1}, {-3});
    expect_frame_matches_png(machine, "spinner_count");
}

// The poll's four bytes: keypad 1, joystick 1, keypad 2, joystick 2.
struct PadRow {
    const char *held;
    ControllerDevice port1;
    uint16_t controller1, controller2;
    uint8_t keypad1, joystick1, keypad2, joystick2;
};

constexpr uint16_t IDLE = CONTROLLER_IDLE;
constexpr uint16_t BOTH_FIRES = SUPER_ACTION_YELLOW | SUPER_ACTION_ORANGE;

const PadRow PAD_ROWS[] = {
    {"Super Action purple with both fires", CONTROLLER_SUPER_ACTION,
     controller_with_key(IDLE & ~BOTH_FIRES, CONTROLLER_KEY_PURPLE), IDLE, 0x38, 0x3F, 0x7F, 0x7F},
    {"Super Action blue with both fires", CONTROLLER_SUPER_ACTION,
     controller_with_key(IDLE & ~BOTH_FIRES, CONTROLLER_KEY_BLUE), IDLE, 0x34, 0x3F, 0x7F, 0x7F},
    {"Super Action blue alone on controller 2", CONTROLLER_SUPER_ACTION, IDLE,
     controller_with_key(IDLE, CONTROLLER_KEY_BLUE), 0x7F, 0x7F, 0x74, 0x7F},
    {"wheel: gas pedal, gear high", CONTROLLER_STEERING_WHEEL, IDLE & ~WHEEL_GAS_PEDAL, IDLE & ~WHEEL_GEAR_HIGH,
     0x7F, 0x3F, 0x7F, 0x7E},
    {"wheel: gear low, skill 3 on the keypad", CONTROLLER_STEERING_WHEEL, IDLE,
     controller_with_key(IDLE & ~WHEEL_GEAR_LOW, 3), 0x7F, 0x7F, 0x7C, 0x7B},
    {"roller: buttons 1 and 4", CONTROLLER_ROLLER, IDLE & ~ROLLER_BUTTON_1, IDLE & ~ROLLER_BUTTON_4, 0x7F, 0x3F,
     0x3F, 0x7F},
};

TEST(RomSpinner, SpecialControllersButtonsReadThroughTheControllerWords) {
    for (const PadRow &row : PAD_ROWS) {
        SCOPED_TRACE(row.held);
        MachinePtr owner = spin_boot(row.port1, row.port1 == CONTROLLER_ROLLER ? CONTROLLER_ROLLER : CONTROLLER_HAND);
        Machine *machine = owner.get();
        machine->controller[0] = row.controller1;
        machine->controller[1] = row.controller2;
        harness_run_frames(machine, 2);
        EXPECT_EQ(rom_ram(machine, SPIN_PADS + 0), row.keypad1);
        EXPECT_EQ(rom_ram(machine, SPIN_PADS + 1), row.joystick1);
        EXPECT_EQ(rom_ram(machine, SPIN_PADS + 2), row.keypad2);
        EXPECT_EQ(rom_ram(machine, SPIN_PADS + 3), row.joystick2);
    }
}

// Turbo's way: steer with the wheel while the pedal is down and the gear
// lever up; the game sees all three at once.
TEST(RomSpinner, WheelSteersWithThePedalDownAndTheGearFromController2) {
    MachinePtr owner = spin_boot(CONTROLLER_STEERING_WHEEL, CONTROLLER_HAND);
    Machine *machine = owner.get();
    EXPECT_FALSE(machine_set_controller_device(machine, 1, CONTROLLER_STEERING_WHEEL)) << "port 1 only";
    machine->controller[0] = IDLE & ~WHEEL_GAS_PEDAL;
    machine->controller[1] = IDLE & ~WHEEL_GEAR_HIGH;
    spin_play(machine, {3, 3, -2}, {5});
    EXPECT_EQ(rom_ram(machine, SPIN_COUNTS + 0), 6);
    EXPECT_EQ(rom_ram(machine, SPIN_COUNTS + 1), 2);
    EXPECT_EQ(rom_ram(machine, SPIN_COUNTS + 2), 0) << "port 2 has no wheel";
    EXPECT_EQ(rom_ram(machine, SPIN_COUNTS + 3), 0);
    EXPECT_EQ(rom_ram(machine, SPIN_PADS + 1), 0x3F) << "the pedal, bits 4 and 5 idle";
    EXPECT_EQ(rom_ram(machine, SPIN_PADS + 3), 0x7E) << "the gear lever up";
}

}  // namespace
