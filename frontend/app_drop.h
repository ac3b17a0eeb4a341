// Files dropped on the desktop's window, and the window's title and icon.
#pragma once

struct App;

// The last file dropped on the window, when one is waiting: a cartridge
// (".rom", ".col", ".zip") or a saved state (".stz", ".sta") is loaded by
// the loaders the file browser hands a chosen file to, and said in the
// hotkeys' message line ("File loaded !", or what the load adds); any
// other file, or one that does not load, gives "Can't load file !" and the
// game goes on as it was. A file dropped while a menu is up waits for the
// game.
void app_drop_take(App *app);

// A game file (a regular file of at most 255 characters) started with the
// loader of "Load Rom" (.rom, .col, .zip) or "Load State" (.stz, .sta): 0
// loaded, otherwise the game goes on as it was.
int app_load_game(App *app, const char *path);

// A dropped file waits to be loaded.
bool app_drop_waiting(const App *app);

// The window's title: "ColecoWiz" and the game's name once one is loaded;
// the icon (icon.png of the program's files) once for each window. Only
// the changes reach the window, so this runs every frame for next to
// nothing.
void app_window_update(App *app);
