// The program around the console: its start, the host loop and the way
// out. The loop keeps a stack of screens (frontend/screen.h): the game at
// the bottom, the menus, the confirmations and the pause above it. Each
// pass gathers the input once, runs the top screen's update, carries out
// the action it returned (app_do), makes its move, draws and presents.
//
// Hotkeys, the on-screen keypad and the menus never act on the machine or
// the session themselves: they return an AppAction that app_do carries out
// between passes. Leaving the program ends the loop; the handheld's
// launcher is started once, at the end of app_main.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/app_console.h"
#include "frontend/app_state.h"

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


// Runs the loop until leaving is asked for: app_step, then a wait for the
// next pass (the game's frame pacing; for the other screens an event, or
// what the top screen waits for). The pause and the menus sleep there.
void app_run_loop(App *app);

// One pass of the loop, never waiting: the input gathered once, the top
// screen's update, app_do on its action, the move, the top screen drawn
// and presented. The first pass puts the game on the stack (which opens
// the main menu unless a game was named on the command line). false once
// the program is to end.
bool app_step(App *app);

// The screen on top of the loop's stack (SCREEN_NONE before the first pass).
ScreenId app_screen_top(const App *app);

// A game pass and whatever it opened, run until control is back in the
// game (the screens in between wait for their events), then the frame
// pacing: one frame of the loop for callers that step the game.
bool app_frame(App *app);

// Carries out an action and notes what became of it in screen_outcome;
// false when it ends the program.
bool app_do(App *app, AppAction action);

// The exit steps that always run last: closes the standard streams,
// restores the handheld (clock 300 MHz, register window released, file
// systems flushed) and replaces the process with the launcher. Returns
// only when that fails.
void app_on_exit();
