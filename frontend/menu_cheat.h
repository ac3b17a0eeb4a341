// The cheat menu: the game's ten cheats and what is done with them, with
// the RAM search and the list of "cheat.txt" as screens of their own.
// Cheats come from the RAM search (frontend/menu_cheat_search.cpp), from
// the shared list "cheat.txt" (which the menu opens in the comment editor),
// from a ".cht" file picked in the file browser, and are toggled, changed,
// deleted and saved to the game's own ".cht" file. Changes act from the
// next frame on and are kept only when saved. A cheat outside RAM does
// nothing; the menu lists those.
//
// Buttons: UP and DOWN move the cursor, RIGHT, LEFT, B and X act on the
// item, RTRIGGER resets the cheats (after a question, as "Reset cheat"
// does: X yes, anything else no), LTRIGGER goes to the keyboard menu, A or
// SELECT go back, START with both shoulders ends the program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/cheat_file.h"
#include "frontend/screen.h"

struct App;

enum CheatItem {
    CHEAT_RAM_SEARCH,
    CHEAT_ENABLE,
    CHEAT_ALL,
    CHEAT_VALUE,
    CHEAT_IMPORT,
    CHEAT_EDIT,
    CHEAT_DELETE,
    CHEAT_LOAD,
    CHEAT_SAVE,
    CHEAT_RESET,
    CHEAT_BACK,
    CHEAT_MENU_ITEM_COUNT,
};

enum RamSearchItem {
    RAM_SEARCH_COMPARE,
    RAM_SEARCH_VALUE,
    RAM_SEARCH_OLD_VALUE,
    RAM_SEARCH_GO,
    RAM_SEARCH_RESTART,
    RAM_SEARCH_POKE,
    RAM_SEARCH_ADD,
    RAM_SEARCH_BACK,
    RAM_SEARCH_ITEM_COUNT,
};

constexpr int CHEAT_MENU_VALUE_X = 90;
constexpr int CHEAT_MENU_MESSAGE_X = 150;
constexpr int CHEAT_MENU_MESSAGE_Y = 180;
constexpr int CHEAT_MENU_LIST_Y = 65;        // cheat n's line at y = 65 + 10 n
constexpr int CHEAT_MENU_LIST_WIDTH = 36;
constexpr int CHEAT_MENU_FOUND_WIDTH = 38;   // the RAM search's candidates, two lines from y = 5
constexpr int CHEAT_MENU_OUTSIDE_Y = 165;    // the cheats that do nothing
constexpr int CHEAT_IMPORT_ROWS = 22;
constexpr int CHEAT_IMPORT_WIDTH = 52;
constexpr int RAM_SEARCH_MESSAGE_X = 150;
constexpr int RAM_SEARCH_MESSAGE_Y = 95;
constexpr int RAM_SEARCH_FOUND_Y = 115;      // "Candidates: n", then the first ten under it
constexpr int RAM_SEARCH_FOUND_ROWS = 10;
constexpr ButtonMask CHEAT_EXIT_BUTTONS = BUTTON_START | BUTTON_LTRIGGER | BUTTON_RTRIGGER;

extern const ScreenOps SCREEN_OPS_CHEATS;
extern const ScreenOps SCREEN_OPS_RAM_SEARCH;
extern const ScreenOps SCREEN_OPS_CHEAT_IMPORT;

// "<HomeDir>/cheat.txt", the shared list; false when it does not fit.
bool cheat_list_path(const App *app, char *out, size_t size);

// What the cheat screens share: a message over the screen for one second
// from `now_ms` (app->menus.message), taken down once its time is over.
void cheat_message_show(App *app, uint32_t now_ms, int x, int y, const char *text, int colour);
void cheat_message_expire(App *app, uint32_t now_ms);
// How long until the message goes (PLATFORM_WAIT_FOREVER: none is up).
uint32_t cheat_message_wait_ms(const App *app, uint32_t now_ms);
// The message when one is up, over what the screen drew.
void cheat_message_draw(App *app);

// The working table (app->menus.cheat.table) made a copy of the game's
// cheats, for a screen to change and hand to app_do.
void cheat_table_from_session(App *app);
