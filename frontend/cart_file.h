// Loading a cartridge the user chose: a plain ".rom"/".col" file, or the
// first matching entry of a ".zip" archive, placed at 0x8000 by the rules
// of formats/cart.h, then made the current game.
#pragma once

struct App;

// Loads a plain cartridge file into the machine; true when it is a
// cartridge (a refused file may still have left its first bytes).
bool cart_load_file(App *app, const char *path);

// Loads a game chosen by the user and makes it current: the game is named
// after the file without its extension (taken before the file is read),
// then the console is reset and the game's keyboard, joystick, cheat and
// settings files are loaded. 0 on success, 1 on failure.
int cart_load(App *app, const char *path, bool is_zip);
