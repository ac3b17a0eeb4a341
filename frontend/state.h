// Save states and the selection of the current game: five slots per game,
// each a gzip-compressed snapshot of the whole console ("save/sav_<game>_<n>.stz")
// with a PNG thumbnail of the picture beside it ("save/sav_<game>_<n>.png"),
// and the slot table the main menu shows.
//
// A state file is checked before anything in it is used; one that fails the
// check, is cut short or cannot be read is refused and the console keeps
// running as it was. Saving goes through a temporary file, so a failed save
// keeps the slot's previous state.
#pragma once

struct App;

// Why a slot or state file operation failed: its non-zero results.
enum StateFailure : int {
    STATE_FAIL_SLOT = 1,     // no such slot
    STATE_FAIL_NAME,         // the file's path would not fit PATH_MAX
    STATE_FAIL_MISSING,      // no such file
    STATE_FAIL_READ,         // the file cannot be read
    STATE_FAIL_DAMAGED,      // not a state file, or a damaged one
    STATE_FAIL_WRITE,        // the file cannot be written
    STATE_FAIL_CART,         // a banked cartridge's state, and that cartridge is not running (nor found)
};

// A few words for the user on a result above: "no such slot", "no saved
// state there", "not a saved state, or damaged", ...; for a write, the
// system's reason when one was given (save_error, the errno of the failed
// step), e.g. "No space left on device".
const char *state_failure_text(int result, int save_error);

// The game name inside a file's base name (no folder, no extension): of a
// state file name "sav_<game>_<slot>" or "sav_<game>_resume" the <game>,
// otherwise all of it;
// into `out` of SETTINGS_NAME_SIZE bytes, cut to fit (`base` may be `out`).
void game_name_from(const char *base, char *out);

// Makes `name` the current game: sets GameName from the part after the
// last "/" (a state file name "sav_<game>_<slot>" gives <game>; empty
// gives "default"), refreshes the slot table and the comment flag.
void game_files_select(App *app, const char *name);

// Saves the console into slot 0..4 of the current game, with its thumbnail
// (written before the state; see state_save.cpp). 0, or a StateFailure
// (STATE_FAIL_SLOT, 1, when the slot is out of range), the slot's files
// then kept as they were; after STATE_FAIL_WRITE errno holds the reason of
// the failed step, or 0.
int state_save_slot(App *app, int slot);

// Saves the console as a ".stz" state file at `path` (no thumbnail),
// through a temporary file. 0, or STATE_FAIL_WRITE with the old file kept.
int state_save_file(App *app, const char *path);

// Loads slot 0..4 of the current game. 0, or a StateFailure.
int state_load_slot(App *app, int slot);

// Loads a state file: ".stz" (any case) as gzip, any other name as the
// uncompressed bytes. 0, or a StateFailure with the console left as it was:
// a state of a banked cartridge (its cartridge section names it) is refused with
// STATE_FAIL_CART, and a line on standard error, unless that cartridge runs.
int state_load_file(App *app, const char *path);

// Removes the slot's state file and, for slots 1 to 4, its thumbnail.
// 0, or non-zero when the slot is out of range or the file cannot be removed.
int state_delete_slot(App *app, int slot);

// Loads a state file given on the command line or chosen in the file
// browser, then makes its game current and loads that game's keyboard,
// joystick, cheat and settings files. A banked cartridge's state whose
// cartridge is not running looks for it by the game's name: "roms/<game>"
// in the data folder (HomeDir), then "<game>" beside the state, each with
// ".rom", ".col" or ".zip"; the one with the state's length and checksum
// is put in first. 0, or the failure of state_load_file (nothing changed).
int state_open_file(App *app, const char *path);
