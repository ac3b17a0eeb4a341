// Word wrap: a paragraph's text cut into display lines of at most
// EDITOR_WRAP_WIDTH characters, and the re-wrap of one paragraph after an
// edit, which touches no other line of the table.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frontend/editor_doc.h"

static bool editor_blank(char c) {
    return c == ' ' || c == '\t' || c == 11 || c == 12;
}

// Where the line that starts the remaining text is cut: at the blank at
// the wrap width, else at the last blank before it; a word without one is
// split hard at the width (*split set).
static int editor_wrap_cut(const char *rest, bool *split) {
    *split = false;
    if (editor_blank(rest[EDITOR_WRAP_WIDTH])) {
        return EDITOR_WRAP_WIDTH;
    }
    for (int k = EDITOR_WRAP_WIDTH - 1; k >= 1; k--) {
        if (editor_blank(rest[k])) {
            return k;
        }
    }
    *split = true;
    return EDITOR_WRAP_WIDTH;
}

void editor_wrap_pieces(EditorDocument *doc, const char *text, int length) {
    doc->pieces.clear();
    int pos = 0;
    while (pos < length) {
        const int rest = length - pos;
        if (rest <= EDITOR_WRAP_WIDTH) {
            doc->pieces.push_back({pos, rest, false, false});
            return;
        }
        bool split;
        const int cut = editor_wrap_cut(text + pos, &split);
        doc->pieces.push_back({pos, cut, true, split});
        pos += cut;
        while (pos < length && editor_blank(text[pos])) {
            pos++;
        }
    }
    // Only blanks followed the last cut: that line ends the paragraph.
    if (!doc->pieces.empty()) {
        doc->pieces.back().continues = false;
        doc->pieces.back().split = false;
    }
}

// The first and last line of the paragraph that line belongs to.
static void editor_paragraph(const EditorDocument *doc, int line, int *first, int *last) {
    *first = line;
    while (*first > 0 && editor_line_continues(doc, *first - 1)) {
        (*first)--;
    }
    *last = line;
    while (*last < doc->line_count - 1 && editor_line_continues(doc, *last)) {
        (*last)++;
    }
}

// The lines first..first + old_count - 1 make room for new_count lines:
// the lines below move by the difference in one step, the texts of lines
// that go are freed and the new entries start without text.
static void editor_resize_run(EditorDocument *doc, int first, int old_count, int new_count) {
    if (new_count == old_count) {
        return;
    }
    const int tail = first + old_count;
    const int moved = doc->line_count - tail;
    if (new_count < old_count) {
        for (int i = first + new_count; i < tail; i++) {
            std::free(doc->lines[i].text);
        }
    }
    std::memmove(&doc->lines[first + new_count], &doc->lines[tail], sizeof(EditorLine) * static_cast<size_t>(moved));
    const int new_total = doc->line_count - old_count + new_count;
    if (new_count > old_count) {
        for (int i = tail; i < first + new_count; i++) {
            doc->lines[i] = EditorLine{};
        }
    } else {
        for (int i = new_total; i < doc->line_count; i++) {
            doc->lines[i] = EditorLine{};
        }
    }
    doc->line_count = new_total;
}

void editor_rewrap(EditorDocument *doc, int line) {
    if (line < 0 || line >= doc->line_count) {
        return;
    }
    int first, last;
    editor_paragraph(doc, line, &first, &last);

    std::string &join = doc->join;
    join.clear();
    int cursor_offset = -1;
    for (int i = first; i <= last; i++) {
        const int length = editor_line_length(doc, i);
        if (i == doc->cursor_line) {
            cursor_offset = static_cast<int>(join.size()) + std::min(doc->cursor_col, length);
        }
        join.append(editor_line_text(doc, i), static_cast<size_t>(length));
        if (length > 0 && i != last && !editor_line_split(doc, i)) {
            join.push_back(' ');
        }
    }
    if (join.empty()) {
        return;
    }
    editor_wrap_pieces(doc, join.data(), static_cast<int>(join.size()));
    const int old_count = last - first + 1;
    const int new_count = static_cast<int>(doc->pieces.size());
    // A full table keeps the paragraph as it is rather than lose text.
    if (doc->line_count - old_count + new_count > EDITOR_MAX_LINES) {
        return;
    }
    editor_resize_run(doc, first, old_count, new_count);
    for (int k = 0; k < new_count; k++) {
        const EditorPiece &piece = doc->pieces[static_cast<size_t>(k)];
        if (!editor_line_set(doc, first + k, join.data() + piece.start, piece.length, editor_piece_flags(piece))) {
            return;
        }
        if (cursor_offset >= piece.start && cursor_offset <= piece.start + piece.length) {
            doc->cursor_line = first + k;
            doc->cursor_col = cursor_offset - piece.start;
        }
    }
    if (cursor_offset < 0 && doc->cursor_line > last) {
        doc->cursor_line += new_count - old_count;
    }
}
