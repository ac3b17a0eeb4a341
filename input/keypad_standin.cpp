// Stand-ins until the keypad exists.
#include "input/keypad.h"

int32_t keypad_active = 0;

void keypad_load_skin() {}

void keypad_init(SDL_Surface *) {}

void keypad_place(int, int) {}

void keypad_draw() {}
