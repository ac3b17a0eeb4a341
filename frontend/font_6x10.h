// The one built-in font: 6x10 pixel glyphs for the 256 Latin-1 codes, with
// the VT100 special graphics (box drawing and friends) in the control codes
// 1-31. One byte per glyph row, bit 5 the leftmost column, bits 6-7 zero.
// The table is generated from the X11 misc-fixed 6x10 font by
// tools/font_from_pcf.py.
#pragma once

#include <cstdint>

constexpr int FONT_6X10_GLYPHS = 256;
constexpr int FONT_6X10_WIDTH = 6;
constexpr int FONT_6X10_HEIGHT = 10;

// Glyph k is the 10 bytes at FONT_6X10_HEIGHT * k, top row first.
extern const uint8_t font_6x10[FONT_6X10_GLYPHS * FONT_6X10_HEIGHT];
