// Screens: every thing the program shows (the game, the menus, the file
// browser, the comment editor, help, confirmations, the pause) is a screen
// owned by the host loop. A screen is three functions in a table:
//
//   enter   the screen comes on top of the stack (pushed, or uncovered when
//           the screen above it is popped: `uncovered` says which)
//   update  one pass of input into the screen's own state; it says what
//           comes next and what the loop is to do. No drawing, no sleeping,
//           no SDL, and nothing done to the machine or the session: those
//           go into the returned action, which only app_do carries out.
//   draw    the screen's pixels from its state; nothing else changes.
//
// The loop keeps a stack of screens. Each pass gathers input once, hands it
// to the top screen's update, carries out the action, makes the move, then
// draws the top screen and presents it. A screen that runs no frames tells
// the loop how long it may sleep (wait_ms): the loop then waits for an
// event, never longer than what is due (a message that goes, a repeat, the
// editor's cursor blink).
//
// Data an action needs beyond its slot number (the file chosen, the
// options edited) stays in the screen's state, where app_do reads it. A
// pushed screen is opened with one number (the browser: the FileKind it
// lists); a screen that is uncovered finds what became of the last action
// carried out in the App's screen_outcome.
#pragma once

#include <cstdint>

#include "frontend/action.h"
#include "frontend/buttons.h"

struct App;

enum ScreenId {
    SCREEN_NONE,
    SCREEN_GAME,          // the running game: frames, hotkeys, the keypad
    SCREEN_PAUSE,         // "Paused" over the still game
    SCREEN_MAIN_MENU,
    SCREEN_SETTINGS,
    SCREEN_JOYSTICK,
    SCREEN_KEYBOARD,
    SCREEN_CHEATS,
    SCREEN_RAM_SEARCH,
    SCREEN_CHEAT_IMPORT,  // the list of cheat.txt
    SCREEN_BROWSER,
    SCREEN_EDITOR,
    SCREEN_HELP,
    SCREEN_CONFIRM,       // a one-line yes/no question
    SCREEN_EXIT_PROMPT,
    SCREEN_RECENT,        // the recent games' list
    SCREEN_COUNT,
};

enum ScreenMove {
    SCREEN_STAY,      // the same screen goes on
    SCREEN_PUSH,      // `next` goes on top; this one waits below it
    SCREEN_POP,       // this screen is done; the one below is uncovered
    SCREEN_REPLACE,   // this screen is done and `next` takes its place
    SCREEN_QUIT,      // the program ends
};

// What an update hands back to the loop.
struct ScreenStep {
    ScreenMove move;
    ScreenId next;      // for PUSH and REPLACE
    int32_t arg;        // what `next` is opened with
    AppAction action;   // carried out by app_do before the move
};

constexpr ScreenStep SCREEN_STEP_STAY = {SCREEN_STAY, SCREEN_NONE, 0, APP_NO_ACTION};
constexpr ScreenStep SCREEN_STEP_POP = {SCREEN_POP, SCREEN_NONE, 0, APP_NO_ACTION};

inline ScreenStep screen_push(ScreenId next, int32_t arg = 0) {
    return {SCREEN_PUSH, next, arg, APP_NO_ACTION};
}

inline ScreenStep screen_do(AppAction action, ScreenMove move = SCREEN_STAY) {
    return {move, SCREEN_NONE, 0, action};
}

// What became of the last action app_do carried out.
enum ScreenOutcome {
    SCREEN_OUTCOME_NONE,        // nothing was asked
    SCREEN_OUTCOME_DONE,        // it was done (the file loaded, the slot saved)
    SCREEN_OUTCOME_FAILED,      // it was refused; a message says why
};

// Sleep no longer than this before the next pass: the screen runs frames.
constexpr uint32_t SCREEN_RUNS_FRAMES = 0;

struct ScreenOps {
    const char *name;   // for tests and messages: "main menu", "browser" ...
    void (*enter)(App *app, const InputFrame &frame, int32_t arg, bool uncovered);
    ScreenStep (*update)(App *app, InputFrame *frame);
    void (*draw)(App *app);
    // How long the loop may wait for an event before the next pass
    // (PLATFORM_WAIT_FOREVER: until one comes; SCREEN_RUNS_FRAMES: not at
    // all). nullptr: until an event comes.
    uint32_t (*wait_ms)(const App *app, const InputFrame &frame);
};

// The loop's screens, the bottom one first; the top one is on the screen.
constexpr int SCREEN_STACK_MAX = 8;

struct ScreenStack {
    ScreenId ids[SCREEN_STACK_MAX];
    int32_t depth;   // 0: the loop has not started
};

// The table of every screen; nullptr for an id not built.
const ScreenOps *screen_ops(ScreenId id);

// What the editor is pushed with: the file it opens. None named (no game,
// a path too long) leaves it at its first update.
constexpr int32_t SCREEN_EDITOR_NAMED = 0;        // the one editor_name_file named
constexpr int32_t SCREEN_EDITOR_COMMENT = 1;      // the game's comment file
constexpr int32_t SCREEN_EDITOR_CHEAT_LIST = 2;   // the shared cheat list
