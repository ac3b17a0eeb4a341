// The main menu: opened by the host loop on the first frame after start-up
// and on SELECT during the game. It pauses the audio while it is open and,
// when it hands back to the game, clears both screen pages and resumes the
// audio if sound is enabled.
#pragma once

#include "frontend/action.h"

struct App;

// Runs the main menu until the user goes back to the game; returns what
// the loop is to do then.
AppAction menu_main(App *app);
