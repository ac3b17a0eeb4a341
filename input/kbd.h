// Control mapping: turns the handheld's buttons into the two console
// controller words once per frame, with two shift layers, hotkeys and
// auto-fire.
//
// Only the operations the console's machine start and frame end call are
// declared so far; their bodies are empty stand-ins until the button
// reader and the key maps exist.
#pragma once

// The per-frame input step, run at every frame end before the sound update:
// applies the cheats, reads the buttons, updates the controller words or
// runs the on-screen keypad, and opens the main menu on SELECT.
void kbd_frame_update();

// Puts the joystick settings back to their defaults (auto-fire off,
// period 10, first joystick active, analog/cursor swap off).
void joy_reset_defaults();

// Copies the three default key maps over the current ones.
void kbd_reset_maps();
