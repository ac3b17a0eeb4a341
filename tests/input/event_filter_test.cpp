// What reaches the button reader: only the events the program uses. A
// flood of mouse motion (or anything else it does not use) never delays a
// key by a read, so in the game a press acts in the frame it arrives in and
// its release is seen in the next. The desktop's command keys: F11 and
// Alt+Return switch fullscreen without playing START, P asks for a pause.
#include <SDL.h>
#include "tests/support/test_sdl.h"
#include <gtest/gtest.h>

#include "frontend/app.h"
#include "frontend/buttons.h"
#include "frontend/kbd.h"
#include "platform/platform.h"
#include "platform/platform_events.h"
#include "input_script.h"

namespace {

class EventFilter : public InputTest {
protected:
    ButtonMask read_once() {
        ButtonSample sample = {0xDEAD, 0};
        input_pass(app, INPUT_NO_WAIT);
        input_read_buttons(app, &sample);
        return sample.mask;
    }
    uint16_t word1() const { return app->machine->controller[0]; }
};

void queue_motion(int count) {
    for (int i = 0; i < count; i++) {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Uint16>(i % 320);
        event.motion.xrel = 1;
        input_script.events.push_back(event);
    }
}

TEST_F(EventFilter, AKeyBehindAFloodOfMouseMotionIsReadInTheSamePass) {
    queue_motion(500);
    script_key(SDLK_x, true);
    queue_motion(500);
    EXPECT_EQ(read_once(), BUTTON_X);
    EXPECT_EQ(script_pending(), 0u) << "the motion around it is passed over";
    queue_motion(500);
    script_key(SDLK_x, false);
    queue_motion(500);
    EXPECT_EQ(read_once(), 0u) << "the release";
    EXPECT_EQ(script_pending(), 0u);
}

// One read a frame, as the game reads: X (fire button 1 on the first
// controller) is down in the frame its press arrives in, up again one
// frame after its release arrived.
TEST_F(EventFilter, InTheGameAPressActsAtOnceAndItsReleaseTheFrameAfter) {
    queue_motion(300);
    script_key(SDLK_x, true);
    queue_motion(300);
    kbd_frame_update(app);
    EXPECT_EQ(word1(), 0xFFBF) << "pressed in the first frame";
    script_key(SDLK_x, false);
    queue_motion(300);
    kbd_frame_update(app);
    kbd_frame_update(app);
    EXPECT_EQ(word1(), 0xFFFF) << "released within two frames";
}

struct DroppedRow {
    SDL_Event event;
    const char *what;
};

SDL_Event sdl_event(Uint32 type) {
    SDL_Event event = {};
    event.type = type;
    return event;
}

SDL_Event key_event(TestKey key, bool down) {
    SDL_Event event = sdl_event(down ? SDL_KEYDOWN : SDL_KEYUP);
    event.key.keysym.sym = key;
    return event;
}

SDL_Event joy_button_event(Uint8 button) {
    SDL_Event event = sdl_event(SDL_JOYBUTTONDOWN);
    event.jbutton.button = button;
    return event;
}

#if SDL_VERSION_ATLEAST(2, 0, 0)
SDL_Event window_event(Uint8 what) {
    SDL_Event event = sdl_event(SDL_WINDOWEVENT);
    event.window.event = what;
    return event;
}
#endif

TEST_F(EventFilter, EveryEventThatMeansNothingIsPassedOver) {
    const DroppedRow rows[] = {
        {sdl_event(SDL_MOUSEMOTION), "mouse motion"},
        {sdl_event(SDL_MOUSEBUTTONDOWN), "mouse button"},
        {sdl_event(SDL_MOUSEBUTTONUP), "mouse button let go"},
        {sdl_event(SDL_JOYAXISMOTION), "gamepad stick"},
        {sdl_event(SDL_JOYHATMOTION), "gamepad hat"},
#if SDL_VERSION_ATLEAST(2, 0, 0)
        {window_event(SDL_WINDOWEVENT_FOCUS_LOST), "focus change"},
        {window_event(SDL_WINDOWEVENT_EXPOSED), "window uncovered"},
        {window_event(SDL_WINDOWEVENT_SIZE_CHANGED), "window resized"},
        {sdl_event(SDL_TEXTINPUT), "text typed while typing is off"},
        {sdl_event(SDL_CONTROLLERDEVICEREMOVED), "a pad that was never opened leaves"},
#else
        {sdl_event(SDL_ACTIVEEVENT), "focus change"},
        {sdl_event(SDL_VIDEOEXPOSE), "window uncovered"},
#endif
        {key_event(SDLK_F1, true), "a key that plays nothing"},
        {key_event(SDLK_ESCAPE, false), "Escape let go"},
        {key_event(SDLK_F11, false), "F11 let go"},
        {key_event(SDLK_p, false), "P let go"},
        {joy_button_event(19), "gamepad button 19"},
    };
    for (const DroppedRow &row : rows) {
        SCOPED_TRACE(row.what);
        input_script.events.push_back(row.event);
        input_script.events.push_back(row.event);
        script_button(PAD_A, true);
        EXPECT_EQ(read_once(), BUTTON_A);
        EXPECT_EQ(script_pending(), 0u);
        EXPECT_FALSE(app->quit);
        EXPECT_FALSE(app->pause_asked);
        script_button(PAD_A, false);
        EXPECT_EQ(read_once(), 0u);
    }
}

// The real SDL never even queues what the program does not read.
TEST(EventFilterSdl, SdlDropsTheEventTypesTheProgramDoesNotRead) {
    ASSERT_TRUE(platform_start()) << SDL_GetError();
#if SDL_VERSION_ATLEAST(2, 0, 0)
    const Uint32 dropped[] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN,
                              SDL_TEXTINPUT,   // until a screen types
                              SDL_TEXTEDITING, SDL_CLIPBOARDUPDATE, SDL_KEYMAPCHANGED, SDL_DROPTEXT};
    // The window's events keep the renderer's picture fitted to the window,
    // the joysticks' make the controllers' events.
    const Uint32 kept[] = {SDL_KEYDOWN, SDL_KEYUP, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP, SDL_QUIT, SDL_MOUSEMOTION,
                           SDL_JOYAXISMOTION, SDL_JOYHATMOTION, SDL_JOYDEVICEADDED, SDL_CONTROLLERBUTTONDOWN,
                           SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED,
                           SDL_WINDOWEVENT, SDL_DROPFILE};
#else
    const Uint32 dropped[] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_JOYBALLMOTION, SDL_ACTIVEEVENT,
                              SDL_VIDEORESIZE};
    // The mouse turns the spinners, the second gamepad's stick is player 2's.
    const Uint32 kept[] = {SDL_KEYDOWN, SDL_KEYUP, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP, SDL_QUIT, SDL_MOUSEMOTION,
                           SDL_JOYAXISMOTION, SDL_JOYHATMOTION};
#endif
    for (Uint32 type : dropped) {
        EXPECT_EQ(SDL_EventState(type, SDL_QUERY), SDL_IGNORE) << type;
    }
    for (Uint32 type : kept) {
        EXPECT_EQ(SDL_EventState(type, SDL_QUERY), SDL_ENABLE) << type;
    }
    platform_stop();
}

SDL_Event alt_return(bool down) {
    SDL_Event event = key_event(SDLK_RETURN, down);
    event.key.keysym.mod = KMOD_LALT;
    return event;
}

TEST_F(EventFilter, CommandKeysOfTheDesktop) {
    const struct {
        SDL_Event press;
        PlatformEventKind kind;
        const char *what;
    } rows[] = {
        {key_event(SDLK_F11, true), PLATFORM_EVENT_FULLSCREEN, "F11"},
        {alt_return(true), PLATFORM_EVENT_FULLSCREEN, "Alt+Return"},
        {key_event(SDLK_p, true), PLATFORM_EVENT_PAUSE, "P"},
        {key_event(SDLK_ESCAPE, true), PLATFORM_EVENT_QUIT, "Escape"},
        {key_event(SDLK_RETURN, true), PLATFORM_EVENT_BUTTON, "Return alone: START"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        input_script.events.push_back(row.press);
        PlatformEvent event;
        ASSERT_TRUE(platform_next_event(&event));
        EXPECT_EQ(event.kind, row.kind);
    }
    // Alt+Return's release is START's: nothing stays held.
    input_script.events.push_back(alt_return(true));
    input_script.events.push_back(alt_return(false));
    EXPECT_EQ(read_once(), 0u);
    EXPECT_EQ(read_once(), 0u);
}

TEST_F(EventFilter, PAsksForThePauseAndTheKeysGoOnBeingRead) {
    script_key(SDLK_p, true);
    script_key(SDLK_p, false);
    script_key(SDLK_x, true);
    EXPECT_EQ(read_once(), BUTTON_X);
    EXPECT_TRUE(app->pause_asked);
}

}  // namespace
