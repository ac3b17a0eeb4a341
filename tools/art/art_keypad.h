// The keypad skins the program ships: where each character sits in the
// pictures, so that the generator draws them there and the tests find
// them there.
//
// A skin picture is 150x150: cell (row, column) has its centre at
// 43 x index + 32 in each direction, inside a 40x40 key. The four
// characters of a cell sit where the face buttons sit on the handheld: Y on
// top, A on the left, X at the bottom, B on the right. Printable characters
// are glyphs of the program's 6x10 font; control codes and the space are
// short names in a 3x5 micro font. The highlight picture holds the nine
// cells enlarged, one 64x64 tile each, the glyphs at twice the size.
#pragma once

#include <cstdint>
#include <string>

struct ArtSlot {
    int dx;   // top-left corner of the character's 6x10 (or 12x20) box from the cell centre
    int dy;
};

constexpr int ART_KEYPAD_CELL_BOX = 40;   // key size on the keypad picture
constexpr int ART_KEYPAD_SCALE = 1;
constexpr int ART_TILE_SCALE = 2;

// Y, A, X, B: the order of the layout table.
constexpr ArtSlot ART_KEYPAD_SLOTS[4] = {{-3, -17}, {-17, -5}, {-3, 7}, {11, -5}};
constexpr ArtSlot ART_TILE_SLOTS[4] = {{-6, -29}, {-28, -10}, {-6, 9}, {16, -10}};

// Centre of cell index 0..2 (row or column) on the keypad picture and in the tile picture.
constexpr int art_keypad_centre(int index) { return 43 * index + 32; }
constexpr int art_tile_centre(int index) { return 64 * index + 32; }

// The name drawn for a control code or the space (what it does in the
// text-entry screens), nullptr for a printable character or 0.
const char *art_control_name(uint32_t code);

// Draws the twelve pictures of skin `name` ("default" or "classic") into
// folder; false when the skin is unknown or a file cannot be written.
bool art_write_skin(const std::string &folder, const char *name);
