// Stand-in until save states are built for real: game_files_select already
// picks the game name (cartridge loading depends on it) but finds no save
// slots and no comment file yet.
#include "files/state.h"

#include <cstring>
#include <strings.h>

#include "files/settings.h"

// The game name inside a state file name "sav_<game>_<slot>", or the
// whole base name when it is not one.
static void state_game_name(const char *base, char *out) {
    const char *start = base;
    size_t length = strlen(base);
    if (strncasecmp(base, "sav_", 4) == 0) {
        const char *last = strrchr(base + 4, '_');
        if (last && last[1] >= '0' && last[1] <= '5') {
            start = base + 4;
            length = static_cast<size_t>(last - start);
        }
    }
    if (length > SETTINGS_PATH_SIZE - 1) length = SETTINGS_PATH_SIZE - 1;
    memmove(out, start, length);   // `base` may be GameName itself
    out[length] = '\0';
}

void game_files_select(const char *name) {
    const char *slash = strrchr(name, '/');
    state_game_name(slash ? slash + 1 : name, settings.GameName);
    if (settings.GameName[0] == '\0') strcpy(settings.GameName, "default");
    for (SlotInfo &slot : settings.slots) {
        slot.used = 0;
        slot.has_thumb = 0;
        slot.mtime = 0;
    }
    settings.comment_exists = 0;
}
