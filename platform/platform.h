// The platform seam: everything the program asks of SDL and the operating
// system that a test needs to control. The members start out as the real
// thing; a test swaps the clock, the event source, the process
// replacement or the register window for its own.
#pragma once

#include <cstdint>

union SDL_Event;
struct SDL_Surface;
struct SDL_Window;

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
constexpr uint32_t HW_WINDOW_SIZE = 65536;
constexpr uint32_t PLATFORM_NAP_US = 200;
constexpr uint32_t PLATFORM_WAIT_FOREVER = UINT32_MAX;   // a wait that ends on an event only

struct Platform {
    uint32_t (*ticks_ms)();                   // milliseconds since start (SDL_GetTicks)
    void (*delay_ms)(uint32_t ms);            // sleep (SDL_Delay)
    // A nap of PLATFORM_NAP_US, for a wait that must end close to a tick
    // of ticks_ms: polling the clock between naps costs next to nothing.
    void (*nap)();
    // Next pending event, 0 when none (SDL_PollEvent). platform_next_event
    // reads every event through here.
    int (*poll_event)(SDL_Event *event);
    // Next event, sleeping until one comes or timeout_ms have passed
    // (PLATFORM_WAIT_FOREVER: no timeout); 0 when the time ran out. An
    // SDL timer's wake-up counts as the time running out.
    int (*wait_event)(SDL_Event *event, uint32_t timeout_ms);
    // chdir(dir), then replace the process with path and argv; returns only
    // when that fails.
    void (*replace_process)(const char *dir, const char *path, char *const argv[]);
    // The handheld's 64 KB register window (or an in-memory stand-in on a
    // desktop); nullptr when it cannot be mapped.
    volatile uint8_t *(*map_registers)();
    void (*unmap_registers)(volatile uint8_t *window);
    // Called on every poll of a register that waits for the hardware (the
    // PLL change). Nothing on the handheld; the desktop's in-memory window
    // completes the pending change here.
    void (*settle_registers)(volatile uint8_t *window);
};

extern Platform platform;

// SDL with its timer, audio, video and joystick parts (and, on SDL 2, the
// game controllers: pads open as SDL reports them, platform_events.h), the
// mouse pointer hidden over the window; false (SDL's error
// in platform_error) when SDL or its video cannot be started; when only
// the audio part fails, SDL starts without it. Only the
// events the program reads are queued (keys, joystick buttons, leaving):
// mouse motion and the rest are dropped by SDL, so they can never crowd
// a key out of the queue.
bool platform_start();

// Shuts SDL down; the screen and the audio device are gone afterwards.
void platform_stop();

// SDL's last error text.
const char *platform_error();

// Opens the display and returns the 320x240 16-bit surface every screen
// draws into. On the handheld this is the video mode itself; on a desktop
// it is a software surface shown in a resizable window, 320x240 times
// CV_SCALE (3 by default) at first, the picture scaled by SDL's renderer by
// the largest whole factor that fits the window. nullptr on failure.
SDL_Surface *platform_open_screen();

// Gives back what platform_open_screen made: the desktop's screen surface
// (and its conversion surface) are freed; the handheld's is SDL's own video
// surface and goes with SDL. Nothing for nullptr.
void platform_close_screen(SDL_Surface *screen);

// Shows the screen surface: SDL_Flip on the handheld; on a desktop the
// surface goes into the renderer's texture, which it scales into the
// window.
void platform_flip(SDL_Surface *screen);

// Desktop: between the window and the whole display (the picture scaled
// by the largest whole factor that fits, in the middle, black around it),
// then shows the screen again. false when the display refused the change
// (the window stays as it was) and always on the handheld.
bool platform_toggle_fullscreen(SDL_Surface *screen);
bool platform_fullscreen();

// The window's title (the desktop's; nothing on the handheld). A title
// the window has already is not set again.
void platform_set_title(const char *title);

// true once for each window opened (then false), so its icon is given
// once; always false on the handheld.
bool platform_window_wants_icon();

// The window's icon, a picture platform_load_image gave (the desktop's;
// nothing on the handheld). SDL keeps a copy.
void platform_set_icon(SDL_Surface *icon);

// The desktop's SDL 2 window (nullptr while none is open), for the tests
// that look at it; the handheld has none.
SDL_Window *platform_sdl_window();

// Whether this is the desktop build (a window and a keyboard) rather than
// the handheld's.
bool platform_is_desktop();
