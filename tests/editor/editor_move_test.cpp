// The cursor movements: where each lands from a given document, cursor,
// goal column and line-end stickiness; the scroll that keeps the cursor in
// view; and the selection stretching with the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/editor_doc.h"
#include "frontend/editor_move.h"
#include "tests/editor/editor_test_support.h"

namespace {

struct DocDeleter {
    void operator()(EditorDocument *doc) const { editor_doc_destroy(doc); }
};

class EditorMoves : public testing::Test {
protected:
    std::unique_ptr<EditorDocument, DocDeleter> doc{editor_doc_create()};
    void SetUp() override { ASSERT_NE(doc, nullptr); }
};

constexpr EditorMove UP = EDITOR_MOVE_LINE_UP, DOWN = EDITOR_MOVE_LINE_DOWN;
constexpr EditorMove RIGHT = EDITOR_MOVE_CHAR_RIGHT, LEFT = EDITOR_MOVE_CHAR_LEFT;
constexpr EditorMove HOME = EDITOR_MOVE_LINE_START, END = EDITOR_MOVE_LINE_END;
constexpr EditorMove TOP = EDITOR_MOVE_DOC_TOP, BOTTOM = EDITOR_MOVE_DOC_END;
constexpr EditorMove WORD = EDITOR_MOVE_WORD_NEXT, BACK_WORD = EDITOR_MOVE_WORD_PREV;

// before and after use the doc_show notation, in which _ marks a column past the end of the text.
// goal_col is the column that UP and DOWN aim at, and moves run in order on the one document.
struct MoveCase {
    const char *what;
    std::string before;
    int goal_col;
    std::vector<EditorMove> moves;
    std::string after;
};

// A goal column outlives short lines: from column 6 DOWN stops at the end of "ab", column 2, and
// the next DOWN is back at 6. END makes the cursor stick to line ends instead, so DOWN, DOWN, UP
// visits columns 10, 3 and 10. LEFT ends that: after END and LEFT the cursor is at 5, and DOWN
// lands on 5 of the longer line, not at its end.
const MoveCase MOVE_CASES[] = {
    {"right moves one column", "a|bc", 0, {RIGHT}, "ab|c"},
    {"right at a line's end goes to the next line", "ab|\ncd", 0, {RIGHT}, "ab\n|cd"},
    {"right at the end of the last line goes past it", "ab|", 0, {RIGHT, RIGHT}, "ab__|"},
    {"left at column 0 goes to the previous line's end", "abc\n|d", 0, {LEFT}, "abc|\nd"},
    {"left at the very start stays", "|ab", 0, {LEFT}, "|ab"},
    {"down keeps aiming at the goal column over a short line", "abcdef|\nab\nabcdefgh", 6, {DOWN, DOWN},
     "abcdef\nab\nabcdef|gh"},
    {"down onto a short line stops at its end", "abcdef|\nab", 6, {DOWN}, "abcdef\nab|"},
    {"up from past a line's end lands at the shorter line's end", "abc\nabcdefgh|", 8, {UP}, "abc|\nabcdefgh"},
    {"up reaches the goal column again", "abcdefgh\nabcdefgh\nab|", 8, {UP}, "abcdefgh\nabcdefgh|\nab"},
    {"up onto a line shorter than the goal keeps the column", "ab\nxyz|w", 4, {UP}, "ab|\nxyzw"},
    {"the end of the line, then down, keeps to line ends", "ab|cdef\nabcdefghij\nabc", 2, {END, DOWN, DOWN, UP},
     "abcdef\nabcdefghij|\nabc"},
    {"the end, left, then down aims at the column left of the end", "abcdef|\nabcdefghij", 6,
     {END, LEFT, DOWN}, "abcdef\nabcde|fghij"},
    {"down onto an empty line goes to column 0", "abc|\n\nabcdef", 3, {DOWN}, "abc\n|\nabcdef"},
    {"down on the last line does nothing", "ab|", 2, {DOWN}, "ab|"},
    {"start of the line", "abc|d", 0, {HOME}, "|abcd"},
    {"top of the document", "ab\ncd\ne|f", 0, {TOP}, "|ab\ncd\nef"},
    {"end of the document: the last line's column 0", "a|b\ncd\nef", 0, {BOTTOM}, "ab\ncd\n|ef"},
    {"next word: over the word and the spaces after it", "|ab  cd", 0, {WORD}, "ab  |cd"},
    {"next word from a space: over the spaces", "ab|  cd", 0, {WORD}, "ab  |cd"},
    {"next word stops at the line's end", "ab c|d", 0, {WORD, WORD}, "ab cd|"},
    {"previous word: to the start of the word before", "ab cd|", 0, {BACK_WORD}, "ab |cd"},
    {"previous word over spaces", "ab  |cd", 0, {BACK_WORD}, "|ab  cd"},
    {"previous word at the start: column 1 after a leading space", " ab|", 0, {BACK_WORD}, " |ab"},
    {"previous word on an empty line", "|", 0, {BACK_WORD}, "|"},
};

TEST_F(EditorMoves, EachMovementLandsWhereTheRulesSay) {
    for (const MoveCase &c : MOVE_CASES) {
        SCOPED_TRACE(c.what);
        doc_set(doc.get(), c.before);
        // Set after doc_set, so the table's value holds whatever goal doc_set leaves behind.
        doc->goal_col = c.goal_col;
        for (EditorMove move : c.moves) {
            editor_move(doc.get(), move);
        }
        EXPECT_EQ(doc_show(doc.get()), c.after);
        // Holds for moves that go nowhere too, such as LEFT at the very start: any movement in the
        // table makes the cursor visible.
        EXPECT_EQ(doc->cursor_shown, 1);
    }
}

TEST_F(EditorMoves, TheViewFollowsTheCursor) {
    std::string text;
    for (int i = 0; i < 100; i++) {
        text += "line " + std::to_string(i) + (i == 0 ? "|" : "") + "\n";
    }
    text += std::string(100, 'w');
    doc_set(doc.get(), text);

    editor_move(doc.get(), EDITOR_MOVE_PAGE_DOWN);
    EXPECT_EQ(doc->cursor_line, 24);
    EXPECT_EQ(doc->top, 1) << "the cursor's line is the last row";
    editor_move(doc.get(), EDITOR_MOVE_PAGE_DOWN);
    editor_move(doc.get(), EDITOR_MOVE_PAGE_UP);
    EXPECT_EQ(doc->cursor_line, 24);
    EXPECT_EQ(doc->top, 24) << "the cursor's line is the first row";
    editor_move(doc.get(), EDITOR_MOVE_PAGE_UP);
    editor_move(doc.get(), EDITOR_MOVE_PAGE_UP);
    EXPECT_EQ(doc->cursor_line, 0);
    EXPECT_EQ(doc->top, 0);

    editor_move(doc.get(), EDITOR_MOVE_DOC_END);
    EXPECT_EQ(doc->cursor_line, 100);
    EXPECT_EQ(doc->top, 77);
    doc->cursor_col = 60;
    // The view is 53 columns wide, so with column 60 as the last one shown it starts at 60 - 52 =
    // 8.
    editor_fix_column(doc.get(), true);
    EXPECT_EQ(doc->left, 8) << "column 60 is the last one shown";
    doc->cursor_col = 30;
    editor_fix_column(doc.get(), true);
    EXPECT_EQ(doc->left, 8) << "a column in view does not scroll";
    doc->cursor_col = 5;
    editor_fix_column(doc.get(), true);
    EXPECT_EQ(doc->left, 0) << "left of the view: back by a third of it, not past 0";
    doc->cursor_col = 3000;
    editor_fix_column(doc.get(), true);
    EXPECT_EQ(doc->cursor_col, EDITOR_MAX_LINE_LEN - 1);
}

struct ExtendCase {
    const char *what;
    int before[4];   // start line, start col, end line, end col
    int cursor[2];
    int after[4];
};

const ExtendCase EXTEND_CASES[] = {
    {"above the start: the start moves", {2, 3, 4, 1}, {1, 7}, {1, 7, 4, 1}},
    {"below the end: the end moves", {2, 3, 4, 1}, {6, 0}, {2, 3, 6, 0}},
    {"left of the start on its line", {2, 3, 4, 1}, {2, 1}, {2, 1, 4, 1}},
    {"right of the end on its line", {2, 3, 4, 1}, {4, 5}, {2, 3, 4, 5}},
    {"inside the start line's selected part: nothing", {2, 3, 4, 1}, {2, 5}, {2, 3, 4, 1}},
    {"the line just above the end: the end comes back", {2, 3, 5, 1}, {4, 2}, {2, 3, 4, 2}},
    {"the line just below the start: the start comes down", {2, 3, 5, 1}, {3, 2}, {3, 2, 5, 1}},
    {"the one line between start and end counts as just above the end", {2, 3, 4, 1}, {3, 2}, {2, 3, 3, 2}},
};

TEST_F(EditorMoves, TheSelectionStretchesToTheCursor) {
    for (const ExtendCase &c : EXTEND_CASES) {
        SCOPED_TRACE(c.what);
        // editor_extend_selection is tried on positions alone: the document gets no text here, and
        // the selection is written anew for each case, as the call before has changed it.
        doc->sel_active = 1;
        doc->sel_start_line = c.before[0];
        doc->sel_start_col = c.before[1];
        doc->sel_end_line = c.before[2];
        doc->sel_end_col = c.before[3];
        doc->cursor_line = c.cursor[0];
        doc->cursor_col = c.cursor[1];
        editor_extend_selection(doc.get());
        const int after[4] = {doc->sel_start_line, doc->sel_start_col, doc->sel_end_line, doc->sel_end_col};
        // Copied into vectors because comparing two arrays with == would compare their addresses.
        EXPECT_EQ(std::vector<int>(after, after + 4), std::vector<int>(c.after, c.after + 4));
    }
}

TEST_F(EditorMoves, MovingWithASelectionOnSelectsWhatTheCursorPasses) {
    doc_set(doc.get(), "a|bcdef\nghijkl\nmnop");
    editor_select_toggle(doc.get());
    // From column 1 the word move ends at column 6, behind "bcdef". Each DOWN then takes in
    // another line, and "mnop" stops the cursor at column 4.
    editor_move(doc.get(), EDITOR_MOVE_WORD_NEXT);
    editor_move(doc.get(), EDITOR_MOVE_LINE_DOWN);
    editor_move(doc.get(), EDITOR_MOVE_LINE_DOWN);
    editor_move(doc.get(), EDITOR_MOVE_LINE_START);   // does not stretch the selection
    // The clipboard gets one string per line. Had LINE_START drawn the end back to column 0,
    // "mnop" would be missing from it.
    editor_copy(doc.get());
    EXPECT_EQ(doc->clipboard, (std::vector<std::string>{"bcdef", "ghijkl", "mnop"}));
}

}  // namespace
