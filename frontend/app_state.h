// The program's value: one App holds the machine and everything the
// program keeps about it (options, key maps, the session of the current
// game, input, screen, pacing, the audio feed, the menus' and the
// browser's state, the loop's screens). The screens read it and change
// only their own part of it; the operations that act on it are in
// frontend/app.h and the files app_do calls.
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
#include "frontend/screen.h"
#include "frontend/screen_game.h"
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
    ScreenStack screens;              // the loop's screens, the game at the bottom
    uint32_t splash_until_ms;         // the splash stays up until then, when splash_held
    bool splash_held;                 // the loop's first passes keep the splash up
    GameScreenState game_screen;
};

