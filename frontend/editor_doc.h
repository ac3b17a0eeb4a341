// The comment editor's document: the text of one file as a table of display
// lines, word-wrapped at the width of the screen, with the cursor, the
// scroll position, a selection and a clipboard. Plain data and functions,
// no screen and no buttons: the editor screen (frontend/editor.h) calls
// these operations from its button handling.
//
// Each file line is a paragraph; in the document a paragraph is shown over
// as many display lines as it needs, every line but its last marked
// EDITOR_LINE_CONTINUES. Every edit re-wraps the paragraph it touched.
//
// The document is made once and kept for the whole run, so reopening the
// editor on the same file finds it as it was left, cursor included. Its
// table never grows: 50000 lines of at most 2048 characters. An insertion
// that would pass 2048 characters on a line is refused, a line insertion
// into a full table does nothing.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

constexpr int EDITOR_MAX_LINES = 50000;
constexpr int EDITOR_MAX_LINE_LEN = 2048;
constexpr int EDITOR_PATH_SIZE = PATH_MAX;   // any path the system opens
constexpr int EDITOR_COLUMNS = 53;       // visible columns, also the wrap width
constexpr int EDITOR_ROWS = 24;          // visible rows
constexpr int EDITOR_WRAP_WIDTH = 53;
constexpr int EDITOR_GOAL_LINE_END = 2047;   // goal_col of the end-of-line movement
constexpr int EDITOR_TAB_SPACES = 4;
constexpr bool EDITOR_EXPAND_TABS = false;   // tabs stay tab characters
constexpr uint32_t EDITOR_LINE_CONTINUES = 0x1;   // the paragraph goes on in the next line
// With EDITOR_LINE_CONTINUES: the line cuts a word too long for a line, so
// no blank stands between it and the next one (a wrap elsewhere stands for
// one blank).
constexpr uint32_t EDITOR_LINE_SPLIT = 0x2;

// One display line. A line without text (nullptr) reads as empty.
struct EditorLine {
    char *text;          // NUL-terminated, capacity + 1 bytes
    uint16_t length;     // characters
    uint16_t capacity;   // characters the buffer holds
    uint32_t flags;      // EDITOR_LINE_CONTINUES, EDITOR_LINE_SPLIT
};

// A stretch of a text that wrapping makes into one display line.
struct EditorPiece {
    int32_t start;       // offset in the wrapped text
    int32_t length;
    bool continues;
    bool split;          // cut inside a word: nothing stands between it and the next piece
};

struct EditorDocument {
    EditorLine lines[EDITOR_MAX_LINES];
    int32_t line_count;      // lines in use, at least 1
    int32_t top;             // first line shown
    int32_t left;            // first column shown
    int32_t cursor_line;
    int32_t cursor_col;      // the cursor is before this column; may lie past the line's end
    int32_t goal_col;        // the column vertical moves aim for
    uint8_t sticky_end;      // vertical moves keep to line ends
    uint8_t cursor_shown;    // set by every movement: the cursor shows without blinking
    uint8_t blink_on;
    uint32_t blink_time;     // platform ticks, ms, of the last blink toggle
    int32_t sel_active;      // 0 or 1
    int32_t sel_start_line;  // both ends are selected characters
    int32_t sel_start_col;
    int32_t sel_end_line;
    int32_t sel_end_col;
    char path[EDITOR_PATH_SIZE];   // the file the document belongs to
    int32_t modified;        // the text changed since loading, starting or saving
    // A file the editor could not write back as it was read (unreadable,
    // more than the table holds, lines over 2047 characters, control
    // characters, mixed line ends, runs of blanks at a wrapping point) is
    // shown read-only: nothing edits it and nothing saves it.
    int32_t read_only;
    std::string note;        // what the editor tells the user (why read-only, a failed save), "" for nothing
    char line_end[3];        // the file's own line end: "\r\n" (also for a new file), "\n" or "\r"
    int32_t final_end;       // the file's last paragraph ends in a line end (a new file's does)
    // The file on disk as it was read or last saved, to notice another
    // program's change before saving over it.
    int32_t file_seen;       // 0 when there was no file
    int64_t file_size;
    int64_t file_mtime_ns;
    std::vector<std::string> clipboard;   // one item per copied display line, kept across files
    std::string join;                     // a paragraph's text while it is re-wrapped
    std::vector<EditorPiece> pieces;      // what wrapping the joined text made
};

// Makes the one document of the run: empty, with an empty path. nullptr
// when memory is short.
EditorDocument *editor_doc_create();
void editor_doc_destroy(EditorDocument *doc);

// Frees every line's text and leaves one empty line, the cursor, the
// scroll, the blinking and the selection at 0. The path, the modified
// flag and the clipboard stay.
void editor_doc_empty(EditorDocument *doc);

// An empty document bound to `path` (shorter than PATH_MAX), not modified.
void editor_doc_new(EditorDocument *doc, const char *path);

// True when the document is one empty line: saving it deletes the file.
bool editor_doc_is_empty(const EditorDocument *doc);

// Characters of line i; 0 for a line outside the table or without text.
int editor_line_length(const EditorDocument *doc, int i);
// Text of line i, "" for a line without text.
const char *editor_line_text(const EditorDocument *doc, int i);
bool editor_line_continues(const EditorDocument *doc, int i);
// True when line i continues inside a word (a hard split).
bool editor_line_split(const EditorDocument *doc, int i);
// The flags of a wrapped piece.
uint32_t editor_piece_flags(const EditorPiece &piece);

// Line i (within the table) becomes `length` characters of `text`; false,
// with the line unchanged, when memory is short or length passes 2048.
bool editor_line_set(EditorDocument *doc, int i, const char *text, int length, uint32_t flags);

// Inserts a line before index `at` (0..line_count), the lines from there
// moving down. False when the table is full.
bool editor_line_insert(EditorDocument *doc, int at, const char *text, int length, uint32_t flags);

// Deletes line `at`, the lines below moving up; a document left without
// lines gets one empty line.
void editor_line_delete(EditorDocument *doc, int at);

// Keeps the cursor's column inside 0..2047 and in view; when `remember`,
// the column becomes the goal of vertical moves.
void editor_fix_column(EditorDocument *doc, bool remember);
// Keeps the cursor's line inside the document and in view.
void editor_fix_line(EditorDocument *doc);

// Word wrap (frontend/editor_wrap.cpp).

// The pieces wrapping `length` characters of `text` at EDITOR_WRAP_WIDTH
// makes, into doc->pieces: a cut goes at a blank (space, tab, 11, 12) and
// the blanks after it are dropped; a word longer than a line is split.
void editor_wrap_pieces(EditorDocument *doc, const char *text, int length);

// Re-wraps the paragraph that line `line` belongs to, keeping the cursor
// on the character it was on when it is inside the paragraph.
void editor_rewrap(EditorDocument *doc, int line);

// Editing at the cursor (frontend/editor_edit.cpp). Each change marks the
// document modified, switches the selection off, re-wraps the cursor's
// paragraph and keeps the cursor in view.

// Inserts one character (a two-byte UTF-8 code 0xC2xx or 0xC3xx is stored
// as its Latin-1 byte); past the line's end the gap fills with spaces.
// Refused when the line would pass 2048 characters.
void editor_insert_char(EditorDocument *doc, uint32_t ch);
// Removes the character at the cursor; at the line's end joins the next
// line onto this one. With a selection, cuts it instead.
void editor_delete(EditorDocument *doc);
// Removes the character before the cursor; at column 0 joins this line
// onto the previous one. With a selection, cuts it instead.
void editor_backspace(EditorDocument *doc);
// Splits the line at the cursor; the cursor goes to the start of the new line.
void editor_new_line(EditorDocument *doc);
// Empties the cursor's line; the cursor goes to its column 0.
void editor_clear_line(EditorDocument *doc);

// The pieces of the edits that cut and paste share: `length` characters
// typed at the cursor without a re-wrap per character; line i + 1 joined
// onto line i (cut at 2048 characters), the cursor at the join; `count`
// characters of line i removed from column `col` on.
void editor_insert_text(EditorDocument *doc, const char *text, size_t length);
void editor_join_lines(EditorDocument *doc, int i);
void editor_remove_range(EditorDocument *doc, int i, int col, int count);

// Selection and clipboard (frontend/editor_select.cpp).

// Starts a selection at the cursor, or drops the one there is.
void editor_select_toggle(EditorDocument *doc);
// True when a selection is on and its two ends differ.
bool editor_selection_nonempty(const EditorDocument *doc);
// Whether the character at (line, col) lies inside the selection.
bool editor_selected(const EditorDocument *doc, int line, int col);
// Replaces the clipboard with the selected text, one item per line, and
// switches the selection off. Nothing without a non-empty selection.
void editor_copy(EditorDocument *doc);
// Copies, then removes the selected text; the cursor goes to its start.
void editor_cut(EditorDocument *doc);
// Inserts the clipboard at the cursor: the first item into the line, each
// further item on a line of its own. Nothing while a selection is on.
void editor_paste(EditorDocument *doc);

// The text form (frontend/editor_text.cpp) and the file on disk
// (frontend/editor_file.cpp).

// Replaces the document with the comment-file text in `bytes`: every
// paragraph wrapped, reading stopped at 50000 display lines; the cursor at
// the start, not modified. The path stays. The file's line end and whether
// it ends in one are kept; when the document would not be written back as
// exactly these bytes, it is read-only and its note says why.
void editor_load_text(EditorDocument *doc, const uint8_t *bytes, size_t size);
// The document in the comment-file form: each display line's text, then a
// space for a line continued at a blank, nothing for one split inside a
// word, the file's line end for a paragraph's last line (none after the
// last one when the file read had none there).
void editor_format(const EditorDocument *doc, std::string *out);

// Loads the file at `path` into the document bound to that path. False,
// with an empty document bound to the path, when there is no file; a file
// that is there but cannot be read (no permission, not a regular file, a
// read error) gives an empty read-only document whose note says why, and
// false too.
bool editor_load(EditorDocument *doc, const char *path);

// True when the file at the document's path is no longer the one read or
// last saved (its size or modification time changed, it came or went).
bool editor_file_changed(const EditorDocument *doc);

// Writes the document to its path through a temporary file, or deletes the
// file when the document is empty; the document is then no longer
// modified. 0, or 1 when the file could not be written (the old one is
// then kept, the document stays modified and *reason says why, from
// errno). *file_exists tells whether the file is there afterwards; it
// stays as it was after a failure. A read-only document is never written.
int editor_save(EditorDocument *doc, bool *file_exists, std::string *reason = nullptr);
