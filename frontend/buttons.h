// The button reader: the only door through which the handheld's controls
// come in. The d-pad, its four diagonal switches, the face and shoulder
// buttons, SELECT, START and the volume keys arrive as SDL joystick button
// events 0 to 18 (any joystick number); the reader keeps the set held.
//
// On a desktop the keyboard plays the handheld: the platform turns keys into
// the same button numbers before they reach the held set
// (platform/keyboard.h), so nothing here knows the difference. A gamepad
// keeps working as joystick 0.
//
// Input is gathered once per pass of whatever loop runs (the game's frame,
// a menu's wait): every pending event goes into one InputFrame, the held
// buttons, each press with the buttons held right after it, and the
// desktop's requests (leave, fullscreen, pause). Gathering has no effects;
// input_pass then carries the requests out (the App's quit and pause_asked
// flags, the fullscreen switch, the volume keys) and keeps the frame in the
// App, where every reader of the pass finds it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

using ButtonMask = uint32_t;

// The bits that leave the reader. Bits 0 to 12 are also the handheld button
// indexes of the key maps (frontend/kbd.h).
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
constexpr ButtonMask BUTTON_OUTPUT_BITS = 0x7FFF;

// The diagonal switches are held above bit 15 and never leave the reader;
// each one adds its two directions to the mask instead.
constexpr ButtonMask BUTTON_UP_RIGHT = 0x10000;
constexpr ButtonMask BUTTON_UP_LEFT = 0x20000;
constexpr ButtonMask BUTTON_DOWN_RIGHT = 0x40000;
constexpr ButtonMask BUTTON_DOWN_LEFT = 0x80000;

struct App;

// SDL joystick button numbers 0 to 18 are the handheld's; higher ones are ignored.
constexpr int BUTTON_SDL_COUNT = 19;

// Volume keys held down step once at once, once more after 300 ms, then
// every 100 ms; both thresholds are strict.
constexpr uint32_t BUTTON_VOLUME_FIRST_REPEAT_US = 300000;
constexpr uint32_t BUTTON_VOLUME_REPEAT_US = 100000;

struct ButtonSample {
    ButtonMask mask;    // buttons held, bits 0-14
    uint32_t time_us;   // platform ticks x 1000, wrapping every 71.6 minutes
};

// What the reader remembers between passes; all zero at start.
struct ButtonReaderState {
    ButtonMask held;          // switches held, internal numbering (diagonals above bit 15)
    ButtonMask vol_held;      // BUTTON_VOL_UP or BUTTON_VOL_DOWN while its repeat runs
    uint32_t vol_last_time;   // microseconds of the last volume step
    int32_t vol_count;        // volume steps since the key went down
    uint32_t serial;          // passes gathered so far
    uint8_t rewind_key;       // the keyboard's rewind key is held (Backspace)
    uint8_t fast_key;         // the keyboard's fast-forward key is held (`, Shift+F)
    bool spin_shift;          // a Shift key is held (desktop)
    uint32_t player2_keys;    // player 2's controls held on keys and pad buttons, bit per Player2Control
    int8_t player2_stick[2];  // player 2's pad stick, x and y, -1..1
    // A screen takes typed text (the desktop's keyboard): keys that type
    // give characters and the editing keys their codes instead of buttons.
    bool typing;
    // A screen awaits a key to bind (the desktop's keyboard menu): the next
    // key's press is taken as that key, not as what it plays.
    bool capturing;
    // The last file dropped on the window (InputFrame.dropped says when).
    char dropped_path[4096];
};

// Keys that edit typed text.
enum InputEditKey {
    INPUT_EDIT_ENTER = 1,
    INPUT_EDIT_BACKSPACE,
    INPUT_EDIT_DELETE,
    INPUT_EDIT_LEFT,
    INPUT_EDIT_RIGHT,
    INPUT_EDIT_UP,
    INPUT_EDIT_DOWN,
    INPUT_EDIT_HOME,
    INPUT_EDIT_END,
};

// Characters and editing keys kept per pass; more are dropped.
constexpr int INPUT_TYPED_MAX = 64;

// A press: the buttons that went down and the buttons held right after.
struct InputPress {
    ButtonMask down;
    ButtonMask held;
    uint32_t time_ms;
};

// Presses kept per pass; a burst beyond this still changes the held set.
constexpr int INPUT_PRESSES_MAX = 32;

// One pass of input.
struct InputFrame {
    uint32_t serial;                          // which pass this is
    uint32_t now_ms;                          // platform ticks when it was gathered
    ButtonMask held;                          // held at the end of the pass, bits 0-14
    ButtonMask pressed;                       // went down during the pass
    InputPress presses[INPUT_PRESSES_MAX];    // in the order they came
    int32_t press_count;
    // Presses a wait for the release took already: later readers of the
    // pass start after them.
    int32_t presses_taken;
    bool quit;                                // the window's close button, Escape
    bool fullscreen;                          // F11, Alt+Return
    bool pause;                               // P
    int32_t motion_x, motion_y;               // the mouse's motion in the pass, pixels
    bool spin_shift;                          // a Shift key held at the end of the pass
    uint32_t player2;                         // player 2's controls held, bit per Player2Control
    bool screenshot;                          // F12
    // What was typed in the pass while typing is on (input_set_typing), in
    // the order it came: a Unicode code point (> 0), or an editing key
    // given as -InputEditKey.
    int32_t typed[INPUT_TYPED_MAX];
    int32_t typed_count;
    bool dropped;                             // a file was dropped on the window: reader's dropped_path
    int32_t captured_key;                     // the first key pressed while awaiting one (SDL key code), 0: none
};

// Waits no longer than this: the pass reads only what is pending.
constexpr uint32_t INPUT_NO_WAIT = 0;

// Typing on or off for the passes to come (a screen with a text field
// turns it on when entered and off when left).
void input_set_typing(ButtonReaderState *reader, bool on);

// Awaiting a key to bind on or off for the passes to come.
void input_set_capture(ButtonReaderState *reader, bool on);

// One character (> 0) or editing key (-InputEditKey) into the frame, as
// the gatherer puts what is typed; false when the frame is full.
bool input_take_typed(InputFrame *frame, int32_t typed);

// Gathers one pass: waits up to wait_ms (PLATFORM_WAIT_FOREVER: no limit)
// for the first event when none is pending, then takes every pending one.
InputFrame input_gather(ButtonReaderState *reader, uint32_t wait_ms);

// One event into a frame (what input_gather does with each); dx and dy
// are a motion's or a stick's.
void input_take_event(ButtonReaderState *reader, int kind, int button, bool down, InputFrame *frame, int dx = 0,
                      int dy = 0);

// Gathers a pass into app->input.frame and carries out its requests: quit
// and pause set the App's flags, fullscreen switches at once, the volume
// keys step. Returns the frame.
const InputFrame &input_pass(App *app, uint32_t wait_ms);

// The current pass as a sample: the buttons held, and those pressed and let
// go again within the pass (so a quick tap is seen for one pass).
bool input_read_buttons(App *app, ButtonSample *sample);

// Sleeps for ms of the platform's clock, passing the input meanwhile;
// ends early when a button of `bits` is pressed or leaving is asked for.
// Only the failed start's message, which the program ends after, is held.
void input_hold(App *app, uint32_t ms, ButtonMask bits);

// How long a wait may sleep before a held volume key is due to step again
// (PLATFORM_WAIT_FOREVER when none is held), so its repeat keeps time in
// the screens that sleep.
uint32_t input_volume_wait_ms(const App *app);

// The volume-key step on one sample (VOL_DOWN wins when both are held).
void input_volume_keys(App *app, const ButtonSample &sample);

// The repeat rule of every screen that waits for buttons: a press acts at
// once, every press of a burst on its own (a release and a new press are
// never lost); buttons held act once, then again each time more than
// 150 ms have passed since they last acted. A change of the held set that
// is no press (letting go of one of two buttons) acts at once too. The
// buttons held when a screen is entered are passed over until they are let
// go. A screen may hold the repeat back (while a message is up): held
// buttons then wait, presses still act.
constexpr uint32_t INPUT_REPEAT_MS = 150;

struct InputRepeat {
    ButtonMask bits;        // the buttons the screen looks at
    ButtonMask last_mask;   // what acted last
    uint32_t last_ms;       // ... and when
    ButtonMask ignored;     // held since the screen was entered
    uint32_t forgot_serial; // the pass the last mask was forgotten in
    uint32_t entered_serial;  // the pass the screen was entered in
};

// A screen looking at `bits`, entered with `frame` current.
InputRepeat input_repeat_start(ButtonMask bits, const InputFrame &frame);

// The next mask of the current pass to act on: true and the mask (empty
// when the buttons were let go) when something is to be handled; the press
// or the time is then taken. false when nothing is due before the next
// pass. Held buttons act only when `held_may_act`.
bool input_repeat_next(InputRepeat *repeat, InputFrame *frame, bool held_may_act, ButtonMask *mask);

// How long the next pass may wait before the held buttons are due again
// (PLATFORM_WAIT_FOREVER when nothing is held).
uint32_t input_repeat_wait_ms(const InputRepeat &repeat, const InputFrame &frame);

// Lets the buttons held now act again at the next pass.
void input_repeat_forget(InputRepeat *repeat, const InputFrame &frame);
