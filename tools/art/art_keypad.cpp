// The keypad skins, drawn from the keypad's layout table.
#include "tools/art/art_keypad.h"

#include <cstring>

#include "frontend/keypad.h"
#include "tools/art/art_canvas.h"

struct ArtSkinLook {
    const char *name;
    ArtColour panel;         // the keypad's body
    ArtColour panel_edge;
    ArtColour key;           // a key's face, flat so the characters stay crisp
    ArtColour key_light;     // its bevel
    ArtColour key_dark;
    ArtColour ink;           // printable characters
    ArtColour command;       // names of control codes
    ArtColour tile;          // an enlarged, highlighted key
    ArtColour tile_edge;
    ArtColour tile_ink;
    ArtColour tile_command;
};

// default: dark slate with white characters and a cyan highlight; classic:
// the console's own controller, black with silver keys and a red highlight.
static const ArtSkinLook ART_SKINS[] = {
    {"default", {26, 30, 44}, {92, 104, 140}, {50, 57, 82}, {78, 88, 120}, {30, 34, 50}, {236, 240, 250},
     {255, 186, 72}, {18, 104, 132}, {130, 232, 255}, {255, 255, 255}, {255, 220, 90}},
    {"classic", {14, 14, 14}, {80, 80, 84}, {172, 174, 180}, {226, 228, 232}, {104, 106, 112}, {16, 16, 18},
     {156, 20, 20}, {232, 232, 238}, {206, 32, 32}, {8, 8, 10}, {190, 16, 16}},
};

// The outer-cell pictures are the keypad dimmed towards its body, so the
// highlighted key stands out.
constexpr int ART_OUTER_FADE = 96;

const char *art_control_name(uint32_t code) {
    switch (code) {
    case 0x03: return "^C";
    case 0x04: return "^D";
    case 0x09: return "BS";     // the editor deletes before the cursor
    case 0x0A: return "RET";    // new line
    case 0x0B: return "^K";
    case 0x0C: return "^L";
    case 0x0E: return "TAB";    // inserts a tab
    case 0x0F: return "^O";
    case 0x10: return "^P";
    case 0x11: return "CLR";    // clears the line
    case 0x12: return "TOP";    // top of the document
    case 0x20: return "SPC";
    default: return nullptr;
    }
}

// One character on its slot: a glyph, or a name for control codes, centred
// on the slot but kept 3 pixels inside the key (half its size around cx).
static void art_draw_code(FrameRgb &canvas, int cx, int cy, int half, ArtSlot slot, int scale, uint32_t code,
                          ArtColour ink, ArtColour command) {
    if (code == 0) {
        return;
    }
    if (const char *name = art_control_name(code)) {
        const int slot_cx = cx + slot.dx + 3 * scale;
        const int slot_cy = cy + slot.dy + 5 * scale;
        const int w = art_micro_width(name, scale);
        int x = slot_cx - w / 2;
        x = x < cx - half + 3 ? cx - half + 3 : x;
        x = x > cx + half - 3 - w ? cx + half - 3 - w : x;
        art_micro_text(canvas, x, slot_cy - ART_MICRO_HEIGHT * scale / 2, name, scale, command);
        return;
    }
    art_glyph(canvas, cx + slot.dx, cy + slot.dy, static_cast<uint8_t>(code), scale, ink);
}

static FrameRgb art_keypad_picture(const ArtSkinLook &look, int layer) {
    FrameRgb canvas = art_canvas(KEYPAD_SIZE, KEYPAD_SIZE, look.panel);
    art_frame(canvas, 0, 0, KEYPAD_SIZE, KEYPAD_SIZE, look.panel_edge);
    art_frame(canvas, 2, 2, KEYPAD_SIZE - 4, KEYPAD_SIZE - 4, art_mix(look.panel, look.panel_edge, 96));
    for (int row = 0; row < KEYPAD_ROWS; row++) {
        for (int col = 0; col < KEYPAD_COLUMNS; col++) {
            const int cx = art_keypad_centre(col);
            const int cy = art_keypad_centre(row);
            const int half = ART_KEYPAD_CELL_BOX / 2;
            art_box(canvas, cx - half, cy - half, ART_KEYPAD_CELL_BOX, ART_KEYPAD_CELL_BOX, look.key);
            art_bevel(canvas, cx - half, cy - half, ART_KEYPAD_CELL_BOX, ART_KEYPAD_CELL_BOX, 2, look.key_light,
                      look.key_dark);
            for (int k = 0; k < 4; k++) {
                art_draw_code(canvas, cx, cy, half, ART_KEYPAD_SLOTS[k], ART_KEYPAD_SCALE,
                              keypad_layout[layer][row][col][k], look.ink, look.command);
            }
        }
    }
    return canvas;
}

static FrameRgb art_tile_picture(const ArtSkinLook &look, int layer) {
    const int size = KEYPAD_TILE_SIZE * KEYPAD_COLUMNS;
    FrameRgb canvas = art_canvas(size, size, look.tile);
    for (int row = 0; row < KEYPAD_ROWS; row++) {
        for (int col = 0; col < KEYPAD_COLUMNS; col++) {
            const int x = KEYPAD_TILE_SIZE * col;
            const int y = KEYPAD_TILE_SIZE * row;
            art_frame(canvas, x, y, KEYPAD_TILE_SIZE, KEYPAD_TILE_SIZE, look.tile_edge);
            art_frame(canvas, x + 1, y + 1, KEYPAD_TILE_SIZE - 2, KEYPAD_TILE_SIZE - 2, look.tile_edge);
            for (int k = 0; k < 4; k++) {
                art_draw_code(canvas, art_tile_centre(col), art_tile_centre(row), KEYPAD_TILE_SIZE / 2,
                              ART_TILE_SLOTS[k], ART_TILE_SCALE,
                              keypad_layout[layer][row][col][k], look.tile_ink, look.tile_command);
            }
        }
    }
    return canvas;
}

bool art_write_skin(const std::string &folder, const char *name) {
    const ArtSkinLook *look = nullptr;
    for (const ArtSkinLook &candidate : ART_SKINS) {
        if (std::strcmp(candidate.name, name) == 0) {
            look = &candidate;
        }
    }
    if (look == nullptr) {
        return false;
    }
    for (int layer = 0; layer < KEYPAD_LAYERS; layer++) {
        FrameRgb centre = art_keypad_picture(*look, layer);
        FrameRgb outer = centre;
        art_fade(outer, 0, 0, outer.width, outer.height, look->panel, ART_OUTER_FADE);
        const FrameRgb tiles = art_tile_picture(*look, layer);
        const FrameRgb *pictures[KEYPAD_IMAGES_PER_LAYER] = {&centre, &outer, &tiles};
        for (int k = 0; k < KEYPAD_IMAGES_PER_LAYER; k++) {
            const std::string path = folder + keypad_image_names[KEYPAD_IMAGES_PER_LAYER * layer + k];
            if (!frame_png_write(path.c_str(), *pictures[k])) {
                return false;
            }
        }
    }
    return true;
}
