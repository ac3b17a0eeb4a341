// Editing at the cursor: typing, deleting, splitting and joining lines.
// Every change ends with the re-wrap of the cursor's paragraph.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frontend/editor_doc.h"
#include "frontend/gfx.h"

// The change is made: the document is modified, the selection goes, the
// paragraph re-flows around the cursor and the cursor stays in view.
static void editor_changed(EditorDocument *doc) {
    doc->modified = 1;
    doc->sel_active = 0;
    editor_rewrap(doc, doc->cursor_line);
    editor_fix_column(doc, true);
    editor_fix_line(doc);
}

// Room for `needed` characters on line i, growing by half again so that
// typing does not reallocate at every character.
static bool editor_line_reserve(EditorDocument *doc, int i, int needed, int basis) {
    EditorLine &line = doc->lines[i];
    if (line.text != nullptr && line.capacity >= needed) {
        return true;
    }
    const int capacity = std::min(std::max(needed, basis + basis / 2 + 1), EDITOR_MAX_LINE_LEN);
    char *grown = static_cast<char *>(std::realloc(line.text, static_cast<size_t>(capacity) + 1));
    if (grown == nullptr) {
        return false;
    }
    if (line.text == nullptr) {
        grown[0] = '\0';
    }
    line.text = grown;
    line.capacity = static_cast<uint16_t>(capacity);
    return true;
}

// One character into the cursor's line, without re-wrapping; false when
// the line would pass 2048 characters.
static bool editor_put_char(EditorDocument *doc, char ch) {
    const int i = doc->cursor_line;
    const int length = editor_line_length(doc, i);
    const int col = doc->cursor_col;
    const int new_length = col < length ? length + 1 : col + 1;
    if (new_length > EDITOR_MAX_LINE_LEN || !editor_line_reserve(doc, i, new_length, std::max(col, length))) {
        return false;
    }
    EditorLine &line = doc->lines[i];
    if (col < length) {
        std::memmove(line.text + col + 1, line.text + col, static_cast<size_t>(length - col));
    } else {
        std::memset(line.text + length, ' ', static_cast<size_t>(col - length));
    }
    line.text[col] = ch;
    line.text[new_length] = '\0';
    line.length = static_cast<uint16_t>(new_length);
    doc->cursor_col++;
    return true;
}

void editor_insert_text(EditorDocument *doc, const char *text, size_t length) {
    for (size_t k = 0; k < length; k++) {
        if (!editor_put_char(doc, text[k])) {
            // The line is full: re-flow it and go on on the line the cursor
            // is then on.
            editor_rewrap(doc, doc->cursor_line);
            if (!editor_put_char(doc, text[k])) {
                return;
            }
        }
    }
}

void editor_insert_char(EditorDocument *doc, uint32_t ch) {
    const uint32_t lead = ch >> 8;
    if (lead == 0xC2 || lead == 0xC3) {
        ch = gfx_latin1_from_utf8(static_cast<uint8_t>(lead), static_cast<uint8_t>(ch & 0xFF));
    }
    if (ch == 0 || ch > 0xFF) {
        return;
    }
    if (ch == '\t' && EDITOR_EXPAND_TABS) {
        bool put = false;
        for (int k = 0; k < EDITOR_TAB_SPACES; k++) {
            put = editor_put_char(doc, ' ') || put;
        }
        if (put) {
            editor_changed(doc);
        }
        return;
    }
    if (editor_put_char(doc, static_cast<char>(ch))) {
        editor_changed(doc);
    }
}

// Joins line i + 1 onto the end of line i (cut at 2048 characters). The
// joined line ends its paragraph exactly where the second line did.
void editor_join_lines(EditorDocument *doc, int i) {
    const int length = editor_line_length(doc, i);
    const int keep = std::min(editor_line_length(doc, i + 1), EDITOR_MAX_LINE_LEN - length);
    doc->cursor_line = i;
    doc->cursor_col = length;
    if (i + 1 >= doc->line_count || !editor_line_reserve(doc, i, length + keep, 0)) {
        return;
    }
    EditorLine &line = doc->lines[i];
    std::memcpy(line.text + length, editor_line_text(doc, i + 1), static_cast<size_t>(keep));
    line.length = static_cast<uint16_t>(length + keep);
    line.text[line.length] = '\0';
    line.flags = doc->lines[i + 1].flags;
    editor_line_delete(doc, i + 1);
}

// Removes `count` characters of line i from column `col` on.
void editor_remove_range(EditorDocument *doc, int i, int col, int count) {
    EditorLine &line = doc->lines[i];
    const int length = line.length;
    if (line.text == nullptr || col >= length || count <= 0) {
        return;
    }
    count = std::min(count, length - col);
    std::memmove(line.text + col, line.text + col + count, static_cast<size_t>(length - col - count) + 1);
    line.length = static_cast<uint16_t>(length - count);
}

void editor_delete(EditorDocument *doc) {
    if (doc->sel_active) {
        editor_cut(doc);
        return;
    }
    const int i = doc->cursor_line;
    if (doc->cursor_col < editor_line_length(doc, i)) {
        editor_remove_range(doc, i, doc->cursor_col, 1);
    } else if (editor_line_split(doc, i) && editor_line_length(doc, i + 1) > 0) {
        // Inside a split word the next character is the next line's first.
        editor_remove_range(doc, i + 1, 0, 1);
        doc->cursor_col = editor_line_length(doc, i);
    } else if (i + 1 < doc->line_count) {
        editor_join_lines(doc, i);
    } else {
        return;
    }
    editor_changed(doc);
}

void editor_backspace(EditorDocument *doc) {
    if (doc->sel_active) {
        editor_cut(doc);
        return;
    }
    const int i = doc->cursor_line;
    if (doc->cursor_col > 0) {
        // Past the line's end there is nothing to remove: only the cursor moves.
        if (doc->cursor_col <= editor_line_length(doc, i)) {
            editor_remove_range(doc, i, doc->cursor_col - 1, 1);
            doc->modified = 1;
        }
        doc->cursor_col--;
        doc->sel_active = 0;
        editor_rewrap(doc, doc->cursor_line);
        editor_fix_column(doc, true);
        editor_fix_line(doc);
    } else if (editor_line_split(doc, i - 1) && editor_line_length(doc, i - 1) > 0) {
        // Inside a split word the character before is the last of the line above.
        editor_remove_range(doc, i - 1, editor_line_length(doc, i - 1) - 1, 1);
        editor_changed(doc);
    } else if (i > 0) {
        editor_join_lines(doc, i - 1);
        editor_changed(doc);
    }
}

// The characters from the cursor on go to a new line after the cursor's,
// which ends the first half's paragraph there: the second half takes over
// whatever followed the line in its paragraph.
void editor_new_line(EditorDocument *doc) {
    if (doc->line_count >= EDITOR_MAX_LINES) {
        return;
    }
    const int i = doc->cursor_line;
    const int length = editor_line_length(doc, i);
    const int col = std::min(doc->cursor_col, length);
    const uint32_t flags = doc->lines[i].flags;
    if (!editor_line_insert(doc, i + 1, editor_line_text(doc, i) + col, length - col, flags)) {
        return;
    }
    if (doc->lines[i].text != nullptr) {
        doc->lines[i].text[col] = '\0';
        doc->lines[i].length = static_cast<uint16_t>(col);
    }
    doc->lines[i].flags &= ~(EDITOR_LINE_CONTINUES | EDITOR_LINE_SPLIT);
    doc->cursor_line = i + 1;
    doc->cursor_col = 0;
    editor_changed(doc);
}

void editor_clear_line(EditorDocument *doc) {
    EditorLine &line = doc->lines[doc->cursor_line];
    if (line.text != nullptr) {
        line.text[0] = '\0';
    }
    line.length = 0;
    doc->cursor_col = 0;
    doc->modified = 1;
    doc->sel_active = 0;
    editor_fix_column(doc, true);
    editor_fix_line(doc);
}
