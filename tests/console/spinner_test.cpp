// The spinners as the bus shows them: steps spread over the frame, latched
// until a joystick-half read, the interrupt line while either port holds
// one, the caps of the devices, the roller's joystick contacts.
#include "core/spinner.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/controllers.h"
#include "core/machine.h"
#include "core/z80_run.h"
#include "machine_harness.h"

namespace {

constexpr uint8_t PORT_KEYPAD = 0x80;
constexpr uint8_t PORT_JOYSTICK = 0xC0;
constexpr uint8_t PORT_CONTROLLER[2] = {0xFC, 0xFF};

class Spinner : public ::testing::Test {
protected:
    void SetUp() override {
        harness_boot_images(machine.get(), {0xF3, 0x18, 0xFE}, {});   // DI, JR $
        bus.port_write(PORT_JOYSTICK, 0);
    }
    void plug(int port, ControllerDevice device) { ASSERT_TRUE(machine_set_controller_device(machine.get(), port, device)); }
    uint8_t read(int port) { return bus.port_read(PORT_CONTROLLER[port]); }
    // The slice ends of one whole frame, without a game reading anything.
    void frame() {
        for (int done = 1; done <= COLECO_NTSC_LINES; ++done) spinner_slice_end(machine.get(), done);
    }
    MachinePtr machine = harness_new_machine();
    ::ColecoBus bus{machine.get()};
};

// A game that reads the port after every slice sees the steps of a frame
// one by one, evenly spaced over the standard's lines, none at the frame's
// start or end.
TEST_F(Spinner, StepsAreSpreadOverTheFrame) {
    plug(0, CONTROLLER_ROLLER);
    for (int ntsc : {1, 0}) {
        SCOPED_TRACE(ntsc);
        machine_set_video_standard(machine.get(), ntsc);
        const int lines = ntsc ? COLECO_NTSC_LINES : COLECO_PAL_LINES;
        machine_add_spinner_steps(machine.get(), 0, 8);
        std::vector<int> seen;
        for (int done = 1; done <= lines; ++done) {
            spinner_slice_end(machine.get(), done);
            if ((read(0) & SPINNER_STEP_BIT) == 0) seen.push_back(done);
        }
        ASSERT_EQ(seen.size(), 8u);
        EXPECT_GT(seen.front(), 1);
        EXPECT_LT(seen.back(), lines);
        for (size_t k = 1; k < seen.size(); ++k) {
            EXPECT_NEAR(seen[k] - seen[k - 1], lines / 8.0, 1.0) << k;
        }
    }
}

struct ReadRow {
    const char *what;
    int steps;
    uint8_t keypad;     // a keypad-half read first: the step stays latched
    uint8_t joystick;   // then the joystick-half read that takes it
};

const ReadRow READ_ROWS[] = {
    {"a step right: bit 4 low, bit 5 high", 1, 0x7F, 0x6F},
    {"a step left: bits 4 and 5 low", -1, 0x7F, 0x4F},
};

TEST_F(Spinner, AStepIsLatchedUntilAJoystickHalfRead) {
    for (const ReadRow &row : READ_ROWS) {
        SCOPED_TRACE(row.what);
        SetUp();
        plug(0, CONTROLLER_SUPER_ACTION);
        machine_add_spinner_steps(machine.get(), 0, row.steps);
        frame();
        EXPECT_EQ(machine->spinners.int_line, 1);
        EXPECT_EQ(machine->cpu.pending_vector, SPINNER_INT_VECTOR) << "an EI takes it";
        bus.port_write(PORT_KEYPAD, 0);
        EXPECT_EQ(read(0), row.keypad);
        EXPECT_EQ(machine->spinners.int_line, 1);
        bus.port_write(PORT_JOYSTICK, 0);
        EXPECT_EQ(read(0), row.joystick);
        EXPECT_EQ(machine->spinners.int_line, 0);
        EXPECT_EQ(machine->cpu.pending_vector, Z80_VEC_NONE);
        EXPECT_EQ(read(0), 0x7F) << "taken once";
    }
}

TEST_F(Spinner, TheLineStaysLowWhileEitherPortHoldsAStep) {
    plug(0, CONTROLLER_ROLLER);
    plug(1, CONTROLLER_ROLLER);
    machine_add_spinner_steps(machine.get(), 0, 1);
    machine_add_spinner_steps(machine.get(), 1, -1);
    frame();
    EXPECT_EQ(read(1), 0x4F);
    EXPECT_EQ(machine->spinners.int_line, 1) << "port 1 still holds its step";
    EXPECT_EQ(read(0), 0x6F);
    EXPECT_EQ(machine->spinners.int_line, 0);
}

// Steps a game has not taken wait behind the latched one and carry over.
TEST_F(Spinner, StepsNotTakenCarryOverToTheNextFrame) {
    plug(1, CONTROLLER_SUPER_ACTION);
    machine_add_spinner_steps(machine.get(), 1, -2);
    frame();
    EXPECT_EQ(machine->spinners.port[1].planned, -1) << "one raised, one left";
    EXPECT_EQ(read(1), 0x4F);
    frame();
    EXPECT_EQ(read(1), 0x4F) << "the one left";
    frame();
    EXPECT_EQ(read(1), 0x7F);
    EXPECT_EQ(machine->spinners.int_line, 0);
}

struct CapRow {
    const char *device;
    int port;
    ControllerDevice plugged;
    int planned;   // after 100 steps handed over
};

const CapRow CAP_ROWS[] = {
    {"hand controller: no spinner", 0, CONTROLLER_HAND, 0},
    {"Super Action", 1, CONTROLLER_SUPER_ACTION, SUPER_ACTION_CAP},
    {"steering wheel", 0, CONTROLLER_STEERING_WHEEL, WHEEL_CAP},
    {"roller", 1, CONTROLLER_ROLLER, ROLLER_CAP},
};

TEST_F(Spinner, EachDeviceRaisesAtMostItsCapAFrame) {
    for (const CapRow &row : CAP_ROWS) {
        SCOPED_TRACE(row.device);
        SetUp();
        plug(row.port, row.plugged);
        machine_add_spinner_steps(machine.get(), row.port, 100);
        EXPECT_EQ(machine->spinners.port[row.port].planned, row.planned);
        machine_add_spinner_steps(machine.get(), row.port, -1000);
        EXPECT_EQ(machine->spinners.port[row.port].planned, -row.planned);
    }
    EXPECT_FALSE(machine_set_controller_device(machine.get(), 1, CONTROLLER_STEERING_WHEEL));
    EXPECT_FALSE(machine_set_controller_device(machine.get(), 2, CONTROLLER_HAND));
    EXPECT_FALSE(machine_set_controller_device(machine.get(), 0, ControllerDevice(CONTROLLER_DEVICE_COUNT)));
    EXPECT_EQ(machine_controller_device(machine.get(), 1), CONTROLLER_ROLLER) << "a refused device changes nothing";
}

TEST_F(Spinner, ResetKeepsTheDevicesAndDropsTheSteps) {
    plug(0, CONTROLLER_SUPER_ACTION);
    machine_add_spinner_steps(machine.get(), 0, 2);
    frame();
    machine_reset(machine.get());
    EXPECT_EQ(machine_controller_device(machine.get(), 0), CONTROLLER_SUPER_ACTION);
    EXPECT_EQ(machine->spinners.int_line, 0);
    EXPECT_EQ(machine->spinners.port[0].planned, 0);
    EXPECT_EQ(machine->spinners.port[0].pending, 0);
}

// With its switch at "joystick" the roller's ball holds controller 1's
// directions for the frame after the motion, and raises no interrupt.
TEST_F(Spinner, RollerSwitchedToJoystickClosesController1sContacts) {
    plug(0, CONTROLLER_ROLLER);
    plug(1, CONTROLLER_ROLLER);
    machine_set_roller_switch(machine.get(), ROLLER_SWITCH_JOYSTICK);
    machine_add_spinner_steps(machine.get(), 0, 3);    // right
    machine_add_spinner_steps(machine.get(), 1, -1);   // up
    for (int done = 1; done < COLECO_NTSC_LINES; ++done) spinner_slice_end(machine.get(), done);
    EXPECT_EQ(read(0), 0x7C) << "up and right held";
    EXPECT_EQ(read(1), 0x7F);
    EXPECT_EQ(machine->spinners.int_line, 0);
    spinner_slice_end(machine.get(), COLECO_NTSC_LINES);
    EXPECT_EQ(read(0), 0x7F) << "released at the frame's end";
    machine_set_roller_switch(machine.get(), ROLLER_SWITCH_ROLLER);
    machine_add_spinner_steps(machine.get(), 0, 1);
    EXPECT_EQ(machine->spinners.port[0].planned, 1) << "the spinners again";
}

// A level-triggered line: an EI while it is low lets one more instruction
// run, then the CPU goes to 0x0038 (mode 1) with the address after it pushed.
TEST_F(Spinner, EiWhileTheLineIsLowTakesTheInterruptAfterTheNextInstruction) {
    plug(0, CONTROLLER_SUPER_ACTION);
    machine_add_spinner_steps(machine.get(), 0, 1);
    frame();
    Z80State &cpu = machine->cpu;
    ASSERT_EQ(cpu.int_flags & INT_IFF1, 0) << "the program runs with interrupts off";
    cpu.int_flags |= INT_IM1;
    machine->memory[0x6100] = 0xFB;   // EI
    machine->memory[0x6101] = 0x00;   // NOP
    machine->memory[0x6102] = 0x00;
    cpu.pc.w = 0x6100;
    cpu.sp.w = 0x6200;
    cpu.cycles_left = 8;              // EI and the NOP
    z80_run_slice(&cpu, bus);
    EXPECT_EQ(cpu.sp.w, 0x61FE);
    EXPECT_EQ(machine->memory[0x61FE] | machine->memory[0x61FF] << 8, 0x6102);
    EXPECT_EQ(cpu.int_flags & INT_IFF1, 0) << "accepted";
    EXPECT_EQ(machine->spinners.int_line, 1) << "only a read lets the line go";
}

}  // namespace
