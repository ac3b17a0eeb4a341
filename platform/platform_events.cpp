// Translating SDL's events. Keys are turned into the button they play
// here, so a key and the button it plays are the same switch from now on.
#include "platform/platform_events.h"

#include <SDL.h>

#include <climits>
#include <cstring>

#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/platform_event_queue.h"

#if SDL_VERSION_ATLEAST(2, 0, 0)
#define PLATFORM_SDL2 1
#else
#define PLATFORM_SDL2 0
#endif

constexpr int PLATFORM_QUEUE_SIZE = 64;

struct PlatformQueue {
    PlatformEvent events[PLATFORM_QUEUE_SIZE];
    int first;
    int count;
};

static PlatformQueue platform_queue;
static bool platform_typing = false;
static bool platform_capturing = false;   // a key is awaited (platform_set_key_capture)
static char platform_drop_path[PATH_MAX];

void platform_queue_push(const PlatformEvent &event) {
    PlatformQueue &queue = platform_queue;
    if (queue.count < PLATFORM_QUEUE_SIZE) {
        queue.events[(queue.first + queue.count++) % PLATFORM_QUEUE_SIZE] = event;
    }
}

static bool platform_queue_pop(PlatformEvent *event) {
    PlatformQueue &queue = platform_queue;
    if (queue.count == 0) {
        return false;
    }
    *event = queue.events[queue.first];
    queue.first = (queue.first + 1) % PLATFORM_QUEUE_SIZE;
    queue.count--;
    return true;
}

PlatformEvent platform_event_of(PlatformEventKind kind, int button, bool down) {
    PlatformEvent event = {};
    event.kind = kind;
    event.button = button;
    event.down = down;
    return event;
}

const char *platform_dropped_path() {
    return platform_drop_path;
}

void platform_set_key_capture(bool on) {
    platform_capturing = on;
}

void platform_set_typing(bool on) {
    if (on == platform_typing) {
        return;
    }
    platform_typing = on;
#if PLATFORM_SDL2
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
#else
    SDL_EnableUNICODE(on ? 1 : 0);
#endif
}

// Keys that do not play a button act on their press only, but the held
// ones, which say both.
static bool platform_translate_command(int command, bool down, PlatformEvent *event) {
    if (command == KEYBOARD_REWIND || command == KEYBOARD_FAST_FORWARD) {
        event->kind = command == KEYBOARD_REWIND ? PLATFORM_EVENT_REWIND : PLATFORM_EVENT_FAST_FORWARD;
        event->down = down;
        return true;
    }
    if (!down) {
        return false;
    }
    switch (command) {
    case KEYBOARD_QUIT: event->kind = PLATFORM_EVENT_QUIT; return true;
    case KEYBOARD_FULLSCREEN: event->kind = PLATFORM_EVENT_FULLSCREEN; return true;
    case KEYBOARD_PAUSE: event->kind = PLATFORM_EVENT_PAUSE; return true;
    case KEYBOARD_SCREENSHOT: event->kind = PLATFORM_EVENT_SCREENSHOT; return true;
    default: return false;
    }
}

static bool platform_alt_return(const SDL_KeyboardEvent &key) {
    return key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0;
}

// Return is START, but Alt+Return switches fullscreen. Its release is
// always START's, so START can never be left held.
static int platform_key_command(const SDL_KeyboardEvent &key, bool down) {
    const int button = keyboard_button_of_key(key.keysym.sym);
    if (down && platform_alt_return(key)) {
        return KEYBOARD_FULLSCREEN;
    }
    // Shift+F fast-forwards too; F's release always ends it, shifted or not.
    if (key.keysym.sym == SDLK_f && (!down || (key.keysym.mod & KMOD_SHIFT) != 0)) {
        return KEYBOARD_FAST_FORWARD;
    }
    return button;
}

// The mouse, the Shift keys and player 2's keys; false for any other event.
static bool platform_translate_desktop_extra(const SDL_Event &sdl, PlatformEvent *event) {
    if (sdl.type == SDL_MOUSEMOTION) {
        event->kind = PLATFORM_EVENT_MOTION;
        event->dx = sdl.motion.xrel;
        event->dy = sdl.motion.yrel;
        return event->dx != 0 || event->dy != 0;
    }
    if (sdl.type != SDL_KEYDOWN && sdl.type != SDL_KEYUP) {
        return false;
    }
    event->down = sdl.type == SDL_KEYDOWN;
    const int key = sdl.key.keysym.sym;
    if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) {
        event->kind = PLATFORM_EVENT_SPIN_SHIFT;
        return true;
    }
    // A key bound to one of the desktop's bindings plays that, even when
    // it was one of player 2's.
    const int control = keyboard_button_of_key(key) == KEYBOARD_NO_BUTTON ? keyboard_player2_control_of_key(key)
                                                                            : KEYBOARD_NO_BUTTON;
    if (control != KEYBOARD_NO_BUTTON) {
        event->kind = PLATFORM_EVENT_PLAYER2;
        event->button = control;
        return true;
    }
    return false;
}

// The editing key a key is, 0 for none.
static int platform_edit_key_of(int sym) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return PLATFORM_EDIT_ENTER;
    case SDLK_BACKSPACE: return PLATFORM_EDIT_BACKSPACE;
    case SDLK_DELETE: return PLATFORM_EDIT_DELETE;
    case SDLK_LEFT: return PLATFORM_EDIT_LEFT;
    case SDLK_RIGHT: return PLATFORM_EDIT_RIGHT;
    case SDLK_UP: return PLATFORM_EDIT_UP;
    case SDLK_DOWN: return PLATFORM_EDIT_DOWN;
    case SDLK_HOME: return PLATFORM_EDIT_HOME;
    case SDLK_END: return PLATFORM_EDIT_END;
    default: return 0;
    }
}

#if PLATFORM_SDL2
// Whether a key types a character (its text comes as SDL_TEXTINPUT): the
// printable ASCII keys, a layout's other letters, and the number pad's
// digits and signs.
static bool platform_key_types(const SDL_Keysym &keysym) {
    const int sym = keysym.sym;
    if ((sym >= 0x20 && sym < 0x7F) || (sym >= 0xA0 && (sym & SDLK_SCANCODE_MASK) == 0)) {
        return true;
    }
    return keysym.scancode >= SDL_SCANCODE_KP_DIVIDE && keysym.scancode <= SDL_SCANCODE_KP_PERIOD &&
           keysym.scancode != SDL_SCANCODE_KP_ENTER;
}

// UTF-8 into code points; a broken sequence gives nothing for its bytes.
static void platform_push_text(const char *text) {
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    while (*p != 0) {
        int length = *p < 0x80 ? 1 : (*p >> 5) == 0x6 ? 2 : (*p >> 4) == 0xE ? 3 : (*p >> 3) == 0x1E ? 4 : 0;
        int32_t code = length == 1 ? *p : length == 2 ? *p & 0x1F : length == 3 ? *p & 0x0F : *p & 0x07;
        int i = 1;
        for (; i < length && (p[i] & 0xC0) == 0x80; i++) {
            code = code << 6 | (p[i] & 0x3F);
        }
        if (length == 0 || i < length) {
            p += i;
            continue;
        }
        if (code >= 0x20) {
            platform_queue_push(platform_event_of(PLATFORM_EVENT_TEXT, code, true));
        }
        p += length;
    }
}
#endif

// A key going down while typing is on: its editing code, its character
// (SDL 1.2 gives it with the key), or nothing for a key that types (SDL 2
// sends its text on its own). false for a key that keeps its button.
static bool platform_translate_typing(const SDL_Event &sdl) {
    if (!platform_typing || sdl.type != SDL_KEYDOWN || platform_alt_return(sdl.key)) {
        return false;
    }
    const int edit = platform_edit_key_of(sdl.key.keysym.sym);
    if (edit != 0) {
        platform_queue_push(platform_event_of(PLATFORM_EVENT_EDIT, edit, true));
        return true;
    }
#if PLATFORM_SDL2
    return platform_key_types(sdl.key.keysym);
#else
    const int unicode = sdl.key.keysym.unicode;
    if (unicode >= 0x20 && unicode != 0x7F) {
        platform_queue_push(platform_event_of(PLATFORM_EVENT_TEXT, unicode, true));
        return true;
    }
    return false;
#endif
}

// SDL 2's own events: text, dropped files, the window's changes and
// repeated keys. true when the event is dealt with here.
static bool platform_translate_sdl2(const SDL_Event &sdl) {
#if PLATFORM_SDL2
    switch (sdl.type) {
    case SDL_TEXTINPUT:
        if (platform_typing) {
            platform_push_text(sdl.text.text);
        }
        return true;
    case SDL_DROPFILE:
        if (sdl.drop.file != nullptr) {
            std::strncpy(platform_drop_path, sdl.drop.file, sizeof platform_drop_path - 1);
            platform_drop_path[sizeof platform_drop_path - 1] = '\0';
            SDL_free(sdl.drop.file);
            platform_queue_push(platform_event_of(PLATFORM_EVENT_DROP, 0, true));
        }
        return true;
    case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED || sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            platform_screen_refresh();
        }
        return true;
    case SDL_KEYDOWN:
        // A held key repeats only as an editing key; a repeated F11 or P
        // would switch back and forth.
        if (sdl.key.repeat != 0) {
            if (platform_typing && platform_edit_key_of(sdl.key.keysym.sym) != 0) {
                platform_translate_typing(sdl);
            }
            return true;
        }
        return false;
    default:
        return false;
    }
#else
    (void)sdl;
    return false;
#endif
}

// The keyboard and the window's close button; false for an event the
// program does not use.
static bool platform_translate_key(const SDL_Event &sdl, PlatformEvent *event) {
    *event = platform_event_of(PLATFORM_EVENT_BUTTON, -1, false);
    if (sdl.type == SDL_QUIT) {
        event->kind = PLATFORM_EVENT_QUIT;
        return true;
    }
    if (platform_translate_desktop_extra(sdl, event)) {
        return true;
    }
    *event = platform_event_of(PLATFORM_EVENT_BUTTON, -1, false);
    if (sdl.type != SDL_KEYDOWN && sdl.type != SDL_KEYUP) {
        return false;
    }
    event->down = sdl.type == SDL_KEYDOWN;
    const int button = platform_key_command(sdl.key, event->down);
    if (button < KEYBOARD_NO_BUTTON) {
        return platform_translate_command(button, event->down, event);
    }
    if (button >= 0 && button < PLATFORM_BUTTON_COUNT) {
        event->button = button;
        return true;
    }
    return false;
}

// While a key is awaited, its press is the key itself, whatever it plays
// (Escape and the F keys too); a held key's repeats are not new presses.
static bool platform_translate_capture(const SDL_Event &sdl) {
    if (!platform_capturing || sdl.type != SDL_KEYDOWN) {
        return false;
    }
#if PLATFORM_SDL2
    if (sdl.key.repeat != 0) {
        return true;
    }
#endif
    platform_queue_push(platform_event_of(PLATFORM_EVENT_KEY, static_cast<int>(sdl.key.keysym.sym), true));
    return true;
}

static void platform_translate(const SDL_Event &sdl) {
    if (platform_translate_capture(sdl) || platform_translate_sdl2(sdl) || platform_pads_translate(sdl) || platform_translate_typing(sdl)) {
        return;
    }
    PlatformEvent event;
    if (platform_translate_key(sdl, &event)) {
        platform_queue_push(event);
    }
}

bool platform_next_event(PlatformEvent *event) {
    SDL_Event sdl;
    while (!platform_queue_pop(event)) {
        if (!platform.poll_event(&sdl)) {
            return false;
        }
        platform_translate(sdl);
    }
    return true;
}

bool platform_wait_event(PlatformEvent *event, uint32_t timeout_ms) {
    if (platform_queue_pop(event)) {
        return true;
    }
    const uint32_t start = platform.ticks_ms();
    for (;;) {
        uint32_t left = PLATFORM_WAIT_FOREVER;
        if (timeout_ms != PLATFORM_WAIT_FOREVER) {
            const uint32_t spent = platform.ticks_ms() - start;
            left = spent >= timeout_ms ? 0 : timeout_ms - spent;
        }
        SDL_Event sdl;
        if (!platform.wait_event(&sdl, left)) {
            if (left != PLATFORM_WAIT_FOREVER && platform.ticks_ms() - start >= timeout_ms) {
                return false;
            }
            continue;   // an early wake-up: wait for what is left
        }
        platform_translate(sdl);
        if (platform_queue_pop(event)) {
            return true;
        }
    }
}
