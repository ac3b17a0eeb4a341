// The editor's loop: draw, wait for a sample worth handling, act.
#include "frontend/editor.h"

#include <cstring>

#include "frontend/app.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_screen.h"

constexpr ButtonMask EDITOR_MASK_BITS = 0xFFFF;

// The document of the run, made on the first visit; false when memory is short.
static EditorDocument *editor_document(App *app) {
    if (app->editor == nullptr) {
        app->editor = editor_doc_create();
    }
    return app->editor;
}

void editor_run(App *app, const char *path) {
    input_wait_release(app);
    EditorDocument *doc = editor_document(app);
    // A path cut to fit would name some other file, which saving would
    // then overwrite.
    if (doc == nullptr || std::strlen(path) >= sizeof doc->path) {
        return;
    }
    // The same file again keeps everything as it was left.
    if (std::strcmp(path, doc->path) != 0) {
        editor_load(doc, path);
    }
    const uint16_t colour = gfx_map_rgb(app, 0, 255, 255);
    // The wait sleeps between events; with nothing held it wakes when the
    // cursor's blink is due.
    EditorLoop loop = {input_repeat_start(EDITOR_MASK_BITS, app->input.frame), false, false, EDITOR_PROMPT_NONE};
    while (!loop.leave && !app->quit) {
        editor_draw(app, doc, &loop, colour);
        ButtonMask mask = 0;
        if (!menu_wait_sample(app, &loop.repeat, EDITOR_IDLE_MS, &mask)) {
            break;
        }
        editor_handle(app, doc, &loop, mask);
    }
    input_wait_release(app);
}

void editor_release(App *app) {
    editor_doc_destroy(app->editor);
    app->editor = nullptr;
}
