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
constexpr ButtonMask EDITOR_MASK_BITS = 0xFFFF;

bool editor_unsaved(const EditorDocument *doc) {
    return doc->modified != 0 && doc->read_only == 0;
}

// The buttons held now act only once let go and pressed again.
static void editor_ignore_held(EditorScreenState *screen, const InputFrame &frame) {
    screen->repeat = input_repeat_start(EDITOR_MASK_BITS, frame);
}

// What Y does in a question, as its words say.
static const char *editor_y_words(EditorAfterSave after) {
    switch (after) {
    case EDITOR_AFTER_OPEN: return "Y drop it";
    case EDITOR_AFTER_QUIT: return "Y quit";
    default: return "Y leave";
    }
}

// The save goes to the loop as an action; once it is done, `after`
// follows (frontend/editor.cpp). A file another program changed since it
// was read is saved over only once X confirms.
static ScreenStep editor_ask_save(EditorDocument *doc, EditorScreenState *screen, EditorAfterSave after,
                                  bool checked) {
    screen->after_save = after;
    if (!checked && editor_file_changed(doc)) {
        doc->note = std::string("File changed since opened: X save over it, ") + editor_y_words(after);
        screen->prompt = EDITOR_PROMPT_CHANGED;
        return SCREEN_STEP_STAY;
    }
    screen->saving = true;
    return screen_do(AppAction{APP_ACTION_SAVE_TEXT, 0, false});
}

bool editor_save_document(App *app) {
    EditorDocument *doc = app->editor;
    EditorScreenState *screen = app->editor_screen;
    bool exists = false;
    std::string reason;
    if (editor_save(doc, &exists, &reason) != 0) {
        doc->note = "Can't save: " + reason + " ! X retry, " + editor_y_words(screen->after_save);
        screen->prompt = EDITOR_PROMPT_FAILED;
        screen->saving = false;
        return false;
    }
    // The game's comment flag follows its comment file only: the main
    // menu offers "View comment" exactly when it exists.
    char comment[SETTINGS_PATH_SIZE];
    if (game_file_path(app, comment, GAME_FILE_COMMENT) && std::strcmp(comment, doc->path) == 0) {
        app->session.comment_exists = exists ? 1 : 0;
    }
    doc->note.clear();
    screen->prompt = EDITOR_PROMPT_NONE;
    return true;
}

// Leaving: an unchanged or read-only document just goes.
static ScreenStep editor_leave(EditorDocument *doc, EditorScreenState *screen) {
    if (!editor_unsaved(doc)) {
        return SCREEN_STEP_POP;
    }
    return editor_ask_save(doc, screen, EDITOR_AFTER_LEAVE, false);
}

ScreenStep editor_go_on(EditorDocument *doc, EditorScreenState *screen) {
    const EditorAfterSave after = screen->after_save;
    screen->after_save = EDITOR_AFTER_NOTHING;
    switch (after) {
    case EDITOR_AFTER_LEAVE:
        return SCREEN_STEP_POP;
    case EDITOR_AFTER_OPEN:
        editor_load(doc, screen->open_path);
        return SCREEN_STEP_STAY;
    case EDITOR_AFTER_QUIT:
        screen->quitting = true;
        return ScreenStep{SCREEN_QUIT, SCREEN_NONE, 0, APP_NO_ACTION};
    default:
        return SCREEN_STEP_STAY;
    }
}

// A question on the last row takes the next press: X saves, Y goes on
// without saving (a text left so stays for the next visit), anything else
// goes back to the text.
static ScreenStep editor_answer(EditorDocument *doc, EditorScreenState *screen, bool yes, bool no,
                                const InputFrame &frame) {
    const EditorPrompt prompt = screen->prompt;
    screen->prompt = EDITOR_PROMPT_NONE;
    doc->note.clear();
    editor_ignore_held(screen, frame);
    if (yes) {
        return editor_ask_save(doc, screen, screen->after_save, prompt == EDITOR_PROMPT_CHANGED);
    }
    if (no) {
        return editor_go_on(doc, screen);
    }
    screen->after_save = EDITOR_AFTER_NOTHING;
    doc->note = "Not saved !";
    return SCREEN_STEP_STAY;
}

void editor_ask_unsaved(EditorDocument *doc, EditorScreenState *screen, EditorAfterSave after) {
    screen->after_save = after;
    if (after == EDITOR_AFTER_QUIT) {
        doc->note = "Text not saved: X save and quit, Y quit, B stay";
        screen->prompt = EDITOR_PROMPT_QUIT;
    } else {
        doc->note = "Text not saved: X save it, Y drop it, B stay";
        screen->prompt = EDITOR_PROMPT_OTHER_FILE;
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

static ScreenStep editor_act(EditorDocument *doc, EditorScreenState *screen, const EditorBinding &binding,
                             const InputFrame &frame) {
    if (editor_action_edits(binding.action) && !editor_may_edit(doc)) {
        return SCREEN_STEP_STAY;
    }
    switch (binding.action) {
    case EDITOR_DO_MOVE:
        editor_move(doc, binding.move);
        break;
    case EDITOR_DO_SELECT:
        editor_select_toggle(doc);
        editor_ignore_held(screen, frame);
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
        return editor_leave(doc, screen);
    }
    return SCREEN_STEP_STAY;
}

template <size_t N>
static ScreenStep editor_run_table(EditorDocument *doc, EditorScreenState *screen, const EditorBinding (&table)[N],
                                   ButtonMask mask, const InputFrame &frame) {
    for (const EditorBinding &binding : table) {
        if ((mask & binding.buttons) != 0) {
            return editor_act(doc, screen, binding, frame);
        }
    }
    return SCREEN_STEP_STAY;
}

static void editor_handle_keypad(App *app, EditorDocument *doc, EditorScreenState *screen, ButtonMask mask,
                                 const InputFrame &frame) {
    const int typed = keypad_input(app, mask);
    if (typed == KEYPAD_RESULT_SELECT || typed == KEYPAD_RESULT_START) {
        screen->keypad_open = false;
        editor_ignore_held(screen, frame);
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

ScreenStep editor_handle(App *app, EditorDocument *doc, EditorScreenState *screen, ButtonMask mask,
                         const InputFrame &frame) {
    if (screen->keypad_open) {
        editor_handle_keypad(app, doc, screen, mask, frame);
        return SCREEN_STEP_STAY;
    }
    if (mask == 0) {
        doc->cursor_shown = 0;
        return SCREEN_STEP_STAY;
    }
    if (screen->prompt != EDITOR_PROMPT_NONE) {
        return editor_answer(doc, screen, (mask & BUTTON_X) != 0, (mask & BUTTON_Y) != 0, frame);
    }
    doc->note.clear();
    if ((mask & EDITOR_QUIT_BUTTONS) == EDITOR_QUIT_BUTTONS) {
        // Ends the program as the main menu's exit does; nothing is saved.
        screen->quitting = true;
        return ScreenStep{SCREEN_QUIT, SCREEN_NONE, 0, APP_NO_ACTION};
    }
    if (mask & BUTTON_START) {
        screen->keypad_open = true;
        return SCREEN_STEP_STAY;
    }
    if (mask & BUTTON_RTRIGGER) {
        return editor_run_table(doc, screen, EDITOR_R_TABLE, mask, frame);
    }
    if (mask & BUTTON_LTRIGGER) {
        return editor_run_table(doc, screen, EDITOR_L_TABLE, mask, frame);
    }
    return editor_run_table(doc, screen, EDITOR_PLAIN_TABLE, mask, frame);
}

// The editing keys of a keyboard, as the buttons' moves and edits.
struct EditorTypedKey {
    int32_t key;          // an InputEditKey
    EditorAction action;
    EditorMove move;      // for EDITOR_DO_MOVE only
};

static const EditorTypedKey EDITOR_TYPED_KEYS[] = {
    {INPUT_EDIT_ENTER, EDITOR_DO_NEW_LINE, {}},
    {INPUT_EDIT_BACKSPACE, EDITOR_DO_BACKSPACE, {}},
    {INPUT_EDIT_DELETE, EDITOR_DO_DELETE, {}},
    {INPUT_EDIT_LEFT, EDITOR_DO_MOVE, EDITOR_MOVE_CHAR_LEFT},
    {INPUT_EDIT_RIGHT, EDITOR_DO_MOVE, EDITOR_MOVE_CHAR_RIGHT},
    {INPUT_EDIT_UP, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_UP},
    {INPUT_EDIT_DOWN, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_DOWN},
    {INPUT_EDIT_HOME, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_START},
    {INPUT_EDIT_END, EDITOR_DO_MOVE, EDITOR_MOVE_LINE_END},
};

ScreenStep editor_type(EditorDocument *doc, EditorScreenState *screen, int32_t typed, const InputFrame &frame) {
    if (screen->prompt != EDITOR_PROMPT_NONE) {
        return editor_answer(doc, screen, typed == 'x' || typed == 'X', typed == 'y' || typed == 'Y', frame);
    }
    doc->note.clear();
    if (typed > 0) {
        // Latin-1 is what a comment file holds; other characters are not typed.
        if (typed >= ' ' && (typed < 0x7F || typed >= 0xA0) && typed <= 0xFF && editor_may_edit(doc)) {
            editor_insert_char(doc, static_cast<uint32_t>(typed));
        }
        return SCREEN_STEP_STAY;
    }
    for (const EditorTypedKey &key : EDITOR_TYPED_KEYS) {
        if (-typed == key.key) {
            return editor_act(doc, screen, EditorBinding{0, key.action, key.move}, frame);
        }
    }
    return SCREEN_STEP_STAY;
}
