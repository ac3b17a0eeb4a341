// Save-state slots and the selection of the current game: the slot table
// shown by the main menu and the name every per-game file is built from.
#pragma once

#include <cstdint>

struct SDL_Surface;

constexpr int STATE_SLOT_COUNT = 5;

// One save slot of the current game, as found on disk.
struct SlotInfo {
    SDL_Surface *thumbnail;   // 136x104 screen-format surface, made at start-up
    uint8_t used;             // 1: the slot's state file exists
    uint8_t has_thumb;        // 1: thumbnail holds this slot's picture
    int32_t mtime;            // state file's modification time, seconds since the epoch
};

// Makes `name` the current game: sets GameName from the part after the
// last "/" (a state file name "sav_<game>_<slot>" gives <game>; empty
// gives "default"), refreshes the slot table and the comment flag.
void game_files_select(const char *name);
