// Names of the per-game files: every one is built from the session's HomeDir
// and GameName into a 256-byte buffer, in a folder of its own under HomeDir.
//
// A name that does not fit the buffer is refused rather than cut: a cut
// name would be some other file (all five slots, or a slot's state and its
// thumbnail, would share one name).
#pragma once

#include "frontend/settings.h"

struct App;

enum GameFileKind {
    GAME_FILE_SETTINGS,   // "%s/set/%s.set"
    GAME_FILE_JOYSTICK,   // "%s/joy/%s.joy"
    GAME_FILE_KEYBOARD,   // "%s/kbd/%s.kbd"
    GAME_FILE_CHEATS,     // "%s/cht/%s.cht"
    GAME_FILE_COMMENT,    // "%s/txt/%s.txt"
};

enum SlotFileKind {
    SLOT_FILE_STATE,      // "%s/save/sav_%s_%d.stz"
    SLOT_FILE_THUMBNAIL,  // "%s/save/sav_%s_%d.png"
};

// The current game's file of that kind. False when the name is longer
// than 255 characters.
bool game_file_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], GameFileKind kind);

// The file of save slot `slot` (0..4) of the current game. False when the
// name is longer than 255 characters.
bool game_slot_path(const App *app, char (&path)[SETTINGS_PATH_SIZE], SlotFileKind kind, int slot);

// Creates the folders the per-game files, screenshots and cartridges live
// in under HomeDir when they are missing, so that the first save on a fresh
// installation finds its folder, and removes what saves killed half-way
// left in them (frontend/save_file.h). Failures are silent (a save reports
// them).
void game_files_make_folders(const App *app);
