// The game and the pause as screens of the loop. The game's pass runs the
// emulation (rewind, fast-forward and run-ahead included), forces the
// cheats, maps the buttons to the controller words and queues the frame's
// sound; SELECT (and the very first pass, unless a game was named on the
// command line) opens the main menu, the pause key the pause. Its draw
// presents the frame; the loop paces it before the next pass.
#pragma once

#include <cstdint>

#include "frontend/screen.h"

// What the game keeps between its passes.
struct GameScreenState {
    // The main menu was opened from it: when it is uncovered the buttons
    // held then are not presses for the game.
    bool menu_opened;
    // The keyboard's rewind and fast-forward keys as the last pass left
    // them: a key read in a pass acts from the next one. keys_known false:
    // as they are now (the first pass, or the game uncovered).
    bool keys_known;
    bool rewind_key;
    bool fast_key;
    uint32_t pause_serial;   // the pass the pause began in: its pause key is the one that paused
};

extern const ScreenOps SCREEN_OPS_GAME;
extern const ScreenOps SCREEN_OPS_PAUSE;
