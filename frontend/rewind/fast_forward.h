// Fast-forward: which frames to show while the game runs `speed` times as
// fast. Every frame is run; one in `speed` is presented and paced, so the
// screen keeps its own rate and the game covers `speed` frames in each.
#pragma once

#include <cstdint>

constexpr int FAST_FORWARD_MAX = 8;
constexpr int FAST_FORWARD_DEFAULT = 4;

// The speed a setting asks for, kept to 1..FAST_FORWARD_MAX.
int fast_forward_speed(int setting);

// Whether the frame with this running count (counted while the key is held,
// from 0) is the one to show: the last of each group of `speed`, so the
// first picture comes after `speed` frames of progress.
bool fast_forward_shows(uint32_t frame, int speed);
