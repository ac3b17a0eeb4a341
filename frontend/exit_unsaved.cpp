// The question before leaving over unsaved comment text.
#include "frontend/exit_unsaved.h"

#include <cstdio>
#include <string>

#include "frontend/app_state.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_screen.h"
#include "frontend/kbd_words.h"
#include "frontend/menu.h"
#include "frontend/screen_confirm.h"

// Decides whether leaving must first ask about unsaved comment text, prepares that question for
// the confirm screen and carries out its answers on app->editor. No flag records that the question
// is up: the screen stack and the confirm menu's yes action tell it. Saving and dropping use
// app->editor without a null test, so they belong after exit_unsaved_asks has returned true.
constexpr int EXIT_UNSAVED_X = 10;
constexpr int EXIT_UNSAVED_Y = 115;

// The yes action is compared too, since a confirm screen on top may be asking something else.
static bool exit_question_up(const App *app) {
    const ScreenStack &stack = app->screens;
    return stack.depth > 0 && stack.ids[stack.depth - 1] == SCREEN_CONFIRM &&
           app->menus.confirm.yes.kind == APP_ACTION_EXIT_SAVE_TEXT;
}

// The editor open asks by itself.
static bool exit_editor_open(const App *app) {
    // The whole stack is searched, because the editor may lie beneath another screen.
    for (int i = 0; i < app->screens.depth; i++) {
        if (app->screens.ids[i] == SCREEN_EDITOR) {
            return true;
        }
    }
    return false;
}

bool exit_unsaved_asks(const App *app) {
    return app->editor != nullptr && editor_unsaved(app->editor) && !exit_question_up(app) && !exit_editor_open(app);
}

// Whatever was on the screen made way for the question.
static void exit_draw_blank(App *app) {
    gfx_clear_screen(app, 0);
}

// The answers by the names the build shows them with (the desktop's keys).
ScreenStep exit_unsaved_question(App *app) {
    char question[MENU_TEXT_SIZE];
    std::snprintf(question, sizeof question, "Comment not saved ! %s save, %s drop", kbd_button_word(BUTTON_X),
                  kbd_button_word(BUTTON_Y));
    return screen_confirm_or(app, exit_draw_blank, EXIT_UNSAVED_X, EXIT_UNSAVED_Y,
                             question, AppAction{APP_ACTION_EXIT_SAVE_TEXT, 0, false},
                             SCREEN_STAY, BUTTON_Y, AppAction{APP_ACTION_EXIT_DROP_TEXT, 0, false}, SCREEN_QUIT);
}

bool exit_unsaved_save(App *app) {
    bool exists = false;
    std::string reason;
    if (editor_save(app->editor, &exists, &reason) == 0) {
        return true;
    }
    ConfirmState &confirm = app->menus.confirm;
    // Only the wording changes; the yes action stays, so exit_question_up still recognises the
    // question.
    std::snprintf(confirm.question, sizeof confirm.question, "Can't save: %s ! %s retry, %s drop", reason.c_str(),
                  kbd_button_word(BUTTON_X), kbd_button_word(BUTTON_Y));
    return false;
}

void exit_unsaved_drop(App *app) {
    // The text itself is left in the document.
    app->editor->modified = 0;
}
