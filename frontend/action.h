// What a hotkey, the on-screen keypad or a menu asks the host loop to do.
// They never act on the machine themselves; the loop carries the action
// out between frames (app_do).
#pragma once

#include <cstdint>

// What the input step asks the loop to do.
enum AppActionKind {
    APP_ACTION_NONE,
    APP_ACTION_MENU,         // open the main menu; then control comes back to the game
    APP_ACTION_LOAD_SLOT,    // load save slot `slot` of the current game
    APP_ACTION_SAVE_SLOT,    // save the machine into slot `slot`, with its thumbnail
    APP_ACTION_RESET,        // reset the console (both display pages cleared)
    APP_ACTION_SCREENSHOT,   // write a screenshot a few presented frames from now
    APP_ACTION_QUIT,         // leave the program
    // The files family: the browser and the comment editor
    // (frontend/app_do_files.h).
    APP_ACTION_LOAD_FILE,    // load the file the browser chose, with its kind's loader
    APP_ACTION_DELETE_FILE,  // delete the file the browser asked about
    APP_ACTION_SAVE_TEXT,    // save the comment editor's document to its file
    // The cheat menu, the RAM search and the import list (frontend/app_do_cheats.h).
    APP_ACTION_CHEAT_TABLE,        // the game's cheats become the menu's working table
    APP_ACTION_CHEAT_READ_RAM,     // a copy of the RAM now for the RAM search
    APP_ACTION_CHEAT_READ_LIST,    // "cheat.txt" read for the import list, when not read yet
    APP_ACTION_CHEAT_SAVE_FILE,    // the game's ".cht" file written
    APP_ACTION_CHEAT_LOAD_FILE,    // a ".cht" file chosen in the file browser and loaded
    APP_ACTION_CHEAT_EDIT_LIST,    // "cheat.txt" opened in the comment editor
    APP_ACTION_CHEAT_KEYBOARD,     // the keyboard menu, opened from the cheat menu
};

struct AppAction {
    AppActionKind kind;
    int32_t slot;            // for the slot actions
    bool wait_release;       // MENU: wait until every button is up before the game goes on
};

constexpr AppAction APP_NO_ACTION = {APP_ACTION_NONE, 0, false};
