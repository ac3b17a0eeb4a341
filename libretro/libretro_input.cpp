// The two controllers from two RetroPads: the d-pad is the joystick, B and
// A the left and right fire buttons, and the keypad's twelve keys lie on
// the remaining buttons and the right stick. Controller 1's keypad is also
// typed on the keyboard: the digits and the number pad's, "*" (or the
// number pad's), "#" (or the number pad's "/").
#include "libretro/libretro_core.h"

// Controller word bits (core/machine.h), active low.
constexpr uint16_t LIBRETRO_KEY_BITS = 0x000F;
constexpr uint16_t LIBRETRO_NO_KEY = 0x000F;
constexpr uint16_t LIBRETRO_FIRE1 = 1u << 6;
constexpr uint16_t LIBRETRO_UP = 1u << 8;
constexpr uint16_t LIBRETRO_RIGHT = 1u << 9;
constexpr uint16_t LIBRETRO_DOWN = 1u << 10;
constexpr uint16_t LIBRETRO_LEFT = 1u << 11;
constexpr uint16_t LIBRETRO_FIRE2 = 1u << 14;
constexpr int LIBRETRO_KEY_STAR = 10;
constexpr int LIBRETRO_KEY_POUND = 11;
constexpr int16_t LIBRETRO_STICK_PUSHED = 0x4000;   // half way out counts as a press

struct LibretroButton {
    unsigned id;            // RETRO_DEVICE_ID_JOYPAD_*
    uint16_t bit;           // a joystick or fire bit, or 0
    int key;                // a keypad key index, or -1
    const char *name;
};

static const LibretroButton LIBRETRO_BUTTONS[] = {
    {RETRO_DEVICE_ID_JOYPAD_UP, LIBRETRO_UP, -1, "Up"},
    {RETRO_DEVICE_ID_JOYPAD_DOWN, LIBRETRO_DOWN, -1, "Down"},
    {RETRO_DEVICE_ID_JOYPAD_LEFT, LIBRETRO_LEFT, -1, "Left"},
    {RETRO_DEVICE_ID_JOYPAD_RIGHT, LIBRETRO_RIGHT, -1, "Right"},
    {RETRO_DEVICE_ID_JOYPAD_B, LIBRETRO_FIRE1, -1, "Left fire"},
    {RETRO_DEVICE_ID_JOYPAD_A, LIBRETRO_FIRE2, -1, "Right fire"},
    {RETRO_DEVICE_ID_JOYPAD_Y, 0, 1, "Keypad 1"},
    {RETRO_DEVICE_ID_JOYPAD_X, 0, 2, "Keypad 2"},
    {RETRO_DEVICE_ID_JOYPAD_L, 0, 3, "Keypad 3"},
    {RETRO_DEVICE_ID_JOYPAD_R, 0, 4, "Keypad 4"},
    {RETRO_DEVICE_ID_JOYPAD_L2, 0, 5, "Keypad 5"},
    {RETRO_DEVICE_ID_JOYPAD_R2, 0, 6, "Keypad 6"},
    {RETRO_DEVICE_ID_JOYPAD_L3, 0, 7, "Keypad 7"},
    {RETRO_DEVICE_ID_JOYPAD_R3, 0, 8, "Keypad 8"},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, 0, LIBRETRO_KEY_STAR, "Keypad *"},
    {RETRO_DEVICE_ID_JOYPAD_START, 0, LIBRETRO_KEY_POUND, "Keypad #"},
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
    return static_cast<uint16_t>((word & ~LIBRETRO_KEY_BITS) | libretro_keypad_bits(keys));
}

void libretro_input_read(LibretroCore *core) {
    if (!core->input_poll || !core->input_state) {
        return;
    }
    core->input_poll();
    for (unsigned port = 0; port < LIBRETRO_PORTS; ++port) {
        const uint16_t keys = port == 0 ? core->keyboard_keys : 0;
        core->machine->controller[port] = libretro_port_word(core, port, keys);
    }
}

// The keypad key a keyboard key types, or -1.
// By key, not by character: the release of a key comes without one.
static int libretro_keyboard_key(unsigned keycode) {
    if (keycode >= RETROK_0 && keycode <= RETROK_9) return static_cast<int>(keycode - RETROK_0);
    if (keycode >= RETROK_KP0 && keycode <= RETROK_KP9) return static_cast<int>(keycode - RETROK_KP0);
    if (keycode == RETROK_KP_MULTIPLY || keycode == RETROK_ASTERISK) return LIBRETRO_KEY_STAR;
    if (keycode == RETROK_KP_DIVIDE || keycode == RETROK_HASH) return LIBRETRO_KEY_POUND;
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
