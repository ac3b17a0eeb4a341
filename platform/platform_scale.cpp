// Choosing the desktop's scale factor.
#include "platform/platform_scale.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

// The tighter direction decides: 1920x1080 gives 6 across and 4 down, so 4. The result is not
// capped at PLATFORM_SCALE_MAX when the size is known.
int platform_fit_scale(int display_width, int display_height) {
    if (display_width <= 0 || display_height <= 0) {
        return PLATFORM_SCALE_MAX;
    }
    const int across = display_width / SCREEN_WIDTH;
    const int down = display_height / SCREEN_HEIGHT;
    const int fit = across < down ? across : down;
    // A display smaller than the screen divides to 0, which would leave no picture.
    return fit < 1 ? 1 : fit;
}

// The text as a factor 1..8, or 0 when it is anything else.
static int platform_parse_scale(const char *text) {
    char *end = nullptr;
    const long value = strtol(text, &end, 10);
    // Rejects text without digits, trailing characters ("3x") and numbers out of range; strtol
    // saturates on overflow, so huge numbers fail the range test too.
    if (end == text || *end != '\0' || value < 1 || value > PLATFORM_SCALE_MAX) {
        return 0;
    }
    return static_cast<int>(value);
}

int platform_window_scale(const char *text, int display_width, int display_height, char *note,
                          size_t note_size) {
    // Emptied before any return, so note needs room for at least one character.
    note[0] = '\0';
    const int fit = platform_fit_scale(display_width, display_height);
    int scale = PLATFORM_SCALE_DEFAULT;
    if (text != nullptr) {
        scale = platform_parse_scale(text);
        if (scale == 0) {
            // The fallback obeys the display as well: on 800x600 the fit is 2, so bad text gives 2
            // rather than 3.
            scale = PLATFORM_SCALE_DEFAULT < fit ? PLATFORM_SCALE_DEFAULT : fit;
            snprintf(note, note_size, "CV_SCALE=\"%s\" is not a whole number from 1 to %d: the window is scaled by %d",
                     text, PLATFORM_SCALE_MAX, scale);
            return scale;
        }
        if (scale > fit) {
            snprintf(note, note_size, "CV_SCALE=%d does not fit the %dx%d display: the window is scaled by %d", scale,
                     display_width, display_height, fit);
            return fit;
        }
        return scale;
    }
    // The default is bounded without a word: nobody asked for it.
    return scale < fit ? scale : fit;
}
