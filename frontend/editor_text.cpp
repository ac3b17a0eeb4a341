// The document in the comment file's text form: every file line a
// paragraph, wrapped into display lines on reading and written back one
// paragraph a line, with the file's own line ends.
#include <cstring>
#include <string>
#include <vector>

#include "formats/comment_file.h"
#include "frontend/editor_doc.h"

// The first line end in the bytes ("\r\n" when there is none) and whether
// every other one is the same.
static bool editor_text_line_end(const uint8_t *bytes, size_t size, char *end) {
    std::strcpy(end, "\r\n");
    bool found = false;
    for (size_t i = 0; i < size; i++) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            continue;
        }
        const char *here = bytes[i] == '\n' ? "\n" : (i + 1 < size && bytes[i + 1] == '\n' ? "\r\n" : "\r");
        if (!found) {
            std::strcpy(end, here);
            found = true;
        } else if (std::strcmp(end, here) != 0) {
            return false;
        }
        i += std::strlen(here) - 1;
    }
    return true;
}

// Why the bytes do not come back as they were, for the read-only note.
static const char *editor_text_why(const EditorDocument *doc, const uint8_t *bytes, size_t size, bool same_ends) {
    size_t run = 0;
    for (size_t i = 0; i < size; i++) {
        const uint8_t c = bytes[i];
        if (c == '\r' || c == '\n') {
            run = 0;
            continue;
        }
        if (c < 32 && c != '\t') {
            return "it holds control characters";
        }
        if (++run > COMMENT_FILE_LINE_MAX) {
            return "a line is over 2047 characters";
        }
    }
    if (doc->line_count >= EDITOR_MAX_LINES) {
        return "it is over 50000 lines";
    }
    if (!same_ends) {
        return "its line ends are mixed";
    }
    return "its blanks at a wrapping point would change";
}

void editor_load_text(EditorDocument *doc, const uint8_t *bytes, size_t size) {
    editor_doc_empty(doc);
    doc->line_count = 0;
    doc->read_only = 0;
    doc->note.clear();
    std::vector<char> line(COMMENT_FILE_LINE_MAX + 1);
    size_t pos = 0;
    int length;
    bool full = false;
    while (!full && (length = comment_file_next_line(bytes, size, &pos, line.data())) >= 0) {
        if (length == 0) {
            full = !editor_line_insert(doc, doc->line_count, "", 0, 0);
            continue;
        }
        editor_wrap_pieces(doc, line.data(), length);
        for (const EditorPiece &piece : doc->pieces) {
            if (!editor_line_insert(doc, doc->line_count, line.data() + piece.start, piece.length,
                                    editor_piece_flags(piece))) {
                full = true;
                break;
            }
        }
    }
    if (doc->line_count == 0) {
        doc->line_count = 1;
    }
    doc->modified = 0;
    const bool same_ends = editor_text_line_end(bytes, size, doc->line_end);
    doc->final_end = size == 0 || bytes[size - 1] == '\r' || bytes[size - 1] == '\n' ? 1 : 0;
    // Whatever would not come back byte for byte is shown but never saved.
    // An empty document is never written (saving it deletes the file).
    std::string back;
    editor_format(doc, &back);
    if (editor_doc_is_empty(doc) && size <= 2 && back.compare(0, size, reinterpret_cast<const char *>(bytes), size) == 0) {
        return;
    }
    if (back.size() != size || std::memcmp(back.data(), bytes, size) != 0) {
        doc->read_only = 1;
        doc->note = std::string("Read only: ") + editor_text_why(doc, bytes, size, same_ends) + " !";
    }
}

void editor_format(const EditorDocument *doc, std::string *out) {
    out->clear();
    for (int i = 0; i < doc->line_count; i++) {
        CommentLineEnd end = COMMENT_LINE_END;
        if (editor_line_split(doc, i)) {
            end = COMMENT_LINE_SPLIT;
        } else if (editor_line_continues(doc, i)) {
            end = COMMENT_LINE_WRAPPED;
        }
        const size_t length = static_cast<size_t>(editor_line_length(doc, i));
        if (end != COMMENT_LINE_END) {
            comment_file_put_line(out, editor_line_text(doc, i), length, end);
            continue;
        }
        out->append(editor_line_text(doc, i), length);
        if (i + 1 < doc->line_count || doc->final_end) {
            out->append(doc->line_end);
        }
    }
}
