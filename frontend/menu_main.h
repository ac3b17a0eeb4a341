// The main menu: opened by the host loop on the first frame after start-up
// and on SELECT during the game. It pauses the audio while it is open, and
// when it hands back to the game it clears both screen pages and resumes
// the audio if sound is enabled. From it the user takes a screenshot, sets
// the volume, loads, saves and deletes the five save slots, loads games and
// state files, opens the help, the comment editor and the sub-menus,
// resets the console and leaves the program.
#pragma once

#include <cstdint>

#include "frontend/action.h"
#include "frontend/browser.h"

struct App;

constexpr int MENU_MAIN_ITEM_COUNT = 16;
constexpr int MENU_MAIN_MESSAGE_X = 90;
constexpr int MENU_MAIN_MESSAGE_Y = 110;
constexpr int MENU_SLOT_X = 100;
constexpr int MENU_SLOT_Y = 35;            // slot n's line at y = 35 + 10 n
constexpr int MENU_SLOT_LINE_WIDTH = 32;
constexpr int MENU_THUMB_X = 170;
constexpr int MENU_THUMB_Y = 125;

// Runs the main menu until the user goes back to the game; returns what
// the loop is to do then: nothing, a screenshot a few frames later, or
// leaving the program ("Exit" confirmed with X, or the window closed).
AppAction menu_main(App *app);

// Draws the whole main-menu screen (no flip).
void menu_main_draw(App *app);

// Runs the file browser for `kind` and reports the outcome over the
// main-menu screen for one second; 1 when a file was loaded, else 0 (no
// message when the user cancelled).
int32_t menu_load_file(App *app, FileKind kind);

// "Reset Coleco !" over the main menu, the console reset, one second.
void menu_reset_console(App *app);

// "press X to confirm !": true when the next press holds X (both screen
// pages are then cleared), false when it does not.
bool menu_confirm_exit(App *app);

// The same one-line question for any step that throws something away
// (Delete Slot, the right shoulder's reset): X yes, anything else no.
bool menu_confirm_main(App *app, const char *question);

// The current slot one on (+1, 4 wraps to 0) or one back (-1, 0 wraps to
// 4); any other direction changes nothing.
void slot_step(App *app, int32_t direction);

// A slot's line: "- dd/mm hh:mm:ss" of its state file's local time, or
// "- empty", padded to 32 characters (out holds 33 bytes).
void menu_slot_line(const App *app, int slot, char *out);
