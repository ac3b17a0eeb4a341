// Cheats: bytes of console RAM forced to a value once per frame, ten per
// game, kept in the session and in the game's ".cht" file (the record and
// the file's text: formats/cheat_file.h).
//
// A cheat acts on the console's RAM only, as a write of the game itself
// would: a cheat at 0x6000-0x7FFF sets that RAM byte, so every one of its
// eight mirrors reads the value. A cheat at any other address (the BIOS,
// the unused area) is kept in the table and in the file but does nothing;
// cheat_address_in_ram (formats/cheat_file.h) is the one place that says
// which addresses count.
#pragma once

#include <cstdint>

#include "core/machine.h"
#include "formats/cheat_file.h"

struct App;

// Writes the value of every enabled cheat into the console's RAM; cheats
// outside it are passed over. Run at the start of every frame's input step.
void cheat_apply(App *app);


// Replaces the cheat table with a ".cht" file: 0; 1, with the table
// unchanged, when the file cannot be read whole (missing, no regular file,
// a read error, longer than a cheat file can be).
int cheat_load_file(App *app, const char *path);

// cheat_load_file of the current game's "cht/<game>.cht"; a missing file
// gives an empty table and 0, one that cannot be read an empty table too
// (the cheats of the game before never stay) and 1.
int cheat_load(App *app);

// Writes every non-empty cheat to the current game's ".cht" file. 0, or 1
// when the file cannot be written (the previous file is then kept).
int cheat_save(App *app);

// Makes cheat `slot` (0..9) from a line of the shared list "cheat.txt":
// "<address hex>-<value hex> <name>". The cheat is enabled. False, with the
// slot unchanged, when the line does not start with the two numbers (or the
// slot is out of range).
bool cheat_from_list_line(App *app, int slot, const char *line);
