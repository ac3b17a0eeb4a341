// What the game's pause, the main menu and its option menus ask of the
// loop, carried out: slots saved, loaded and deleted, the console reset,
// the volume, the working copies of the settings, joystick and keyboard
// menus applied, saved or reset, the keypad skin stepped.
#pragma once

#include "frontend/action.h"

struct App;

// Carries out one of those actions and notes in app->screen_outcome what
// became of it; false when it ends the program.
bool app_do_menus(App *app, AppAction action);
