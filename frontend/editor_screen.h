// The pieces of the editor screen (frontend/editor.h): its state, drawing
// the document and acting on one handled button mask or typed key.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/buttons.h"
#include "frontend/editor_doc.h"
#include "frontend/screen.h"

struct App;

constexpr int EDITOR_TEXT_X = 160 - 3 * 53;   // the 53 x 24 text area, centred in the 6x10 font
constexpr int EDITOR_TEXT_Y = 120 - 5 * 24;
constexpr uint32_t EDITOR_BLINK_MS = 500;     // the cursor blinks at this half-period

// The one-line questions the editor may ask, in the note's line. For all
// of them X saves, Y goes on without saving; anything else goes back to
// the text.
enum EditorPrompt {
    EDITOR_PROMPT_NONE,
    EDITOR_PROMPT_CHANGED,      // leaving: the file changed since it was read
    EDITOR_PROMPT_FAILED,       // leaving: the save failed (X tries again)
    EDITOR_PROMPT_OTHER_FILE,   // another file is opened over unsaved text (Y drops the text)
    EDITOR_PROMPT_QUIT,         // the program is to end over unsaved text (Y ends it without saving)
};

// What comes after a save the screen asked for.
enum EditorAfterSave {
    EDITOR_AFTER_NOTHING,
    EDITOR_AFTER_LEAVE,         // the editor goes
    EDITOR_AFTER_OPEN,          // the file waiting in open_path is opened
    EDITOR_AFTER_QUIT,          // the program ends
};

// What the screen keeps while it is open, and between visits.
struct EditorScreenState {
    InputRepeat repeat;           // the program's repeat rule on the low 16 bits
    bool keypad_open;
    EditorPrompt prompt;
    EditorAfterSave after_save;   // what follows the save asked for, or the answer Y
    bool saving;                  // the save action is out: the next pass goes on after it
    bool closed;                  // pushed on no file it can open: the first update leaves
    bool quitting;                // the editor itself ends the program (asked, or START with both shoulders)
    // The file the caller opens the editor on; it replaces the document
    // once nothing unsaved is in the way.
    char open_path[EDITOR_PATH_SIZE];
};

// The screen as a table entry: enter, update, draw, wait.
extern const ScreenOps SCREEN_OPS_EDITOR;

// The document has text that is not saved (and could be).
bool editor_unsaved(const EditorDocument *doc);

// The text in cyan over the help picture, the selection inverted, the
// blinking cursor, the document's note (a question, a failure, why it is
// read-only) on the last row and, when open, the keypad. No flip.
void editor_draw(App *app);

// Acts on a handled mask: the button tables with the keypad closed, the
// keypad's characters with it open, the answer while a question is up.
ScreenStep editor_handle(App *app, EditorDocument *doc, EditorScreenState *screen, ButtonMask mask,
                         const InputFrame &frame);

// Acts on one typed character (> 0) or editing key (-InputEditKey).
ScreenStep editor_type(EditorDocument *doc, EditorScreenState *screen, int32_t typed, const InputFrame &frame);

// What follows a save done, or the answer Y: leaving, opening the file
// waiting, ending the program.
ScreenStep editor_go_on(EditorDocument *doc, EditorScreenState *screen);

// The question asked when unsaved text is in the way of `after` (opening
// another file, ending the program).
void editor_ask_unsaved(EditorDocument *doc, EditorScreenState *screen, EditorAfterSave after);

// The blink: the cursor shows and hides every half-period of `now_ms`.
void editor_blink(EditorDocument *doc, uint32_t now_ms);
