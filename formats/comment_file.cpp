#include "formats/comment_file.h"

static bool comment_file_line_end(uint8_t c) {
    return c == '\n' || c == '\r';
}

static char comment_file_char(uint8_t c) {
    if (c < 32 && c != '\t') {
        return ' ';
    }
    return static_cast<char>(c);
}

// A carriage return followed by a line feed is one line end; a lone one of
// either ends the line too, so old Mac files lose nothing.
static size_t comment_file_skip_line_end(const uint8_t *bytes, size_t size, size_t pos) {
    if (pos < size && bytes[pos] == '\r') {
        pos++;
        if (pos < size && bytes[pos] == '\n') {
            pos++;
        }
    } else if (pos < size && bytes[pos] == '\n') {
        pos++;
    }
    return pos;
}

int comment_file_next_line(const uint8_t *bytes, size_t size, size_t *pos, char *line) {
    size_t at = *pos;
    if (at >= size) {
        return -1;
    }
    size_t length = 0;
    while (at < size && length < COMMENT_FILE_LINE_MAX && !comment_file_line_end(bytes[at])) {
        line[length++] = comment_file_char(bytes[at++]);
    }
    line[length] = '\0';
    // A line cut at the limit goes on as the next line; one that ends right
    // at the limit takes its line end with it instead of leaving an empty
    // line behind.
    *pos = comment_file_skip_line_end(bytes, size, at);
    return static_cast<int>(length);
}

void comment_file_put_line(std::string *out, const char *text, size_t length, CommentLineEnd end) {
    out->append(text, length);
    if (end == COMMENT_LINE_WRAPPED) {
        out->push_back(COMMENT_FILE_CONTINUATION);
    } else if (end == COMMENT_LINE_END) {
        out->append(COMMENT_FILE_LINE_END);
    }
}
