// The table of screens: each screen's file gives its ScreenOps and is
// named here once.
#include "frontend/screen.h"

#include "frontend/editor_screen.h"
#include "frontend/file_browser.h"
#include "frontend/help_view.h"
#include "frontend/menu_cheat.h"

const ScreenOps *screen_ops(ScreenId id) {
    switch (id) {
    case SCREEN_BROWSER: return &SCREEN_OPS_BROWSER;
    case SCREEN_EDITOR: return &SCREEN_OPS_EDITOR;
    case SCREEN_HELP: return &SCREEN_OPS_HELP;
    case SCREEN_CHEATS: return &SCREEN_OPS_CHEATS;
    case SCREEN_RAM_SEARCH: return &SCREEN_OPS_RAM_SEARCH;
    case SCREEN_CHEAT_IMPORT: return &SCREEN_OPS_CHEAT_IMPORT;
    default:
        return nullptr;
    }
}
