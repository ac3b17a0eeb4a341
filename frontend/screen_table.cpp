// The table of screens: each screen's file gives its ScreenOps and is
// named here once.
#include "frontend/screen.h"

#include "frontend/menu_joy.h"
#include "frontend/menu_kbd.h"
#include "frontend/menu_main.h"
#include "frontend/menu_settings.h"
#include "frontend/screen_confirm.h"
#include "frontend/screen_game.h"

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
    default:
        return nullptr;
    }
}
