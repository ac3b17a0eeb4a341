// The application's one settings record: save slots, cheats, the current
// game's name, the user's options, the platform handles and the key maps.
// It is zero-filled at start-up; settings_defaults gives the options their
// built-in values, and each game's ".set" and ".joy" files override them.
#pragma once

#include <cstdint>

#include "frontend/cheat.h"
#include "frontend/state.h"

struct SDL_Surface;
struct SDL_AudioSpec;

constexpr int SETTINGS_PATH_SIZE = 256;      // GameName, HomeDir and every per-game path
constexpr int SETTINGS_KEYMAP_SIZE = 17;     // one entry per handheld button index
constexpr int SETTINGS_SKIN_NAME_COUNT = 128;

struct Settings {
    SlotInfo slots[STATE_SLOT_COUNT];
    Cheat cheats[CHEAT_COUNT];
    int32_t comment_exists;                  // 1: the game's ".txt" comment file exists
    char GameName[SETTINGS_PATH_SIZE];       // current game, "default" until one is loaded
    char HomeDir[SETTINGS_PATH_SIZE];        // base of every file path, "."
    int32_t screenshot_counter;              // 0..9, number of the next screenshot file

    int32_t psp_cpu_clock;                   // handheld CPU clock requested, MHz
    int32_t psp_reverse_analog;              // 0: d-pad drives the joystick entries
    int32_t cv_view_fps;                     // 1: draw the clock and frame-rate line
    int32_t current_cpu_clock;               // clock last applied, MHz
    int32_t cv_vsync;
    int32_t cv_ntsc;                         // 1 NTSC, 0 PAL
    int32_t auto_fire_mode;                  // 1: auto-fire on
    int32_t cv_auto_fire_period;             // 0..19
    int32_t auto_fire_phase;                 // press flag for the next auto-fire toggle
    int32_t current_fps;                     // measured frames per second
    int32_t active_joystick;                 // controller driven by the handheld, 0 or 1
    int32_t cv_snd_enable;                   // 1: sound on
    int32_t cv_render_mode;                  // 0 centred 1:1, 1 fit to screen
    int32_t cv_speed_limiter;                // frames per second, 0 unlimited
    int32_t psp_skip_max_frame;              // frames skipped between presented frames
    int32_t skip_countdown;                  // frames still to skip

    uint8_t *memory;                         // the console's 64 KB address space
    uint8_t *joystick_mode;                  // the console's controller-port mode byte
    uint32_t *colour_table;                  // the video chip's colour table base
    SDL_Surface *browser_preview;            // 136x104 preview of the file browser
    SDL_Surface *help_image;
    const uint8_t *font;
    SDL_Surface *game_surface;               // 272x208 picture for stretching and thumbnails
    SDL_Surface *splash_image;
    SDL_Surface *screen;                     // the 320x240 RGB565 display surface
    SDL_Surface *background;                 // picture that menu text is drawn over
    SDL_Surface *thumb_placeholder;          // shown for a slot without a thumbnail
    SDL_AudioSpec *audio_spec;

    int32_t key_last[SETTINGS_KEYMAP_SIZE];  // key each button pressed last, for its release
    int32_t l_shift;                         // left-shoulder layer held
    int32_t keymap[SETTINGS_KEYMAP_SIZE];    // normal map
    int32_t keymap_l[SETTINGS_KEYMAP_SIZE];  // layer of the left shoulder
    int32_t r_shift;                         // right-shoulder layer held
    int32_t keymap_r[SETTINGS_KEYMAP_SIZE];  // layer of the right shoulder

    char *keypad_skin_names[SETTINGS_SKIN_NAME_COUNT];
};

extern Settings settings;

// Save slot used by the main menu's slot items and the load/save hotkeys, 0..4.
extern int32_t current_slot;

// Built-in option values; also selects NTSC timing and applies the clock.
// Leaves cv_vsync and psp_skip_max_frame as they are.
void settings_defaults();

// Programs the handheld's CPU clock when `mhz` differs from the clock last
// applied (current_cpu_clock), and records it there.
void settings_apply_cpu_clock(int32_t mhz);

// The settings file ".set": the ten options of the per-game settings, one
// "key=value" line each. Writing returns 0, or 1 when the file cannot be
// written (the previous file is then kept as it was).
int settings_save_file(const char *path);
int settings_save();   // the current game's "set/<game>.set"

// Reads a settings file and applies it: frame-skip countdown 0, the video
// standard of cv_ntsc, the clock of psp_cpu_clock. 0, or 1 with nothing
// changed when the file cannot be opened.
int settings_load_file(const char *path);
int settings_load();   // the current game's file

// The joystick file ".joy": psp_reverse_analog and cv_auto_fire_period.
// Writing returns 0, or 1 when the file cannot be written.
int joy_save_file(const char *path);
int joy_save();        // the current game's "joy/<game>.joy"

// Reads a joystick file into the two fields; 0, or 1 when it cannot be opened.
int joy_load_file(const char *path);
// The current game's joystick file; non-zero without reading when the game
// has none.
int joy_load();
