// Gamepads through SDL 2's game-controller API, on SDL's own virtual
// joysticks (the real SDL, its dummy video driver): the d-pad, the left
// stick and the buttons reach the controller words through the default
// key maps; pads come and go while the program runs, a pad that goes lets
// go of what it held, and a second pad plays controller 2.
#include <SDL.h>
#include <gtest/gtest.h>

#if SDL_VERSION_ATLEAST(2, 0, 14)

#include <deque>

#include "core/controllers.h"
#include "frontend/app.h"
#include "frontend/kbd.h"
#include "input_script.h"
#include "platform/platform.h"

namespace {

constexpr int16_t STICK_FULL = 32767;

// A pad plugged in: SDL's virtual game controller (its buttons and axes in
// SDL_GameControllerButton and SDL_GameControllerAxis order).
struct Pad {
    SDL_Joystick *joystick = nullptr;
    SDL_JoystickID id = -1;
};

class Gamepads : public InputTest {
protected:
    std::deque<Pad> pads;   // stays where it is as more come
    void SetUp() override {
        InputTest::SetUp();
        platform.poll_event = saved.poll_event;   // SDL's own queue
        ASSERT_TRUE(platform_start()) << SDL_GetError();
    }
    void TearDown() override {
        for (Pad &pad : pads) {
            if (pad.joystick != nullptr) unplug(&pad);
        }
        platform_stop();
        InputTest::TearDown();
    }
    Pad *plug() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        Pad pad;
        pad.joystick = SDL_JoystickOpen(index);
        pad.id = SDL_JoystickInstanceID(pad.joystick);
        pads.push_back(pad);
        frame();   // the pad is opened as SDL reports it
        return &pads.back();
    }
    void unplug(Pad *pad) {
        SDL_JoystickClose(pad->joystick);
        pad->joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); i++) {
            if (SDL_JoystickGetDeviceInstanceID(i) == pad->id) {
                SDL_JoystickDetachVirtual(i);
            }
        }
    }
    void frame() {
        input_script.now_ms += 16;
        kbd_frame_update(app);
        kbd_frame_update(app);   // a release shows one frame later
    }
    uint16_t word(int controller) const { return app->machine->controller[controller]; }
};

void button(const Pad *pad, SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(pad->joystick, b, down ? 1 : 0);
}

void axis(const Pad *pad, SDL_GameControllerAxis a, int16_t value) {
    SDL_JoystickSetVirtualAxis(pad->joystick, a, value);
}

void let_go(const Pad *pad) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++) button(pad, static_cast<SDL_GameControllerButton>(b), false);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; a++) axis(pad, static_cast<SDL_GameControllerAxis>(a), 0);
}

constexpr uint16_t keypad_word(uint8_t key) {
    return static_cast<uint16_t>(0xFFF0 | key);
}

// Controller 1's word (active low) for each control of the first pad, the
// default key map's: the d-pad and the stick the joystick, the bottom face
// button the left fire, the right one the right fire, the left * and the
// top #; the shoulders shift the d-pad onto the keypad.
TEST_F(Gamepads, TheFirstPadPlaysController1) {
    Pad *pad = plug();
    const struct {
        const char *what;
        void (*press)(const Pad *);
        uint16_t word1;
        void (*shift)(const Pad *) = nullptr;   // held a frame before
    } rows[] = {
        {"d-pad up", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_DPAD_UP, true); }, 0xFEFF},
        {"d-pad right and down",
         [](const Pad *p) {
             button(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
             button(p, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
         },
         0xF9FF},
        {"stick left", [](const Pad *p) { axis(p, SDL_CONTROLLER_AXIS_LEFTX, -STICK_FULL); }, 0xF7FF},
        {"stick down a little: nothing", [](const Pad *p) { axis(p, SDL_CONTROLLER_AXIS_LEFTY, 8000); }, 0xFFFF},
        {"stick up, d-pad right",
         [](const Pad *p) {
             axis(p, SDL_CONTROLLER_AXIS_LEFTY, -STICK_FULL);
             button(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
         },
         0xFCFF},
        {"bottom button: left fire", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_A, true); }, 0xBFFF},
        {"right button: right fire", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_B, true); }, 0xFFBF},
        {"left button: *", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_X, true); },
         keypad_word(CONTROLLER_KEY_STAR)},
        {"top button: #", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_Y, true); },
         keypad_word(CONTROLLER_KEY_POUND)},
        {"stick pressed: left fire", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_LEFTSTICK, true); }, 0xBFFF},
        {"left shoulder, then d-pad up: 0", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_DPAD_UP, true); },
         keypad_word(0), [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true); }},
        {"left trigger, then d-pad right: 2", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
         keypad_word(2), [](const Pad *p) { axis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT, STICK_FULL); }},
        {"right shoulder, then top button: 4", [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_Y, true); },
         keypad_word(4), [](const Pad *p) { button(p, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.shift != nullptr) {
            row.shift(pad);
            frame();
        }
        row.press(pad);
        frame();
        EXPECT_EQ(word(0), row.word1);
        EXPECT_EQ(word(1), CONTROLLER_IDLE);
        let_go(pad);
        frame();
        EXPECT_EQ(word(0), CONTROLLER_IDLE) << "let go";
    }
}

// The pad's START opens the main menu, as the handheld's does: the menus
// answer the pad.
TEST_F(Gamepads, StartAndBackAreTheHandheldsStartAndSelect) {
    Pad *pad = plug();
    button(pad, SDL_CONTROLLER_BUTTON_BACK, true);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_EQ(app->input.frame.held, BUTTON_SELECT);
    let_go(pad);
    button(pad, SDL_CONTROLLER_BUTTON_START, true);
    input_pass(app, INPUT_NO_WAIT);
    EXPECT_EQ(app->input.frame.held, BUTTON_START);
}

// Unplugged while its buttons are held, a pad lets go of them; one plugged
// in while the program runs plays at once.
TEST_F(Gamepads, PadsComeAndGoWhileRunning) {
    Pad *first = plug();
    button(first, SDL_CONTROLLER_BUTTON_A, true);
    button(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frame();
    EXPECT_EQ(word(0), 0xB7FF);
    unplug(first);
    frame();
    EXPECT_EQ(word(0), CONTROLLER_IDLE) << "nothing held by a pad that went";
    Pad *again = plug();
    button(again, SDL_CONTROLLER_BUTTON_B, true);
    frame();
    EXPECT_EQ(word(0), 0xFFBF) << "a new pad plays controller 1";
}

// The second pad is player 2's: its directions and face buttons on
// controller 2 (bottom the left fire, right the right fire, left and top
// the Super Action's purple and blue), the first pad's on controller 1.
// With the first pad gone, the second stays player 2's and a new one
// plays controller 1.
TEST_F(Gamepads, TwoPadsPlayTwoControllers) {
    Pad *one = plug();
    Pad *two = plug();
    button(two, SDL_CONTROLLER_BUTTON_A, true);
    axis(two, SDL_CONTROLLER_AXIS_LEFTX, STICK_FULL);
    frame();
    EXPECT_EQ(word(1), 0xBDFF);
    EXPECT_EQ(word(0), CONTROLLER_IDLE);
    button(one, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    button(two, SDL_CONTROLLER_BUTTON_B, true);
    frame();
    EXPECT_EQ(word(0), 0xFEFF);
    EXPECT_EQ(word(1), 0xBDBF);
    let_go(two);
    button(two, SDL_CONTROLLER_BUTTON_X, true);
    frame();
    EXPECT_EQ(word(1), static_cast<uint16_t>(0xFFF0 | CONTROLLER_KEY_PURPLE));
    let_go(two);
    unplug(one);
    frame();
    EXPECT_EQ(word(0), CONTROLLER_IDLE);
    Pad *three = plug();
    button(three, SDL_CONTROLLER_BUTTON_A, true);
    button(two, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    frame();
    EXPECT_EQ(word(0), 0xBFFF) << "the new pad on controller 1";
    EXPECT_EQ(word(1), 0xFBFF) << "the second still on controller 2";
}

}  // namespace

#endif
