// The document's line table and the cursor's place in it.
#include "frontend/editor_doc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// Keeps the table of display lines and the cursor's place in it consistent. A line in use owns its
// malloc'd text or has nullptr, and entries past line_count own nothing, so lines move as plain
// structs and each buffer is freed once. Inserting and deleting leave cursor, selection and
// modified flag as they are; the two fix functions bring cursor and scroll back into range.
constexpr int EDITOR_FIX_BACK = EDITOR_COLUMNS / 3;   // columns kept in view left of the cursor
constexpr int EDITOR_JOIN_START = EDITOR_MAX_LINE_LEN + 1;

EditorDocument *editor_doc_create() {
    // The parentheses zero the object, so editor_doc_empty finds a line_count of 0 and no pointers
    // to free.
    EditorDocument *doc = new (std::nothrow) EditorDocument();
    if (doc == nullptr) {
        return nullptr;
    }
    doc->join.reserve(EDITOR_JOIN_START);
    // 2049 / 53 + 1 gives room for 39 pieces; the vector grows if wrapping at blanks makes more.
    doc->pieces.reserve(EDITOR_JOIN_START / EDITOR_WRAP_WIDTH + 1);
    editor_doc_new(doc, "");
    return doc;
}

void editor_doc_destroy(EditorDocument *doc) {
    if (doc == nullptr) {
        return;
    }
    for (EditorLine &line : doc->lines) {
        std::free(line.text);
    }
    delete doc;
}

void editor_doc_empty(EditorDocument *doc) {
    for (int i = 0; i < doc->line_count; i++) {
        std::free(doc->lines[i].text);
        doc->lines[i] = EditorLine{};
    }
    // Entry 0 was cleared above, or was zero from creation, so it serves as the one empty line.
    doc->line_count = 1;
    doc->top = doc->left = 0;
    doc->cursor_line = doc->cursor_col = doc->goal_col = 0;
    doc->sticky_end = doc->cursor_shown = doc->blink_on = 0;
    doc->blink_time = 0;
    doc->sel_active = 0;
    doc->sel_start_line = doc->sel_start_col = doc->sel_end_line = doc->sel_end_col = 0;
}

void editor_doc_new(EditorDocument *doc, const char *path) {
    editor_doc_empty(doc);
    std::strncpy(doc->path, path, EDITOR_PATH_SIZE - 1);
    // strncpy writes no terminator when the path fills the space it is given.
    doc->path[EDITOR_PATH_SIZE - 1] = '\0';
    doc->modified = 0;
    doc->read_only = 0;
    doc->note.clear();
    std::strcpy(doc->line_end, "\r\n");
    doc->final_end = 1;
    doc->file_seen = 0;
    doc->file_size = 0;
    doc->file_mtime_ns = 0;
}

bool editor_doc_is_empty(const EditorDocument *doc) {
    return doc->line_count == 1 && editor_line_length(doc, 0) == 0;
}

int editor_line_length(const EditorDocument *doc, int i) {
    if (i < 0 || i >= doc->line_count) {
        return 0;
    }
    return doc->lines[i].length;
}

const char *editor_line_text(const EditorDocument *doc, int i) {
    if (i < 0 || i >= doc->line_count || doc->lines[i].text == nullptr) {
        return "";
    }
    return doc->lines[i].text;
}

bool editor_line_continues(const EditorDocument *doc, int i) {
    return i >= 0 && i < doc->line_count && (doc->lines[i].flags & EDITOR_LINE_CONTINUES) != 0;
}

bool editor_line_split(const EditorDocument *doc, int i) {
    return editor_line_continues(doc, i) && (doc->lines[i].flags & EDITOR_LINE_SPLIT) != 0;
}

// The split bit is dropped for a piece that ends its paragraph, so it is never set without
// EDITOR_LINE_CONTINUES.
uint32_t editor_piece_flags(const EditorPiece &piece) {
    if (!piece.continues) {
        return 0;
    }
    return EDITOR_LINE_CONTINUES | (piece.split ? EDITOR_LINE_SPLIT : 0);
}

// The index is not checked here. A buffer is replaced only when too small: 4 characters set into a
// line with capacity 10 reuse it, and the capacity stays 10.
bool editor_line_set(EditorDocument *doc, int i, const char *text, int length, uint32_t flags) {
    if (length < 0 || length > EDITOR_MAX_LINE_LEN) {
        return false;
    }
    EditorLine &line = doc->lines[i];
    // The nullptr test matters for length 0, where capacity 0 would suffice but the terminator
    // still needs a byte.
    if (line.text == nullptr || line.capacity < length) {
        // The text may be part of this very line: copy before freeing.
        char *grown = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
        if (grown == nullptr) {
            return false;
        }
        std::memcpy(grown, text, static_cast<size_t>(length));
        std::free(line.text);
        line.text = grown;
        line.capacity = static_cast<uint16_t>(length);
    } else {
        std::memmove(line.text, text, static_cast<size_t>(length));
    }
    line.text[length] = '\0';
    line.length = static_cast<uint16_t>(length);
    line.flags = flags;
    return true;
}

bool editor_line_insert(EditorDocument *doc, int at, const char *text, int length, uint32_t flags) {
    if (doc->line_count >= EDITOR_MAX_LINES || at < 0 || at > doc->line_count) {
        return false;
    }
    std::memmove(&doc->lines[at + 1], &doc->lines[at], sizeof(EditorLine) * static_cast<size_t>(doc->line_count - at));
    // The old entry's pointer now belongs to the line below; without clearing this copy,
    // editor_line_set would overwrite or free that line's text.
    doc->lines[at] = EditorLine{};
    doc->line_count++;
    if (!editor_line_set(doc, at, text, length, flags)) {
        // Closes the gap again, so a failed allocation leaves the table as it was.
        editor_line_delete(doc, at);
        return false;
    }
    return true;
}

void editor_line_delete(EditorDocument *doc, int at) {
    if (at < 0 || at >= doc->line_count) {
        return;
    }
    std::free(doc->lines[at].text);
    std::memmove(&doc->lines[at], &doc->lines[at + 1],
                 sizeof(EditorLine) * static_cast<size_t>(doc->line_count - at - 1));
    doc->line_count--;
    // After the move this slot still repeats the last line's pointer, which would be freed twice.
    // Once the only line is deleted, the cleared slot becomes the empty line.
    doc->lines[doc->line_count] = EditorLine{};
    if (doc->line_count == 0) {
        doc->line_count = 1;
    }
}

void editor_fix_column(EditorDocument *doc, bool remember) {
    if (doc->cursor_col >= EDITOR_MAX_LINE_LEN) {
        doc->cursor_col = EDITOR_MAX_LINE_LEN - 1;
    }
    // Column 60 with left 0 scrolls to left 8, putting the cursor in the last visible column.
    if (doc->cursor_col - doc->left >= EDITOR_COLUMNS) {
        doc->left = doc->cursor_col - (EDITOR_COLUMNS - 1);
    }
    if (doc->cursor_col < 0) {
        doc->cursor_col = 0;
    }
    if (doc->left > doc->cursor_col) {
        // Moving left past the edge keeps 17 columns of context: column 30 with left 40 gives left
        // 13.
        doc->left = std::max(doc->cursor_col - EDITOR_FIX_BACK, 0);
    }
    const int length = editor_line_length(doc, doc->cursor_line);
    // An empty line changes neither goal_col nor sticky_end, so passing over one does not lose the
    // column aimed for.
    if (length == 0) {
        return;
    }
    if (length != doc->cursor_col) {
        doc->sticky_end = 0;
        if (remember) {
            doc->goal_col = doc->cursor_col;
        }
    } else if (remember && !doc->sticky_end) {
        doc->goal_col = doc->cursor_col;
    }
}

void editor_fix_line(EditorDocument *doc) {
    if (doc->cursor_line >= doc->line_count) {
        doc->cursor_line = doc->line_count - 1;
    }
    if (doc->cursor_line - doc->top >= EDITOR_ROWS) {
        doc->top = doc->cursor_line - (EDITOR_ROWS - 1);
    }
    if (doc->cursor_line < 0) {
        doc->cursor_line = 0;
    }
    if (doc->top > doc->cursor_line) {
        doc->top = doc->cursor_line;
    }
}
