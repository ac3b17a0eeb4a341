// Cheats: bytes of console RAM forced to a value once per frame, ten per
// game, kept in the session and in the game's ".cht" file (the record and
// the file's text: formats/cheat_file.h).
//
// A cheat writes its one byte straight into the machine's memory image
// (machine_poke): the RAM mirrors are not updated and the write does not go
// through the console's memory-write path, so a game reading the same cell
// through another mirror still sees what it wrote itself.
#pragma once

#include "formats/cheat_file.h"

struct App;

// Writes the value of every enabled cheat into the machine. Run at the
// start of every frame's input step.
void cheat_apply(App *app);

// Replaces the cheat table with a ".cht" file. A missing file gives an
// empty table. Always 0.
int cheat_load_file(App *app, const char *path);

// cheat_load_file of the current game's "cht/<game>.cht". Always 0.
int cheat_load(App *app);

// Writes every non-empty cheat to the current game's ".cht" file. 0, or 1
// when the file cannot be written (the previous file is then kept).
int cheat_save(App *app);

// Makes cheat `slot` (0..9) from a line of the shared list "cheat.txt":
// "<address hex>-<value hex> <name>". The cheat is enabled. False, with the
// slot unchanged, when the line does not start with the two numbers (or the
// slot is out of range).
bool cheat_from_list_line(App *app, int slot, const char *line);
