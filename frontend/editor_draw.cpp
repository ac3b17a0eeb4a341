// The editor's picture: 24 rows of 53 columns over the help picture.
#include <algorithm>
#include <string>

#include "frontend/app.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_screen.h"
#include "frontend/gfx.h"
#include "frontend/keypad.h"

constexpr uint8_t EDITOR_TAB_GLYPH = 1;     // the font's diamond
constexpr int EDITOR_CURSOR_HEIGHT = 10;    // fill_box is inclusive: 11 rows

// Going through uint8_t keeps Latin-1 characters visible: byte 0xE9 gives 233, where a signed char
// would give -23 and fall under the blank rule for codes below 32.
static uint8_t editor_glyph(char c) {
    const uint8_t code = static_cast<uint8_t>(c);
    if (code == '\t') {
        return EDITOR_TAB_GLYPH;
    }
    return code < 32 ? ' ' : code;
}

// A selected character keeps the picture in its strokes and gets a black
// background; the others are drawn in the text colour over the picture.
static void editor_draw_text(App *app, const EditorDocument *doc, uint16_t colour) {
    const uint16_t black = gfx_map_rgb(app, 0, 0, 0);
    // The loop ends at the last line in use, so rows below it show only the picture.
    for (int row = 0; row < EDITOR_ROWS && doc->top + row < doc->line_count; row++) {
        const int i = doc->top + row;
        const char *text = editor_line_text(doc, i);
        const int length = editor_line_length(doc, i);
        for (int j = 0; j < EDITOR_COLUMNS && doc->left + j < length; j++) {
            const int k = doc->left + j;
            const int x = EDITOR_TEXT_X + gfx_font.width * j;
            const int y = EDITOR_TEXT_Y + gfx_font.height * row;
            if (editor_selected(doc, i, k)) {
                gfx_draw_glyph(app, x, y, 0, black, editor_glyph(text[k]), false, true);
            } else {
                gfx_draw_glyph(app, x, y, colour, 0, editor_glyph(text[k]), true, false);
            }
        }
    }
}

// Shown while the blink is on, and after every movement until the
// buttons are let go.
static void editor_draw_cursor(App *app, const EditorDocument *doc, uint16_t colour) {
    const int row = doc->cursor_line - doc->top;
    const int col = doc->cursor_col - doc->left;
    if ((doc->blink_on || doc->cursor_shown) && row >= 0 && col >= 0) {
        gfx_fill_box(app, EDITOR_TEXT_X + gfx_font.width * col, EDITOR_TEXT_Y + gfx_font.height * row, 0,
                     EDITOR_CURSOR_HEIGHT, colour);
    }
}

constexpr int EDITOR_NOTE_ROWS = 2;   // a longer note is cut

// The note in red on black over the last rows, a row's width each.
static void editor_draw_note(App *app, const EditorDocument *doc) {
    const int size = static_cast<int>(doc->note.size());
    const int rows = std::min(EDITOR_NOTE_ROWS, (size + EDITOR_COLUMNS - 1) / EDITOR_COLUMNS);
    for (int k = 0; k < rows; k++) {
        const std::string text = doc->note.substr(static_cast<size_t>(k * EDITOR_COLUMNS), EDITOR_COLUMNS);
        const int y = EDITOR_TEXT_Y + gfx_font.height * (EDITOR_ROWS - rows + k);
        gfx_fill_box(app, EDITOR_TEXT_X, y, gfx_font.width * EDITOR_COLUMNS - 1, gfx_font.height - 1,
                     gfx_map_rgb(app, 0, 0, 0));
        gfx_print(app, EDITOR_TEXT_X, y, text.c_str(), gfx_map_rgb(app, 255, 0, 0));
    }
}

void editor_draw(App *app) {
    const EditorDocument *doc = app->editor;
    if (doc == nullptr || app->editor_screen == nullptr) {
        return;   // short of memory: the screen leaves at its first update
    }
    const uint16_t colour = gfx_map_rgb(app, 0, 255, 255);
    gfx_show_help_image(app);
    editor_draw_text(app, doc, colour);
    editor_draw_cursor(app, doc, colour);
    editor_draw_note(app, doc);
    if (app->editor_screen->keypad_open) {
        keypad_place(app, 0, 0);
        keypad_draw(app);
    }
}
