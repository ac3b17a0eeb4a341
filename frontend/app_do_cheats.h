// What the cheat menu, the RAM search and the import list ask of the
// program: the game's cheat table replaced, a copy of the RAM, the shared
// list read, the game's cheat file written or another one loaded. Data the
// action needs is in the screens' state (app->menus.cheat); the outcome
// goes into app->screen_outcome.
#pragma once

#include "frontend/action.h"

struct App;

// Carries out one of the APP_ACTION_CHEAT_ kinds; always true (none of
// them ends the program).
bool app_do_cheats(App *app, AppAction action);
