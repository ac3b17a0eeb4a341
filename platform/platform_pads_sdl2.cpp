// Gamepads on SDL 2's game-controller API: SDL knows the layout of common
// pads from its mapping database (more from SDL_GAMECONTROLLERCONFIG, which
// SDL reads itself, and from gamecontrollerdb.txt in the working folder,
// the data folder). Pads are opened as SDL reports them, at the start and
// whenever one is plugged in, into the first free of two slots: slot 0
// plays the handheld's buttons, slot 1 is player 2. A pad that goes lets
// go of everything it held. A joystick without a mapping is read by its
// numbers as the handheld's SDL 1.2 reads its joysticks.
#include <SDL.h>

#include "platform/platform_event_queue.h"

constexpr int PLATFORM_PAD_SLOTS = 2;
constexpr int PLATFORM_PLAYER2_SLOT = 1;
constexpr int PLATFORM_AXIS_THRESHOLD = 16384;   // half a stick's or trigger's travel
constexpr int PLATFORM_PLAYER2_BUTTONS = 4;      // a joystick's buttons 0-3: left fire, right fire, purple, blue
constexpr char PLATFORM_MAPPINGS_FILE[] = "gamecontrollerdb.txt";

// The handheld's SDL button numbers (platform/keyboard.cpp) a pad plays.
constexpr int PLATFORM_HANDHELD_UP = 0, PLATFORM_HANDHELD_LEFT = 2, PLATFORM_HANDHELD_DOWN = 4;
constexpr int PLATFORM_HANDHELD_RIGHT = 6, PLATFORM_HANDHELD_LTRIGGER = 10, PLATFORM_HANDHELD_RTRIGGER = 11;

// Each controller button's handheld button in slot 0, -1 for none (the
// d-pad is a direction). The face buttons by their place: the bottom one
// is the handheld's B (the left fire of the default map), the right one X
// (the right fire), the left one A (*), the top one Y (#).
static const int PLATFORM_HANDHELD_OF_BUTTON[SDL_CONTROLLER_BUTTON_MAX] = {
    13,   // A (bottom): B
    14,   // B (right): X
    12,   // X (left): A
    15,   // Y (top): Y
    8,    // back: SELECT
    8,    // guide: SELECT
    9,    // start: START
    18,   // left stick pressed: the stick press
    -1,   // right stick pressed
    10,   // left shoulder
    11,   // right shoulder
    -1, -1, -1, -1,   // the d-pad
    -1, -1, -1, -1, -1, -1,   // misc, paddles, touchpad
};

struct PlatformPad {
    SDL_JoystickID id;                 // -1: the slot is free
    SDL_GameController *controller;    // nullptr for a joystick without a mapping
    SDL_Joystick *joystick;
    uint32_t pressed;    // controller buttons (bit per SDL_GameControllerButton), or the joystick's
    uint8_t triggers;    // bit 0 the left, bit 1 the right trigger past half way
    int8_t stick[2];     // the left stick (a joystick's first two axes), x and y, -1..1
    uint8_t hat;         // a joystick's first hat
    uint32_t sent;       // what the pad holds as last sent (slot 0: handheld numbers, slot 1: Player2Control)
    int8_t sent_direction[2];   // slot 1: the directions last sent
};

constexpr PlatformPad PLATFORM_PAD_FREE = {-1, nullptr, nullptr, 0, 0, {0, 0}, 0, 0, {0, 0}};

static PlatformPad platform_pads[PLATFORM_PAD_SLOTS] = {PLATFORM_PAD_FREE, PLATFORM_PAD_FREE};

static int platform_axis_direction(int value) {
    return value < -PLATFORM_AXIS_THRESHOLD ? -1 : value > PLATFORM_AXIS_THRESHOLD ? 1 : 0;
}

static PlatformPad *platform_pad_of(SDL_JoystickID id) {
    for (PlatformPad &pad : platform_pads) {
        if (pad.id == id && id >= 0) {
            return &pad;
        }
    }
    return nullptr;
}

static bool platform_pressed(const PlatformPad &pad, int button) {
    return (pad.pressed >> button & 1) != 0;
}

// The pad's directions: its d-pad (or hat) first, else its stick.
static void platform_pad_direction(const PlatformPad &pad, int (&direction)[2]) {
    int right = 0, left = 0, down = 0, up = 0;
    if (pad.controller != nullptr) {
        right = platform_pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        left = platform_pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        down = platform_pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        up = platform_pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    } else {
        right = (pad.hat & SDL_HAT_RIGHT) != 0;
        left = (pad.hat & SDL_HAT_LEFT) != 0;
        down = (pad.hat & SDL_HAT_DOWN) != 0;
        up = (pad.hat & SDL_HAT_UP) != 0;
    }
    direction[0] = right != left ? right - left : pad.stick[0];
    direction[1] = down != up ? down - up : pad.stick[1];
}

// Slot 0: the handheld's buttons held, bit per SDL button number.
static uint32_t platform_handheld_bits(const PlatformPad &pad) {
    uint32_t bits = 0;
    if (pad.controller != nullptr) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++) {
            if (platform_pressed(pad, b) && PLATFORM_HANDHELD_OF_BUTTON[b] >= 0) {
                bits |= 1u << PLATFORM_HANDHELD_OF_BUTTON[b];
            }
        }
        bits |= (pad.triggers & 1) ? 1u << PLATFORM_HANDHELD_LTRIGGER : 0;
        bits |= (pad.triggers & 2) ? 1u << PLATFORM_HANDHELD_RTRIGGER : 0;
    } else {
        bits = pad.pressed & ((1u << PLATFORM_BUTTON_COUNT) - 1);
    }
    int direction[2];
    platform_pad_direction(pad, direction);
    bits |= direction[0] > 0 ? 1u << PLATFORM_HANDHELD_RIGHT : direction[0] < 0 ? 1u << PLATFORM_HANDHELD_LEFT : 0;
    bits |= direction[1] > 0 ? 1u << PLATFORM_HANDHELD_DOWN : direction[1] < 0 ? 1u << PLATFORM_HANDHELD_UP : 0;
    return bits;
}

// Slot 1: player 2's fire and Super Action buttons, bit per Player2Control.
static uint32_t platform_player2_bits(const PlatformPad &pad) {
    uint32_t bits = 0;
    for (int b = 0; b < PLATFORM_PLAYER2_BUTTONS; b++) {
        // SDL_CONTROLLER_BUTTON_A..Y are 0..3, as the joystick's first four.
        if (platform_pressed(pad, b)) {
            bits |= 1u << (PLAYER2_LEFT_FIRE + b);
        }
    }
    return bits;
}

// Sends what changed on the pad since the last time.
static void platform_pad_send(PlatformPad &pad) {
    const bool player2 = &pad == &platform_pads[PLATFORM_PLAYER2_SLOT];
    const uint32_t now = player2 ? platform_player2_bits(pad) : platform_handheld_bits(pad);
    const PlatformEventKind kind = player2 ? PLATFORM_EVENT_PLAYER2 : PLATFORM_EVENT_BUTTON;
    for (int bit = 0; bit < 32; bit++) {
        if (((now ^ pad.sent) >> bit & 1) != 0) {
            platform_queue_push(platform_event_of(kind, bit, (now >> bit & 1) != 0));
        }
    }
    pad.sent = now;
    int direction[2];
    platform_pad_direction(pad, direction);
    if (player2 && (direction[0] != pad.sent_direction[0] || direction[1] != pad.sent_direction[1])) {
        PlatformEvent stick = platform_event_of(PLATFORM_EVENT_PLAYER2_STICK, PLAYER2_STICK_X | PLAYER2_STICK_Y, true);
        stick.dx = direction[0];
        stick.dy = direction[1];
        platform_queue_push(stick);
        pad.sent_direction[0] = static_cast<int8_t>(direction[0]);
        pad.sent_direction[1] = static_cast<int8_t>(direction[1]);
    }
}

// Device `index` into the first free slot, as a controller when SDL has a
// mapping for it; nothing when both slots are taken or it is open already.
static void platform_pad_open(int index) {
    if (platform_pad_of(SDL_JoystickGetDeviceInstanceID(index)) != nullptr) {
        return;
    }
    for (PlatformPad &pad : platform_pads) {
        if (pad.id >= 0) {
            continue;
        }
        pad = PLATFORM_PAD_FREE;
        if (SDL_IsGameController(index)) {
            pad.controller = SDL_GameControllerOpen(index);
            pad.joystick = pad.controller != nullptr ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
        } else {
            pad.joystick = SDL_JoystickOpen(index);
        }
        if (pad.joystick != nullptr) {
            pad.id = SDL_JoystickInstanceID(pad.joystick);
        }
        return;
    }
}

static void platform_pad_close(PlatformPad &pad) {
    pad.pressed = 0;
    pad.triggers = 0;
    pad.stick[0] = pad.stick[1] = 0;
    pad.hat = 0;
    platform_pad_send(pad);
    if (pad.controller != nullptr) {
        SDL_GameControllerClose(pad.controller);
    } else if (pad.joystick != nullptr) {
        SDL_JoystickClose(pad.joystick);
    }
    pad = PLATFORM_PAD_FREE;
}

static void platform_set_bit(uint32_t *bits, int bit, bool on) {
    if (bit >= 0 && bit < 32) {
        *bits = on ? *bits | 1u << bit : *bits & ~(1u << bit);
    }
}

// A controller's button or axis into its pad.
static void platform_controller_event(const SDL_Event &sdl) {
    if (sdl.type == SDL_CONTROLLERBUTTONDOWN || sdl.type == SDL_CONTROLLERBUTTONUP) {
        PlatformPad *pad = platform_pad_of(sdl.cbutton.which);
        if (pad == nullptr) return;
        platform_set_bit(&pad->pressed, sdl.cbutton.button, sdl.type == SDL_CONTROLLERBUTTONDOWN);
        platform_pad_send(*pad);
        return;
    }
    PlatformPad *pad = platform_pad_of(sdl.caxis.which);
    if (pad == nullptr) return;
    const int direction = platform_axis_direction(sdl.caxis.value);
    switch (sdl.caxis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad->stick[0] = static_cast<int8_t>(direction); break;
    case SDL_CONTROLLER_AXIS_LEFTY: pad->stick[1] = static_cast<int8_t>(direction); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad->triggers = (pad->triggers & ~1) | (direction > 0 ? 1 : 0); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad->triggers = (pad->triggers & ~2) | (direction > 0 ? 2 : 0); break;
    default: return;
    }
    platform_pad_send(*pad);
}

// A joystick without a mapping: its buttons, first hat and first two
// axes. The joystick events of a controller come twice (as the
// controller's too) and are dropped. Those of a joystick not opened here
// (scripted ones) are read by number as on SDL 1.2.
static void platform_joystick_event(const SDL_Event &sdl, SDL_JoystickID id) {
    PlatformPad *pad = platform_pad_of(id);
    if (pad == nullptr) {
        platform_numbered_joystick(sdl);
        return;
    }
    if (pad->controller != nullptr) {
        return;
    }
    if (sdl.type == SDL_JOYBUTTONDOWN || sdl.type == SDL_JOYBUTTONUP) {
        platform_set_bit(&pad->pressed, sdl.jbutton.button, sdl.type == SDL_JOYBUTTONDOWN);
    } else if (sdl.type == SDL_JOYHATMOTION && sdl.jhat.hat == 0) {
        pad->hat = sdl.jhat.value;
    } else if (sdl.type == SDL_JOYAXISMOTION && sdl.jaxis.axis < 2) {
        pad->stick[sdl.jaxis.axis] = static_cast<int8_t>(platform_axis_direction(sdl.jaxis.value));
    } else {
        return;
    }
    platform_pad_send(*pad);
}

static void platform_pad_removed(SDL_JoystickID id) {
    if (PlatformPad *pad = platform_pad_of(id)) {
        platform_pad_close(*pad);
    }
}

bool platform_pads_translate(const SDL_Event &sdl) {
    switch (sdl.type) {
    case SDL_CONTROLLERDEVICEADDED: platform_pad_open(sdl.cdevice.which); return true;
    case SDL_JOYDEVICEADDED:
        if (!SDL_IsGameController(sdl.jdevice.which)) {
            platform_pad_open(sdl.jdevice.which);
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED: platform_pad_removed(sdl.cdevice.which); return true;
    case SDL_JOYDEVICEREMOVED: platform_pad_removed(sdl.jdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: platform_controller_event(sdl); return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: platform_joystick_event(sdl, sdl.jbutton.which); return true;
    case SDL_JOYHATMOTION: platform_joystick_event(sdl, sdl.jhat.which); return true;
    case SDL_JOYAXISMOTION: platform_joystick_event(sdl, sdl.jaxis.which); return true;
    case SDL_JOYBALLMOTION: return true;
    default: return false;
    }
}

// The pads themselves come as SDL's device events, for those plugged in
// at the start too.
void platform_pads_start() {
    SDL_GameControllerAddMappingsFromFile(PLATFORM_MAPPINGS_FILE);
    SDL_JoystickEventState(SDL_ENABLE);
    SDL_GameControllerEventState(SDL_ENABLE);
}

void platform_pads_stop() {
    for (PlatformPad &pad : platform_pads) {
        if (pad.id >= 0) {
            if (pad.controller != nullptr) {
                SDL_GameControllerClose(pad.controller);
            } else {
                SDL_JoystickClose(pad.joystick);
            }
        }
        pad = PLATFORM_PAD_FREE;
    }
}
