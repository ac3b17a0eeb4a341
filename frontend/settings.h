// What the program keeps about the user's choices and the game being
// played, split by how long each part lives:
// - Options: the user's options, kept per game in its ".set" file (the two
//   joystick options also in its ".joy" file); built-in values at start.
// - KeyMaps: the three key maps, kept per game in its ".kbd" file.
// - Session: the current game (its name, the folder every file is found
//   under), its save slots and cheats, and the counters of the run.
#pragma once

#include <climits>
#include <cstdint>

#include "formats/cheat_file.h"
#include "formats/controller_lines.h"

struct SDL_Surface;
struct App;

constexpr int SETTINGS_PATH_SIZE = PATH_MAX; // HomeDir and every per-game path: any path the system opens
constexpr int SETTINGS_NAME_SIZE = NAME_MAX + 1;   // GameName: as long as a file name may be
constexpr int SETTINGS_KEYMAP_SIZE = 17;     // one entry per handheld button index
constexpr int STATE_SLOT_COUNT = 5;

// The ".set" keys, one field each; names are the file's keys.
struct Options {
    int32_t psp_cpu_clock;                   // handheld CPU clock requested, MHz
    int32_t psp_reverse_analog;              // 0: d-pad drives the joystick entries
    int32_t psp_skip_max_frame;              // frames skipped between presented frames
    int32_t cv_view_fps;                     // 1: draw the clock and frame-rate line
    int32_t cv_snd_enable;                   // 1: sound on (the audio thread reads a copy)
    int32_t cv_render_mode;                  // 0 centred 1:1, 1 fit to screen
    int32_t cv_vsync;                        // kept in the file, not consulted
    int32_t cv_ntsc;                         // 1 NTSC, 0 PAL
    int32_t cv_speed_limiter;                // frames per second, 0 unlimited
    int32_t cv_auto_fire_period;             // 0..19
    int32_t active_joystick;                 // controller driven by the handheld, 0 or 1 (not in files)
    int32_t cv_sgm_off;                      // 1: the Super Game Module is taken out (written only then)
    int32_t cv_run_ahead;                    // frames shown ahead, 0..2
    int32_t cv_fast_forward;                 // fast-forward speed, 1..8
    ControllerSettings controllers;          // cv_controller1/2: what is in each port (written when not 0)
    int32_t cv_roller_joystick;              // 1: the roller controller's switch at "joystick" (written only then)
    int32_t cv_mouse_pixels;                 // mouse motion a spinner step takes, 1..16; 0 (not written): 4
};

constexpr int32_t SETTINGS_MOUSE_PIXELS_DEFAULT = 4;   // what cv_mouse_pixels 0 means
constexpr int32_t SETTINGS_MOUSE_PIXELS_MAX = 16;

struct KeyMaps {
    int32_t keymap[SETTINGS_KEYMAP_SIZE];    // normal map
    int32_t keymap_l[SETTINGS_KEYMAP_SIZE];  // layer of the left shoulder
    int32_t keymap_r[SETTINGS_KEYMAP_SIZE];  // layer of the right shoulder
};

// One save slot of the current game, as found on disk.
struct SlotInfo {
    SDL_Surface *thumbnail;   // 136x104 screen-format surface, made at start-up
    uint8_t used;             // 1: the slot's state file exists
    uint8_t has_thumb;        // 1: thumbnail holds this slot's picture
    int32_t mtime;            // state file's modification time, seconds since the epoch
};

struct Session {
    char GameName[SETTINGS_NAME_SIZE];       // current game, "default" until one is loaded
    char HomeDir[SETTINGS_PATH_SIZE];        // base of every file path, "."
    SlotInfo slots[STATE_SLOT_COUNT];
    int32_t current_slot;                    // slot of the slot items and the load/save hotkeys, 0..4
    Cheat cheats[CHEAT_COUNT];
    int32_t comment_exists;                  // 1: the game's ".txt" comment file exists
    int32_t screenshot_counter;              // number of the next screenshot file (0 up)
    const char *load_note;                   // what the last cartridge load adds to "loaded" (a cut), or nullptr
    int32_t resume_offer;                    // 1: the cartridge just started has a resume state to offer
};

// Built-in option values (cv_vsync and psp_skip_max_frame stay as they
// are), the auto-fire generator off, the screenshot counter 0, NTSC timing
// for the machine and the clock they ask for.
void settings_defaults(App *app);

// Plugs the devices of the options into the machine's ports and sets the
// roller controller's switch; a value that names no device plugs a hand
// controller.
void settings_apply_controllers(App *app);

// The built-in values of the keys only the settings file holds (not the
// joystick file's, not cv_vsync and psp_skip_max_frame), nothing applied.
void settings_option_defaults(Options *options);

// Programs the handheld's CPU clock when `mhz` differs from the clock last
// applied (app->current_cpu_clock), and records it there.
void settings_apply_cpu_clock(App *app, int32_t mhz);

// The settings file ".set": the ten options, one "key=value" line each,
// then, each only when it is not 0, "cv_sgm_off=1" (the Super Game Module
// taken out), cv_controller1 and cv_controller2 (the devices,
// formats/controller_lines.h), cv_roller_joystick and cv_mouse_pixels. A
// file without one of these lines reads it as 0, so a file written before
// them reads as the hand controllers and the module plugged in.
// Writing returns 0, or 1 when the file cannot be written (the previous
// file is then kept as it was).
int settings_save_file(App *app, const char *path);
int settings_save(App *app);   // the current game's "set/<game>.set"

// Values read from the ".set" and ".joy" files are kept within what the
// menus offer: psp_cpu_clock 60 to 800, psp_skip_max_frame 0 to 25,
// cv_speed_limiter 0 to 80, cv_auto_fire_period 0 to 19 (a value beyond an
// end becomes that end); the on/off options are 1 for any non-zero value.

// Reads a settings file and applies it: frame-skip countdown 0, the video
// standard of cv_ntsc, the clock of psp_cpu_clock, the controller devices
// and the roller's switch (settings_apply_controllers). 0, or 1 with nothing
// changed when the file cannot be opened.
int settings_load_file(App *app, const char *path);
// The current game's file over settings_option_defaults, applied: 0; 1
// when there is no file (or it cannot be read), the defaults then applied.
int settings_load(App *app);

// The joystick file ".joy": psp_reverse_analog and cv_auto_fire_period.
// Writing returns 0, or 1 when the file cannot be written.
int joy_save_file(App *app, const char *path);
int joy_save(App *app);        // the current game's "joy/<game>.joy"

// Reads a joystick file into the two fields; 0, or 1 when it cannot be opened.
int joy_load_file(App *app, const char *path);
// The current game's joystick file; non-zero without reading when the game
// has none.
int joy_load(App *app);
