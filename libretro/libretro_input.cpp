// The two controllers from two RetroPads: the d-pad is the joystick, B and
// A the left and right fire buttons, and the keypad's twelve keys lie on
// the remaining buttons and the right stick. Controller 1's keypad is also
// typed on the keyboard: the digits and the number pad's, "*" (or the
// number pad's), "#" (or the number pad's "/").
//
// Each port may instead hold another device, chosen in the frontend's
// controller menu:
// - Super Action Controller: the pad as above (B the yellow trigger, A the
//   orange one), the right stick up and down the purple and blue buttons,
//   the left stick's x the speed roller.
// - Steering wheel (port 1 only): the left stick's x turns the wheel, B is
//   the gas pedal; controller 2 stays a pad, its d-pad the gear lever.
// - Roller controller (port 1 only): the mouse's motion turns the ball
//   (x on port 1's spinner, y on port 2's), its left and right buttons are
//   buttons 1 and 2 (controller 1's fires), its middle button and fourth
//   button buttons 3 and 4 (controller 2's fires).
#include "core/controllers.h"
#include "libretro/libretro_core.h"

constexpr uint16_t LIBRETRO_NO_KEY = CONTROLLER_KEY_NONE;
constexpr int16_t LIBRETRO_STICK_PUSHED = 0x4000;   // half way out counts as a press

// The device types beyond the RetroPad, as libretro names subclasses.
constexpr unsigned LIBRETRO_DEVICE_SUPER_ACTION = RETRO_DEVICE_SUBCLASS(RETRO_DEVICE_JOYPAD, 0);
constexpr unsigned LIBRETRO_DEVICE_WHEEL = RETRO_DEVICE_SUBCLASS(RETRO_DEVICE_ANALOG, 0);
constexpr unsigned LIBRETRO_DEVICE_ROLLER = RETRO_DEVICE_SUBCLASS(RETRO_DEVICE_MOUSE, 0);

// Motion per spinner step: a stick all the way out turns the wheel or the
// roller by about 8 steps a frame (the device's cap keeps fewer); the
// mouse gives a step per 4 of its units.
constexpr int LIBRETRO_STICK_PER_STEP = 4096;
constexpr int LIBRETRO_MOUSE_PER_STEP = 4;

struct LibretroButton {
    unsigned id;            // RETRO_DEVICE_ID_JOYPAD_*
    uint16_t bit;           // a joystick or fire bit, or 0
    int key;                // a keypad key index, or -1
    const char *name;
};

static const LibretroButton LIBRETRO_BUTTONS[] = {
    {RETRO_DEVICE_ID_JOYPAD_UP, CONTROLLER_UP, -1, "Up"},
    {RETRO_DEVICE_ID_JOYPAD_DOWN, CONTROLLER_DOWN, -1, "Down"},
    {RETRO_DEVICE_ID_JOYPAD_LEFT, CONTROLLER_LEFT, -1, "Left"},
    {RETRO_DEVICE_ID_JOYPAD_RIGHT, CONTROLLER_RIGHT, -1, "Right"},
    {RETRO_DEVICE_ID_JOYPAD_B, CONTROLLER_LEFT_FIRE, -1, "Left fire"},
    {RETRO_DEVICE_ID_JOYPAD_A, CONTROLLER_RIGHT_FIRE, -1, "Right fire"},
    {RETRO_DEVICE_ID_JOYPAD_Y, 0, 1, "Keypad 1"},
    {RETRO_DEVICE_ID_JOYPAD_X, 0, 2, "Keypad 2"},
    {RETRO_DEVICE_ID_JOYPAD_L, 0, 3, "Keypad 3"},
    {RETRO_DEVICE_ID_JOYPAD_R, 0, 4, "Keypad 4"},
    {RETRO_DEVICE_ID_JOYPAD_L2, 0, 5, "Keypad 5"},
    {RETRO_DEVICE_ID_JOYPAD_R2, 0, 6, "Keypad 6"},
    {RETRO_DEVICE_ID_JOYPAD_L3, 0, 7, "Keypad 7"},
    {RETRO_DEVICE_ID_JOYPAD_R3, 0, 8, "Keypad 8"},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, 0, CONTROLLER_KEY_STAR, "Keypad *"},
    {RETRO_DEVICE_ID_JOYPAD_START, 0, CONTROLLER_KEY_POUND, "Keypad #"},
};
constexpr int LIBRETRO_BUTTON_COUNT = sizeof LIBRETRO_BUTTONS / sizeof LIBRETRO_BUTTONS[0];

// The right stick, pushed left or right, types the last two digits.
constexpr int LIBRETRO_STICK_LEFT_KEY = 9;
constexpr int LIBRETRO_STICK_RIGHT_KEY = 0;

void libretro_input_declare(LibretroCore *core) {
    static retro_input_descriptor descriptors[LIBRETRO_PORTS * (LIBRETRO_BUTTON_COUNT + 1) + 1];
    int n = 0;
    for (unsigned port = 0; port < LIBRETRO_PORTS; ++port) {
        for (const LibretroButton &button : LIBRETRO_BUTTONS) {
            descriptors[n++] = {port, RETRO_DEVICE_JOYPAD, 0, button.id, button.name};
        }
        descriptors[n++] = {port, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_RIGHT, RETRO_DEVICE_ID_ANALOG_X,
                            "Keypad 9 (left) / 0 (right)"};
    }
    descriptors[n] = {0, 0, 0, 0, nullptr};
    core->environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors);
}

// A keypad reports one key: the lowest index of those held.
static uint16_t libretro_keypad_bits(uint16_t keys) {
    for (int key = 0; key < LIBRETRO_KEYPAD_KEYS; ++key) {
        if (keys & (1u << key)) return static_cast<uint16_t>(key);
    }
    return LIBRETRO_NO_KEY;
}

static uint16_t libretro_port_word(LibretroCore *core, unsigned port, uint16_t keys) {
    uint16_t word = CONTROLLER_IDLE;
    for (const LibretroButton &button : LIBRETRO_BUTTONS) {
        if (!core->input_state(port, RETRO_DEVICE_JOYPAD, 0, button.id)) continue;
        word = static_cast<uint16_t>(word & ~button.bit);
        if (button.key >= 0) keys = static_cast<uint16_t>(keys | 1u << button.key);
    }
    const int16_t x = core->input_state(port, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_RIGHT,
                                        RETRO_DEVICE_ID_ANALOG_X);
    if (x <= -LIBRETRO_STICK_PUSHED) keys = static_cast<uint16_t>(keys | 1u << LIBRETRO_STICK_LEFT_KEY);
    if (x >= LIBRETRO_STICK_PUSHED) keys = static_cast<uint16_t>(keys | 1u << LIBRETRO_STICK_RIGHT_KEY);
    return static_cast<uint16_t>((word & ~CONTROLLER_KEY_MASK) | libretro_keypad_bits(keys));
}

// The machine's device for a port's frontend device type.
static ControllerDevice libretro_machine_device(unsigned device) {
    switch (device) {
    case LIBRETRO_DEVICE_SUPER_ACTION: return CONTROLLER_SUPER_ACTION;
    case LIBRETRO_DEVICE_WHEEL: return CONTROLLER_STEERING_WHEEL;
    case LIBRETRO_DEVICE_ROLLER: return CONTROLLER_ROLLER;
    default: return CONTROLLER_HAND;
    }
}

void libretro_input_declare_devices(LibretroCore *core) {
    static const retro_controller_description port1[] = {
        {"Hand controller", RETRO_DEVICE_JOYPAD},
        {"Super Action Controller", LIBRETRO_DEVICE_SUPER_ACTION},
        {"Steering wheel", LIBRETRO_DEVICE_WHEEL},
        {"Roller controller", LIBRETRO_DEVICE_ROLLER},
    };
    static const retro_controller_description port2[] = {
        {"Hand controller", RETRO_DEVICE_JOYPAD},
        {"Super Action Controller", LIBRETRO_DEVICE_SUPER_ACTION},
    };
    static const retro_controller_info ports[] = {{port1, 4}, {port2, 2}, {nullptr, 0}};
    core->environment(RETRO_ENVIRONMENT_SET_CONTROLLER_INFO, const_cast<retro_controller_info *>(ports));
}

// The wheel and the roller go in port 1 alone; port 2 takes the pad or the
// Super Action Controller.
void libretro_input_set_device(LibretroCore *core, unsigned port, unsigned device) {
    if (port >= LIBRETRO_PORTS) return;
    const bool port1_only = device == LIBRETRO_DEVICE_WHEEL || device == LIBRETRO_DEVICE_ROLLER;
    core->device[port] = port1_only && port != 0 ? RETRO_DEVICE_JOYPAD : device;
    core->spin_rest[port] = 0;
    if (core->loaded) libretro_input_apply_devices(core);
}

// The roller turns both ports' spinners, so it takes both machine ports.
void libretro_input_apply_devices(LibretroCore *core) {
    const ControllerDevice first = libretro_machine_device(core->device[0]);
    const ControllerDevice second = first == CONTROLLER_ROLLER ? CONTROLLER_ROLLER
                                                               : libretro_machine_device(core->device[1]);
    machine_set_controller_device(core->machine, 0, first);
    machine_set_controller_device(core->machine, 1, second == CONTROLLER_STEERING_WHEEL ? CONTROLLER_HAND : second);
}

// Motion into whole spinner steps; the rest waits for the next frame.
static int libretro_spin_steps(LibretroCore *core, unsigned port, int motion, int per_step) {
    const int total = core->spin_rest[port] + motion;
    const int steps = total / per_step;
    core->spin_rest[port] = total - steps * per_step;
    return steps;
}

static int16_t libretro_left_x(LibretroCore *core, unsigned port) {
    return core->input_state(port, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X);
}

// The Super Action Controller's purple and blue buttons on the right
// stick's y, and its speed roller on the left stick's x.
static uint16_t libretro_super_action(LibretroCore *core, unsigned port, uint16_t word) {
    const int16_t y = core->input_state(port, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_RIGHT,
                                        RETRO_DEVICE_ID_ANALOG_Y);
    if (y <= -LIBRETRO_STICK_PUSHED) word = controller_with_key(word, CONTROLLER_KEY_PURPLE);
    if (y >= LIBRETRO_STICK_PUSHED) word = controller_with_key(word, CONTROLLER_KEY_BLUE);
    machine_add_spinner_steps(core->machine, static_cast<int>(port),
                              libretro_spin_steps(core, port, libretro_left_x(core, port), LIBRETRO_STICK_PER_STEP));
    return word;
}

// The roller's ball from the mouse, its four buttons onto both words.
static void libretro_roller(LibretroCore *core, uint16_t *words) {
    static const struct {
        unsigned id;
        int word;
        uint16_t bit;
    } buttons[] = {
        {RETRO_DEVICE_ID_MOUSE_LEFT, 0, ROLLER_BUTTON_1},
        {RETRO_DEVICE_ID_MOUSE_RIGHT, 0, ROLLER_BUTTON_2},
        {RETRO_DEVICE_ID_MOUSE_MIDDLE, 1, ROLLER_BUTTON_3},
        {RETRO_DEVICE_ID_MOUSE_BUTTON_4, 1, ROLLER_BUTTON_4},
    };
    for (const auto &button : buttons) {
        if (core->input_state(0, RETRO_DEVICE_MOUSE, 0, button.id)) {
            words[button.word] = static_cast<uint16_t>(words[button.word] & ~button.bit);
        }
    }
    const unsigned axes[LIBRETRO_PORTS] = {RETRO_DEVICE_ID_MOUSE_X, RETRO_DEVICE_ID_MOUSE_Y};
    for (unsigned port = 0; port < LIBRETRO_PORTS; ++port) {
        const int motion = core->input_state(0, RETRO_DEVICE_MOUSE, 0, axes[port]);
        machine_add_spinner_steps(core->machine, static_cast<int>(port),
                                  libretro_spin_steps(core, port, motion, LIBRETRO_MOUSE_PER_STEP));
    }
}

void libretro_input_read(LibretroCore *core) {
    if (!core->input_poll || !core->input_state) {
        return;
    }
    core->input_poll();
    uint16_t words[LIBRETRO_PORTS];
    for (unsigned port = 0; port < LIBRETRO_PORTS; ++port) {
        const uint16_t keys = port == 0 ? core->keyboard_keys : 0;
        words[port] = libretro_port_word(core, port, keys);
        if (core->device[port] == LIBRETRO_DEVICE_SUPER_ACTION) {
            words[port] = libretro_super_action(core, port, words[port]);
        }
    }
    if (core->device[0] == LIBRETRO_DEVICE_WHEEL) {
        machine_add_spinner_steps(core->machine, 0,
                                  libretro_spin_steps(core, 0, libretro_left_x(core, 0), LIBRETRO_STICK_PER_STEP));
    }
    if (core->device[0] == LIBRETRO_DEVICE_ROLLER) {
        libretro_roller(core, words);
    }
    for (unsigned port = 0; port < LIBRETRO_PORTS; ++port) {
        core->machine->controller[port] = words[port];
    }
}

// The keypad key a keyboard key types, or -1.
// By key, not by character: the release of a key comes without one.
static int libretro_keyboard_key(unsigned keycode) {
    if (keycode >= RETROK_0 && keycode <= RETROK_9) return static_cast<int>(keycode - RETROK_0);
    if (keycode >= RETROK_KP0 && keycode <= RETROK_KP9) return static_cast<int>(keycode - RETROK_KP0);
    if (keycode == RETROK_KP_MULTIPLY || keycode == RETROK_ASTERISK) return CONTROLLER_KEY_STAR;
    if (keycode == RETROK_KP_DIVIDE || keycode == RETROK_HASH) return CONTROLLER_KEY_POUND;
    return -1;
}

void libretro_input_keyboard(bool down, unsigned keycode, uint32_t, uint16_t) {
    const int key = libretro_keyboard_key(keycode);
    if (key < 0) {
        return;
    }
    LibretroCore *core = libretro_core();
    if (down) {
        core->keyboard_keys = static_cast<uint16_t>(core->keyboard_keys | 1u << key);
    } else {
        core->keyboard_keys = static_cast<uint16_t>(core->keyboard_keys & ~(1u << key));
    }
}
