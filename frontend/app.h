// The program around the console: one App value holds the machine and
// everything the program keeps about it (options, key maps, the session of
// the current game, input, screen, pacing and the audio feed), and the host
// loop runs it frame by frame:
//
//   run one frame -> cheats into the machine -> input step (controller
//   words, hotkeys, keypad, the menu on SELECT) -> carry out what it asks
//   for -> sound -> present -> pace
//
// Hotkeys and menus never act on the machine themselves: they return an
// AppAction that the loop carries out between frames. Leaving the program
// ends the loop; the handheld's launcher is started once, at the end of
// app_main.
#pragma once

#include <cstdint>

#include "core/machine.h"
#include "frontend/action.h"
#include "frontend/audio.h"
#include "frontend/browser.h"
#include "frontend/file_browser.h"
#include "frontend/gfx.h"
#include "frontend/kbd.h"
#include "frontend/menu.h"
#include "frontend/rewind/rewind_buffer.h"
#include "frontend/rewind/run_ahead.h"
#include "frontend/program_settings.h"
#include "frontend/settings.h"
#include "frontend/video.h"

constexpr int APP_STRETCH_WIDTH = 272;    // the whole indexed frame, border included
constexpr int APP_STRETCH_HEIGHT = 208;
constexpr int APP_THUMB_WIDTH = 136;      // half the frame in each direction
constexpr int APP_THUMB_HEIGHT = 104;
constexpr int APP_SLOT_COUNT = STATE_SLOT_COUNT;

constexpr const char *APP_VERSION = "1.1.0";
constexpr const char *APP_LAUNCHER_DIR = "/usr/gp2x";
constexpr const char *APP_LAUNCHER_PATH = "/usr/gp2x/gp2xmenu";

struct EditorDocument;
struct EditorScreenState;

struct App {
    Machine *machine;                 // the console, allocated once for the whole run
    Options options;
    ProgramSettings program;          // the program-wide file as read at the start
    KeyMaps keys;
    Session session;
    InputState input;
    Screen screen;
    Presentation present;
    AudioFeed audio;
    MenuState menus;                  // cursors, working copies and the help text of the menus
    BrowserStore *browser;            // the folder listing the browser and the skin scan fill
    BrowserState browsing;            // the browser's folders per kind, selection and previews
    EditorDocument *editor;           // the comment editor's document, made on its first use
    EditorScreenState *editor_screen; // the editor screen's state, made with the document
    int32_t current_cpu_clock;        // clock last applied, MHz
    bool quit;                        // leaving was asked for (window closed, Escape, menu)
    bool pause_asked;                 // the pause key was pressed: the loop pauses, or goes on
    bool screenshot_asked;            // the screenshot key was pressed: the game's next frames are taken
    // A game was named on the command line and is loaded: the first frame
    // goes straight to it instead of opening the main menu.
    bool start_in_game;
    int exit_status;                  // what app_main returns: 1 after a start that failed
    RewindBuffer rewind;              // the last seconds of play (frontend/app_rewind.h)
    RunAhead ahead;
    bool rewind_on;                   // the buffers could be had: the feature works
    bool ahead_on;
    bool rewinding;                   // the last pass stepped back (the sound is paused)
    const uint8_t *picture;           // the frame the pass presents; null: the machine's own
    int32_t screen_outcome;           // a ScreenOutcome: what became of the last action (frontend/screen.h)
};

constexpr size_t APP_FAILURE_MESSAGE_SIZE = 1024;

// A start that cannot go on: "colecowiz: " and the message on standard
// error, the message on the screen when there is one (held there for a few
// seconds), and exit status 1.
void app_start_failed(App *app, const char *format, ...) __attribute__((format(printf, 2, 3)));

// HomeDir's `name` as a full path from the root, for messages.
void app_full_path(const App *app, const char *name, char *out, size_t size);

// Why a file that was to give `needed` bytes gave `read`: the system's
// reason when it is missing or unreadable, or that it is a folder, no
// regular file, or too short.
void app_file_problem(const char *path, size_t read, size_t needed, char *out, size_t size);

// Process entry: maps the hardware, runs the program, then hands the
// handheld back (clock, launcher). Returns the exit status: 0, or 1 when
// the program could not start (it has said why, app_start_failed). On a
// desktop the command line may name a game to start with
// (frontend/command_line.h) and the user's files are kept in the data
// folder (frontend/data_folder.h); the handheld ignores its arguments and
// runs in its program folder.
int app_main(int argc, char **argv);

// Loads the game named on the command line (a cartridge or a state file)
// over the start cartridge and sets start_in_game. false, with the reason
// in `why`, when it does not load.
bool app_load_start_game(App *app, const char *path, char *why, int why_size);

// The pause: the game stands still and silent with "Paused" over it until
// the pause key comes again or leaving is asked for. Sleeps until an event comes.
void app_pause(App *app);

// Makes a fresh App: zeroed, HomeDir ".", the machine and the browser
// store allocated, the audio feed idle. false when memory is short.
bool app_create(App *app);

// Frees what app_create made.
void app_destroy(App *app);

// SDL, joystick, screen, surfaces, splash, keypad skin, audio (left
// paused). false, having said why, when SDL, its video, the video mode or
// the keypad skin cannot be had. Audio that cannot be had leaves the
// program silent, with one message.
bool app_start_platform(App *app);

// The work surfaces in the screen's format: the 272x208 stretch surface,
// the five slot thumbnails (also the slots' thumbnail surfaces) and the
// browser's preview. One that cannot be made stays null.
void app_create_surfaces(App *app);

// Closes the audio device when it is open and frees the skin, the work
// surfaces and the screen; SDL itself stays started.
void app_release_screen(App *app);

// app_release_screen, then SDL shut down.
void app_stop_platform(App *app);

// The splash on both display pages, then a short drain of the buttons.
void splash_show(App *app);

// The machine powered on with these 8192 BIOS bytes (nullptr: none), NTSC
// timing, the chip's colours mapped to the screen's pixels and the sound
// going to the App's mixer.
void app_machine_power_on(App *app, const uint8_t *bios);

// Powers the console on: BIOS from "<HomeDir>/coleco.rom", the start
// cartridge "<HomeDir>/default.rom", the defaults and the files of the game
// "default", then the console reset. false, having said which file and
// why, when one of the two cannot be loaded.
bool app_power_on(App *app);

// The console reset as every part of the program does it: the machine and
// the sound it was making (the mixer silenced, its noise table redrawn).
void app_reset_console(App *app);

// Runs frames until leaving is asked for.
void app_run_loop(App *app);

// One pass of the loop: the frame, the input step and everything after it.
// false once the program is to end.
bool app_frame(App *app);

// Carries out an action; false when it ends the program.
bool app_do(App *app, AppAction action);

// The exit steps that always run last: closes the standard streams,
// restores the handheld (clock 300 MHz, register window released, file
// systems flushed) and replaces the process with the launcher. Returns
// only when that fails.
void app_on_exit();
