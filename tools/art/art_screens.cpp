// The full-screen pictures and the thumbnail placeholder.
#include "tools/art/art_screens.h"

#include <cstdint>

#include "tools/art/art_canvas.h"

// The console's eight rainbow colours as the demo cartridge shows them
// (TMS9918 palette entries 6, 9, 10, 11, 3, 7, 5, 13).
static const ArtColour ART_RAINBOW[8] = {
    {183, 94, 81}, {255, 137, 125}, {202, 193, 94}, {222, 208, 135},
    {94, 220, 120}, {101, 219, 239}, {125, 117, 252}, {180, 105, 188},
};

// The frame around the slot picture at (170, 125), 136x104.
constexpr int ART_THUMB_X = 170;
constexpr int ART_THUMB_Y = 125;

// A rainbow band across the screen, each colour a 40-pixel run.
static void art_rainbow_band(FrameRgb &canvas, int y, int h, int brightness) {
    for (int i = 0; i < 8; i++) {
        const ArtColour c = art_mix({0, 0, 0}, ART_RAINBOW[i], brightness);
        art_box(canvas, i * ART_SCREEN_WIDTH / 8, y, ART_SCREEN_WIDTH / 8, h, c);
    }
}

// Stars from a fixed linear congruential sequence, so every build draws
// the same sky.
static void art_stars(FrameRgb &canvas, int y0, int y1, int count) {
    uint32_t seed = 12345;
    for (int i = 0; i < count; i++) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % ART_SCREEN_WIDTH);
        seed = seed * 1103515245u + 12345u;
        const int y = y0 + static_cast<int>((seed >> 8) % (y1 - y0));
        const uint8_t v = static_cast<uint8_t>(90 + (seed >> 24) % 120);
        art_set(canvas, x, y, {v, v, static_cast<uint8_t>(v + 30 > 255 ? 255 : v + 30)});
    }
}

// Text centred on the screen.
static void art_centred_text(FrameRgb &canvas, int y, const char *text, int scale, ArtColour colour) {
    art_text(canvas, (ART_SCREEN_WIDTH - art_text_width(text, scale)) / 2, y, text, scale, colour);
}

// The title in big letters shaded from light yellow to red like the demo
// cartridge's logo, over a dark red shadow.
static void art_title(FrameRgb &canvas, int y, const char *text, int scale) {
    const int x = (ART_SCREEN_WIDTH - art_text_width(text, scale)) / 2;
    art_text(canvas, x + 3, y + 3, text, scale, {70, 10, 10});
    FrameRgb letters = art_canvas(ART_SCREEN_WIDTH, ART_SCREEN_HEIGHT, {0, 0, 0});
    art_text(letters, x, y, text, scale, {255, 255, 255});
    const int h = 10 * scale;
    for (int j = y; j < y + h; j++) {
        const int t = (j - y) * 256 / h;
        const ArtColour shade = t < 128 ? art_mix({255, 244, 150}, {222, 190, 60}, t * 2)
                                        : art_mix({255, 140, 110}, {212, 60, 50}, (t - 128) * 2);
        for (int i = 0; i < ART_SCREEN_WIDTH; i++) {
            if (art_pixel(letters, i, j).r != 0) {
                art_set(canvas, i, j, shade);
            }
        }
    }
}

FrameRgb art_splash() {
    FrameRgb canvas = art_canvas(ART_SCREEN_WIDTH, ART_SCREEN_HEIGHT, {0, 0, 0});
    art_vertical_gradient(canvas, 0, 200, {10, 14, 46}, {0, 0, 0});
    art_stars(canvas, 0, 180, 140);
    art_rainbow_band(canvas, 36, 3, 256);
    art_title(canvas, 62, "ColecoWiz", 5);
    art_centred_text(canvas, 128, "a ColecoVision emulator", 1, {230, 230, 240});
    art_centred_text(canvas, 142, "for the GP2X Wiz", 1, {230, 230, 240});
    art_rainbow_band(canvas, 170, 3, 256);
    return canvas;
}

FrameRgb art_menu_background() {
    FrameRgb canvas = art_canvas(ART_SCREEN_WIDTH, ART_SCREEN_HEIGHT, {0, 0, 0});
    art_vertical_gradient(canvas, 0, ART_SCREEN_HEIGHT, {16, 20, 40}, {6, 8, 18});
    art_rainbow_band(canvas, 0, 2, 110);
    art_rainbow_band(canvas, ART_SCREEN_HEIGHT - 2, 2, 110);
    art_frame(canvas, ART_THUMB_X - 2, ART_THUMB_Y - 2, ART_THUMB_WIDTH + 4, ART_THUMB_HEIGHT + 4, {36, 42, 66});
    return canvas;
}

FrameRgb art_help_background() {
    FrameRgb canvas = art_canvas(ART_SCREEN_WIDTH, ART_SCREEN_HEIGHT, {0, 0, 0});
    art_vertical_gradient(canvas, 0, ART_SCREEN_HEIGHT, {8, 24, 32}, {3, 10, 16});
    // Faint rules under the text rows, like lined paper.
    for (int y = 9; y < ART_SCREEN_HEIGHT; y += 10) {
        for (int x = 0; x < ART_SCREEN_WIDTH; x++) {
            art_set(canvas, x, y, art_mix(art_pixel(canvas, x, y), {40, 80, 96}, 48));
        }
    }
    art_frame(canvas, ART_THUMB_X - 2, ART_THUMB_Y - 2, ART_THUMB_WIDTH + 4, ART_THUMB_HEIGHT + 4, {24, 46, 58});
    return canvas;
}

FrameRgb art_thumb_placeholder() {
    FrameRgb canvas = art_canvas(ART_THUMB_WIDTH, ART_THUMB_HEIGHT, {22, 24, 34});
    // Thin diagonal stripes: an empty slot, not a black game picture.
    for (int y = 0; y < ART_THUMB_HEIGHT; y++) {
        for (int x = 0; x < ART_THUMB_WIDTH; x++) {
            if ((x + y) % 8 == 0) {
                art_set(canvas, x, y, {30, 33, 46});
            }
        }
    }
    art_frame(canvas, 0, 0, ART_THUMB_WIDTH, ART_THUMB_HEIGHT, {84, 92, 124});
    const char *text = "no picture";
    const int w = art_text_width(text, 1);
    art_box(canvas, (ART_THUMB_WIDTH - w) / 2 - 4, 44, w + 8, 16, {22, 24, 34});
    art_text(canvas, (ART_THUMB_WIDTH - w) / 2, 47, text, 1, {150, 156, 180});
    return canvas;
}
