// What the buttons do in the editor. With a shoulder held only that
// shoulder's table applies (a combination it does not list does nothing);
// each table is tested in its order and the first entry held wins.
#include <cstring>
#include <string>

#include "frontend/app.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_move.h"
#include "frontend/editor_screen.h"
#include "frontend/game_path.h"
#include "frontend/keypad.h"

enum EditorAction {
    EDITOR_DO_MOVE,
    EDITOR_DO_SELECT,
    EDITOR_DO_COPY,
    EDITOR_DO_CUT,
    EDITOR_DO_PASTE,
    EDITOR_DO_REWRAP,
    EDITOR_DO_BACKSPACE,
    EDITOR_DO_DELETE,
    EDITOR_DO_SPACE,
    EDITOR_DO_NEW_LINE,
    EDITOR_DO_LEAVE,
};

struct EditorBinding {
    ButtonMask buttons;
    EditorAction action;
    EditorMove move;      // for EDITOR_DO_MOVE only
};

static const EditorBinding EDITOR_R_TABLE[] = {
    {BUTTON_UP, EDITOR_DO_MOVE, EDITOR_MOVE_PAGE_UP},
    {BUTTON_DOWN, EDITOR_DO_MOVE, EDITOR_MOVE_PAGE_DOWN},
    {BUTTON_RIGHT, EDITOR_DO_MOVE, EDITOR_MOVE_WORD_NEXT},
    {BUTTON_LEFT, EDITOR_DO_MOVE, EDITOR_MOVE_WORD_PREV},
    {BUTTON_SELECT, EDITOR_DO_SELECT, {}},
    {BUTTON_Y, EDITOR_DO_COPY, {}},
    {BUTTON_X, EDITOR_DO_CUT, {}},
    {BUTTON_B, EDITOR_DO_PASTE, {}},
    {BUTTON_A, EDITOR_DO_REWRAP, {}},
};

// The face buttons repeat the d-pad's four, for one hand: Y top, X end, B
// end of line, A start of line; the d-pad is tested first.
static const EditorBinding EDITOR_L_TABLE[] = {
    {BUTTON_UP, EDITOR_DO_MOVE, EDITOR_MOVE_DOC_TOP},
    {BUTTON_DOWN, EDITOR_DO_MOVE, EDITOR_MOVE_DOC_END},
    {BUTTON_RIGHT, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_END},
    {BUTTON_LEFT, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_START},
    {BUTTON_Y, EDITOR_DO_MOVE, EDITOR_MOVE_DOC_TOP},
    {BUTTON_X, EDITOR_DO_MOVE, EDITOR_MOVE_DOC_END},
    {BUTTON_B, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_END},
    {BUTTON_A, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_START},
};

static const EditorBinding EDITOR_PLAIN_TABLE[] = {
    {BUTTON_UP, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_UP},
    {BUTTON_DOWN, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_DOWN},
    {BUTTON_RIGHT, EDITOR_DO_MOVE, EDITOR_MOVE_CHAR_RIGHT},
    {BUTTON_LEFT, EDITOR_DO_MOVE, EDITOR_MOVE_CHAR_LEFT},
    {BUTTON_Y, EDITOR_DO_BACKSPACE, {}},
    {BUTTON_A, EDITOR_DO_DELETE, {}},
    {BUTTON_B, EDITOR_DO_SPACE, {}},
    {BUTTON_X, EDITOR_DO_NEW_LINE, {}},
    {BUTTON_SELECT, EDITOR_DO_LEAVE, {}},
};

// The keypad's editing codes; characters from 32 up are typed.
constexpr int EDITOR_KEY_BACKSPACE = 9;
constexpr int EDITOR_KEY_NEW_LINE = 10;
constexpr int EDITOR_KEY_TAB = 14;
constexpr int EDITOR_KEY_CLEAR_LINE = 17;
constexpr int EDITOR_KEY_TOP = 18;

constexpr ButtonMask EDITOR_QUIT_BUTTONS = BUTTON_START | BUTTON_LTRIGGER | BUTTON_RTRIGGER;

// Saves the changed document and leaves; a failure keeps the editor open
// with the text and asks. The game's comment flag follows its comment
// file only: the main menu offers "View comment" exactly when it exists.
static void editor_save_and_leave(App *app, EditorDocument *doc, EditorLoop *loop) {
    bool exists = false;
    std::string reason;
    if (editor_save(doc, &exists, &reason) != 0) {
        doc->note = "Can't save: " + reason + " ! X retry, Y leave";
        loop->prompt = EDITOR_PROMPT_FAILED;
        return;
    }
    char comment[SETTINGS_PATH_SIZE];
    if (game_file_path(app, comment, GAME_FILE_COMMENT) && std::strcmp(comment, doc->path) == 0) {
        app->session.comment_exists = exists ? 1 : 0;
    }
    doc->note.clear();
    loop->prompt = EDITOR_PROMPT_NONE;
    loop->leave = true;
}

// Leaving: an unchanged or read-only document just goes; a file another
// program changed since it was read is saved over only once X confirms.
static void editor_leave(App *app, EditorDocument *doc, EditorLoop *loop) {
    if (!doc->modified || doc->read_only) {
        loop->leave = true;
        return;
    }
    if (editor_file_changed(doc)) {
        doc->note = "File changed since opened: X save over it, Y leave";
        loop->prompt = EDITOR_PROMPT_CHANGED;
        return;
    }
    editor_save_and_leave(app, doc, loop);
}

// A question on the last row takes the next press.
static void editor_answer(App *app, EditorDocument *doc, EditorLoop *loop, ButtonMask mask) {
    loop->prompt = EDITOR_PROMPT_NONE;
    doc->note.clear();
    input_wait_release(app);
    if (mask & BUTTON_X) {
        editor_save_and_leave(app, doc, loop);
    } else if (mask & BUTTON_Y) {
        loop->leave = true;   // asked for: the text stays in memory, unsaved
    } else {
        doc->note = "Not saved !";
    }
}

// Edits of a read-only document are refused, and it says why.
static bool editor_may_edit(EditorDocument *doc) {
    if (!doc->read_only) {
        return true;
    }
    if (doc->note.empty()) {
        doc->note = "Read only: this file can't be saved as it was read !";
    }
    return false;
}

static bool editor_action_edits(EditorAction action) {
    return action == EDITOR_DO_CUT || action == EDITOR_DO_PASTE || action == EDITOR_DO_REWRAP ||
           action == EDITOR_DO_BACKSPACE || action == EDITOR_DO_DELETE || action == EDITOR_DO_SPACE ||
           action == EDITOR_DO_NEW_LINE;
}

static void editor_act(App *app, EditorDocument *doc, EditorLoop *loop, const EditorBinding &binding) {
    if (editor_action_edits(binding.action) && !editor_may_edit(doc)) {
        return;
    }
    switch (binding.action) {
    case EDITOR_DO_MOVE:
        editor_move(doc, binding.move);
        break;
    case EDITOR_DO_SELECT:
        editor_select_toggle(doc);
        input_wait_release(app);
        break;
    case EDITOR_DO_COPY:
        editor_copy(doc);
        break;
    case EDITOR_DO_CUT:
        editor_cut(doc);
        break;
    case EDITOR_DO_PASTE:
        editor_paste(doc);
        break;
    case EDITOR_DO_REWRAP:
        editor_rewrap(doc, doc->cursor_line);
        editor_fix_column(doc, true);
        editor_fix_line(doc);
        break;
    case EDITOR_DO_BACKSPACE:
        editor_backspace(doc);
        break;
    case EDITOR_DO_DELETE:
        editor_delete(doc);
        break;
    case EDITOR_DO_SPACE:
        editor_insert_char(doc, ' ');
        break;
    case EDITOR_DO_NEW_LINE:
        editor_new_line(doc);
        break;
    case EDITOR_DO_LEAVE:
        editor_leave(app, doc, loop);
        break;
    }
}

template <size_t N>
static void editor_run_table(App *app, EditorDocument *doc, EditorLoop *loop, const EditorBinding (&table)[N],
                             ButtonMask mask) {
    for (const EditorBinding &binding : table) {
        if ((mask & binding.buttons) != 0) {
            editor_act(app, doc, loop, binding);
            return;
        }
    }
}

static void editor_handle_keypad(App *app, EditorDocument *doc, EditorLoop *loop, ButtonMask mask) {
    const int typed = keypad_input(app, mask);
    if (typed == KEYPAD_RESULT_SELECT || typed == KEYPAD_RESULT_START) {
        input_wait_release(app);
        loop->keypad_open = false;
        input_repeat_forget(&loop->repeat, app->input.frame);
    } else if (typed != EDITOR_KEY_TOP && typed > 0 && !editor_may_edit(doc)) {
        return;
    } else if (typed >= ' ') {
        editor_insert_char(doc, static_cast<uint32_t>(typed));
    } else if (typed == EDITOR_KEY_BACKSPACE) {
        editor_backspace(doc);
    } else if (typed == EDITOR_KEY_NEW_LINE) {
        editor_new_line(doc);
    } else if (typed == EDITOR_KEY_TAB) {
        editor_insert_char(doc, '\t');
    } else if (typed == EDITOR_KEY_CLEAR_LINE) {
        editor_clear_line(doc);
    } else if (typed == EDITOR_KEY_TOP) {
        editor_move(doc, EDITOR_MOVE_DOC_TOP);
    }
}

void editor_handle(App *app, EditorDocument *doc, EditorLoop *loop, ButtonMask mask) {
    if (loop->keypad_open) {
        editor_handle_keypad(app, doc, loop, mask);
        return;
    }
    if (mask == 0) {
        doc->cursor_shown = 0;
        return;
    }
    if (loop->prompt != EDITOR_PROMPT_NONE) {
        editor_answer(app, doc, loop, mask);
        return;
    }
    doc->note.clear();
    if ((mask & EDITOR_QUIT_BUTTONS) == EDITOR_QUIT_BUTTONS) {
        // Ends the program as the main menu's exit does; nothing is saved.
        app->quit = true;
        loop->leave = true;
    } else if (mask & BUTTON_START) {
        loop->keypad_open = true;
    } else if (mask & BUTTON_RTRIGGER) {
        editor_run_table(app, doc, loop, EDITOR_R_TABLE, mask);
    } else if (mask & BUTTON_LTRIGGER) {
        editor_run_table(app, doc, loop, EDITOR_L_TABLE, mask);
    } else {
        editor_run_table(app, doc, loop, EDITOR_PLAIN_TABLE, mask);
    }
}
