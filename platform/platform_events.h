// Events as the program sees them: the handheld's buttons by their SDL
// joystick button number (0 to 18, from any joystick, or from a desktop key
// that plays the button), a request to leave (the desktop window's close
// button, or Escape), and on a desktop the fullscreen switch (F11 or
// Alt+Return) and the pause key (P). Everything is read through the
// platform seam's poll_event, so a test's scripted SDL events arrive here
// translated just like real ones.
//
// Nothing else ever comes out: a mouse motion, an unknown key, a key
// release that means nothing or a button above 18 is dropped here, so a
// reader that takes one event at a time is never held up by them.
#pragma once

#include <cstdint>

enum PlatformEventKind {
    PLATFORM_EVENT_BUTTON,       // `button` went down or up
    PLATFORM_EVENT_QUIT,         // leave the program
    PLATFORM_EVENT_FULLSCREEN,   // switch between the window and fullscreen
    PLATFORM_EVENT_PAUSE,        // pause the game, or go on with it
    PLATFORM_EVENT_REWIND,       // the rewind key went down or up
    PLATFORM_EVENT_FAST_FORWARD, // the fast-forward key went down or up
};

constexpr int PLATFORM_BUTTON_COUNT = 19;   // SDL joystick button numbers of the handheld

struct PlatformEvent {
    PlatformEventKind kind;
    int button;   // 0..18 for PLATFORM_EVENT_BUTTON
    bool down;
};

// Takes pending events up to the first one the program uses; false when
// none is pending.
bool platform_next_event(PlatformEvent *event);

// The same, but when none is pending sleeps until one comes or timeout_ms
// (PLATFORM_WAIT_FOREVER: no limit) have passed on the platform's clock;
// false when the time ran out.
bool platform_wait_event(PlatformEvent *event, uint32_t timeout_ms);
