// Drawing on 8-bit RGB pictures for the data-file generator: boxes,
// gradients, bevels, and text in the program's own 6x10 font (scaled by
// whole factors) or in a 3x5 micro font for the names of control codes.
#pragma once

#include <cstdint>

#include "tools/frame_png.h"

struct ArtColour {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

constexpr int ART_MICRO_WIDTH = 3;
constexpr int ART_MICRO_HEIGHT = 5;
constexpr int ART_MICRO_ADVANCE = 4;

FrameRgb art_canvas(int width, int height, ArtColour fill);

ArtColour art_pixel(const FrameRgb &canvas, int x, int y);

// Clipped to the canvas.
void art_set(FrameRgb &canvas, int x, int y, ArtColour colour);
void art_box(FrameRgb &canvas, int x, int y, int w, int h, ArtColour colour);
void art_frame(FrameRgb &canvas, int x, int y, int w, int h, ArtColour colour);

// Light top and left edge, dark bottom and right edge, `width` pixels wide.
void art_bevel(FrameRgb &canvas, int x, int y, int w, int h, int width, ArtColour light, ArtColour dark);

// Rows y0..y1 (exclusive) shaded from top to bottom.
void art_vertical_gradient(FrameRgb &canvas, int y0, int y1, ArtColour top, ArtColour bottom);

// a + (b - a) x t / 256 per component.
ArtColour art_mix(ArtColour a, ArtColour b, int t);

// Every pixel of the rectangle moved towards `toward` by t / 256.
void art_fade(FrameRgb &canvas, int x, int y, int w, int h, ArtColour toward, int t);

// A glyph of the 6x10 font, each font pixel drawn as scale x scale.
void art_glyph(FrameRgb &canvas, int x, int y, uint8_t code, int scale, ArtColour colour);

// Text in the 6x10 font, no wrapping.
void art_text(FrameRgb &canvas, int x, int y, const char *text, int scale, ArtColour colour);
int art_text_width(const char *text, int scale);

// Text in the micro font (capitals and "^" only).
void art_micro_text(FrameRgb &canvas, int x, int y, const char *text, int scale, ArtColour colour);
int art_micro_width(const char *text, int scale);
