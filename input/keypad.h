// The on-screen keypad: a 3x3 grid of four-character cells drawn from a
// skin of twelve pictures under "./graphics/".
//
// Only what start-up and the frame presentation call is declared so far;
// the bodies are stand-ins: no skin is loaded, nothing is drawn and the
// keypad is never open.
#pragma once

#include <cstdint>

struct SDL_Surface;

// 1 while the in-game keypad is open; the presentation then draws it.
extern int32_t keypad_active;

// Loads the current skin's twelve pictures; a missing one ends the
// program with status 1 after "can't load image %s\n" on standard output.
void keypad_load_skin();

// Makes surface the keypad's target, corner at (width - 150, height - 150).
void keypad_init(SDL_Surface *surface);

// Corner at (target width + dx - 150, target height + dy - 150).
void keypad_place(int dx, int dy);

// Draws the keypad at its placement.
void keypad_draw();
