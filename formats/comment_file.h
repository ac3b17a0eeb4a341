// The comment file: plain text, one paragraph a line, as the comment editor
// keeps a game's comment ("txt/<game>.txt") and the shared cheat list
// ("cheat.txt"). Works on bytes; the editor reads and writes the files.
//
// Reading takes a line at most COMMENT_FILE_LINE_MAX characters long (a
// longer one is read as several); a line feed, a carriage return or the
// pair CR LF ends it. In a line a tab stays a tab and every other control
// character becomes a space, so the editor never holds a character it
// cannot draw or write back.
//
// Writing goes display line by display line: a line that the editor's word
// wrap continues in the next one at a blank ends in a single space, one
// that cuts a word too long for a line ends in nothing, and every other
// line in CR LF. The blanks at a wrapping point therefore come back as one
// space, and a long word comes back whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t COMMENT_FILE_LINE_MAX = 2047;        // characters a read line holds
constexpr const char *COMMENT_FILE_LINE_END = "\r\n";
constexpr char COMMENT_FILE_CONTINUATION = ' ';

// How a display line ends in the file.
enum CommentLineEnd {
    COMMENT_LINE_END,       // the paragraph ends: CR LF
    COMMENT_LINE_WRAPPED,   // it goes on after a blank: one space
    COMMENT_LINE_SPLIT,     // it goes on inside a word: nothing
};

// Reads the line that starts at *pos into `line` (COMMENT_FILE_LINE_MAX + 1
// bytes, NUL-terminated) and moves *pos past it and its line end. Returns
// the line's length, or -1 when *pos is at the end of the bytes.
int comment_file_next_line(const uint8_t *bytes, size_t size, size_t *pos, char *line);

// Appends one display line to `out`: its text, then what `end` asks for.
void comment_file_put_line(std::string *out, const char *text, size_t length, CommentLineEnd end);
