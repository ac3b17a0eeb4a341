// The joystick menu: which console controller the handheld drives, the
// analog/cursor swap, the auto-fire period and auto-fire on or off, edited
// in a working copy like the settings menu's. It also loads a joystick
// file picked in the file browser, saves the game's own and puts the
// joystick defaults back.
#pragma once

#include <cstdint>

#include "frontend/screen.h"

struct App;

constexpr int JOY_MENU_ITEM_COUNT = 8;
constexpr int JOY_MENU_VALUE_X = 140;
constexpr int JOY_MENU_MESSAGE_X = 180;
constexpr int JOY_MENU_MESSAGE_Y = 80;


// The menu as a screen of the loop; what acts on the options is returned
// as an action.
extern const ScreenOps SCREEN_OPS_JOYSTICK;

// The four joystick options into the working copy.
void joy_menu_load(App *app);

// The working copy into the options; auto-fire is switched only when its
// mode changed (app_do carries it out).
void joy_menu_apply(App *app);

// Draws the whole joystick screen (no message, no flip).
void joy_menu_draw(App *app);
