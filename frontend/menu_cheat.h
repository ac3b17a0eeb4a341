// The cheat menu: the RAM search, the game's ten cheats and what is done
// with them. The search compares a snapshot of the lower 32 KB of the
// address space (BIOS, unused area, RAM) with memory now: an address
// matches when it held "Scan Old" in the snapshot and holds "Scan New"
// now, so a quantity that went from 3 to 2 while the user played is found
// (a RAM byte at all eight of its mirrors). Matches become cheats writing
// "Poke Value"; cheats also come from the shared list "cheat.txt" (which
// the menu opens in the comment editor), from a ".cht" file picked in the
// file browser, and are toggled, changed, deleted and saved to the game's
// own ".cht" file. Changes act from the next frame on and are kept only
// when saved. A cheat outside RAM does nothing; the menu lists those.
//
// Buttons: UP and DOWN move the cursor, RIGHT, LEFT, B and X act on the
// item, RTRIGGER resets the cheats, LTRIGGER goes to the keyboard menu,
// A or SELECT go back, START with both shoulders ends the program.
#pragma once

#include <cstddef>
#include <cstdint>

struct App;

constexpr int CHEAT_MENU_ITEM_COUNT = 15;
constexpr int CHEAT_MENU_VALUE_X = 90;
constexpr int CHEAT_MENU_MESSAGE_X = 150;
constexpr int CHEAT_MENU_MESSAGE_Y = 180;
constexpr int CHEAT_MENU_LIST_Y = 65;        // cheat n's line at y = 65 + 10 n
constexpr int CHEAT_MENU_LIST_WIDTH = 36;
constexpr int CHEAT_MENU_MATCH_WIDTH = 38;
constexpr int CHEAT_MENU_OUTSIDE_Y = 165;    // the cheats that do nothing
constexpr int CHEAT_IMPORT_ROWS = 22;
constexpr int CHEAT_IMPORT_WIDTH = 52;

// cheat_menu itself is declared with the other screens the main menu
// opens (frontend/menu_screens.h).

// Draws the whole cheat menu screen (no flip).
void cheat_menu_draw(App *app);

// Recounts the addresses that match the snapshot and the scan values and
// keeps the first ten. Without a snapshot nothing matches.
void cheat_search(App *app);

// Copies addresses 0x0000-0x7FFF into the snapshot, making it on first
// use; false when there is no memory for it (the old one, if any, stays).
bool cheat_take_snapshot(App *app);

// Add Cheat: the matches, lowest address first, into the empty cheats (or,
// with none empty, the first match into the current one), enabled, with
// the poke value and named "Cheat <address>". False when nothing matches.
bool cheat_add_matches(App *app);

// The current cheat one on (+1, 9 wraps to 0) or one back (-1, 0 wraps
// to 9); any other direction changes nothing.
void cheat_select_step(App *app, int32_t direction);

// "Reset cheat !" over the cheat menu for one second, then all ten cheats
// cleared.
void cheat_reset_all(App *app);

// "<HomeDir>/cheat.txt", the shared list; false when it does not fit.
bool cheat_list_path(const App *app, char *out, size_t size);

// The list of "cheat.txt" (read on the first use of the run, and again
// while the file was missing or gave no line, or after the "Edit" item
// opened it), on the whole screen: the line picked with B or X
// becomes cheat `slot`. 1 when a cheat was stored, 0 when the user left
// with SELECT (or leaving the program was asked for).
int32_t cheat_import(App *app, int32_t slot);
