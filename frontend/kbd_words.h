// The word a screen, a hint or the keyboard menu shows for a handheld
// button: on the handheld its own name (SELECT, START, A, B, X, Y, L, R),
// on the desktop the key that plays it now ("Tab", "Return", "Z").
#pragma once

#include <cstddef>

#include "frontend/buttons.h"

// The word for one button bit (BUTTON_X ...); "?" for anything else.
const char *kbd_button_word(ButtonMask button);

// The same for the build named (a test asks for both).
const char *kbd_button_word_on(ButtonMask button, bool desktop);

// `text` into `out` with every word `name` standing on its own ("X" in
// "press X to confirm", not in "Exit") given as kbd_button_word(button):
// a hint written with the handheld's name shows the desktop's key.
void kbd_words_name_button(const char *text, const char *name, ButtonMask button, char *out, size_t size);
