// The comment editor's document: word wrap, the edits with the re-flow of
// their paragraph, the selection with the clipboard, and the limits of the
// table. Each case is a document before, one operation and the document
// after, written as in editor_test_support.h.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/editor_doc.h"
#include "tests/editor/editor_test_support.h"

namespace {

struct DocDeleter {
    void operator()(EditorDocument *doc) const { editor_doc_destroy(doc); }
};
using DocPtr = std::unique_ptr<EditorDocument, DocDeleter>;

// Each test gets a new document, so the clipboard, selection and cursor start fresh; within a test
// they carry over from row to row unless set again.
class EditorDoc : public testing::Test {
protected:
    DocPtr doc{editor_doc_create()};
    void SetUp() override { ASSERT_NE(doc, nullptr); }
    // Returns the document in the notation of doc_show, with the cursor drawn in, so that a test
    // can compare text, line breaks and cursor at once.
    std::string load(const std::string &bytes) {
        editor_load_text(doc.get(), reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        return doc_show(doc.get());
    }
};

// 48 letters leave room for a blank and four more letters in 53 columns, so a fifth letter moves
// the whole word down. 53 letters fill a line alone.
const std::string A48 = std::string(48, 'a');
const std::string A53 = std::string(53, 'a');

// ---- Word wrap: one file line in, display lines out.

struct WrapCase {
    const char *what;
    std::string line;
    std::string lines;   // the cursor stays at the start after loading
};

// In the expected lines ~ ends a line cut at a blank and + one cut inside a word. With 48 letters,
// " bbbb" ends at exactly 53 characters and the cut is the blank after it; " bbbbb" would make 54,
// so the cut goes back to the blank at column 48.
const WrapCase WRAP_CASES[] = {
    {"a short line stays one line", "two words", "|two words"},
    {"53 characters fit one line", A53, "|" + A53},
    {"the blank at column 53 is the cut", A53 + " bb", "|" + A53 + "~\nbb"},
    {"the cut goes at the last blank before the width", A48 + " bbbb cc", "|" + A48 + " bbbb~\ncc"},
    {"a blank just past a full line: the cut there", A48 + " bbbbb cc", "|" + A48 + "~\nbbbbb cc"},
    {"a word of 60 letters is split after 53", std::string(60, 'x'),
     "|" + std::string(53, 'x') + "+\n" + std::string(7, 'x')},
    {"the blanks at a cut are dropped, however many", A48 + " bbbb" + "  \t  " + "cc", "|" + A48 + " bbbb~\ncc"},
    {"blanks after the last cut end the paragraph", A53 + "    ", "|" + A53},
    {"a tab is a blank for the wrap", A48 + " bbbb\tcc", "|" + A48 + " bbbb~\ncc"},
    {"120 characters of words make three lines", doc_words(120),
     "|" + doc_words(49) + "~\n" + doc_words(99).substr(50) + "~\n" + doc_words(120).substr(100)},
};

TEST_F(EditorDoc, WrapsAParagraphAtWordsWithinFiftyThreeColumns) {
    for (const WrapCase &c : WRAP_CASES) {
        SCOPED_TRACE(c.what);
        // The line's \r\n ends the paragraph without adding an empty line after it.
        EXPECT_EQ(load(c.line + "\r\n"), c.lines);
    }
}

// ---- Edits: before, operation, after.

enum EditOp { INSERT, DELETE, BACKSPACE, NEW_LINE, CLEAR_LINE, REWRAP };

struct EditCase {
    const char *what;
    std::string before;
    EditOp op;
    // Only INSERT uses this. A two-byte UTF-8 character comes packed in one number, lead byte
    // first: 0xC3A9 is stored as 0xE9.
    uint32_t ch;
    std::string after;
    // False also where only the cursor or the line breaks change, as with a backspace past the end
    // or a re-wrap.
    bool modified;
};

void edit(EditorDocument *doc, EditOp op, uint32_t ch) {
    switch (op) {
    case INSERT: editor_insert_char(doc, ch); break;
    case DELETE: editor_delete(doc); break;
    case BACKSPACE: editor_backspace(doc); break;
    case NEW_LINE: editor_new_line(doc); break;
    case CLEAR_LINE: editor_clear_line(doc); break;
    case REWRAP: editor_rewrap(doc, doc->cursor_line); break;
    }
}

// Worked example for the pushed word: 10 letters, the X and 38 letters make 49, and " bbbb" brings
// them to 54, one too many, so bbbb moves down before cc. Taking out a wrapping space works alike:
// 48 letters and " bbbbcc" make 55, so the cut falls back to column 48 and the cursor, still
// between b and c, lands on the second line.
const EditCase EDIT_CASES[] = {
    {"a character goes before the cursor", "ab|c", INSERT, 'X', "abX|c", true},
    {"past the line's end the gap fills with spaces", "ab___|", INSERT, 'X', "ab   X|", true},
    {"a two-byte UTF-8 code is stored as its Latin-1 byte", "|", INSERT, 0xC3A9, "\xE9|", true},
    {"a tab stays a tab", "a|b", INSERT, '\t', "a\t|b", true},
    {"typing in a wrapped paragraph re-flows it, the cursor after the character",
     A48 + " bbbb~\n|cc", INSERT, 'X', A48 + " bbbb~\nX|cc", true},
    {"a character that pushes the last word down",
     "aaaaaaaaaa|" + std::string(38, 'a') + " bbbb~\ncc", INSERT, 'X',
     "aaaaaaaaaaX|" + std::string(38, 'a') + "~\nbbbb cc", true},
    {"a space at a wrap point leaves the cursor past the end, where the next letter starts a word",
     A53 + "|~\nbb", INSERT, ' ', A53 + "_|~\nbb", true},

    {"delete removes the character at the cursor", "a|bc", DELETE, 0, "a|c", true},
    {"delete at the end joins the next line", "ab|\ncd", DELETE, 0, "ab|cd", true},
    {"delete past the end joins at the old end", "ab__|\ncd", DELETE, 0, "ab|cd", true},
    {"delete at the end of the last line does nothing", "ab|", DELETE, 0, "ab|", false},

    {"backspace removes the character before the cursor", "ab|c", BACKSPACE, 0, "a|c", true},
    {"backspace at column 0 of line 0 does nothing", "|ab\ncd", BACKSPACE, 0, "|ab\ncd", false},
    {"backspace at column 0 joins onto the previous line at its old end",
     "l0\nl1\nl2\nl3\nfour\n|five", BACKSPACE, 0, "l0\nl1\nl2\nl3\nfour|five", true},
    {"backspace at the start of a continued line takes out the wrapping space",
     A48 + " bbbb~\n|cc", BACKSPACE, 0, A48 + "~\nbbbb|cc", true},
    {"backspace at the start of a split word's second line takes out the letter before",
     std::string(52, 'x') + "y+\n|zz", BACKSPACE, 0, std::string(52, 'x') + "|z+\nz", true},
    {"delete at the end of a split word's first line takes out the letter after",
     std::string(53, 'x') + "|+\nyz", DELETE, 0, std::string(53, 'x') + "+\n|z", true},
    {"typing into a split word keeps it one word",
     "|" + std::string(53, 'x') + "+\nyz", INSERT, 'Q', "Q|" + std::string(52, 'x') + "+\nxyz", true},
    {"backspace at the start of a paragraph's last line keeps the next paragraph apart",
     "aaa bbb~\n|ccc\nnext", BACKSPACE, 0, "aaa bbb|ccc\nnext", true},
    {"backspace past the end only moves the cursor", "ab___|", BACKSPACE, 0, "ab|", false},

    {"a new line splits the line at the cursor", "abc|def", NEW_LINE, 0, "abc\n|def", true},
    {"a new line at the end makes an empty line", "abc|", NEW_LINE, 0, "abc\n|", true},
    {"a split inside a wrapped paragraph ends the paragraph at the cursor",
     "aaaa |" + std::string(43, 'b') + " cccc~\ndd", NEW_LINE, 0,
     "aaaa \n|" + std::string(43, 'b') + " cccc dd", true},
    {"splitting the start of a paragraph keeps the paragraph after it whole",
     "one\n|" + A48 + " bbbb~\ncc", NEW_LINE, 0, "one\n\n|" + A48 + " bbbb~\ncc", true},

    {"clearing a line empties it, the cursor to column 0", "ab\ncd|ef\ngh", CLEAR_LINE, 0, "ab\n|\ngh", true},
    {"a re-wrap joins a paragraph's lines and cuts them again",
     "aaa~\nbbb~\ncc|c", REWRAP, 0, "aaa bbb cc|c", false},
};

TEST_F(EditorDoc, EditsChangeTheTextAndReflowTheCursorsParagraph) {
    for (const EditCase &c : EDIT_CASES) {
        SCOPED_TRACE(c.what);
        doc_set(doc.get(), c.before);
        // Cleared after the setup, so that the flag checked below tells of the operation alone.
        doc->modified = 0;
        edit(doc.get(), c.op, c.ch);
        EXPECT_EQ(doc_show(doc.get()), c.after);
        EXPECT_EQ(doc->modified != 0, c.modified);
    }
}

TEST_F(EditorDoc, SplitAndJoinGiveBackTheParagraph) {
    const std::string paragraph = doc_words(140);
    load(paragraph);
    const std::string wrapped = doc_show(doc.get());
    // Column 17 of the second display line lies inside the wrapped paragraph, so the split has to
    // re-flow what follows it. The new line leaves the cursor at the start of the second part,
    // where a backspace joins the two again.
    doc->cursor_line = 1;
    doc->cursor_col = 17;
    editor_new_line(doc.get());
    ASSERT_NE(doc_show(doc.get()), wrapped);
    editor_backspace(doc.get());
    // doc_show draws the cursor, and the text to compare with was taken with the cursor at the
    // start.
    doc->cursor_line = doc->cursor_col = 0;
    EXPECT_EQ(doc_show(doc.get()), wrapped);
}

TEST_F(EditorDoc, AnInsertionThatWouldPass2048CharactersIsRefused) {
    const std::string full(EDITOR_MAX_LINE_LEN, 'f');
    // Two letters replace the first two of the full line, so the length stays at the limit and one
    // more character would pass it.
    doc_set(doc.get(), "ab|" + full.substr(2));
    doc->modified = 0;
    editor_insert_char(doc.get(), 'X');
    EXPECT_EQ(doc_show(doc.get()), "ab|" + full.substr(2));
    EXPECT_EQ(doc->modified, 0);

    // The last column a line can reach takes the character.
    doc_set(doc.get(), "|");
    // The gap fills with 2047 spaces and the X makes 2048 characters, just within the limit. The
    // re-flow then keeps 53 spaces on the first line and drops the other blanks at the cut, so X
    // starts the second line.
    doc->cursor_col = EDITOR_MAX_LINE_LEN - 1;
    editor_insert_char(doc.get(), 'X');
    EXPECT_EQ(doc->modified, 1);
    EXPECT_EQ(doc_show(doc.get()), std::string(EDITOR_WRAP_WIDTH, ' ') + "~\nX|");

    doc_set(doc.get(), "|");
    // One column further the line would need 2049 characters, so nothing is inserted and the flag
    // stays clear.
    doc->cursor_col = EDITOR_MAX_LINE_LEN;
    doc->modified = 0;
    editor_insert_char(doc.get(), 'X');
    EXPECT_EQ(doc->modified, 0);
}

TEST_F(EditorDoc, AJoinIsCutAt2048Characters) {
    const std::string long_line(2040, 'l');
    doc_set(doc.get(), long_line + "\n|0123456789");
    // 2040 and 10 characters make 2050, so the last two, 8 and 9, are lost. The join itself does
    // not re-flow: the result stays one line far wider than the wrap width.
    editor_join_lines(doc.get(), 0);
    EXPECT_EQ(editor_line_length(doc.get(), 0), EDITOR_MAX_LINE_LEN);
    EXPECT_EQ(std::string(editor_line_text(doc.get(), 0)), long_line + "01234567");
    EXPECT_EQ(doc->line_count, 1);
}

// ---- Selection, copy, cut and paste.

struct Selection {
    // Both ends are included: columns 1 to 3 of abcdef are bcd. Equal ends, however, stand for an
    // empty selection, not for one character.
    int start_line, start_col, end_line, end_col;
};

// Sets the selection without moving the cursor, so the cut cases also show that a cut takes the
// cursor to the selection's start.
void select(EditorDocument *doc, Selection s) {
    doc->sel_active = 1;
    doc->sel_start_line = s.start_line;
    doc->sel_start_col = s.start_col;
    doc->sel_end_line = s.end_line;
    doc->sel_end_col = s.end_col;
}

struct CopyCase {
    const char *what;
    std::string text;
    Selection selection;
    std::vector<std::string> clipboard;
};

// An end column beyond the text is cut to the line's last character, and an end column of 0 still
// takes that line's first one.
const CopyCase COPY_CASES[] = {
    {"on one line, both end characters included", "|abcdef", {0, 1, 0, 3}, {"bcd"}},
    {"never past the line's last character", "|abc", {0, 1, 0, 9}, {"bc"}},
    {"across lines: the start's rest, the middle whole, the end's head",
     "|abcd\nefgh\nijkl\nmnop", {0, 2, 3, 1}, {"cd", "efgh", "ijkl", "mn"}},
    {"an empty line in between gives an empty item", "|ab\n\ncd", {0, 1, 2, 0}, {"b", "", "c"}},
};

TEST_F(EditorDoc, CopyTakesOneItemPerSelectedLine) {
    for (const CopyCase &c : COPY_CASES) {
        SCOPED_TRACE(c.what);
        doc_set(doc.get(), c.text);
        select(doc.get(), c.selection);
        editor_copy(doc.get());
        EXPECT_EQ(doc->clipboard, c.clipboard);
        // Copying ends the selection but does not count as a change to the text.
        EXPECT_EQ(doc->sel_active, 0);
        EXPECT_EQ(doc->modified, 0);
    }
}

TEST_F(EditorDoc, CopyAndCutWithoutASelectionDoNothing) {
    doc->clipboard = {"kept"};
    doc_set(doc.get(), "ab|cd");
    editor_copy(doc.get());
    EXPECT_EQ(doc->clipboard, std::vector<std::string>{"kept"});
    // The selection is active here, but with equal ends the cut must leave both the text and the
    // earlier clipboard alone.
    editor_select_toggle(doc.get());   // start and end at the cursor: empty
    editor_cut(doc.get());
    EXPECT_EQ(doc->clipboard, std::vector<std::string>{"kept"});
    EXPECT_EQ(doc_show(doc.get()), "ab|cd");
}

struct CutCase {
    const char *what;
    std::string before;
    Selection selection;
    EditOp op;   // DELETE and BACKSPACE cut a selection
    std::string after;
};

// In the last row columns 0 to 48 take the 48 letters and the blank after them. The bbbb that
// remains is still in one paragraph with the next line, so the two flow together into one line.
const CutCase CUT_CASES[] = {
    {"on one line", "|abcdef", {0, 1, 0, 3}, DELETE, "a|ef"},
    {"three lines: the start line joined with the end line's rest",
     "|abcd\nefgh\nijkl\nzz", {0, 2, 2, 1}, BACKSPACE, "ab|kl\nzz"},
    {"a whole paragraph's lines re-flow after the cut",
     "|" + A48 + " bbbb~\ncc dd", {0, 0, 0, 48}, DELETE, "|bbbb cc dd"},
};

TEST_F(EditorDoc, CutRemovesTheSelectionAndKeepsItOnTheClipboard) {
    for (const CutCase &c : CUT_CASES) {
        SCOPED_TRACE(c.what);
        doc_set(doc.get(), c.before);
        select(doc.get(), c.selection);
        // With a selection active, delete and backspace cut it instead of removing one character
        // at the cursor.
        edit(doc.get(), c.op, 0);
        EXPECT_EQ(doc_show(doc.get()), c.after);
        EXPECT_EQ(doc->sel_active, 0);
        EXPECT_EQ(doc->modified, 1);
    }
    // A cut replaces the clipboard rather than adding to it, so only the last row's text is left.
    // A row added at the end of the table changes what is expected here.
    EXPECT_EQ(doc->clipboard, std::vector<std::string>{A48 + " "});
}

struct PasteCase {
    const char *what;
    std::vector<std::string> clipboard;
    std::string before;
    std::string after;
};

// The first item continues the text before the cursor and the last one takes the text after it,
// with the cursor between them. An item of 60 letters fills 53 columns and leaves 7 on the next
// line.
const PasteCase PASTE_CASES[] = {
    {"one item goes into the line", {"XY"}, "ab|cd", "abXY|cd"},
    {"two items: the text after the cursor follows the second", {"XY", "Z"}, "ab|cd", "abXY\nZ|cd"},
    {"middle items become lines of their own", {"1", "2", "3", "4"}, "ab|cd\nnext",
     "ab1\n2\n3\n4|cd\nnext"},
    {"a long item re-flows its paragraph", {std::string(60, 'p')}, "|", std::string(53, 'p') + "+\nppppppp|"},
    {"an item past the line limit is typed in whole", {std::string(2040, 'q')}, "abcdefghij|",
     ""},   // checked below by length
};

TEST_F(EditorDoc, PasteInsertsTheClipboardAtTheCursor) {
    for (const PasteCase &c : PASTE_CASES) {
        SCOPED_TRACE(c.what);
        doc_set(doc.get(), c.before);
        doc->clipboard = c.clipboard;
        editor_paste(doc.get());
        EXPECT_EQ(doc->modified, 1);
        // An empty result marks the long row. Its 10 and 2040 characters make 2050, more than one
        // line can hold, so they survive only as several wrapped lines.
        if (!c.after.empty()) {
            EXPECT_EQ(doc_show(doc.get()), c.after);
            continue;
        }
        std::string formatted;
        // Formatting joins the wrapped lines into one paragraph again, which shows that no
        // character was lost.
        editor_format(doc.get(), &formatted);
        EXPECT_EQ(formatted, "abcdefghij" + std::string(2040, 'q') + "\r\n");
    }
}

TEST_F(EditorDoc, PasteDoesNothingWithASelectionOrAnEmptyClipboard) {
    doc_set(doc.get(), "ab|cd");
    // The new document's clipboard is still empty, so this paste has nothing to insert.
    editor_paste(doc.get());
    EXPECT_EQ(doc_show(doc.get()), "ab|cd");
    doc->clipboard = {"XY"};
    // An active selection blocks the paste even when its two ends are equal.
    editor_select_toggle(doc.get());
    editor_paste(doc.get());
    EXPECT_EQ(doc_show(doc.get()), "ab|cd");
    EXPECT_EQ(doc->modified, 0);
}

TEST_F(EditorDoc, SelectedCharactersRunFromStartToEndBothIncluded) {
    doc_set(doc.get(), "|abcd\nefgh\nijkl");
    select(doc.get(), {0, 2, 2, 1});
    // One row per line: the first is marked from column 2 on, the middle one wholly, the last up
    // to and including column 1.
    const bool expected[3][4] = {{false, false, true, true}, {true, true, true, true}, {true, true, false, false}};
    for (int line = 0; line < 3; line++) {
        for (int col = 0; col < 4; col++) {
            EXPECT_EQ(editor_selected(doc.get(), line, col), expected[line][col]) << line << "," << col;
        }
    }
    select(doc.get(), {1, 1, 1, 1});
    EXPECT_FALSE(editor_selected(doc.get(), 1, 1)) << "start equal to end marks nothing";
}

// ---- The table's limits.

TEST_F(EditorDoc, AFullTableTakesNoMoreLines) {
    doc_set(doc.get(), "|");
    for (int i = 1; i < EDITOR_MAX_LINES; i++) {
        // The document starts with one line, so inserting from index 1 up to the limit less one
        // fills the table exactly.
        ASSERT_TRUE(editor_line_insert(doc.get(), i, "x", 1, 0));
    }
    EXPECT_FALSE(editor_line_insert(doc.get(), 0, "y", 1, 0));
    doc->cursor_line = 10;
    doc->cursor_col = 1;
    // The split would need one more line than the table has, so it is refused as a whole: the line
    // count and the flag stay as they were.
    editor_new_line(doc.get());
    EXPECT_EQ(doc->line_count, EDITOR_MAX_LINES);
    EXPECT_EQ(doc->modified, 0);
    // A paragraph that would need more lines keeps its text unwrapped.
    for (int k = 0; k < 60; k++) {
        // With the x already there the line grows to 61 characters. Wrapping it at 53 would need a
        // second line, so it stays whole and wider than the wrap width, and no typed character is
        // lost.
        editor_insert_char(doc.get(), 'z');
    }
    EXPECT_EQ(doc->line_count, EDITOR_MAX_LINES);
    EXPECT_EQ(std::string(editor_line_text(doc.get(), 10)), "x" + std::string(60, 'z'));
}

TEST_F(EditorDoc, DeletingTheLastLineLeavesOneEmptyLine) {
    doc_set(doc.get(), "|only");
    // A document keeps at least one line, so the cursor has a line to stand on: deleting the only
    // one empties it.
    editor_line_delete(doc.get(), 0);
    EXPECT_EQ(doc->line_count, 1);
    EXPECT_TRUE(editor_doc_is_empty(doc.get()));
}

}  // namespace
