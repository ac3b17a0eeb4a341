// The keyboard menu: edits the three key maps (the normal map and the two
// shoulder layers) in working copies, one page at a time, with the values
// stepped through every console key and hotkey or typed on the on-screen
// keypad. It also picks the keypad's skin, loads a keyboard file chosen in
// the file browser, saves the game's own, puts the default hotkeys back
// and resets all maps. The copies go into the live maps when the user
// leaves with SELECT or "Back to Menu", or saves.
#pragma once

#include <cstdint>

#include "frontend/screen.h"

struct App;

constexpr int KBD_MENU_ITEM_COUNT = 22;
constexpr int KBD_MENU_FIRST_ENTRY = 2;     // "Up       :"
constexpr int KBD_MENU_LAST_ENTRY = 16;     // "JoyRight :"
constexpr int KBD_MENU_LOAD = 17;
constexpr int KBD_MENU_VALUE_X = 80;
constexpr int KBD_MENU_MESSAGE_X = 180;
constexpr int KBD_MENU_MESSAGE_Y = 80;
constexpr int32_t KBD_MENU_PAGE_NORMAL = -1;
constexpr int32_t KBD_MENU_PAGE_LEFT = -2;
constexpr int32_t KBD_MENU_PAGE_RIGHT = -3;
// The desktop's own pages: the keys bound to the handheld's buttons and to
// the desktop's commands, rows 0..14 and 15..24 of platform/keyboard.h's
// table. A binding is set by pressing the new key (Escape keeps the old).
constexpr int32_t KBD_MENU_PAGE_DESKTOP = -4;
constexpr int32_t KBD_MENU_PAGE_DESKTOP_MORE = -5;
constexpr int KBD_MENU_DESKTOP_ROWS = 15;   // bindings on a page


// The menu as a screen of the loop; what changes the live maps or the
// skin is returned as an action.
extern const ScreenOps SCREEN_OPS_KEYBOARD;

// The next page: direction above 0 goes normal -> left -> right (-> the
// two desktop pages on the desktop) -> normal, otherwise the other way
// round; then kbd_menu_share_shifts.
void kbd_menu_page_step(App *app, int32_t direction);

// Every entry of the normal copy that selects a shoulder layer (-2, -3)
// gets the same value in both layer copies, so the button stays a shift
// key while its layer is held.
void kbd_menu_share_shifts(App *app);

// The live maps into the working copies.
void kbd_menu_load(App *app);

// The working copies into the live maps (app_do carries it out).
void kbd_menu_apply(App *app);

// The desktop bindings' copy into the live bindings; when they changed,
// the desktop key file in the data folder is written (kbd_menu_apply runs it).
void kbd_menu_apply_desktop_keys(App *app);

// The last page there is: KBD_MENU_PAGE_RIGHT on the handheld,
// KBD_MENU_PAGE_DESKTOP_MORE on the desktop.
int32_t kbd_menu_last_page();

// Draws the whole keyboard screen (no message, no flip, no keypad).
void kbd_menu_draw(App *app);
