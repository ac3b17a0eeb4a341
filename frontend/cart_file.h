// Loading a cartridge the user chose: a plain ".rom"/".col" file, or the
// first entry of a ".zip" archive that is a cartridge (formats/cart.h
// tells which entries are tried, in which order), placed at 0x8000 by the
// rules of formats/cart.h, then made the current game.
#pragma once

struct App;

// Loads a plain cartridge file into the machine; true when it is a
// cartridge. A refused file changes nothing.
bool cart_load_file(App *app, const char *path);

// Loads a game chosen by the user and makes it current: the file is read
// and checked, then the game is named after the file without its
// extension, the cartridge placed, the console reset and the game's
// keyboard, joystick, cheat and settings files loaded. 0 on success; 1 on
// failure, with the running game, its name and its slots untouched. A
// cartridge cut to 32 KB is said on standard error and left in
// session.load_note for the menu's line (nullptr after any other load).
int cart_load(App *app, const char *path, bool is_zip);
