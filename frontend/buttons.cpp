// The button reader: joystick button events (and, on a desktop, keys
// playing them) into the held set, the held set into a ButtonMask, and the
// volume keys' hold-repeat on every sample.
#include "frontend/buttons.h"

#include <SDL.h>

#include "frontend/app.h"
#include "platform/platform.h"
#include "frontend/audio.h"
#include "frontend/keyboard.h"

ButtonReaderState button_reader = {};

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

// The SDL button number an event presses or releases, or -1 when the event
// is no button of the handheld. Keys are translated here, so a key and the
// button it plays are the same switch from now on.
static int input_event_button(const SDL_Event &event, bool *down) {
    int button = -1;
    if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) {
        button = event.jbutton.button;
        *down = event.type == SDL_JOYBUTTONDOWN;
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        button = keyboard_button_of_key(event.key.keysym.sym);
        *down = event.type == SDL_KEYDOWN;
        if (button == KEYBOARD_QUIT && *down) {
            app_exit(0);
        }
    }
    return button >= 0 && button < BUTTON_SDL_COUNT ? button : -1;
}

static ButtonMask input_output_mask(ButtonMask held) {
    ButtonMask mask = held & BUTTON_OUTPUT_BITS;
    for (const ButtonDiagonal &d : BUTTON_DIAGONALS) {
        if (held & d.diagonal) {
            mask |= d.directions;
        }
    }
    return mask;
}

bool input_read_buttons(ButtonSample *sample) {
    sample->time_us = platform.ticks_ms() * 1000u;
    SDL_Event event;
    if (platform.poll_event(&event)) {
        bool down = false;
        const int button = input_event_button(event, &down);
        if (button >= 0) {
            if (down) {
                button_reader.held |= BUTTON_OF_SDL[button];
            } else {
                button_reader.held &= ~BUTTON_OF_SDL[button];
            }
        }
        button_reader.last_mask = input_output_mask(button_reader.held);
    }
    sample->mask = button_reader.last_mask;
    input_volume_keys(*sample);
    return sample->mask != 0;
}

ButtonSample input_wait_buttons() {
    ButtonSample sample;
    while (!input_read_buttons(&sample)) {
    }
    return sample;
}

void input_wait_release() {
    ButtonSample sample;
    do {
        input_read_buttons(&sample);
    } while ((sample.mask & 0xFFFF) != 0);
}

// One key's repeat: the first step at once, the second after more than
// 300 ms, then one after every further 100 ms.
static void input_volume_repeat(ButtonMask key, uint32_t now, void (*step)()) {
    if ((button_reader.vol_held & key) == 0) {
        button_reader.vol_held |= key;
        button_reader.vol_last_time = now;
        button_reader.vol_count = 1;
        step();
        return;
    }
    const uint32_t since = now - button_reader.vol_last_time;
    const bool due = button_reader.vol_count == 1 ? since > BUTTON_VOLUME_FIRST_REPEAT_US
                                                  : since > BUTTON_VOLUME_REPEAT_US;
    if (due) {
        button_reader.vol_last_time = now;
        button_reader.vol_count++;
        step();
    }
}

void input_volume_keys(const ButtonSample &sample) {
    if (sample.mask & BUTTON_VOL_DOWN) {
        input_volume_repeat(BUTTON_VOL_DOWN, sample.time_us, audio_volume_down);
    } else if (sample.mask & BUTTON_VOL_UP) {
        input_volume_repeat(BUTTON_VOL_UP, sample.time_us, audio_volume_up);
    } else {
        button_reader.vol_held = 0;
    }
}
