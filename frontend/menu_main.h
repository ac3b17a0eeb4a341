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
#include "frontend/screen.h"

struct App;
struct Session;

constexpr int MENU_MAIN_ITEM_COUNT = 17;
constexpr int MENU_MAIN_MESSAGE_X = 90;
constexpr int MENU_MAIN_MESSAGE_Y = 110;
constexpr int MENU_SLOT_X = 100;
constexpr int MENU_SLOT_Y = 35;            // slot n's line at y = 35 + 10 n
constexpr int MENU_SLOT_LINE_WIDTH = 32;
constexpr int MENU_THUMB_X = 170;
constexpr int MENU_THUMB_Y = 125;


// The main menu as a screen of the loop. Its items that act return their
// action (a slot saved, loaded or deleted, the reset, the volume) and show
// what came of it when the loop has carried it out; a load or a reset goes
// back to the game after its message.
extern const ScreenOps SCREEN_OPS_MAIN_MENU;

// Draws the whole main-menu screen (no message, no flip).
void menu_main_draw(App *app);

// The current slot one on (+1, 4 wraps to 0) or one back (-1, 0 wraps to
// 4); any other direction changes nothing.
void slot_step(Session *session, int32_t direction);

// A slot's line: "- dd/mm hh:mm:ss" of its state file's local time, or
// "- empty", padded to 32 characters (out holds 33 bytes).
void menu_slot_line(const App *app, int slot, char *out);
