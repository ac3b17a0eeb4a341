// The keyboard mapping file ".kbd" of a game on disk: the three key maps,
// one "NAME=code" line per map entry (formats/kbd_file.h). A file always
// holds all 51 entries; reading one that names only some gives the
// built-in maps for the others.
#pragma once

struct App;

// Writes the three maps to `path`: 0, or 1 when the file cannot be written
// (the previous file is then kept as it was).
int kbd_save_file(App *app, const char *path);
int kbd_save(App *app);        // the current game's "kbd/<game>.kbd"

// Reads a mapping file over the built-in maps and makes the result the
// current maps: 0, or 1 (maps unchanged) when it cannot be opened. Either
// way both shift layers are released afterwards.
int kbd_load_file(App *app, const char *path);

// Loads the current game's ".kbd" file into the key maps. Non-zero, with
// nothing changed, when the game has no such file.
int kbd_load(App *app);
