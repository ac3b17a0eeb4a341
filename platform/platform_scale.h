// The whole factor the 320x240 screen is scaled by on a desktop monitor:
// in a window it is CV_SCALE (1 to 8, 3 when unset), never more than fits
// the display; in fullscreen it is the largest factor that fits.
#pragma once

#include <cstddef>

constexpr int PLATFORM_SCALE_DEFAULT = 3;
constexpr int PLATFORM_SCALE_MAX = 8;

// The largest whole factor at which the screen fits a display of width x
// height, at least 1. A display of unknown size (0) takes any factor up to
// PLATFORM_SCALE_MAX.
int platform_fit_scale(int display_width, int display_height);

// The window's factor for CV_SCALE's text (nullptr when unset) on that
// display. A text that is not a whole number from 1 to 8 gives the default,
// a factor too large for the display the largest that fits; either is
// explained in `note` (one line, no newline). `note` is empty when the
// text is taken as it is.
int platform_window_scale(const char *text, int display_width, int display_height, char *note,
                          size_t note_size);
