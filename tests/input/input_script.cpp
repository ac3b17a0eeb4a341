#include "input_script.h"

#include "frontend/audio.h"
#include "core/coleco.h"
#include "frontend/settings.h"
#include "frontend/buttons.h"
#include "frontend/kbd.h"
#include "frontend/keypad.h"

InputScript input_script;

// A reader spinning on an empty script waits for a release the test never
// queued: the test fails, and the script lets go of every button so the
// wait ends instead of hanging.
constexpr int SCRIPT_MAX_EMPTY_POLLS = 100000;

static void script_release_everything() {
    ADD_FAILURE() << "a reader kept waiting on an empty event script";
    for (int n = 0; n < BUTTON_SDL_COUNT; n++) {
        script_button(n, false);
    }
}

static int script_poll_event(SDL_Event *event) {
    input_script.polls++;
    if (input_script.events.empty() && ++input_script.empty_polls == SCRIPT_MAX_EMPTY_POLLS) {
        script_release_everything();
    }
    if (input_script.events.empty()) {
        return 0;
    }
    input_script.empty_polls = 0;
    *event = input_script.events.front();
    input_script.events.pop_front();
    return 1;
}

static uint32_t script_ticks_ms() {
    return input_script.now_ms;
}

void script_button(int n, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = static_cast<Uint8>(n);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    input_script.events.push_back(event);
}

void script_key(SDLKey key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    input_script.events.push_back(event);
}

void script_other_event() {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    input_script.events.push_back(event);
}

size_t script_pending() {
    return input_script.events.size();
}

void InputTest::SetUp() {
    input_script = InputScript{};
    input_script.now_ms = 100000;   // well past the first second, where hotkeys wait
    platform.poll_event = script_poll_event;
    platform.ticks_ms = script_ticks_ms;
    button_reader = ButtonReaderState{};
    kbd_state = KBD_STATE_START;
    kbd_state.first_frame = 0;
    keypad_active = 0;
    keypad_state.col = 1;
    keypad_state.row = 1;
    keypad_state.page = 0;
    keypad_state.r_held = 0;
    keypad_state.last_mask = 0;
    keypad_state.dirty = 1;
    keypad_state.key_down = 0;
    keypad_state.last_time = 0;
    keypad_state.held_key = 0;
    audio_volume.store(AUDIO_VOLUME_START);
    settings.l_shift = 0;
    settings.r_shift = 0;
    for (int32_t &key : settings.key_last) {
        key = 0;
    }
    kbd_reset_maps();
    joy_reset_defaults();
    settings.cv_view_fps = 0;
    settings.cv_render_mode = 0;
    coleco_state.controller[0] = CONTROLLER_IDLE;
    coleco_state.controller[1] = CONTROLLER_IDLE;
}

void InputTest::TearDown() {
    platform = saved;
}
