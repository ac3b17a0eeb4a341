// The settings menu: sound, the frame-rate display, the speed limiter,
// frame skipping, the render mode, the video standard, vsync and the CPU
// clock, and below them the devices of the two controller ports, the
// roller controller's switch and the mouse's pixels a spinner step, edited in a working copy that reaches the options only when it is
// applied (SELECT, "Back to Menu", saving, RTRIGGER's reset); A leaves
// without applying. It also loads a settings file picked in the file
// browser, saves the game's own and puts the built-in values back.
#pragma once

#include <cstdint>

#include "frontend/screen.h"

struct App;

constexpr int SETTINGS_MENU_ITEM_COUNT = 19;
constexpr int SETTINGS_MENU_VALUE_X = 140;
constexpr int SETTINGS_MENU_PORT_VALUE_X = 94;   // the controller lines, left of the message box
constexpr int SETTINGS_MENU_MESSAGE_X = 170;
constexpr int SETTINGS_MENU_MESSAGE_Y = 110;

// SETTINGS_RESET's slot: the built-in values into the options and the copy,
// and with these bits: applied as well; the copy shown kept as it was.
constexpr int32_t SETTINGS_RESET_APPLY = 1;
constexpr int32_t SETTINGS_RESET_KEEP_SHOWN = 2;


// The menu as a screen of the loop: its copy is taken when it is opened;
// what acts on the options (apply, save, reset) is returned as an action.
extern const ScreenOps SCREEN_OPS_SETTINGS;

// The options into the working copy.
void settings_menu_load(App *app);

// The working copy into the options: the frame skip starts over, the video
// standard, the CPU clock and the controller ports take the new values
// (app_do carries it out).
void settings_menu_apply(App *app);

// Draws the whole settings screen (no message, no flip).
void settings_menu_draw(App *app);
