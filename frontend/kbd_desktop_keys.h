// The keyboard menu's desktop pages (frontend/menu_kbd.h): the working copy
// of the desktop's bindings and the key that sets one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/menu.h"

// Whether a page is one of the two desktop pages.
bool kbd_desktop_page(int32_t page);

// The binding row entry line `line` (0..14) of `page` shows, -1 for none.
int kbd_desktop_row(int32_t page, int line);

// The live bindings into the copy; no row awaits a key.
void kbd_desktop_load(KbdMenuCopy *copy);

// The built-in keys into the copy.
void kbd_desktop_defaults(KbdMenuCopy *copy);

// A row's label ("START_2   :") and the key it has in the copy ("press a
// key" while it awaits one).
void kbd_desktop_label(int row, char *text, size_t size);
void kbd_desktop_value(const KbdMenuCopy &copy, int row, char *text, size_t size);

// The key pressed for the row awaiting one: it takes the key (leaving any
// other row that had it), or keeps its own for Escape. false when no row
// awaits one.
bool kbd_desktop_take_key(KbdMenuCopy *copy, int32_t key);
