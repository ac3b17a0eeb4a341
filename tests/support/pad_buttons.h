// The handheld's controls as the SDL joystick button numbers the program
// reads (frontend/buttons.cpp): the one set of button names every test
// script uses.
#pragma once

constexpr int PAD_UP = 0, PAD_UP_LEFT = 1, PAD_LEFT = 2, PAD_DOWN = 4, PAD_DOWN_RIGHT = 5, PAD_RIGHT = 6;
constexpr int PAD_SELECT = 8, PAD_START = 9, PAD_L = 10, PAD_R = 11;
constexpr int PAD_A = 12, PAD_B = 13, PAD_X = 14, PAD_Y = 15, PAD_VOL_UP = 16, PAD_VOL_DOWN = 17;
