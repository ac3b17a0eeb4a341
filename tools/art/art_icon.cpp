// Drawing the icon: a hand controller seen from above.
#include "tools/art/art_icon.h"

#include "tools/art/art_canvas.h"

constexpr ArtColour ART_ICON_BACK = {16, 18, 28};
constexpr ArtColour ART_ICON_BODY = {46, 48, 58};
constexpr ArtColour ART_ICON_LIGHT = {96, 100, 118};
constexpr ArtColour ART_ICON_DARK = {20, 20, 26};
constexpr ArtColour ART_ICON_KNOB = {200, 40, 40};
constexpr ArtColour ART_ICON_KEY = {200, 204, 214};

FrameRgb art_icon() {
    FrameRgb canvas = art_canvas(ART_ICON_SIZE, ART_ICON_SIZE, ART_ICON_BACK);
    // The controller's body, tall and narrow as the real one.
    art_box(canvas, 12, 2, 24, 44, ART_ICON_BODY);
    art_bevel(canvas, 12, 2, 24, 44, 1, ART_ICON_LIGHT, ART_ICON_DARK);
    // The joystick: a round red knob on its base.
    art_box(canvas, 17, 5, 14, 14, ART_ICON_DARK);
    for (int y = 0; y < 10; y++) {
        for (int x = 0; x < 10; x++) {
            const int dx = 2 * x - 9, dy = 2 * y - 9;
            if (dx * dx + dy * dy <= 100) {
                art_set(canvas, 19 + x, 7 + y, ART_ICON_KNOB);
            }
        }
    }
    // The keypad: three columns of four keys.
    for (int row = 0; row < 4; row++) {
        for (int column = 0; column < 3; column++) {
            art_box(canvas, 16 + 6 * column, 23 + 5 * row, 4, 3, ART_ICON_KEY);
        }
    }
    return canvas;
}
