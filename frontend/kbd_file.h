// The keyboard mapping file ".kbd": the three key maps of a game, one
// "NAME=code" line per map entry, named by the button names of the maps
// ("UP".."JOY_LEFT", "L_UP".."L_JOY_LEFT", "R_UP".."R_JOY_LEFT"), the value
// the console key code. A file always holds all 51 entries; reading one
// that names only some gives the built-in maps for the others.
#pragma once

// Writes the three maps to `path`: 0, or 1 when the file cannot be written
// (the previous file is then kept as it was).
int kbd_save_file(const char *path);
int kbd_save();        // the current game's "kbd/<game>.kbd"

// Reads a mapping file over the built-in maps and makes the result the
// current maps: 0, or 1 (maps unchanged) when it cannot be opened. Either
// way both shift layers are released afterwards.
int kbd_load_file(const char *path);

// Loads the current game's ".kbd" file into the key maps. Non-zero, with
// nothing changed, when the game has no such file.
int kbd_load();
