// The comment editor's cursor movements: by character, word, line, page and
// document. Every movement shows the cursor (no blinking off while the user
// moves), keeps it inside the text and in view and, while a selection is
// on, stretches the selection to it (all but the start of the line).
#pragma once

#include "frontend/editor_doc.h"

enum EditorMove {
    EDITOR_MOVE_LINE_UP,
    EDITOR_MOVE_LINE_DOWN,
    EDITOR_MOVE_CHAR_RIGHT,
    EDITOR_MOVE_CHAR_LEFT,
    EDITOR_MOVE_LINE_START,
    EDITOR_MOVE_LINE_END,
    EDITOR_MOVE_DOC_TOP,
    EDITOR_MOVE_DOC_END,
    EDITOR_MOVE_PAGE_UP,
    EDITOR_MOVE_PAGE_DOWN,
    EDITOR_MOVE_WORD_NEXT,
    EDITOR_MOVE_WORD_PREV,
};

void editor_move(EditorDocument *doc, EditorMove move);

// Stretches the selection so that it reaches the cursor.
void editor_extend_selection(EditorDocument *doc);
