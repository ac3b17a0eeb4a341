// Which console key each character of the on-screen keypad types during
// the game. The keypad's own "#" sits on the symbol page with the other
// punctuation; the console's pound key is typed with "$" instead, so "#"
// types nothing.
#include "frontend/kbd.h"

struct KbdKeypadChar {
    ConsoleKey code;
    int ch;   // 0: no character types this key
};

static const KbdKeypadChar KBD_KEYPAD_CHARS[] = {
    {0, '0'}, {1, '1'}, {2, '2'}, {3, '3'}, {4, '4'},
    {5, '5'}, {6, '6'}, {7, '7'}, {8, '8'}, {9, '9'},
    {KBD_KEY_STAR, '*'},
    {KBD_KEY_POUND, '$'},
    {KBD_KEY_FIRE1, 0}, {KBD_KEY_FIRE2, 0},
    {KBD_KEY_UP, 0}, {KBD_KEY_DOWN, 0}, {KBD_KEY_LEFT, 0}, {KBD_KEY_RIGHT, 0},
    {KBD_KEY_RESET, 0}, {KBD_KEY_USER1, 0}, {KBD_KEY_USER2, 0},
};

ConsoleKey kbd_keypad_char_to_key(int ch) {
    if (ch == 0) {
        return KBD_KEY_UNASSIGNED;
    }
    for (const KbdKeypadChar &entry : KBD_KEYPAD_CHARS) {
        if (entry.ch == ch) {
            return entry.code;
        }
    }
    return KBD_KEY_UNASSIGNED;
}
