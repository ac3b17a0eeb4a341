// Loading a cartridge the user chose: a plain ".rom"/".col" file, or the
// first entry of a ".zip" archive that is a cartridge (formats/cart.h
// tells which entries are tried, in which order), placed at 0x8000 by the
// rules of formats/cart.h, then made the current game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct App;

// Reads a cartridge file as cart_load does (an archive when `is_zip`),
// touching nothing: `bytes` holds it and `placed` how many of them go in
// (a banked cartridge's whole image). false when it is no cartridge.
bool cart_read_file(const char *path, bool is_zip, std::vector<uint8_t> *bytes, size_t *placed);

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
