// The keyboard mapping file: the three key maps of the current game,
// one "NAME=code" line per map entry.
#pragma once

// Loads the current game's ".kbd" file into the key maps. Non-zero, with
// nothing changed, when the game has no such file.
int kbd_load();
