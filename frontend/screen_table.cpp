// The table of screens: each screen's file gives its ScreenOps and is
// named here once.
#include "frontend/screen.h"

#include "frontend/editor_screen.h"
#include "frontend/file_browser.h"
#include "frontend/help_view.h"
#include "frontend/menu_cheat.h"
#include "frontend/menu_joy.h"
#include "frontend/menu_kbd.h"
#include "frontend/menu_main.h"
#include "frontend/menu_settings.h"
#include "frontend/recent_games.h"
#include "frontend/screen_confirm.h"
#include "frontend/screen_game.h"

// Turns a screen id into a pointer to that screen's constant operations, the same pointer at each
// call, through which screen_run_nested enters, updates and draws it.
const ScreenOps *screen_ops(ScreenId id) {
    switch (id) {
    case SCREEN_GAME: return &SCREEN_OPS_GAME;
    case SCREEN_PAUSE: return &SCREEN_OPS_PAUSE;
    case SCREEN_MAIN_MENU: return &SCREEN_OPS_MAIN_MENU;
    case SCREEN_SETTINGS: return &SCREEN_OPS_SETTINGS;
    case SCREEN_JOYSTICK: return &SCREEN_OPS_JOYSTICK;
    case SCREEN_KEYBOARD: return &SCREEN_OPS_KEYBOARD;
    case SCREEN_CONFIRM: return &SCREEN_OPS_CONFIRM;
    case SCREEN_EXIT_PROMPT: return &SCREEN_OPS_EXIT_PROMPT;
    case SCREEN_RECENT: return &SCREEN_OPS_RECENT;
    case SCREEN_BROWSER: return &SCREEN_OPS_BROWSER;
    // Opened with SCREEN_EDITOR_COMMENT, the editor bypasses these operations: screen_legacy_opens
    // sends it to the blocking call.
    case SCREEN_EDITOR: return &SCREEN_OPS_EDITOR;
    case SCREEN_HELP: return &SCREEN_OPS_HELP;
    case SCREEN_CHEATS: return &SCREEN_OPS_CHEATS;
    case SCREEN_RAM_SEARCH: return &SCREEN_OPS_RAM_SEARCH;
    case SCREEN_CHEAT_IMPORT: return &SCREEN_OPS_CHEAT_IMPORT;
    // Null must be tested before use, as screen_legacy_opens does for screen_run_nested;
    // screen_legacy_run then shows nothing for such an id and returns true unless the program is
    // quitting.
    default:
        return nullptr;
    }
}
