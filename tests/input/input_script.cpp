#include "input_script.h"

#include "frontend/buttons.h"
#include "frontend/kbd.h"
#include "test_app.h"

InputScript input_script;

// A reader spinning on an empty script waits for a release the test never
// queued, or a menu for a press: the test fails, and the script lets go of
// every button and closes the window so the wait ends instead of hanging.
constexpr int SCRIPT_MAX_EMPTY_POLLS = 100000;

static void script_release_everything() {
    ADD_FAILURE() << "a reader kept waiting on an empty event script";
    for (int n = 0; n < BUTTON_SDL_COUNT; n++) {
        script_button(n, false);
    }
    script_window_close();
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

void script_key(TestKey key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    input_script.events.push_back(event);
}

void script_window_close() {
    SDL_Event event = {};
    event.type = SDL_QUIT;
    input_script.events.push_back(event);
}

void script_other_event() {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    input_script.events.push_back(event);
}

void script_idle_event() {
    script_button(7, false);
}

size_t script_pending() {
    return input_script.events.size();
}

void InputTest::SetUp() {
    input_script = InputScript{};
    input_script.now_ms = 100000;   // well past the first second, where hotkeys wait
    platform.poll_event = script_poll_event;
    platform.ticks_ms = script_ticks_ms;
    app = test_app_new();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(test_app_power_on(app)) << "no boot ROM in " CV_ROM_DIR;
    app->input.kbd.first_frame = 0;
    kbd_reset_maps(app);
    joy_reset_defaults(app);
    app->options.cv_view_fps = 0;
    app->options.cv_render_mode = 0;
    app->machine->controller[0] = CONTROLLER_IDLE;
    app->machine->controller[1] = CONTROLLER_IDLE;
}

void InputTest::TearDown() {
    test_app_delete(app);
    app = nullptr;
    platform = saved;
}
