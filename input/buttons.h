// The button reader: the handheld's joystick button events turned into a
// ButtonMask with a time stamp in microseconds.
//
// Only the read operation is declared so far; its body is a stand-in that
// consumes one pending event and reports no button.
#pragma once

#include <cstdint>

using ButtonMask = uint32_t;

constexpr ButtonMask BUTTON_UP = 0x0001;
constexpr ButtonMask BUTTON_RIGHT = 0x0002;
constexpr ButtonMask BUTTON_DOWN = 0x0004;
constexpr ButtonMask BUTTON_LEFT = 0x0008;
constexpr ButtonMask BUTTON_Y = 0x0010;
constexpr ButtonMask BUTTON_B = 0x0020;
constexpr ButtonMask BUTTON_X = 0x0040;
constexpr ButtonMask BUTTON_A = 0x0080;
constexpr ButtonMask BUTTON_SELECT = 0x0100;
constexpr ButtonMask BUTTON_START = 0x0200;
constexpr ButtonMask BUTTON_LTRIGGER = 0x0400;
constexpr ButtonMask BUTTON_RTRIGGER = 0x0800;
constexpr ButtonMask BUTTON_JOY_FIRE = 0x1000;
constexpr ButtonMask BUTTON_VOL_UP = 0x2000;
constexpr ButtonMask BUTTON_VOL_DOWN = 0x4000;

struct ButtonSample {
    ButtonMask mask;    // buttons held, bits 0-14
    uint32_t time_us;   // SDL ticks x 1000, wrapping
};

// One non-blocking read: consumes at most one pending event. Returns
// whether the sample's mask is non-zero.
bool input_read_buttons(ButtonSample *sample);
