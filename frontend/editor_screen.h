// The pieces of the editor screen (frontend/editor.h): drawing the document
// and acting on one handled button mask.
#pragma once

#include <cstdint>

#include "frontend/buttons.h"

struct App;
struct EditorDocument;

constexpr int EDITOR_TEXT_X = 160 - 3 * 53;   // the 53 x 24 text area, centred in the 6x10 font
constexpr int EDITOR_TEXT_Y = 120 - 5 * 24;
constexpr uint32_t EDITOR_BLINK_MS = 500;     // the cursor blinks at this half-period
// With nothing held the screen is drawn again just after each half-period,
// when the blink is due to change (it changed at the first redraw of the
// old 150 ms idle cycle past 500 ms, about every 600 ms).
constexpr uint32_t EDITOR_IDLE_MS = EDITOR_BLINK_MS + 1;

// The one-line questions leaving may ask, in the note's line.
enum EditorPrompt {
    EDITOR_PROMPT_NONE,
    // For both X saves (again), Y leaves without saving (the text stays for
    // the next visit), anything else goes back to the text.
    EDITOR_PROMPT_CHANGED,   // the file changed since it was read
    EDITOR_PROMPT_FAILED,    // the save failed
};

// What the loop keeps between handled samples.
struct EditorLoop {
    InputRepeat repeat;      // the program's repeat rule on the low 16 bits
    bool keypad_open;
    bool leave;              // the user asked to leave
    EditorPrompt prompt;
};

// The text in `colour` over the help picture, the selection inverted, the
// blinking cursor, the document's note (a question, a failure, why it is
// read-only) on the last row and, when open, the keypad; then the flip.
void editor_draw(App *app, EditorDocument *doc, const EditorLoop *loop, uint16_t colour);

// Acts on a handled mask: the button tables with the keypad closed, the
// keypad's characters with it open.
void editor_handle(App *app, EditorDocument *doc, EditorLoop *loop, ButtonMask mask);
