// The program's spine: start-up, the main flow and the two ways out (the
// exit routine the menus call and the exit handler that always runs last
// and hands the handheld back to its launcher).
#pragma once

struct SDL_Surface;

constexpr int APP_STRETCH_WIDTH = 272;    // the whole IndexedFrame, border included
constexpr int APP_STRETCH_HEIGHT = 208;
constexpr int APP_THUMB_WIDTH = 136;      // half the frame in each direction
constexpr int APP_THUMB_HEIGHT = 104;
constexpr int APP_SLOT_COUNT = 5;

constexpr const char *APP_VERSION = "1.1.0";
constexpr const char *APP_LAUNCHER_DIR = "/usr/gp2x";
constexpr const char *APP_LAUNCHER_PATH = "/usr/gp2x/gp2xmenu";

// Surfaces made once by platform_init and kept for the whole run; process
// exit releases them.
extern SDL_Surface *screen_surface;                     // ScreenSurface: 320x240 RGB565
extern SDL_Surface *stretch_surface;                    // 272x208, screen format
extern SDL_Surface *slot_thumb_surfaces[APP_SLOT_COUNT]; // 136x104 each, one per save slot
extern SDL_Surface *preview_surface;                    // 136x104, the file browser's preview

// Process entry: maps the hardware, registers the exit handler, runs the
// main flow. The arguments are ignored. Returns 0.
int app_main(int argc, char **argv);

// The main flow. 1 when the platform or the renderer cannot be set up,
// otherwise 0 (only reached when the console's start failed).
int app_run();

// SDL, joystick, screen, surfaces, splash, keypad skin, audio (left
// paused). false when SDL, its video or the video mode cannot be had.
bool platform_init();

// The splash on both display pages, then a short drain of the buttons.
void splash_show();

// Frees the console's memory image and video memory if allocated.
void app_free_machine();

// Leaves the program: closes audio, shuts SDL down, exits with status.
// The exit handler runs from there.
[[noreturn]] void app_exit(int status);

// The exit handler: closes the standard streams, restores the handheld
// (clock 300 MHz, register window released, file systems flushed) and
// replaces the process with the launcher. Returns only when that fails.
void app_on_exit();
