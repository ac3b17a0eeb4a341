// The keypad's characters, and the skin images that show them.
#include "frontend/keypad.h"

// Control codes of the number page, handed to the text-entry users.
constexpr uint32_t KEYPAD_TAB = 0x09;

// Per cell: the characters of Y, A, X and B, then the closing 0.
const uint32_t keypad_layout[KEYPAD_LAYERS][KEYPAD_ROWS][KEYPAD_COLUMNS][KEYPAD_CELL_CODES] = {
    {   // layer 0: letters
        {{',', 'a', 'b', 'c', 0}, {'.', 'd', 'e', 'f', 0}, {'!', 'g', 'h', 'i', 0}},
        {{'-', 'j', 'k', 'l', 0}, {KEYPAD_TAB, 'm', ' ', 'n', 0}, {'|', 'o', 'p', 'q', 0}},
        {{'(', 'r', 's', 't', 0}, {':', 'u', 'v', 'w', 0}, {')', 'x', 'y', 'z', 0}},
    },
    {   // layer 1: capitals (right shoulder held on the letter page)
        {{'^', 'A', 'B', 'C', 0}, {'\\', 'D', 'E', 'F', 0}, {'*', 'G', 'H', 'I', 0}},
        {{'_', 'J', 'K', 'L', 0}, {KEYPAD_TAB, 'M', ' ', 'N', 0}, {'"', 'O', 'P', 'Q', 0}},
        {{'=', 'R', 'S', 'T', 0}, {';', 'U', 'V', 'W', 0}, {'/', 'X', 'Y', 'Z', 0}},
    },
    {   // layer 2: digits and editing codes
        {{0x03, 0, 0x0C, '1', 0}, {0x0B, 0, 0x10, '2', 0}, {0x04, 0, 0x0C, '3', 0}},
        {{0x0E, 0, 0, '4', 0}, {KEYPAD_TAB, 0x11, ' ', '5', 0}, {0x0A, 0, 0x12, '6', 0}},
        {{0, 0, 0, '7', 0}, {0, 0, 0, '8', 0}, {0x0F, 0, '0', '9', 0}},
    },
    {   // layer 3: symbols (right shoulder held on the number page)
        {{',', '(', '.', ')', 0}, {'"', '<', '\'', '>', 0}, {'-', '[', '_', ']', 0}},
        {{'!', '{', '?', '}', 0}, {KEYPAD_TAB, 0, ' ', 0, 0}, {'+', '\\', '=', '/', 0}},
        {{':', '@', ';', '#', 0}, {'~', '$', '`', '%', 0}, {'*', '^', '|', '&', 0}},
    },
};

// Each layer's centre picture, outer picture and highlight tiles.
const char *const keypad_image_names[KEYPAD_IMAGE_COUNT] = {
    "/keys.png", "/keys_t.png", "/keys_s.png",
    "/keys_c.png", "/keys_c_t.png", "/keys_s_c.png",
    "/nums.png", "/nums_t.png", "/nums_s.png",
    "/nums_c.png", "/nums_c_t.png", "/nums_s_c.png",
};
