// Drawing on RGB pictures for the data-file generator.
#include "tools/art/art_canvas.h"

#include <cstring>

#include "frontend/font_6x10.h"

// 3x5 capitals for the names of control codes, one row a byte, bit 2 the
// leftmost column.
struct ArtMicroGlyph {
    char code;
    uint8_t rows[ART_MICRO_HEIGHT];
};

// In 'A' the first row 0x2 (binary 010) lights the middle column and 0x5 (101) the two outer ones.
static const ArtMicroGlyph ART_MICRO_FONT[] = {
    {'A', {0x2, 0x5, 0x7, 0x5, 0x5}},
    {'B', {0x6, 0x5, 0x6, 0x5, 0x6}},
    {'C', {0x3, 0x4, 0x4, 0x4, 0x3}},
    {'D', {0x6, 0x5, 0x5, 0x5, 0x6}},
    {'E', {0x7, 0x4, 0x6, 0x4, 0x7}},
    {'K', {0x5, 0x5, 0x6, 0x5, 0x5}},
    {'L', {0x4, 0x4, 0x4, 0x4, 0x7}},
    {'O', {0x2, 0x5, 0x5, 0x5, 0x2}},
    {'P', {0x6, 0x5, 0x6, 0x4, 0x4}},
    {'R', {0x6, 0x5, 0x6, 0x5, 0x5}},
    {'S', {0x3, 0x4, 0x2, 0x1, 0x6}},
    {'T', {0x7, 0x2, 0x2, 0x2, 0x2}},
    {'^', {0x2, 0x5, 0x0, 0x0, 0x0}},
};

FrameRgb art_canvas(int width, int height, ArtColour fill) {
    FrameRgb canvas;
    canvas.width = width;
    canvas.height = height;
    // The cast comes first so that the whole product is computed in size_t, not int.
    canvas.rgb.resize(static_cast<size_t>(width) * height * 3);
    art_box(canvas, 0, 0, width, height, fill);
    return canvas;
}

// Unlike art_set this has no bounds check: x and y must lie on the canvas, and so must a rectangle
// given to art_fade, which reads through here.
ArtColour art_pixel(const FrameRgb &canvas, int x, int y) {
    const uint8_t *p = &canvas.rgb[(static_cast<size_t>(y) * canvas.width + x) * 3];
    return {p[0], p[1], p[2]};
}

void art_set(FrameRgb &canvas, int x, int y, ArtColour colour) {
    // Clipping pixel by pixel here lets boxes, frames, bevels and text hang over any edge.
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) {
        return;
    }
    uint8_t *p = &canvas.rgb[(static_cast<size_t>(y) * canvas.width + x) * 3];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

void art_box(FrameRgb &canvas, int x, int y, int w, int h, ArtColour colour) {
    for (int j = y; j < y + h; j++) {
        for (int i = x; i < x + w; i++) {
            art_set(canvas, i, j, colour);
        }
    }
}

void art_frame(FrameRgb &canvas, int x, int y, int w, int h, ArtColour colour) {
    art_box(canvas, x, y, w, 1, colour);
    art_box(canvas, x, y + h - 1, w, 1, colour);
    art_box(canvas, x, y, 1, h, colour);
    art_box(canvas, x + w - 1, y, 1, h, colour);
}

void art_bevel(FrameRgb &canvas, int x, int y, int w, int h, int width, ArtColour light, ArtColour dark) {
    // Each pass draws one ring, a pixel further in. Dark goes on after light, so the top right and
    // bottom left corner pixels of every ring end up dark.
    for (int k = 0; k < width; k++) {
        art_box(canvas, x + k, y + k, w - 2 * k, 1, light);
        art_box(canvas, x + k, y + k, 1, h - 2 * k, light);
        art_box(canvas, x + k, y + h - 1 - k, w - 2 * k, 1, dark);
        art_box(canvas, x + w - 1 - k, y + k, 1, h - 2 * k, dark);
    }
}

ArtColour art_mix(ArtColour a, ArtColour b, int t) {
    // Keep t within 0 (gives a) to 256 (gives b); beyond that the result can leave the byte range.
    // The division drops the fraction towards a: from 200 to 100 at t 96 the step is -37.5, cut to
    // -37, giving 163.
    auto mix = [t](int p, int q) { return static_cast<uint8_t>(p + (q - p) * t / 256); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

void art_vertical_gradient(FrameRgb &canvas, int y0, int y1, ArtColour top, ArtColour bottom) {
    for (int y = y0; y < y1; y++) {
        // Dividing by the row count less one makes the last row exactly `bottom`: five rows get t
        // 0, 64, 128, 192, 256. A single row would divide by zero, so it takes `top`.
        const int t = y1 - y0 > 1 ? (y - y0) * 256 / (y1 - y0 - 1) : 0;
        art_box(canvas, 0, y, canvas.width, 1, art_mix(top, bottom, t));
    }
}

void art_fade(FrameRgb &canvas, int x, int y, int w, int h, ArtColour toward, int t) {
    for (int j = y; j < y + h; j++) {
        for (int i = x; i < x + w; i++) {
            art_set(canvas, i, j, art_mix(art_pixel(canvas, i, j), toward, t));
        }
    }
}

// A glyph of either font: one byte a row, the leftmost of `width` columns
// in the highest bit; each set bit drawn as a scale x scale box.
static void art_bitmap(FrameRgb &canvas, int x, int y, const uint8_t *rows, int width, int height, int scale,
                       ArtColour colour) {
    for (int row = 0; row < height; row++) {
        for (int col = 0; col < width; col++) {
            // The bits sit at the low end of the byte: with width 3, column 0 tests bit 2 and
            // column 2 tests bit 0. Clear bits draw nothing, so the background shows through.
            if (rows[row] & (1 << (width - 1 - col))) {
                art_box(canvas, x + col * scale, y + row * scale, scale, scale, colour);
            }
        }
    }
}

void art_glyph(FrameRgb &canvas, int x, int y, uint8_t code, int scale, ArtColour colour) {
    art_bitmap(canvas, x, y, &font_6x10[code * FONT_6X10_HEIGHT], FONT_6X10_WIDTH, FONT_6X10_HEIGHT, scale,
               colour);
}

void art_text(FrameRgb &canvas, int x, int y, const char *text, int scale, ArtColour colour) {
    // A newline has no special meaning here and is drawn as a glyph like any other code.
    for (int i = 0; text[i] != '\0'; i++) {
        art_glyph(canvas, x + i * FONT_6X10_WIDTH * scale, y, static_cast<uint8_t>(text[i]), scale, colour);
    }
}

int art_text_width(const char *text, int scale) {
    // Counts whole cells, including whatever blank columns the last glyph has.
    return static_cast<int>(std::strlen(text)) * FONT_6X10_WIDTH * scale;
}

static const ArtMicroGlyph *art_micro_glyph(char code) {
    for (const ArtMicroGlyph &glyph : ART_MICRO_FONT) {
        if (glyph.code == code) {
            return &glyph;
        }
    }
    return nullptr;
}

void art_micro_text(FrameRgb &canvas, int x, int y, const char *text, int scale, ArtColour colour) {
    for (int i = 0; text[i] != '\0'; i++) {
        const ArtMicroGlyph *glyph = art_micro_glyph(text[i]);
        if (glyph == nullptr) {
            // A character without a glyph still takes up its place, since x comes from the index
            // i; this keeps the text in step with art_micro_width.
            continue;
        }
        art_bitmap(canvas, x + i * ART_MICRO_ADVANCE * scale, y, glyph->rows, ART_MICRO_WIDTH, ART_MICRO_HEIGHT,
                   scale, colour);
    }
}

int art_micro_width(const char *text, int scale) {
    const int n = static_cast<int>(std::strlen(text));
    // The gap after the last glyph is left out: three characters at scale 2 give (3 * 4 - 1) * 2 =
    // 22. Empty text needs its own case, or the width would be negative.
    return n == 0 ? 0 : (n * ART_MICRO_ADVANCE - 1) * scale;
}
