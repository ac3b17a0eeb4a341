// Driving one screen, and what it opens, from a test: the passes the loop
// makes (gather, update, app_do, move, draw, present) kept inside the call
// until the screen is done, so a test scripts the input and then reads
// what the screen left behind. Each returns once no button is held, as a
// user lets go before the next thing.
#pragma once

#include <cstdint>

#include "frontend/app.h"
#include "frontend/browser.h"

// Runs `id` opened with `arg` until it pops; a screen it pushes runs the
// same way on top of it. false when leaving the program was asked for.
bool run_screen(App *app, ScreenId id, int32_t arg = 0);

// run_screen, then the passes until no button is held, as a menu left
// with a button the user then lets go.
bool run_menu_screen(App *app, ScreenId id);

// The main menu opened as SELECT opens it (the sound paused); what it
// handed back to the game (APP_ACTION_QUIT when the program is to end).
AppAction run_main_menu(App *app);

// The browser on `kind`: 1 the chosen file loaded, -1 it did not, 0
// nothing was chosen.
int32_t run_browser(App *app, FileKind kind);

// The editor on the file at `path`.
void run_editor(App *app, const char *path);

// Passes until no button is held or leaving is asked for.
void run_until_released(App *app);
