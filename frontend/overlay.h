// Lines laid over the game's picture: the frame-rate line in the top-left
// corner while it is switched on, and on a desktop a one-second message
// at the bottom saying what a hotkey did (a state saved or loaded, or why
// not; the volume; auto-fire; the frame-rate line).
//
// In 1:1 mode both lines lie in the margins, which the picture never
// covers, so a line that is no longer drawn is wiped once, before the
// next picture: nothing of it stays frozen on screen. Time comes from the
// platform clock; the message's second is counted by the pacing step,
// which reads the clock anyway.
#pragma once

#include <cstddef>
#include <cstdint>

struct App;

constexpr uint32_t OVERLAY_MESSAGE_MS = 1000;
constexpr int OVERLAY_MESSAGE_SIZE = 54;    // 53 glyphs of 6 pixels fill the 320-pixel line
constexpr int OVERLAY_MESSAGE_Y = 228;      // in the bottom margin of the 1:1 picture
constexpr int OVERLAY_TEXT_HEIGHT = 10;

enum OverlayTone {
    OVERLAY_INFO,      // yellow
    OVERLAY_FAILURE,   // red
};

struct OverlayBox {
    bool drawn;        // on screen since the last presented frame
    int x, width;      // where (the top row is the line's)
};

struct Overlay {
    char message[OVERLAY_MESSAGE_SIZE];
    OverlayTone tone;
    bool message_on;               // still to be shown
    uint32_t message_until_ms;     // when its second is up
    OverlayBox message_box;
    OverlayBox fps_box;
};

constexpr Overlay OVERLAY_START = {{}, OVERLAY_INFO, false, 0, {false, 0, 0}, {false, 0, 0}};

// Shows a message for one second from now (desktop only: the handheld
// shows none). printf-style.
void overlay_message(App *app, OverlayTone tone, const char *format, ...) __attribute__((format(printf, 3, 4)));

// Wipes the lines drawn on the last presented frame that are not to be
// drawn again; run before the picture is drawn.
void overlay_wipe_stale(App *app);

// The frame-rate line: the measured rate with its unit, and on the
// handheld the clock it runs at first ("300 MHz  60 fps"); the desktop's
// clock setting means nothing to its processor, so its line gives the rate
// alone ("  60 fps").
void overlay_fps_text(char *text, size_t size, int32_t clock_mhz, int32_t fps, bool desktop);

// Draws the lines that are on: run after the picture and the keypad.
void overlay_draw(App *app);

// Ends the message once its second is up; run by the pacing step with the
// time it read.
void overlay_tick(App *app, uint32_t now_ms);
