// Names of the per-game files: every one is built from the session's HomeDir
// and GameName, in a folder of its own under HomeDir.
//
// A file name holds at most NAME_MAX (255) bytes. A game name that would
// make a longer one (a state's "sav_<game>_0.stz" of a 251-byte game) is
// cut for that file and ends in "~" and a hash of the whole name, so that
// games whose long names start alike keep files of their own; shorter
// names are used as they are. A path that does not fit PATH_MAX is refused
// rather than cut: a cut path would be some other file (all five slots, or
// a slot's state and its thumbnail, would share one name).
#pragma once

#include <cstddef>

#include "frontend/settings.h"

struct App;

enum GameFileKind {
    GAME_FILE_SETTINGS,   // "%s/set/%s.set"
    GAME_FILE_JOYSTICK,   // "%s/joy/%s.joy"
    GAME_FILE_KEYBOARD,   // "%s/kbd/%s.kbd"
    GAME_FILE_CHEATS,     // "%s/cht/%s.cht"
    GAME_FILE_COMMENT,    // "%s/txt/%s.txt"
    GAME_FILE_RESUME,     // "%s/save/sav_%s_resume.stz": the state kept on leaving the game
};

enum SlotFileKind {
    SLOT_FILE_STATE,      // "%s/save/sav_%s_%d.stz"
    SLOT_FILE_THUMBNAIL,  // "%s/save/sav_%s_%d.png"
};

// The current game's file of that kind. False when the path would not fit
// PATH_MAX.
bool game_file_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], GameFileKind kind);

// The file of save slot `slot` (0..4) of the current game. False when the
// path would not fit PATH_MAX.
bool game_slot_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], SlotFileKind kind, int slot);

// `game` as the part of a file name that has `room` bytes for it: itself
// when it fits, otherwise cut to room - 9 bytes (never inside a UTF-8
// character) and "~" with eight hex digits of its hash.
void game_file_stem(const char *game, size_t room, char (&stem)[SETTINGS_NAME_SIZE]);

// Creates the folders the per-game files, screenshots and cartridges live
// in under HomeDir when they are missing, so that the first save on a fresh
// installation finds its folder, and removes what saves killed half-way
// left in them (frontend/save_file.h). Failures are silent (a save reports
// them).
void game_files_make_folders(const App *app);
