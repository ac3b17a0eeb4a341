// The editor as a screen: entering it on a file, one pass of input, the
// wait for the cursor's blink, and the bridge that runs it from a caller
// that still blocks.
#include "frontend/editor.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "frontend/app.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_screen.h"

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

static void editor_enter(App *app, const InputFrame &frame, int32_t, bool uncovered) {
    EditorDocument *doc = app->editor;
    EditorScreenState *screen = app->editor_screen;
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
    if (screen->quit_asked) {
        screen->quit_asked = false;
        editor_ask_unsaved(doc, screen, EDITOR_AFTER_QUIT);
        return;
    }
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

void editor_run(App *app, const char *path) {
    input_wait_release(app);
    // A path cut to fit would name some other file, which saving would
    // then overwrite.
    if (!editor_made(app) || std::strlen(path) >= sizeof app->editor->path) {
        return;
    }
    EditorScreenState *screen = app->editor_screen;
    std::snprintf(screen->open_path, sizeof screen->open_path, "%s", path);
    screen->quit_asked = false;
    // Leaving the program over unsaved text asks first: the editor comes
    // back with the question, and only its answer (or a second close while
    // it is up) ends the program.
    while (!screen_run_nested(app, SCREEN_EDITOR) && !screen->quitting && editor_unsaved(app->editor) &&
           screen->prompt != EDITOR_PROMPT_QUIT) {
        app->quit = false;
        screen->quit_asked = true;
    }
    input_set_typing(&app->input.reader, false);
    input_wait_release(app);
}

void editor_release(App *app) {
    editor_doc_destroy(app->editor);
    app->editor = nullptr;
    delete app->editor_screen;
    app->editor_screen = nullptr;
}
