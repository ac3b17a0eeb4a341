// The button reader: joystick button events (and, on a desktop, keys
// playing them) into the held set, the held set into a ButtonMask, and the
// volume keys' hold-repeat on every sample.
#include "frontend/buttons.h"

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

// Ties one diagonal switch bit to the two direction bits it stands for in the output mask.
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

// Builds the mask that callers see from the held switches. With UP_LEFT and B held, 0x20020, the
// AND keeps 0x0020 and the table adds 0x0009, giving 0x0029.
static ButtonMask input_output_mask(ButtonMask held) {
    ButtonMask mask = held & BUTTON_OUTPUT_BITS;
    for (const ButtonDiagonal &d : BUTTON_DIAGONALS) {
        if (held & d.diagonal) {
            mask |= d.directions;
        }
    }
    return mask;
}

// Takes at most one event, folds it into the held set and hands out the resulting mask. Without an
// event the mask of the last one is repeated, so a button held down keeps being reported on every
// read.
bool input_read_buttons(App *app, ButtonSample *sample) {
    ButtonReaderState &reader = app->input.reader;
    sample->time_us = platform.ticks_ms() * 1000u;
    PlatformEvent event;
    if (platform_next_event(&event)) {
        if (event.kind == PLATFORM_EVENT_QUIT) {
            app->quit = true;
        } else if (event.kind == PLATFORM_EVENT_FULLSCREEN) {
            platform_toggle_fullscreen(app->screen.surface);
        } else if (event.kind == PLATFORM_EVENT_PAUSE) {
            app->pause_asked = true;
        } else if (event.kind == PLATFORM_EVENT_BUTTON) {
            if (event.down) {
                reader.held |= BUTTON_OF_SDL[event.button];
            } else {
                // Only this switch's own bit goes. Because diagonals are stored apart from the
                // directions, letting go of UP_LEFT while UP is still down leaves UP in the mask.
                reader.held &= ~BUTTON_OF_SDL[event.button];
            }
        }
        reader.last_mask = input_output_mask(reader.held);
    }
    sample->mask = reader.last_mask;
    // Runs even when no event came, since the repeat of a held volume key depends on time passing,
    // not on new events.
    input_volume_keys(app, *sample);
    return sample->mask != 0;
}

ButtonSample input_wait_buttons(App *app) {
    ButtonSample sample;
    while (!input_read_buttons(app, &sample)) {
        if (app->quit) {
            sample.mask = 0;
            break;
        }
    }
    return sample;
}

void input_wait_release(App *app) {
    ButtonSample sample;
    do {
        // The low 16 bits include the volume keys, so a held volume key prolongs this wait, and
        // its volume steps go on meanwhile.
        input_read_buttons(app, &sample);
    } while ((sample.mask & 0xFFFF) != 0 && !app->quit);
}

static void input_volume_message(App *app) {
    overlay_message(app, OVERLAY_INFO, "Volume %d", audio_get_volume(&app->audio));
}

// One key's repeat: the first step at once, the second after more than
// 300 ms, then one after every further 100 ms.
static void input_volume_repeat(App *app, ButtonMask key, uint32_t now, void (*step)(AudioFeed *)) {
    ButtonReaderState &button_reader = app->input.reader;
    // A clear bit means a fresh press: it steps without delay and starts the timing for the
    // repeats.
    if ((button_reader.vol_held & key) == 0) {
        button_reader.vol_held |= key;
        button_reader.vol_last_time = now;
        button_reader.vol_count = 1;
        step(&app->audio);
        input_volume_message(app);
        return;
    }
    // Unsigned subtraction stays right when the clock wraps: from 4294967000 to 200 gives 496.
    const uint32_t since = now - button_reader.vol_last_time;
    const bool due = button_reader.vol_count == 1 ? since > BUTTON_VOLUME_FIRST_REPEAT_US
                                                  : since > BUTTON_VOLUME_REPEAT_US;
    if (due) {
        // Timing restarts from this sample, not from the moment the step fell due, so a late read
        // gives one step and no catching up.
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
        // With neither key down the repeat is forgotten, so the next press steps at once again.
        app->input.reader.vol_held = 0;
    }
}
