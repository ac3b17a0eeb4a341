// Events as the program sees them: the handheld's buttons by their SDL
// joystick button number (0 to 18, from any joystick, or from a desktop key
// that plays the button), a request to leave (the desktop window's close
// button, or Escape), and on a desktop the fullscreen switch (F11 or
// Alt+Return) and the pause key (P). Everything is read through the
// platform seam's poll_event, so a test's scripted SDL events arrive here
// translated just like real ones.
//
// On a desktop also: the mouse's motion (for the spinners), the Shift keys
// (which turn the d-pad into the spinners), and the controls of player 2:
// a second gamepad (SDL joystick 1: its hat or first two axes, buttons 0
// to 3) or the second set of keys (I J K L, U and O, 7 and 8).
//
// On the desktop's SDL 2 also: game controllers (SDL's mapping database,
// SDL_GAMECONTROLLERCONFIG and gamecontrollerdb.txt in the working folder),
// coming and going while the program runs: the first pad plays the
// handheld's buttons (its d-pad and left stick the d-pad, its face
// buttons B, X, A and Y by their place, back SELECT, start START, the
// shoulders and triggers the shoulders, the left stick's press the stick
// press), the second pad is player 2's (directions, then A, B, X, Y the
// left fire, right fire, purple and blue). A joystick SDL has no mapping
// for is read as before: buttons by the handheld's numbers (player 2:
// buttons 0 to 3), its first hat or first two axes the directions. Text
// typed while typing is on (platform_set_typing), and a file dropped on the
// window.
//
// Nothing else ever comes out: a motion of nothing, an unknown key, a key
// release that means nothing, a button above 18, the first gamepad's
// sticks are dropped here, so a reader that takes one event at a time is
// never held up by them.
#pragma once

#include <cstdint>

enum PlatformEventKind {
    PLATFORM_EVENT_BUTTON,       // `button` went down or up
    PLATFORM_EVENT_QUIT,         // leave the program
    PLATFORM_EVENT_FULLSCREEN,   // switch between the window and fullscreen
    PLATFORM_EVENT_PAUSE,        // pause the game, or go on with it
    PLATFORM_EVENT_REWIND,       // the rewind key went down or up
    PLATFORM_EVENT_FAST_FORWARD, // the fast-forward key went down or up
    PLATFORM_EVENT_MOTION,       // the mouse moved by (dx, dy) pixels
    PLATFORM_EVENT_SPIN_SHIFT,   // a Shift key went down or up
    PLATFORM_EVENT_PLAYER2,      // player 2's control `button` (Player2Control) went down or up
    PLATFORM_EVENT_PLAYER2_STICK,  // player 2's stick at (dx, dy), each -1..1, for the axes of `button`
    PLATFORM_EVENT_SCREENSHOT,   // a screenshot of the game
    PLATFORM_EVENT_TEXT,         // typing: the character `button` (a Unicode code point)
    PLATFORM_EVENT_EDIT,         // typing: the editing key `button` (PlatformEditKey) went down
    PLATFORM_EVENT_DROP,         // a file was dropped on the window: platform_dropped_path()
    PLATFORM_EVENT_KEY,          // a key awaited: the key `button` (its SDL key code) went down
};

// The keys that edit typed text.
enum PlatformEditKey {
    PLATFORM_EDIT_ENTER = 1,
    PLATFORM_EDIT_BACKSPACE,
    PLATFORM_EDIT_DELETE,
    PLATFORM_EDIT_LEFT,
    PLATFORM_EDIT_RIGHT,
    PLATFORM_EDIT_UP,
    PLATFORM_EDIT_DOWN,
    PLATFORM_EDIT_HOME,
    PLATFORM_EDIT_END,
};

// Player 2's controls.
enum Player2Control {
    PLAYER2_UP,
    PLAYER2_RIGHT,
    PLAYER2_DOWN,
    PLAYER2_LEFT,
    PLAYER2_LEFT_FIRE,
    PLAYER2_RIGHT_FIRE,
    PLAYER2_PURPLE,
    PLAYER2_BLUE,
};
constexpr int PLAYER2_CONTROL_COUNT = 8;
constexpr int PLAYER2_STICK_X = 1;   // `button` bits of a stick event: which axes it sets
constexpr int PLAYER2_STICK_Y = 2;

constexpr int PLATFORM_BUTTON_COUNT = 19;   // SDL joystick button numbers of the handheld

struct PlatformEvent {
    PlatformEventKind kind;
    int button;   // 0..18 for PLATFORM_EVENT_BUTTON, see above for the others
    bool down;
    int dx, dy;   // PLATFORM_EVENT_MOTION, PLATFORM_EVENT_PLAYER2_STICK
};

// Takes pending events up to the first one the program uses; false when
// none is pending.
bool platform_next_event(PlatformEvent *event);

// The same, but when none is pending sleeps until one comes or timeout_ms
// (PLATFORM_WAIT_FOREVER: no limit) have passed on the platform's clock;
// false when the time ran out.
bool platform_wait_event(PlatformEvent *event, uint32_t timeout_ms);

// Typing on or off. While on, the keys that type give their characters
// (PLATFORM_EVENT_TEXT) and the editing keys their codes instead of the
// buttons they play; their releases still come as buttons, so nothing
// pressed before stays held. Other keys (Tab, Escape, the F keys) keep
// their meaning.
void platform_set_typing(bool on);

// Awaiting a key on or off. While on, every key's press comes as
// PLATFORM_EVENT_KEY with its SDL key code (the keyboard menu binds it),
// instead of what it plays; releases still come as buttons.
void platform_set_key_capture(bool on);

// The path of the last PLATFORM_EVENT_DROP, valid until the next event is
// taken; empty before the first.
const char *platform_dropped_path();
