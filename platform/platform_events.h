// Events as the program sees them: the handheld's buttons by their SDL
// joystick button number (0 to 18, from any joystick, or from a desktop key
// that plays the button), a request to leave (the desktop window's close
// button, or Escape), or something else. Everything is read through the
// platform seam's poll_event, so a test's scripted SDL events arrive here
// translated just like real ones.
#pragma once

enum PlatformEventKind {
    PLATFORM_EVENT_BUTTON,   // `button` went down or up
    PLATFORM_EVENT_QUIT,     // leave the program
    PLATFORM_EVENT_OTHER,    // anything else: a mouse motion, an unknown key, a button above 18
};

constexpr int PLATFORM_BUTTON_COUNT = 19;   // SDL joystick button numbers of the handheld

struct PlatformEvent {
    PlatformEventKind kind;
    int button;   // 0..18 for PLATFORM_EVENT_BUTTON
    bool down;
};

// Takes one pending event; false when none is pending.
bool platform_next_event(PlatformEvent *event);
