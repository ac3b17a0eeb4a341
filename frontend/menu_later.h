// The screens the main menu and its sub-menus open besides their own: the
// file browser, the cheat menu and the keyboard menu.
#pragma once

#include <cstdint>

#include "frontend/browser.h"

struct App;

// Lets the user pick a file of `kind` and loads it: 1 loaded, -1 the load
// failed, 0 cancelled.
int32_t browser_choose_file(App *app, FileKind kind);

// The cheat menu; returns 1.
int32_t cheat_menu(App *app);

// The keyboard menu.
void kbd_menu(App *app);
