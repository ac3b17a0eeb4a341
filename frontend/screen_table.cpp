// The table of screens: each screen's file gives its ScreenOps and is
// named here once.
#include "frontend/screen.h"

#include "frontend/menu_cheat.h"

const ScreenOps *screen_ops(ScreenId id) {
    switch (id) {
    case SCREEN_CHEATS: return &SCREEN_OPS_CHEATS;
    case SCREEN_RAM_SEARCH: return &SCREEN_OPS_RAM_SEARCH;
    case SCREEN_CHEAT_IMPORT: return &SCREEN_OPS_CHEAT_IMPORT;
    default:
        return nullptr;
    }
}
