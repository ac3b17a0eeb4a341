// Typing on the desktop's SDL 2 (the real SDL and its queue, the dummy
// video driver, events pushed as the keyboard would send them): while a
// screen types, characters and editing keys go into the pass and the keys
// that type play no buttons; Tab still plays SELECT, a key held from
// before is still let go, and typing off gives the keys back their
// buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#if SDL_VERSION_ATLEAST(2, 0, 0)

#include <cstring>
#include <vector>

#include "frontend/app.h"
#include "frontend/buttons.h"
#include "input_script.h"
#include "platform/platform.h"

namespace {

class Typing : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        platform.poll_event = saved.poll_event;   // SDL's own queue
        ASSERT_TRUE(platform_start()) << SDL_GetError();
    }
    void TearDown() override {
        platform_stop();
        InputTest::TearDown();
    }
    void typing(bool on) {
        input_set_typing(&app->input.reader, on);
        input_pass(app, INPUT_NO_WAIT);   // the platform follows at the pass
    }
    std::vector<int32_t> typed() const {
        const InputFrame &frame = app->input.frame;
        return std::vector<int32_t>(frame.typed, frame.typed + frame.typed_count);
    }
};

void push_key(SDL_Keycode key, SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// SDL drops text while typing is off, as it does a keyboard's.
void push_text(const char *utf8) {
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

TEST_F(Typing, KeysTypeTextAndEditWhileAScreenTypes) {
    typing(true);
    push_key(SDLK_a, SDL_SCANCODE_A, true);
    push_text("a");
    push_key(SDLK_a, SDL_SCANCODE_A, false);
    push_text("\xC3\xA9\xE2\x82\xAC");   // é and € at once, as an input method sends them
    push_key(SDLK_KP_5, SDL_SCANCODE_KP_5, true);
    push_text("5");
    push_key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true);
    push_key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true, true);   // held: it repeats
    push_key(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
    push_key(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
    push_key(SDLK_DELETE, SDL_SCANCODE_DELETE, true);
    push_key(SDLK_HOME, SDL_SCANCODE_HOME, true);
    push_key(SDLK_END, SDL_SCANCODE_END, true);
    push_key(SDLK_TAB, SDL_SCANCODE_TAB, true);
    input_pass(app, INPUT_NO_WAIT);
    const std::vector<int32_t> expected = {'a',
                                           0xE9,
                                           0x20AC,
                                           '5',
                                           -INPUT_EDIT_BACKSPACE,
                                           -INPUT_EDIT_BACKSPACE,
                                           -INPUT_EDIT_LEFT,
                                           -INPUT_EDIT_ENTER,
                                           -INPUT_EDIT_DELETE,
                                           -INPUT_EDIT_HOME,
                                           -INPUT_EDIT_END};
    EXPECT_EQ(typed(), expected);
    EXPECT_EQ(app->input.frame.held, BUTTON_SELECT) << "A, Left and Return play nothing; Tab is SELECT";
    EXPECT_EQ(app->input.frame.pressed, BUTTON_SELECT);
}

// X held when typing starts is let go by its release; with typing off
// again the keys play their buttons and text is dropped.
TEST_F(Typing, TypingOffGivesTheKeysTheirButtonsBack) {
    push_key(SDLK_x, SDL_SCANCODE_X, true);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_EQ(app->input.frame.held, BUTTON_X);
    typing(true);
    push_key(SDLK_x, SDL_SCANCODE_X, false);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_EQ(app->input.frame.held, 0u) << "let go while typing";
    typing(false);
    push_text("z");
    push_key(SDLK_z, SDL_SCANCODE_Z, true);
    push_key(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_EQ(typed(), std::vector<int32_t>{});
    EXPECT_EQ(app->input.frame.held, BUTTON_B | BUTTON_LEFT);
}

// Not typing, a held key's repeats mean nothing: F11 held switches once.
TEST_F(Typing, RepeatsOfAHeldKeyAreNoNewPresses) {
    push_key(SDLK_F11, SDL_SCANCODE_F11, true);
    push_key(SDLK_F11, SDL_SCANCODE_F11, true, true);
    const InputFrame frame = input_gather(&app->input.reader, INPUT_NO_WAIT);
    EXPECT_TRUE(frame.fullscreen) << "asked once, not twice (which would switch back)";
}

}  // namespace

#endif
