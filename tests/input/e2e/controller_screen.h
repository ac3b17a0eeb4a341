// Reading the controller cartridge's screen (roms/test/controller_read.asm):
// the four bytes it reads from the controller ports, shown as big hex
// digits, read back off a picture of the program's window.
//
// The digit shapes are not copied from anywhere: they are cut out of
// frames the real console renders here, in this process, with the same
// cartridge and chosen controller words.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/frame_png.h"

// The four bytes on screen: controller 1 keypad half, joystick half, then
// controller 2's two halves.
struct ControllerBytes {
    int keypad1, joystick1, keypad2, joystick2;   // 0..255, -1 unreadable
    bool operator==(const ControllerBytes &other) const;
};

std::string controller_bytes_text(const ControllerBytes &bytes);

// Success when the bytes seen are the ones expected; otherwise both, in
// the failure message.
::testing::AssertionResult controller_screen_shows(const ControllerBytes &seen, const ControllerBytes &expected);

// Renders the sixteen digit shapes; false when the cartridge or the boot
// ROM does not load.
bool controller_screen_learn_digits();

// The bytes shown on a 320x240 window picture (the game picture 1:1 in the
// centre). With keypad_open, the part the on-screen keypad covers is left
// out: the covered digits read -1 and the partly covered one is read from
// what is left of it.
ControllerBytes controller_screen_read(const FrameRgb &window, bool keypad_open);

// Captures the window every step_ms until it shows `expected` (read as
// controller_screen_read does) or timeout_ms is up; returns what was read
// last, and leaves the last picture in *last.
ControllerBytes controller_screen_wait(const std::string &window, const ControllerBytes &expected, bool keypad_open,
                                       int timeout_ms, int step_ms, FrameRgb *last);

// Whether the on-screen keypad's picture covers its corner of the window,
// compared with a picture taken while it was closed.
bool controller_screen_keypad_shown(const FrameRgb &window, const FrameRgb &closed);
