// The editor's loop: draw, wait for a sample worth handling, act.
#include "frontend/editor.h"

#include <cstring>

#include "frontend/app.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_screen.h"

constexpr ButtonMask EDITOR_MASK_BITS = 0xFFFF;

// Reads until a sample is to be handled: a change of the buttons at once;
// the same buttons again after 150 ms (the idle redraw that drives the
// blinking when nothing is held), or every 10 ms once more than 300 ms
// passed between two handlings of the same held buttons. False when
// leaving the program is asked for meanwhile.
static bool editor_next_sample(App *app, EditorLoop *loop, ButtonSample *sample) {
    for (;;) {
        input_read_buttons(app, sample);
        if (app->quit) {
            return false;
        }
        sample->mask &= EDITOR_MASK_BITS;
        const uint32_t since = sample->time_us - loop->last_time;
        if (sample->mask != loop->last_mask) {
            loop->repeating = false;
            return true;
        }
        if (sample->mask == 0) {
            if (since > EDITOR_IDLE_US) {
                return true;
            }
        } else if (since > EDITOR_REPEAT_START_US) {
            loop->repeating = true;
            return true;
        } else if (since > (loop->repeating ? EDITOR_REPEAT_US : EDITOR_IDLE_US)) {
            return true;
        }
    }
}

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
    EditorLoop loop = {0, 0, false, false, false};
    while (!loop.leave && !app->quit) {
        editor_draw(app, doc, &loop, colour);
        ButtonSample sample;
        if (!editor_next_sample(app, &loop, &sample)) {
            break;
        }
        loop.last_mask = sample.mask;
        loop.last_time = sample.time_us;
        editor_handle(app, doc, &loop, sample.mask);
    }
    input_wait_release(app);
}

void editor_release(App *app) {
    editor_doc_destroy(app->editor);
    app->editor = nullptr;
}
