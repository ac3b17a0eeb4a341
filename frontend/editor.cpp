// The editor as a screen: entering it on a file, one pass of input and the
// wait for the cursor's blink.
#include "frontend/editor.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "frontend/app.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_screen.h"
#include "frontend/game_path.h"
#include "frontend/menu_cheat.h"

constexpr ButtonMask EDITOR_MASK_BITS = 0xFFFF;

// The document of the run and the screen's state, made on the first
// visit; false when memory is short.
static bool editor_made(App *app) {
    if (app->editor == nullptr) {
        app->editor = editor_doc_create();
    }
    if (app->editor_screen == nullptr) {
        app->editor_screen = new (std::nothrow) EditorScreenState();
    }
    return app->editor != nullptr && app->editor_screen != nullptr;
}

// `path` into open_path, or nothing when it does not fit (cut to fit it
// would name some other file, which saving would then overwrite).
static bool editor_take_path(EditorScreenState *screen, const char *path) {
    const bool fits = std::strlen(path) < sizeof screen->open_path;
    std::snprintf(screen->open_path, sizeof screen->open_path, "%s", fits ? path : "");
    return fits;
}

// The file the push names (SCREEN_EDITOR_COMMENT, SCREEN_EDITOR_CHEAT_LIST)
// into open_path; SCREEN_EDITOR_NAMED keeps the one editor_name_file put
// there. false when there is none.
static bool editor_open_path(const App *app, int32_t arg, EditorScreenState *screen) {
    char path[SETTINGS_PATH_SIZE];
    if (arg == SCREEN_EDITOR_COMMENT) {
        return game_file_path(app, path, GAME_FILE_COMMENT) && editor_take_path(screen, path);
    }
    if (arg == SCREEN_EDITOR_CHEAT_LIST) {
        return cheat_list_path(app, path, sizeof path) && editor_take_path(screen, path);
    }
    return screen->open_path[0] != '\0';
}

// The document and the screen's state are there and a file is open.
static bool editor_ready(const App *app) {
    return app->editor != nullptr && app->editor_screen != nullptr && !app->editor_screen->closed;
}

static void editor_enter(App *app, const InputFrame &frame, int32_t arg, bool uncovered) {
    if (!editor_made(app)) {
        return;   // the first update leaves again
    }
    EditorDocument *doc = app->editor;
    EditorScreenState *screen = app->editor_screen;
    if (!uncovered) {
        screen->closed = !editor_open_path(app, arg, screen);
        if (screen->closed) {
            return;
        }
    }
    input_set_typing(&app->input.reader, true);
    screen->repeat = input_repeat_start(EDITOR_MASK_BITS, frame);
    if (uncovered) {
        return;
    }
    screen->keypad_open = false;
    screen->prompt = EDITOR_PROMPT_NONE;
    screen->after_save = EDITOR_AFTER_NOTHING;
    screen->saving = false;
    screen->quitting = false;
    // The same file again keeps everything as it was left.
    if (std::strcmp(screen->open_path, doc->path) == 0) {
        return;
    }
    if (editor_unsaved(doc)) {
        editor_ask_unsaved(doc, screen, EDITOR_AFTER_OPEN);
        return;
    }
    editor_load(doc, screen->open_path);
}

void editor_blink(EditorDocument *doc, uint32_t now_ms) {
    if (now_ms - doc->blink_time > EDITOR_BLINK_MS) {
        doc->blink_on = !doc->blink_on;
        doc->blink_time = now_ms;
    }
}

// Leaving the screen ends the typing it asked for.
static ScreenStep editor_step_out(App *app, ScreenStep step) {
    if (step.move != SCREEN_STAY) {
        input_set_typing(&app->input.reader, false);
    }
    return step;
}

static bool editor_goes_on(const ScreenStep &step) {
    return step.move == SCREEN_STAY && step.action.kind == APP_ACTION_NONE;
}

static ScreenStep editor_update(App *app, InputFrame *frame) {
    if (!editor_ready(app)) {
        return SCREEN_STEP_POP;
    }
    EditorDocument *doc = app->editor;
    EditorScreenState *screen = app->editor_screen;
    if (screen->saving) {
        screen->saving = false;
        if (app->screen_outcome == SCREEN_OUTCOME_DONE) {
            return editor_step_out(app, editor_go_on(doc, screen));
        }
    }
    if (frame->quit && !screen->quitting) {
        // Asked twice: the second close is the answer.
        if (!editor_unsaved(doc) || screen->prompt == EDITOR_PROMPT_QUIT) {
            return editor_step_out(app, ScreenStep{SCREEN_QUIT, SCREEN_NONE, 0, APP_NO_ACTION});
        }
        editor_ask_unsaved(doc, screen, EDITOR_AFTER_QUIT);
    }
    editor_blink(doc, frame->now_ms);
    ScreenStep step = SCREEN_STEP_STAY;
    ButtonMask mask = 0;
    while (editor_goes_on(step) && input_repeat_next(&screen->repeat, frame, true, &mask)) {
        step = editor_handle(app, doc, screen, mask, *frame);
    }
    for (int32_t i = 0; editor_goes_on(step) && i < frame->typed_count; i++) {
        step = editor_type(doc, screen, frame->typed[i], *frame);
    }
    return editor_step_out(app, step);
}

// Until the next blink, a held button's repeat, or at once after a save.
static uint32_t editor_wait_ms(const App *app, const InputFrame &frame) {
    if (!editor_ready(app)) {
        return SCREEN_RUNS_FRAMES;   // leaving at once
    }
    const EditorDocument *doc = app->editor;
    const EditorScreenState *screen = app->editor_screen;
    if (screen->saving) {
        return SCREEN_RUNS_FRAMES;
    }
    const uint32_t since = frame.now_ms - doc->blink_time;
    const uint32_t blink = since > EDITOR_BLINK_MS ? 1 : EDITOR_BLINK_MS + 1 - since;
    const uint32_t repeat = input_repeat_wait_ms(screen->repeat, frame);
    return repeat < blink ? repeat : blink;
}

const ScreenOps SCREEN_OPS_EDITOR = {"editor", editor_enter, editor_update, editor_draw, editor_wait_ms};

bool editor_name_file(App *app, const char *path) {
    return editor_made(app) && editor_take_path(app->editor_screen, path);
}

bool editor_asks_before_quit(const App *app) {
    const EditorScreenState *screen = app->editor_screen;
    return editor_ready(app) && !screen->quitting && editor_unsaved(app->editor) &&
           screen->prompt != EDITOR_PROMPT_QUIT;
}

void editor_release(App *app) {
    editor_doc_destroy(app->editor);
    app->editor = nullptr;
    delete app->editor_screen;
    app->editor_screen = nullptr;
}
