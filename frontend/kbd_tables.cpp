// The mapping's tables: key names, button names and the built-in maps. The
// names are what the keyboard menu shows and what the keyboard mapping
// file stores, so they are spelled exactly as those expect.
#include "frontend/kbd.h"

const KbdKeyName kbd_key_names[KBD_KEY_COUNT] = {
    {0, "0"},
    {1, "1"},
    {2, "2"},
    {3, "3"},
    {4, "4"},
    {5, "5"},
    {6, "6"},
    {7, "7"},
    {8, "8"},
    {9, "9"},
    {10, "*"},
    {11, "POUND"},
    {12, "FIRE1"},
    {13, "FIRE2"},
    {14, "UP"},
    {15, "DOWN"},
    {16, "LEFT"},
    {17, "RIGHT"},
    {18, "RESET"},
    {19, "USER1"},
    {20, "USER2"},
    {21, "C_FPS"},
    {22, "C_JOY"},
    {23, "C_RENDER"},
    {24, "C_LOAD"},
    {25, "C_SAVE"},
    {26, "C_RESET"},
    {27, "C_AUTOFIRE"},
    {28, "C_INCFIRE"},
    {29, "C_DECFIRE"},
    {30, "C_SCREEN"},
    {31, "C2_FIRE1"},
    {32, "C2_FIRE2"},
    {33, "C_REWIND"},
    {34, "C_FAST"},
};

// Columns: UP RIGHT DOWN LEFT, Y B X A, SELECT START, LTRIGGER RTRIGGER,
// JOY_FIRE, JOY_UP JOY_RIGHT JOY_DOWN JOY_LEFT. With the swap active the
// d-pad plays the JOY_ column, so by default it drives the joystick, Y is
// "#", B FIRE2 (the left fire), X FIRE1 (the right fire) and A "*". The
// stick press (Space on a desktop) is the left fire too: nearly every game
// fires with the joystick half's button.
const ConsoleKey kbd_default_map[KBD_MAP_SIZE] = {
    0, 2, 1, 3,  11, 13, 12, 10,  -1, -1,  -2, -3,  13,  14, 17, 15, 16,
};

// Left shoulder held: the d-pad types 0 2 1 3; Y loads, B changes the
// render mode, X saves, A shows the frame rate.
const ConsoleKey kbd_default_map_l[KBD_MAP_SIZE] = {
    14, 17, 15, 16,  24, 23, 25, 21,  -1, -1,  -2, -3,  13,  0, 2, 1, 3,
};

// Right shoulder held: Y types 4, B rewinds while held, X switches
// auto-fire, A types 5; the d-pad types 0 up, fast-forwards down while
// held and sets the auto-fire rate right (faster) and left (slower). The
// two held keys take what the other layers have already (B is FIRE2 and
// down types 1 there), as the handheld has no button to spare.
const ConsoleKey kbd_default_map_r[KBD_MAP_SIZE] = {
    14, 17, 15, 16,  4, 33, 27, 5,  -1, -1,  -2, -3,  13,  0, 28, 34, 29,
};
