// The button reader: the only door through which the handheld's controls
// come in. The d-pad, its four diagonal switches, the face and shoulder
// buttons, SELECT, START and the volume keys arrive as SDL joystick button
// events 0 to 18 (any joystick number); the reader keeps the set held and
// hands out a ButtonMask with a time stamp in microseconds. Every read also
// runs the volume keys, so the volume changes in the game and in every menu.
//
// On a desktop the keyboard plays the handheld: the platform turns keys into
// the same button numbers before they reach the held set
// (platform/keyboard.h), so nothing here knows the difference. A gamepad
// keeps working as joystick 0. A request to leave (the window's close
// button, Escape) sets the App's quit flag; the waits below then end. The
// fullscreen switch is carried out at once, wherever the program is; the
// pause key sets the App's pause_asked for the host loop.
//
// One read consumes at most one event and never blocks; a burst of events
// is worked off over successive reads.
#pragma once

#include <cstdint>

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

// What the reader remembers between reads; all zero at start.
struct ButtonReaderState {
    ButtonMask held;          // switches held, internal numbering (diagonals above bit 15)
    ButtonMask last_mask;     // output mask at the last consumed event
    ButtonMask vol_held;      // BUTTON_VOL_UP or BUTTON_VOL_DOWN while its repeat runs
    uint32_t vol_last_time;   // microseconds of the last volume step
    int32_t vol_count;        // volume steps since the key went down
};

// One non-blocking read: consumes at most one pending event, then runs the
// volume keys on the sample. Returns whether the sample's mask is non-zero.
bool input_read_buttons(App *app, ButtonSample *sample);

// Reads until some button is held and returns that sample. Busy-polls;
// ends with an empty sample when leaving is asked for.
ButtonSample input_wait_buttons(App *app);

// Reads until no button of the low 16 bits is held. Busy-polls; menus call
// it after acting on a press so the next screen does not see it again.
// Ends early when leaving is asked for.
void input_wait_release(App *app);

// The volume-key step on one sample (VOL_DOWN wins when both are held).
void input_volume_keys(App *app, const ButtonSample &sample);
