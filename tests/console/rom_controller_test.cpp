// The controller cartridge (roms/test/controller_read.asm): for scripted
// controller words, the bytes the program reads in both halves of both
// controllers, kept in RAM and shown as big hex digits.
#include <gtest/gtest.h>

#include "rom_cart_runner.h"

namespace {

constexpr uint16_t PAD_VALUES = 0x7000;     // keypad 1, joystick 1, keypad 2, joystick 2

// Controller words are active low: bits 0-3 key index, 6 FIRE1, 8 up,
// 9 right, 10 down, 11 left, 14 FIRE2.
struct PadRow {
    const char *held;
    uint16_t controller1, controller2;
    uint8_t keypad1, joystick1, keypad2, joystick2;
};

const PadRow PAD_ROWS[] = {
    {"nothing", 0xFFFF, 0xFFFF, 0x7F, 0x7F, 0x7F, 0x7F},
    {"1 on controller 1 (code 13)", 0xFFF1, 0xFFFF, 0x7D, 0x7F, 0x7F, 0x7F},
    {"FIRE1 on controller 1", 0xFFBF, 0xFFFF, 0x3F, 0x7F, 0x7F, 0x7F},
    {"up and left on controller 1", 0xF6FF, 0xFFFF, 0x7F, 0x76, 0x7F, 0x7F},
    {"FIRE2 on controller 1", 0xBFFF, 0xFFFF, 0x7F, 0x3F, 0x7F, 0x7F},
    {"* on controller 2 (code 9)", 0xFFFF, 0xFFFA, 0x7F, 0x7F, 0x79, 0x7F},
    {"down, right and FIRE2 on controller 2", 0xFFFF, 0xB9FF, 0x7F, 0x7F, 0x7F, 0x39},
    {"9 and FIRE1 on 1, 0 on 2", 0xFFB9, 0xFFF0, 0x3B, 0x7F, 0x7A, 0x7F},
};

TEST(RomController, ProgramReadsBothHalvesOfBothControllers) {
    MachinePtr owner = rom_boot("controller_read");
    Machine *machine = owner.get();
    harness_run_frames(machine, 5);
    for (const PadRow &row : PAD_ROWS) {
        machine->controller[0] = row.controller1;
        machine->controller[1] = row.controller2;
        harness_run_frames(machine, 2);
        EXPECT_EQ(rom_ram(machine, PAD_VALUES + 0), row.keypad1) << row.held;
        EXPECT_EQ(rom_ram(machine, PAD_VALUES + 1), row.joystick1) << row.held;
        EXPECT_EQ(rom_ram(machine, PAD_VALUES + 2), row.keypad2) << row.held;
        EXPECT_EQ(rom_ram(machine, PAD_VALUES + 3), row.joystick2) << row.held;
    }
}

TEST(RomController, ShowsTheBytesAsBigHexDigits) {
    MachinePtr owner = rom_boot("controller_read");
    Machine *machine = owner.get();
    harness_run_frames(machine, 5);
    expect_frame_matches_png(machine, "controller_read_idle");
    machine->controller[0] = 0xFFB9;    // 9 and FIRE1
    machine->controller[1] = 0xB9FF;    // down, right and FIRE2
    harness_run_frames(machine, 2);
    expect_frame_matches_png(machine, "controller_read_pressed");
}

}  // namespace
