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
    APP_ACTION_LOAD_DROPPED, // load the file dropped on the window (frontend/app_drop.h)
    APP_ACTION_RESUME,       // continue the game just started from its resume state (frontend/resume.h)
    APP_ACTION_RESUME_ASKED, // the offer to continue is up: it is not made again
    APP_ACTION_RECENT_READ,  // the recent games' file read for its list screen (frontend/recent_games.h)
    APP_ACTION_RECENT_START, // entry `slot` of that list started
    // The loop's screens: the game, the pause, the main menu and its option menus.
    APP_ACTION_PAUSE_BEGIN,        // the game stands still: the sound paused
    APP_ACTION_PAUSE_END,          // ... and goes on: the sound again, unless stepping back
    APP_ACTION_MENU_CLOSE,         // back to the game from the main menu (slot APP_MENU_CLOSE_SCREENSHOT: and a screenshot)
    APP_ACTION_MENU_EXIT,          // "Exit" confirmed: both pages cleared, the program ends
    APP_ACTION_SLOT_STEP,          // the current slot one on (slot 1) or one back (-1)
    APP_ACTION_VOLUME_STEP,        // the volume one step up (slot 1) or down (-1)
    APP_ACTION_MENU_SAVE_SLOT,     // the menu's save of slot `slot`: only its outcome, no message over the game
    APP_ACTION_MENU_LOAD_SLOT,
    APP_ACTION_MENU_DELETE_SLOT,
    APP_ACTION_MENU_RESET,         // the console reset from the main menu
    APP_ACTION_SETTINGS_APPLY,     // the settings menu's working copy into the options
    APP_ACTION_SETTINGS_SAVE,      // ... applied, then the game's settings file written
    APP_ACTION_SETTINGS_RESET,     // the built-in settings into the options and the working copy
    APP_ACTION_JOY_APPLY,          // the joystick menu's working copy into the options
    APP_ACTION_JOY_SAVE,           // ... applied, then the game's joystick file written
    APP_ACTION_JOY_RESET,          // the joystick defaults into the options and the working copy
    APP_ACTION_KBD_APPLY,          // the keyboard menu's working copies into the live maps
    APP_ACTION_KBD_SAVE,           // ... applied, then the game's keyboard file written
    APP_ACTION_KBD_HOTKEYS,        // the default hotkeys into the live maps, then into the copies
    APP_ACTION_KBD_RESET,          // the default maps into the live maps, then into the copies
    APP_ACTION_KBD_SKIN_STEP,      // the next (slot 1) or previous (-1) keypad skin, the one in use if it fails
    // The files family: the browser and the comment editor
    // (frontend/app_do_files.h).
    APP_ACTION_LOAD_FILE,    // load the file the browser chose, with its kind's loader
    APP_ACTION_DELETE_FILE,  // delete the file the browser asked about
    APP_ACTION_SAVE_TEXT,    // save the comment editor's document to its file
    APP_ACTION_EXIT_SAVE_TEXT, // leaving over unsaved text: saved, then the program ends (frontend/exit_unsaved.h)
    APP_ACTION_EXIT_DROP_TEXT, // ... or the text let go, and the program ends
    // The cheat menu, the RAM search and the import list (frontend/app_do_cheats.h).
    APP_ACTION_CHEAT_TABLE,        // the game's cheats become the menu's working table
    APP_ACTION_CHEAT_READ_RAM,     // a copy of the RAM now for the RAM search
    APP_ACTION_CHEAT_READ_LIST,    // "cheat.txt" read for the import list, when not read yet
    APP_ACTION_CHEAT_SAVE_FILE,    // the game's ".cht" file written
    APP_ACTION_CHEAT_LOAD_FILE,    // never asked: what the cheat menu awaits while the browser loads a ".cht"
};

// MENU_CLOSE's slot when the menu's screenshot item closed it.
constexpr int32_t APP_MENU_CLOSE_SCREENSHOT = 1;

struct AppAction {
    AppActionKind kind;
    int32_t slot;            // for the slot actions
    bool wait_release;       // MENU: wait until every button is up before the game goes on
};

constexpr AppAction APP_NO_ACTION = {APP_ACTION_NONE, 0, false};
