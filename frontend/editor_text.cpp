// The document in the comment file's text form: every file line a
// paragraph, wrapped into display lines on reading and written back one
// paragraph a line.
#include <string>
#include <vector>

#include "formats/comment_file.h"
#include "frontend/editor_doc.h"

void editor_load_text(EditorDocument *doc, const uint8_t *bytes, size_t size) {
    editor_doc_empty(doc);
    // Lines are appended from index 0; a file that yields none gets its single line back below.
    doc->line_count = 0;
    std::vector<char> line(COMMENT_FILE_LINE_MAX + 1);
    size_t pos = 0;
    int length;
    while (doc->line_count < EDITOR_MAX_LINES && (length = comment_file_next_line(bytes, size, &pos, line.data())) >= 0) {
        // An empty text wraps into no pieces at all, so without this case blank paragraphs would
        // vanish.
        if (length == 0) {
            editor_line_insert(doc, doc->line_count, "", 0, 0);
            continue;
        }
        // The pieces are only offsets into the line buffer, which must stay unchanged until all of
        // them are inserted.
        editor_wrap_pieces(doc, line.data(), length);
        for (const EditorPiece &piece : doc->pieces) {
            if (!editor_line_insert(doc, doc->line_count, line.data() + piece.start, piece.length,
                                    editor_piece_flags(piece))) {
                break;
            }
        }
    }
    if (doc->line_count == 0) {
        doc->line_count = 1;
    }
    doc->modified = 0;
}

void editor_format(const EditorDocument *doc, std::string *out) {
    out->clear();
    for (int i = 0; i < doc->line_count; i++) {
        CommentLineEnd end = COMMENT_LINE_END;
        // A split line also continues, so this test comes first; otherwise a word cut in the
        // middle would be written like a wrap at a blank.
        if (editor_line_split(doc, i)) {
            end = COMMENT_LINE_SPLIT;
        } else if (editor_line_continues(doc, i)) {
            end = COMMENT_LINE_WRAPPED;
        }
        comment_file_put_line(out, editor_line_text(doc, i), static_cast<size_t>(editor_line_length(doc, i)), end);
    }
    // Needs at least one line in the document, which editor_load_text ensures even for an empty
    // file.
    if (editor_line_length(doc, doc->line_count - 1) == 0) {
        out->append(COMMENT_FILE_LINE_END);
    }
}
