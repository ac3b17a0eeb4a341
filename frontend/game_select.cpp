// Choosing the current game: its name, and what the disk holds for it.
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

#include "frontend/app.h"
#include "frontend/game_path.h"
#include "frontend/picture_file.h"
#include "frontend/state.h"

// Turns a picked file's name into the session's GameName and records what the disk holds for that
// game: its slots' states and thumbnails, and whether a comment exists. The name must be settled
// first, because every path looked up is built from it. A save's wrapping is taken off, so
// "sav_pac_man_3" gives "pac_man".
void game_name_from(const char *base, char *out) {
    const char *start = base;
    size_t length = strlen(base);
    if (strncasecmp(base, "sav_", 4) == 0) {
        // Searching past the prefix keeps its own underscore from matching: "sav_3" stays whole.
        const char *last = strrchr(base + 4, '_');
        // A slot's number, or the automatic state kept on leaving.
        if (last && ((last[1] >= '0' && last[1] <= '5') || strcmp(last, "_resume") == 0)) {
            start = base + 4;
            length = static_cast<size_t>(last - start);
        }
    }
    if (length > SETTINGS_NAME_SIZE - 1) length = SETTINGS_NAME_SIZE - 1;
    memmove(out, start, length);   // `base` may be GameName itself
    out[length] = '\0';
}

static bool game_file_exists(const char *path, struct stat *status) {
    return stat(path, status) == 0;
}

// A thumbnail counts only beside a state file.
static void game_scan_slot(App *app, int n) {
    SlotInfo &slot = app->session.slots[n];
    // Cleared first, so the early return leaves an empty slot rather than the previous game's.
    slot.has_thumb = 0;
    slot.used = 0;
    slot.mtime = 0;
    char path[SETTINGS_PATH_SIZE];
    struct stat status;
    if (!game_slot_path(app, path, SLOT_FILE_STATE, n) || !game_file_exists(path, &status)) {
        return;
    }
    // Taken now, as the thumbnail's check below overwrites status.
    slot.mtime = static_cast<int32_t>(status.st_mtime);
    slot.used = 1;
    if (game_slot_path(app, path, SLOT_FILE_THUMBNAIL, n) && game_file_exists(path, &status) &&
        picture_read_png(slot.thumbnail, path)) {
        slot.has_thumb = 1;
    }
}

void game_files_select(App *app, const char *name) {
    Session &session = app->session;
    const char *slash = strrchr(name, '/');
    game_name_from(slash ? slash + 1 : name, session.GameName);
    // A path ending in "/" or a name like "sav__3" leaves nothing.
    if (session.GameName[0] == '\0') strcpy(session.GameName, "default");
    for (int n = 0; n < STATE_SLOT_COUNT; ++n) {
        game_scan_slot(app, n);
    }
    char path[SETTINGS_PATH_SIZE];
    struct stat status;
    session.comment_exists = game_file_path(app, path, GAME_FILE_COMMENT) && game_file_exists(path, &status);
}
