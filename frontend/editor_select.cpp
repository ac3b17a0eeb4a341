// The selection, which runs from its start to its end character (both
// included), and the clipboard: copy, cut and paste.
#include <algorithm>

#include "frontend/editor_doc.h"

// Switching on puts both ends on the cursor, which still counts as empty; only once the ends
// differ is there anything to copy or cut.
void editor_select_toggle(EditorDocument *doc) {
    if (doc->sel_active) {
        doc->sel_active = 0;
        return;
    }
    doc->sel_active = 1;
    doc->sel_start_line = doc->sel_end_line = doc->cursor_line;
    doc->sel_start_col = doc->sel_end_col = doc->cursor_col;
}

// Equal ends count as empty although both ends are included, so editor_copy and editor_cut then
// return early and leave the selection on.
bool editor_selection_nonempty(const EditorDocument *doc) {
    return doc->sel_active &&
           (doc->sel_start_line != doc->sel_end_line || doc->sel_start_col != doc->sel_end_col);
}

static bool editor_position_before(int line_a, int col_a, int line_b, int col_b) {
    return line_a < line_b || (line_a == line_b && col_a < col_b);
}

// Both tests are negated strict comparisons, which makes the ends inclusive: from (2, 5) to (3,
// 1), both of those positions are selected, while (2, 4) and (3, 2) are not. The start must not
// lie after the end, or no position would match.
bool editor_selected(const EditorDocument *doc, int line, int col) {
    if (!editor_selection_nonempty(doc)) {
        return false;
    }
    return !editor_position_before(line, col, doc->sel_start_line, doc->sel_start_col) &&
           !editor_position_before(doc->sel_end_line, doc->sel_end_col, line, col);
}

// Columns from..to (both included) of line i, never past its last character.
static std::string editor_line_part(const EditorDocument *doc, int i, int from, int to) {
    // Clamping lets editor_copy pass EDITOR_MAX_LINE_LEN for the rest of the line. On an empty
    // line it gives -1, so the check below returns an empty string.
    to = std::min(to, editor_line_length(doc, i) - 1);
    if (from < 0 || from > to) {
        return std::string();
    }
    return std::string(editor_line_text(doc, i) + from, static_cast<size_t>(to - from + 1));
}

// The clipboard gets one string per display line, and its old content is dropped only when there
// is something to copy.
void editor_copy(EditorDocument *doc) {
    if (!editor_selection_nonempty(doc)) {
        return;
    }
    const int first = doc->sel_start_line, last = doc->sel_end_line;
    doc->clipboard.clear();
    if (first == last) {
        doc->clipboard.push_back(editor_line_part(doc, first, doc->sel_start_col, doc->sel_end_col));
    } else {
        doc->clipboard.push_back(editor_line_part(doc, first, doc->sel_start_col, EDITOR_MAX_LINE_LEN));
        for (int i = first + 1; i < last; i++) {
            doc->clipboard.push_back(std::string(editor_line_text(doc, i), static_cast<size_t>(editor_line_length(doc, i))));
        }
        doc->clipboard.push_back(editor_line_part(doc, last, 0, doc->sel_end_col));
    }
    // The selection has to end here for a paste to work, since editor_paste refuses while one is
    // on.
    doc->sel_active = 0;
}

static void editor_select_changed(EditorDocument *doc) {
    doc->modified = 1;
    doc->sel_active = 0;
    // The re-wrap may move the cursor to another line and column, so the cursor is fixed up only
    // afterwards.
    editor_rewrap(doc, doc->cursor_line);
    editor_fix_column(doc, true);
    editor_fix_line(doc);
}

void editor_cut(EditorDocument *doc) {
    if (!editor_selection_nonempty(doc)) {
        return;
    }
    const int first = doc->sel_start_line, start_col = doc->sel_start_col;
    const int last = doc->sel_end_line, end_col = doc->sel_end_col;
    editor_copy(doc);
    if (first == last) {
        editor_remove_range(doc, first, start_col, end_col - start_col + 1);
    } else {
        editor_remove_range(doc, first, start_col, EDITOR_MAX_LINE_LEN);
        editor_remove_range(doc, last, 0, end_col + 1);
        for (int i = first + 1; i < last; i++) {
            editor_line_delete(doc, first + 1);
        }
        editor_join_lines(doc, first);
    }
    doc->cursor_line = first;
    doc->cursor_col = start_col;
    editor_select_changed(doc);
}

void editor_paste(EditorDocument *doc) {
    const std::vector<std::string> &items = doc->clipboard;
    if (items.empty() || doc->sel_active) {
        return;
    }
    editor_insert_text(doc, items.front().data(), items.front().size());
    if (items.size() > 1) {
        editor_new_line(doc);
        for (size_t k = 1; k + 1 < items.size(); k++) {
            const std::string &item = items[k];
            if (editor_line_insert(doc, doc->cursor_line, item.data(), static_cast<int>(item.size()), 0)) {
                doc->cursor_line++;
            }
        }
        editor_insert_text(doc, items.back().data(), items.back().size());
    }
    editor_select_changed(doc);
}
