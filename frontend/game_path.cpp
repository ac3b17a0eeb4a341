/*
 * Builds file names from the session's HomeDir and GameName through pattern tables indexed by the
 * file kind, and prepares the folders they point into. The tables must keep the order of their
 * enums. Every name passes the same length check, and a caller may use the path only when the
 * result is true.
 */
#include "frontend/game_path.h"

#include "frontend/app.h"
#include "frontend/save_file.h"

#include <sys/stat.h>

#include <cstdio>

// Indexed by GameFileKind.
static const char *const GAME_FILE_PATTERNS[] = {
    "%s/set/%s.set",
    "%s/joy/%s.joy",
    "%s/kbd/%s.kbd",
    "%s/cht/%s.cht",
    "%s/txt/%s.txt",
};

// Indexed by SlotFileKind.
static const char *const SLOT_FILE_PATTERNS[] = {
    "%s/save/sav_%s_%d.stz",
    "%s/save/sav_%s_%d.png",
};

// Every folder a per-game file, a screenshot or a cartridge is kept in.
static const char *const GAME_FOLDERS[] = {"save", "set", "cht", "joy", "kbd", "txt", "scr", "roms"};

// snprintf returns the length it wanted to write, without the terminator, or a negative value on
// error: 255 just fits, 256 means the name was cut.
static bool game_path_fits(int length) {
    return length >= 0 && length < SETTINGS_PATH_SIZE;
}

bool game_file_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], GameFileKind kind) {
    return game_path_fits(snprintf(path, sizeof path, GAME_FILE_PATTERNS[kind], app->session.HomeDir,
                                   app->session.GameName));
}

bool game_slot_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], SlotFileKind kind, int slot) {
    return game_path_fits(snprintf(path, sizeof path, SLOT_FILE_PATTERNS[kind], app->session.HomeDir,
                                   app->session.GameName, slot));
}

void game_files_make_folders(const App *app) {
    for (const char *folder : GAME_FOLDERS) {
        char path[SETTINGS_PATH_SIZE];
        // A folder whose path is too long is skipped and the others are still handled.
        if (game_path_fits(snprintf(path, sizeof path, "%s/%s", app->session.HomeDir, folder))) {
            mkdir(path, 0777);   // an existing folder makes this fail harmlessly
            save_file_remove_leftovers(path);
        }
    }
}
