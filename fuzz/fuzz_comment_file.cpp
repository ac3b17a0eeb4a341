// The comment file reader on any bytes: every line it reads is short enough
// and holds no line end and no control character but the tab; the document
// loaded from them is well formed (lines within the table and the wrap
// width, continuation marks only where a paragraph goes on, hard splits
// only inside words too long for a line); re-wrapping any paragraph changes
// nothing; and a document open for editing writes back the bytes it was
// read from.
#include <cstring>
#include <string>

#include "formats/comment_file.h"
#include "frontend/editor_doc.h"
#include "fuzz/fuzz_check.h"

static bool fuzz_blank(char c) {
    return c == ' ' || c == '\t' || c == 11 || c == 12;
}

static void fuzz_check_lines(const uint8_t *data, size_t size) {
    char line[COMMENT_FILE_LINE_MAX + 1];
    size_t pos = 0;
    int length;
    while ((length = comment_file_next_line(data, size, &pos, line)) >= 0) {
        fuzz_require(static_cast<size_t>(length) <= COMMENT_FILE_LINE_MAX, "a line past the limit");
        fuzz_require(line[length] == '\0', "a line without terminator");
        for (int k = 0; k < length; k++) {
            const uint8_t c = static_cast<uint8_t>(line[k]);
            fuzz_require(c >= 32 || c == '\t', "a control character in a line");
        }
        fuzz_require(pos <= size, "read past the end");
    }
    fuzz_require(pos == size, "bytes left unread");
}

static void fuzz_check_document(const EditorDocument *doc) {
    fuzz_require(doc->line_count >= 1 && doc->line_count <= EDITOR_MAX_LINES, "line count out of range");
    for (int i = 0; i < doc->line_count; i++) {
        const int length = editor_line_length(doc, i);
        const char *text = editor_line_text(doc, i);
        fuzz_require(length <= EDITOR_WRAP_WIDTH, "a loaded line wider than the wrap");
        fuzz_require(static_cast<int>(strlen(text)) == length, "a line's length does not match its text");
        if (editor_line_continues(doc, i)) {
            fuzz_require(length > 0, "an empty line continues");
            fuzz_require(i + 1 < doc->line_count, "the last line continues");
        }
        if (editor_line_split(doc, i)) {
            fuzz_require(length == EDITOR_WRAP_WIDTH, "a split before the wrap width");
            for (int k = 1; k < length; k++) {
                fuzz_require(!fuzz_blank(text[k]), "a split word holds a blank");
            }
        }
        if (i > 0 && editor_line_continues(doc, i - 1) && !editor_line_split(doc, i - 1) && length > 0) {
            fuzz_require(!fuzz_blank(text[0]), "a wrapped line starts with a blank");
        }
    }
}

static std::string fuzz_show(const EditorDocument *doc) {
    std::string out;
    for (int i = 0; i < doc->line_count; i++) {
        out += std::to_string(doc->lines[i].flags) + ":";
        out.append(editor_line_text(doc, i), static_cast<size_t>(editor_line_length(doc, i)));
        out += "\n";
    }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static EditorDocument *doc = editor_doc_create();
    fuzz_require(doc != nullptr, "no document");
    fuzz_check_lines(data, size);

    editor_load_text(doc, data, size);
    fuzz_check_document(doc);
    const std::string loaded = fuzz_show(doc);

    // Wrapping is stable: each paragraph re-wrapped stays as it was.
    for (int i = 0; i < doc->line_count; i++) {
        doc->cursor_line = i;
        doc->cursor_col = 0;
        editor_rewrap(doc, i);
    }
    fuzz_require(fuzz_show(doc) == loaded, "a re-wrap changed a freshly wrapped paragraph");

    // A document the editor may save writes back the bytes it was read
    // from, so it reads back as the same document; one it cannot is shown
    // read-only and never written; an empty one is never written either
    // (saving it removes the file).
    if (doc->read_only || editor_doc_is_empty(doc)) {
        return 0;
    }
    std::string written;
    editor_format(doc, &written);
    fuzz_require(written.size() == size && (size == 0 || std::memcmp(written.data(), data, size) == 0),
                 "a document open for editing writes back other bytes than it was read from");
    editor_load_text(doc, reinterpret_cast<const uint8_t *>(written.data()), written.size());
    const std::string again = fuzz_show(doc);
    fuzz_require(again == loaded, "a written document read back differently");
    return 0;
}
