// The document and its file on disk: read whole, written through a
// temporary file, deleted when the document is empty.
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/editor_doc.h"
#include "frontend/file_bytes.h"
#include "frontend/save_file.h"

// A comment cannot hold more than the table: 50000 lines of 2048
// characters and their line ends.
constexpr size_t EDITOR_FILE_LIMIT = static_cast<size_t>(EDITOR_MAX_LINES) * (EDITOR_MAX_LINE_LEN + 2);

bool editor_load(EditorDocument *doc, const char *path) {
    editor_doc_new(doc, path);
    std::vector<uint8_t> bytes;
    if (!file_read(path, EDITOR_FILE_LIMIT, &bytes)) {
        return false;
    }
    editor_load_text(doc, bytes.data(), bytes.size());
    return true;
}

int editor_save(EditorDocument *doc, bool *file_exists) {
    doc->modified = 0;
    if (editor_doc_is_empty(doc)) {
        std::remove(doc->path);
        FILE *still = std::fopen(doc->path, "rb");
        if (still != nullptr) {
            std::fclose(still);
            return 1;
        }
        *file_exists = false;
        return 0;
    }
    std::string text;
    editor_format(doc, &text);
    if (save_file_write(doc->path, text.data(), text.size()) != 0) {
        return 1;
    }
    *file_exists = true;
    return 0;
}
