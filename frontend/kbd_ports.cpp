// The spinners from the mouse and the d-pad, and controller 2 from player 2.
#include "frontend/app.h"
#include "frontend/kbd.h"
#include "platform/platform_events.h"

// Each step turns mouse motion and the d-pad under the spin chord into spinner steps for the two
// ports, then carries changes in player 2's controls into controller[1]. Both halves read
// app->input.frame, while spin_rest and player2_last carry over between steps. Running the step
// twice on one frame would count its motion twice.
constexpr ButtonMask KBD_SPIN_CHORD = BUTTON_LTRIGGER | BUTTON_RTRIGGER;

bool kbd_spin_chord(const App *app) {
    const InputFrame &frame = app->input.frame;
    return frame.spin_shift || (frame.held & KBD_SPIN_CHORD) == KBD_SPIN_CHORD;
}

// Whole steps of `pixels` motion plus what was left over, the new rest in *rest.
static int kbd_mouse_steps(int32_t motion, int32_t pixels_a_step, int32_t *rest) {
    const int32_t total = *rest + motion;
    // With 4 pixels a step, a rest of 3 and motion of -10 total -7: one step back, and -3 is kept.
    const int32_t steps = total / pixels_a_step;   // toward zero: the rest keeps its sign
    *rest = total - steps * pixels_a_step;
    return steps;
}

static void kbd_spinner_steps(App *app) {
    const InputFrame &frame = app->input.frame;
    const int32_t setting = app->options.cv_mouse_pixels;
    // A setting of zero or less takes the default, which also keeps the division from having a
    // zero divisor.
    const int32_t pixels = setting > 0 ? setting : SETTINGS_MOUSE_PIXELS_DEFAULT;
    int steps[2] = {kbd_mouse_steps(frame.motion_x, pixels, &app->input.spin_rest[0]),
                    kbd_mouse_steps(frame.motion_y, pixels, &app->input.spin_rest[1])};
    if (kbd_spin_chord(app)) {
        const ButtonMask held = frame.held;
        // Opposite directions held together cancel out, and the key steps add to the mouse's.
        steps[0] += (held & BUTTON_RIGHT ? KBD_SPIN_KEY_STEPS : 0) - (held & BUTTON_LEFT ? KBD_SPIN_KEY_STEPS : 0);
        steps[1] += (held & BUTTON_DOWN ? KBD_SPIN_KEY_STEPS : 0) - (held & BUTTON_UP ? KBD_SPIN_KEY_STEPS : 0);
    }
    for (int port = 0; port < 2; port++) {
        if (steps[port] != 0) {
            machine_add_spinner_steps(app->machine, port, steps[port]);
        }
    }
}

// The word bit of each of player 2's joystick and fire controls.
static const uint16_t KBD_PLAYER2_BITS[PLAYER2_CONTROL_COUNT] = {
    CONTROLLER_UP, CONTROLLER_RIGHT, CONTROLLER_DOWN, CONTROLLER_LEFT, CONTROLLER_LEFT_FIRE, CONTROLLER_RIGHT_FIRE,
    0, 0,   // purple and blue are keypad codes
};

static void kbd_player2_control(ControllerState *word, int control, bool down) {
    // The word is active low: a press clears the control's bit and a release sets it.
    if (KBD_PLAYER2_BITS[control] != 0) {
        *word = static_cast<ControllerState>(down ? *word & ~KBD_PLAYER2_BITS[control] : *word | KBD_PLAYER2_BITS[control]);
        return;
    }
    // The keypad field holds one code, so the later press replaces the earlier, and a release
    // clears it only if its own code is still there.
    const uint8_t key = control == PLAYER2_PURPLE ? CONTROLLER_KEY_PURPLE : CONTROLLER_KEY_BLUE;
    if (down) {
        *word = controller_with_key(*word, key);
    } else if ((*word & CONTROLLER_KEY_MASK) == key) {
        *word = controller_with_key(*word, CONTROLLER_KEY_NONE);
    }
}

static void kbd_player2(App *app) {
    const uint32_t now = app->input.frame.player2;
    // Only controls that differ are written: 0101 after 0001 leaves 0100, so just control 2 is
    // updated.
    const uint32_t changed = now ^ app->input.player2_last;
    for (int control = 0; control < PLAYER2_CONTROL_COUNT; control++) {
        if (changed & (1u << control)) {
            kbd_player2_control(&app->machine->controller[1], control, (now & (1u << control)) != 0);
        }
    }
    app->input.player2_last = now;
}

void kbd_ports_step(App *app) {
    kbd_spinner_steps(app);
    kbd_player2(app);
}
