// The names a user reads for the console keys. The key map file's names
// (FIRE1, FIRE2) are numbers that say nothing about which button is meant;
// the user sees which half of the controller the button belongs to.
#include "frontend/kbd.h"

const char *kbd_key_label(int32_t code) {
    switch (code) {
    case KBD_KEY_FIRE1: return "RIGHT FIRE";   // the keypad half's button
    case KBD_KEY_FIRE2: return "LEFT FIRE";    // the joystick half's: most games fire with it
    case KBD_KEY_C2_FIRE1: return "P2 R FIRE";
    case KBD_KEY_C2_FIRE2: return "P2 L FIRE";
    default: return kbd_key_names[code].name;
    }
}
