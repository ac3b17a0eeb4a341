/*
 * Turns one movement command into a new cursor position and, while a selection is on, new
 * selection ends. editor_move lets a helper or a direct assignment place the cursor, sometimes
 * outside the document, then has column and line brought back into range, and extends the
 * selection last. Vertical steps read the goal column that horizontal moves leave behind. The text
 * itself is only read.
 */
#include "frontend/editor_move.h"

#include <algorithm>

// The column a vertical move lands on in a line of `length` characters.
// Line ends attract the cursor after the end-of-line movement or when it
// was beyond the new line's end; otherwise it aims for the goal column.
static int editor_vertical_column(const EditorDocument *doc, int length, bool down) {
    const int goal = doc->goal_col;
    if (doc->sticky_end || doc->cursor_col > length) {
        return (goal != 0 && goal < length) ? goal : length;
    }
    if (down) {
        return goal <= length ? goal : length;
    }
    // The first test already ensured cursor_col fits this line, so keeping it is valid. With goal
    // 30, column 12 and a line of 20, moving up stays at 12, while moving down lands on 20.
    return length >= goal ? goal : doc->cursor_col;
}

static void editor_line_step(EditorDocument *doc, int step) {
    const int target = doc->cursor_line + step;
    if (target < 0 || target >= doc->line_count) {
        return;
    }
    doc->cursor_line = target;
    // cursor_col still holds the column on the line being left while the new one is computed; the
    // helper compares it with the new length.
    doc->cursor_col = editor_vertical_column(doc, editor_line_length(doc, target), step > 0);
}

static void editor_char_right(EditorDocument *doc) {
    if (doc->cursor_col >= editor_line_length(doc, doc->cursor_line) && doc->cursor_line + 1 < doc->line_count) {
        doc->cursor_line++;
        doc->cursor_col = 0;
    } else {
        // Past the end of the last line: typing there fills the gap with spaces.
        doc->cursor_col++;
    }
}

static void editor_char_left(EditorDocument *doc) {
    if (doc->cursor_col > 0) {
        doc->cursor_col--;
    } else if (doc->cursor_line > 0) {
        doc->cursor_line--;
        doc->cursor_col = editor_line_length(doc, doc->cursor_line);
    }
}

// Over the word under the cursor and the spaces after it, or over the
// spaces up to the next word; never past the line's end.
static void editor_word_next(EditorDocument *doc) {
    const char *text = editor_line_text(doc, doc->cursor_line);
    const int length = editor_line_length(doc, doc->cursor_line);
    int col = doc->cursor_col;
    if (length == 0) {
        col = 0;
    } else if (col < length && text[col] == ' ') {
        while (col < length && text[col] == ' ') {
            col++;
        }
    } else {
        while (col < length && text[col] != ' ') {
            col++;
        }
        while (col < length && text[col] == ' ') {
            col++;
        }
    }
    doc->cursor_col = col;
}

// Back over the spaces left of the cursor and the word before them, to
// that word's first character.
static void editor_word_prev(EditorDocument *doc) {
    const char *text = editor_line_text(doc, doc->cursor_line);
    const int length = editor_line_length(doc, doc->cursor_line);
    if (length == 0 || doc->cursor_col <= 0) {
        doc->cursor_col = 0;
        return;
    }
    // A cursor past the line's end starts from the last real character. In "one two" at column 7,
    // c goes from 6 back to the space at 3, giving column 4.
    int c = std::min(doc->cursor_col, length) - 1;
    while (c > 0 && text[c] == ' ') {
        c--;
    }
    while (c > 0 && text[c] != ' ') {
        c--;
    }
    if (c > 0) {
        doc->cursor_col = c + 1;
    } else {
        // The loops stop at index 0 without testing it, so a leading space is told apart here: "
        // ab" from column 3 gives 1, "ab" gives 0.
        doc->cursor_col = text[0] == ' ' ? 1 : 0;
    }
}

void editor_move(EditorDocument *doc, EditorMove move) {
    doc->cursor_shown = 1;
    bool fix_column = true;
    bool remember = true;
    bool extend = true;
    switch (move) {
    case EDITOR_MOVE_LINE_UP:
        editor_line_step(doc, -1);
        remember = false;
        break;
    case EDITOR_MOVE_LINE_DOWN:
        editor_line_step(doc, 1);
        // The goal column is left alone, so crossing a short line does not lose the column aimed
        // for.
        remember = false;
        break;
    case EDITOR_MOVE_CHAR_RIGHT:
        editor_char_right(doc);
        break;
    case EDITOR_MOVE_CHAR_LEFT:
        editor_char_left(doc);
        break;
    case EDITOR_MOVE_LINE_START:
        doc->cursor_col = 0;
        extend = false;
        break;
    case EDITOR_MOVE_LINE_END:
        doc->cursor_col = editor_line_length(doc, doc->cursor_line);
        doc->sticky_end = 1;
        doc->goal_col = EDITOR_GOAL_LINE_END;
        break;
    case EDITOR_MOVE_DOC_TOP:
        doc->cursor_line = 0;
        doc->cursor_col = 0;
        remember = false;
        break;
    case EDITOR_MOVE_DOC_END:
        // This is one past the last index; editor_fix_line brings it back to a real line.
        doc->cursor_line = doc->line_count;
        doc->cursor_col = 0;
        remember = false;
        break;
    case EDITOR_MOVE_PAGE_UP:
        doc->cursor_line -= EDITOR_ROWS;
        fix_column = false;
        break;
    case EDITOR_MOVE_PAGE_DOWN:
        doc->cursor_line += EDITOR_ROWS;
        fix_column = false;
        break;
    case EDITOR_MOVE_WORD_NEXT:
        editor_word_next(doc);
        break;
    case EDITOR_MOVE_WORD_PREV:
        editor_word_prev(doc);
        break;
    }
    if (fix_column) {
        editor_fix_column(doc, remember);
    }
    editor_fix_line(doc);
    // This must follow the fixes, or a page jump could store a line outside the document as a
    // selection end.
    if (extend && doc->sel_active) {
        editor_extend_selection(doc);
    }
}

// Moves whichever end the cursor has passed, keeping start before end. Within a boundary line the
// selection only widens.
void editor_extend_selection(EditorDocument *doc) {
    const int line = doc->cursor_line, col = doc->cursor_col;
    if (line < doc->sel_start_line) {
        doc->sel_start_line = line;
        doc->sel_start_col = col;
        return;
    }
    if (line > doc->sel_end_line) {
        doc->sel_end_line = line;
        doc->sel_end_col = col;
        return;
    }
    if (line == doc->sel_start_line && col < doc->sel_start_col) {
        doc->sel_start_col = col;
    }
    if (line == doc->sel_end_line && col > doc->sel_end_col) {
        doc->sel_end_col = col;
    }
    if (line == doc->sel_end_line - 1 && line > doc->sel_start_line) {
        doc->sel_end_line = line;
        doc->sel_end_col = col;
    } else if (line == doc->sel_start_line + 1 && line < doc->sel_end_line) {
        doc->sel_start_line = line;
        doc->sel_start_col = col;
    }
}
