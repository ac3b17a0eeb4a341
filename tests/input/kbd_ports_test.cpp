// The spinners and player 2 through the real event path, frame by frame:
// mouse motion and the d-pad chords into the spinners' planned steps,
// player 2's keys and second gamepad into controller 2's word.
#include <gtest/gtest.h>

#include "core/controllers.h"
#include "frontend/app.h"
#include "frontend/kbd.h"
#include "input_script.h"

namespace {

class PortsInput : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        machine_set_controller_device(app->machine, 0, CONTROLLER_ROLLER);
        machine_set_controller_device(app->machine, 1, CONTROLLER_ROLLER);
    }
    // One frame's input step, then the steps it planned (taken off again,
    // so each frame is seen on its own).
    void frame(int *port1, int *port2) {
        input_script.now_ms += 16;
        kbd_frame_update(app);
        *port1 = app->machine->spinners.port[0].planned;
        *port2 = app->machine->spinners.port[1].planned;
        spinner_reset(&app->machine->spinners);
    }
    uint16_t word2() const { return app->machine->controller[1]; }
};

void script_motion(int dx, int dy) {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = static_cast<Sint16>(dx);
    event.motion.yrel = static_cast<Sint16>(dy);
    input_script.events.push_back(event);
}

void script_pad2(Uint32 type, Uint8 index, int value) {
    SDL_Event event = {};
    event.type = type;
    if (type == SDL_JOYHATMOTION) {
        event.jhat.which = 1;
        event.jhat.value = static_cast<Uint8>(value);
    } else if (type == SDL_JOYAXISMOTION) {
        event.jaxis.which = 1;
        event.jaxis.axis = index;
        event.jaxis.value = static_cast<Sint16>(value);
    } else {
        event.jbutton.which = 1;
        event.jbutton.button = index;
    }
    input_script.events.push_back(event);
}

// One step every 4 pixels by default, the rest carried into the next
// frame, left and up negative, within the device's cap (roller: 8).
TEST_F(PortsInput, MouseMotionTurnsBothSpinners) {
    const struct {
        int dx, dy;          // this frame's motion
        int32_t pixels;      // cv_mouse_pixels
        int port1, port2;    // steps planned
    } rows[] = {
        {8, 0, 0, 2, 0},   {3, 0, 0, 0, 0},   {1, 0, 0, 1, 0},   // 3 then 1: the rest makes a step
        {0, 12, 0, 0, 3},  {-8, -4, 0, -2, -1}, {0, 0, 0, 0, 0},
        {6, 6, 2, 3, 3},   {100, 0, 0, 8, 0},    // the roller's cap
        {1, 0, 1, 1, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.dx << "," << row.dy << " at " << row.pixels);
        app->options.cv_mouse_pixels = row.pixels;
        if (row.dx != 0 || row.dy != 0) {
            script_motion(row.dx, row.dy);
        }
        int port1 = 0, port2 = 0;
        frame(&port1, &port2);
        EXPECT_EQ(port1, row.port1);
        EXPECT_EQ(port2, row.port2);
    }
}

// With a hand controller in the port the motion goes nowhere.
TEST_F(PortsInput, NoSpinnerNoSteps) {
    machine_set_controller_device(app->machine, 0, CONTROLLER_HAND);
    script_motion(40, 0);
    int port1 = 0, port2 = 0;
    frame(&port1, &port2);
    EXPECT_EQ(port1, 0);
    EXPECT_EQ(app->machine->spinners.int_line, 0);
}

// Shift (desktop) or both shoulders (the handheld's chord) turn the d-pad
// into the spinners, and the joystick sees nothing of it.
TEST_F(PortsInput, DpadWithAChordTurnsTheSpinners) {
    const struct {
        const char *what;
        bool shift;
        int direction;       // SDL button of the d-pad
        int port1, port2;
    } rows[] = {
        {"Shift+Right", true, PAD_RIGHT, KBD_SPIN_KEY_STEPS, 0},
        {"Shift+Left", true, PAD_LEFT, -KBD_SPIN_KEY_STEPS, 0},
        {"Shift+Down", true, PAD_DOWN, 0, KBD_SPIN_KEY_STEPS},
        {"L+R+Up", false, PAD_UP, 0, -KBD_SPIN_KEY_STEPS},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.shift) {
            script_key(SDLK_LSHIFT, true);
        } else {
            script_button(PAD_L, true);
            script_button(PAD_R, true);
        }
        script_button(row.direction, true);
        int port1 = 0, port2 = 0;
        for (int held = 0; held < 3; held++) {
            frame(&port1, &port2);
            EXPECT_EQ(port1, row.port1);
            EXPECT_EQ(port2, row.port2);
            EXPECT_EQ(app->machine->controller[0] & 0x0F00, 0x0F00) << "no joystick direction";
        }
        script_button(row.direction, false);
        if (row.shift) {
            script_key(SDLK_LSHIFT, false);
        } else {
            script_button(PAD_L, false);
            script_button(PAD_R, false);
        }
        frame(&port1, &port2);
        EXPECT_EQ(port1, 0);
        EXPECT_EQ(port2, 0);
    }
    // Without the chord the same direction is the joystick's again.
    script_button(PAD_RIGHT, true);
    int port1 = 0, port2 = 0;
    frame(&port1, &port2);
    EXPECT_EQ(port1, 0);
    EXPECT_NE(app->machine->controller[0] & 0x0F00, 0x0F00);
}

// Player 2's keys and second gamepad on controller 2's word (active low),
// the keys of player 1 untouched.
TEST_F(PortsInput, Player2PlaysController2) {
    struct Step {
        const char *what;
        void (*script)();
        uint16_t word2;
    };
    const Step steps[] = {
        {"I: up", [] { script_key(SDLK_i, true); }, 0xFEFF},
        {"L too: right", [] { script_key(SDLK_l, true); }, 0xFCFF},
        {"I let go", [] { script_key(SDLK_i, false); }, 0xFDFF},
        {"U: left fire", [] { script_key(SDLK_u, true); }, 0xBDFF},
        {"O: right fire", [] { script_key(SDLK_o, true); }, 0xBDBF},
        {"7: purple", [] { script_key(SDLK_7, true); }, static_cast<uint16_t>(0xBDB0 | CONTROLLER_KEY_PURPLE)},
        {"7 let go", [] { script_key(SDLK_7, false); }, 0xBDBF},
        {"8: blue", [] { script_key(SDLK_8, true); }, static_cast<uint16_t>(0xBDB0 | CONTROLLER_KEY_BLUE)},
        {"all let go",
         [] {
             for (TestKey key : {SDLK_l, SDLK_u, SDLK_o, SDLK_8}) script_key(key, false);
         },
         0xFFFF},
        {"pad 2 hat left", [] { script_pad2(SDL_JOYHATMOTION, 0, SDL_HAT_LEFT); }, 0xF7FF},
        {"pad 2 hat centred", [] { script_pad2(SDL_JOYHATMOTION, 0, SDL_HAT_CENTERED); }, 0xFFFF},
        {"pad 2 stick down", [] { script_pad2(SDL_JOYAXISMOTION, 1, 30000); }, 0xFBFF},
        {"pad 2 stick back", [] { script_pad2(SDL_JOYAXISMOTION, 1, 100); }, 0xFFFF},
        {"pad 2 button 0: left fire", [] { script_pad2(SDL_JOYBUTTONDOWN, 0, 0); }, 0xBFFF},
        {"pad 2 button 0 up", [] { script_pad2(SDL_JOYBUTTONUP, 0, 0); }, 0xFFFF},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.script();
        int port1 = 0, port2 = 0;
        frame(&port1, &port2);
        EXPECT_EQ(word2(), step.word2);
        EXPECT_EQ(app->machine->controller[0], CONTROLLER_IDLE);
    }
}

}  // namespace
