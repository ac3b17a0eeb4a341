// The program's icon: the console's hand controller, its joystick knob
// over the twelve-key keypad, on a dark square (the window's icon and the
// menu entry's).
#pragma once

#include "tools/frame_png.h"

constexpr int ART_ICON_SIZE = 48;

FrameRgb art_icon();
