// The button reader: joystick button events (and, on a desktop, keys
// playing them) into the held set, the held set into a ButtonMask, and the
// volume keys' hold-repeat on every sample.
#include "frontend/buttons.h"

#include <cstdio>

#include "frontend/app.h"
#include "frontend/overlay.h"
#include "platform/platform.h"
#include "platform/platform_events.h"

// The switch behind each SDL joystick button number of the handheld. The
// diagonal switches sit between the directions they join.
static const ButtonMask BUTTON_OF_SDL[BUTTON_SDL_COUNT] = {
    BUTTON_UP,          // 0
    BUTTON_UP_LEFT,     // 1
    BUTTON_LEFT,        // 2
    BUTTON_DOWN_LEFT,   // 3
    BUTTON_DOWN,        // 4
    BUTTON_DOWN_RIGHT,  // 5
    BUTTON_RIGHT,       // 6
    BUTTON_UP_RIGHT,    // 7
    BUTTON_SELECT,      // 8
    BUTTON_START,       // 9
    BUTTON_LTRIGGER,    // 10
    BUTTON_RTRIGGER,    // 11
    BUTTON_A,           // 12
    BUTTON_B,           // 13
    BUTTON_X,           // 14
    BUTTON_Y,           // 15
    BUTTON_VOL_UP,      // 16
    BUTTON_VOL_DOWN,    // 17
    BUTTON_JOY_FIRE,    // 18
};

// Ties a diagonal switch, held above bit 15, to the two output bits it stands for.
struct ButtonDiagonal {
    ButtonMask diagonal;
    ButtonMask directions;
};

static const ButtonDiagonal BUTTON_DIAGONALS[] = {
    {BUTTON_UP_LEFT, BUTTON_UP | BUTTON_LEFT},
    {BUTTON_UP_RIGHT, BUTTON_UP | BUTTON_RIGHT},
    {BUTTON_DOWN_LEFT, BUTTON_DOWN | BUTTON_LEFT},
    {BUTTON_DOWN_RIGHT, BUTTON_DOWN | BUTTON_RIGHT},
};

// Masking drops the diagonal bits and the loop puts their directions back: BUTTON_UP_LEFT alone
// (0x20000) masks to 0, then becomes 0x0009, up and left.
static ButtonMask input_output_mask(ButtonMask held) {
    ButtonMask mask = held & BUTTON_OUTPUT_BITS;
    for (const ButtonDiagonal &d : BUTTON_DIAGONALS) {
        if (held & d.diagonal) {
            mask |= d.directions;
        }
    }
    return mask;
}

// Player 2's controls: the keys and pad buttons held, and the pad's stick.
static uint32_t input_player2_mask(const ButtonReaderState &reader) {
    // Works on a copy, so the stick's directions never get into player2_keys and vanish by
    // themselves when the stick returns to 0.
    uint32_t mask = reader.player2_keys;
    const int8_t x = reader.player2_stick[0];
    const int8_t y = reader.player2_stick[1];
    mask |= x > 0 ? 1u << PLAYER2_RIGHT : x < 0 ? 1u << PLAYER2_LEFT : 0;
    mask |= y > 0 ? 1u << PLAYER2_DOWN : y < 0 ? 1u << PLAYER2_UP : 0;
    return mask;
}

// The mouse, the Shift keys and player 2; false for any other kind.
static bool input_take_extra(ButtonReaderState *reader, int kind, int button, bool down, InputFrame *frame, int dx,
                             int dy) {
    if (kind == PLATFORM_EVENT_MOTION) {
        // Added up rather than set, as one pass may bring several motions: 3 and then -1 leave 2.
        frame->motion_x += dx;
        frame->motion_y += dy;
    } else if (kind == PLATFORM_EVENT_SPIN_SHIFT) {
        reader->spin_shift = down;
    } else if (kind == PLATFORM_EVENT_PLAYER2 && button >= 0 && button < PLAYER2_CONTROL_COUNT) {
        // A button outside the range fails the test above, which keeps the shift within the
        // controls, and the event is then left to the caller as not taken.
        reader->player2_keys = down ? reader->player2_keys | 1u << button : reader->player2_keys & ~(1u << button);
    } else if (kind == PLATFORM_EVENT_PLAYER2_STICK) {
        // Here button is a set of axis bits, not a number; an axis it doesn't name keeps its last
        // value.
        if (button & PLAYER2_STICK_X) reader->player2_stick[0] = static_cast<int8_t>(dx);
        if (button & PLAYER2_STICK_Y) reader->player2_stick[1] = static_cast<int8_t>(dy);
    } else {
        return false;
    }
    // Copied anew after each of these events, so the frame ends up with the state after the last
    // one.
    frame->spin_shift = reader->spin_shift;
    frame->player2 = input_player2_mask(*reader);
    return true;
}

// The platform's editing keys as the frame gives them.
static int32_t input_edit_key_of(int platform_key) {
    switch (platform_key) {
    case PLATFORM_EDIT_ENTER: return INPUT_EDIT_ENTER;
    case PLATFORM_EDIT_BACKSPACE: return INPUT_EDIT_BACKSPACE;
    case PLATFORM_EDIT_DELETE: return INPUT_EDIT_DELETE;
    case PLATFORM_EDIT_LEFT: return INPUT_EDIT_LEFT;
    case PLATFORM_EDIT_RIGHT: return INPUT_EDIT_RIGHT;
    case PLATFORM_EDIT_UP: return INPUT_EDIT_UP;
    case PLATFORM_EDIT_DOWN: return INPUT_EDIT_DOWN;
    case PLATFORM_EDIT_HOME: return INPUT_EDIT_HOME;
    case PLATFORM_EDIT_END: return INPUT_EDIT_END;
    default: return 0;
    }
}

// Typed text while typing is on (what comes after it was turned off is
// dropped), and a dropped file; false for any other kind.
static bool input_take_typed_event(const ButtonReaderState *reader, int kind, int button, InputFrame *frame) {
    if (kind == PLATFORM_EVENT_TEXT) {
        if (reader->typing && button > 0) {
            input_take_typed(frame, button);
        }
    } else if (kind == PLATFORM_EVENT_EDIT) {
        const int32_t edit = input_edit_key_of(button);
        // Keys without an editing code come back as 0 and are dropped. The others go in negated,
        // so they can't be mistaken for code points: backspace is -2.
        if (reader->typing && edit != 0) {
            input_take_typed(frame, -edit);
        }
    } else if (kind == PLATFORM_EVENT_DROP) {
        frame->dropped = true;
    } else if (kind == PLATFORM_EVENT_KEY) {
        // The first key of the pass wins; later ones are taken off the event stream but change
        // nothing.
        if (reader->capturing && frame->captured_key == 0) {
            frame->captured_key = button;
        }
    } else {
        return false;
    }
    return true;
}

// The two helpers run first and say whether the event was theirs. Returning early is fine for the
// held mask, as neither of them changes reader->held.
void input_take_event(ButtonReaderState *reader, int kind, int button, bool down, InputFrame *frame, int dx, int dy) {
    if (input_take_extra(reader, kind, button, down, frame, dx, dy) ||
        input_take_typed_event(reader, kind, button, frame)) {
        return;
    }
    if (kind == PLATFORM_EVENT_QUIT) {
        frame->quit = true;
    } else if (kind == PLATFORM_EVENT_FULLSCREEN) {
        // Flips instead of setting, so two requests within one pass cancel out; the same goes for
        // pause below.
        frame->fullscreen = !frame->fullscreen;
    } else if (kind == PLATFORM_EVENT_PAUSE) {
        frame->pause = !frame->pause;
    } else if (kind == PLATFORM_EVENT_REWIND) {
        reader->rewind_key = down ? 1 : 0;
    } else if (kind == PLATFORM_EVENT_FAST_FORWARD) {
        reader->fast_key = down ? 1 : 0;
    } else if (kind == PLATFORM_EVENT_SCREENSHOT) {
        frame->screenshot = true;
    } else if (kind == PLATFORM_EVENT_BUTTON && button >= 0 && button < BUTTON_SDL_COUNT) {
        // Presses are found by comparing output masks, not switches. Pressing LEFT while the
        // up-left switch is held goes from 0x0009 to 0x0009, so no new press is reported; adding
        // up-left to a held UP reports LEFT alone.
        const ButtonMask before = input_output_mask(reader->held);
        if (down) {
            reader->held |= BUTTON_OF_SDL[button];
        } else {
            reader->held &= ~BUTTON_OF_SDL[button];
        }
        const ButtonMask after = input_output_mask(reader->held);
        const ButtonMask went_down = after & ~before;
        if (went_down != 0) {
            frame->pressed |= went_down;
            // Set even when the list is full, so a press past the limit loses its place in the
            // order but still shows in the pass's mask.
            if (frame->press_count < INPUT_PRESSES_MAX) {
                frame->presses[frame->press_count++] = InputPress{went_down, after, frame->now_ms};
            }
        }
    }
    frame->held = input_output_mask(reader->held);
}

// The frame starts from the state the reader carries over, so a pass without events still reports
// what is held. Only the one-time requests and presses start empty.
InputFrame input_gather(ButtonReaderState *reader, uint32_t wait_ms) {
    InputFrame frame = {};
    // Counted up before use, so the first pass is 1; the repeat code tells passes apart by this
    // number.
    frame.serial = ++reader->serial;
    frame.held = input_output_mask(reader->held);
    frame.spin_shift = reader->spin_shift;
    frame.player2 = input_player2_mask(*reader);
    // Both modes are handed to the platform before the first event is asked for, so a change made
    // between passes counts from the next one.
    platform_set_typing(reader->typing);
    platform_set_key_capture(reader->capturing);
    PlatformEvent event;
    // Only this first fetch may sleep; the loop below takes what is pending without waiting.
    bool got = wait_ms == INPUT_NO_WAIT ? platform_next_event(&event) : platform_wait_event(&event, wait_ms);
    // Read after the wait, so the time slept is counted, and before the loop, as every press of
    // the pass is stamped with it.
    frame.now_ms = platform.ticks_ms();
    while (got) {
        if (event.kind == PLATFORM_EVENT_DROP) {
            // The frame carries just a flag, so the path is kept in the reader. A second drop
            // replaces the first, and a path over 4095 bytes is cut to fit with its terminator.
            std::snprintf(reader->dropped_path, sizeof reader->dropped_path, "%s", platform_dropped_path());
        }
        input_take_event(reader, event.kind, event.button, event.down, &frame, event.dx, event.dy);
        got = platform_next_event(&event);
    }
    return frame;
}

void input_set_capture(ButtonReaderState *reader, bool on) {
    reader->capturing = on;
}

void input_set_typing(ButtonReaderState *reader, bool on) {
    reader->typing = on;
}

bool input_take_typed(InputFrame *frame, int32_t typed) {
    if (frame->typed_count >= INPUT_TYPED_MAX) {
        return false;
    }
    frame->typed[frame->typed_count++] = typed;
    return true;
}

// The reference is to the App's own frame, which the next pass overwrites; copy what must outlive
// it.
const InputFrame &input_pass(App *app, uint32_t wait_ms) {
    InputFrame &frame = app->input.frame;
    frame = input_gather(&app->input.reader, wait_ms);
    if (frame.quit) {
        // This and the flags below are only ever raised here, so a later pass without the request
        // doesn't take it back.
        app->quit = true;
    }
    if (frame.fullscreen) {
        platform_toggle_fullscreen(app->screen.surface);
    }
    if (frame.pause) {
        app->pause_asked = true;
    }
    if (frame.screenshot) {
        app->screenshot_asked = true;
    }
    // Runs on every pass, even one without events, since a held volume key repeats by time alone.
    ButtonSample sample;
    input_read_buttons(app, &sample);
    input_volume_keys(app, sample);
    return frame;
}

bool input_read_buttons(App *app, ButtonSample *sample) {
    const InputFrame &frame = app->input.frame;
    sample->mask = frame.held | frame.pressed;
    // The product wraps at 32 bits, so times may only be compared by unsigned subtraction, which
    // stays right across the wrap.
    sample->time_us = frame.now_ms * 1000u;
    return sample->mask != 0;
}

void input_hold(App *app, uint32_t ms, ButtonMask bits) {
    const uint32_t start = platform.ticks_ms();
    while (!app->quit) {
        // A pass returns on any event, so the time left is worked out anew each round; unsigned
        // subtraction keeps it right when the tick counter wraps.
        const uint32_t spent = platform.ticks_ms() - start;
        if (spent >= ms) {
            return;
        }
        if ((input_pass(app, ms - spent).pressed & bits) != 0) {
            return;
        }
    }
}

uint32_t input_volume_wait_ms(const App *app) {
    const ButtonReaderState &reader = app->input.reader;
    if (reader.vol_held == 0) {
        return PLATFORM_WAIT_FOREVER;
    }
    const uint32_t threshold = reader.vol_count == 1 ? BUTTON_VOLUME_FIRST_REPEAT_US : BUTTON_VOLUME_REPEAT_US;
    const uint32_t since = app->input.frame.now_ms * 1000u - reader.vol_last_time;
    // The extra millisecond is there because the repeat test is strict: 100000 us into the first
    // 300000 gives 200 + 1, and at 301000 the step is due. Waiting 200 would wake to find nothing
    // due.
    return since > threshold ? 1 : (threshold - since) / 1000u + 1;
}

static void input_volume_message(App *app) {
    overlay_message(app, OVERLAY_INFO, "Volume %d", audio_get_volume(&app->audio));
}

// One key's repeat: the first step at once, the second after more than
// 300 ms, then one after every further 100 ms.
static void input_volume_repeat(App *app, ButtonMask key, uint32_t now, void (*step)(AudioFeed *)) {
    ButtonReaderState &button_reader = app->input.reader;
    // A key not yet marked in vol_held has just gone down: it steps at once and starts its own
    // count.
    if ((button_reader.vol_held & key) == 0) {
        button_reader.vol_held |= key;
        button_reader.vol_last_time = now;
        button_reader.vol_count = 1;
        step(&app->audio);
        input_volume_message(app);
        return;
    }
    const uint32_t since = now - button_reader.vol_last_time;
    const bool due = button_reader.vol_count == 1 ? since > BUTTON_VOLUME_FIRST_REPEAT_US
                                                  : since > BUTTON_VOLUME_REPEAT_US;
    if (due) {
        // Timed from now, not from when the step was due, so a late pass gives one step and no
        // burst to catch up.
        button_reader.vol_last_time = now;
        button_reader.vol_count++;
        step(&app->audio);
        input_volume_message(app);
    }
}

void input_volume_keys(App *app, const ButtonSample &sample) {
    if (sample.mask & BUTTON_VOL_DOWN) {
        input_volume_repeat(app, BUTTON_VOL_DOWN, sample.time_us, audio_volume_down);
    } else if (sample.mask & BUTTON_VOL_UP) {
        input_volume_repeat(app, BUTTON_VOL_UP, sample.time_us, audio_volume_up);
    } else {
        // The marks go only when neither key is in the sample; the next press then steps at once
        // again.
        app->input.reader.vol_held = 0;
    }
}

// Buttons held at entry go into ignored, so the press that opened the screen doesn't act in it.
// The forgotten pass is set to the one before, as the current number would hold the held buttons
// back.
InputRepeat input_repeat_start(ButtonMask bits, const InputFrame &frame) {
    return InputRepeat{bits, 0, frame.now_ms, frame.held & bits, frame.serial - 1, frame.serial};
}

// Hands out one thing per call: first the presses not yet taken, in order, then the held set.
// Calls with the same frame carry on where the last one stopped, through presses_taken.
bool input_repeat_next(InputRepeat *repeat, InputFrame *frame, bool held_may_act, ButtonMask *mask) {
    // A button let go (or pressed anew in a later pass) is no longer passed
    // over; the presses of the pass the screen was entered in came before it.
    repeat->ignored &= frame->held;
    if (frame->serial != repeat->entered_serial) {
        repeat->ignored &= ~frame->pressed;
    }
    while (frame->presses_taken < frame->press_count) {
        const InputPress &press = frame->presses[frame->presses_taken++];
        // Uses what was held at that press, not at the pass's end: LEFT, then UP with LEFT still
        // down, acts as 0x0008 and then 0x0009. A press with no acting button is taken and
        // skipped.
        const ButtonMask acting = press.held & repeat->bits & ~repeat->ignored;
        if ((press.down & acting) != 0) {
            repeat->last_mask = acting;
            repeat->last_ms = press.time_ms;
            *mask = acting;
            return true;
        }
    }
    const ButtonMask held = frame->held & repeat->bits & ~repeat->ignored;
    // Only a non-empty set is held back; letting everything go still gets through and is reported
    // below as an empty mask.
    if (held != 0 && (!held_may_act || frame->serial == repeat->forgot_serial)) {
        return false;
    }
    // A press handed out above set last_mask, so the same buttons still held don't act twice. With
    // the last action at 1000 ms, they act again at 1151, not at 1150.
    if (held != repeat->last_mask || (held != 0 && frame->now_ms - repeat->last_ms > INPUT_REPEAT_MS)) {
        repeat->last_mask = held;
        repeat->last_ms = frame->now_ms;
        *mask = held;
        return true;
    }
    return false;
}

uint32_t input_repeat_wait_ms(const InputRepeat &repeat, const InputFrame &frame) {
    if ((frame.held & repeat.bits & ~repeat.ignored) == 0) {
        return PLATFORM_WAIT_FOREVER;
    }
    if (frame.serial == repeat.forgot_serial) {
        return 1;   // the next pass
    }
    const uint32_t since = frame.now_ms - repeat.last_ms;
    // One more than the time left, to match the strict test in input_repeat_next: 100 ms after the
    // last action it gives 51, so the pass comes at 151.
    return since > INPUT_REPEAT_MS ? 1 : INPUT_REPEAT_MS + 1 - since;
}

// With last_mask empty, held buttons look like a change and act without waiting out the repeat
// time. The serial delays that by a pass: forgotten in pass 7, they act in pass 8.
void input_repeat_forget(InputRepeat *repeat, const InputFrame &frame) {
    repeat->last_mask = 0;
    repeat->forgot_serial = frame.serial;
}
