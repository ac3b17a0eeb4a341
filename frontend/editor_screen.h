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
constexpr uint32_t EDITOR_IDLE_US = 150000;   // redraw with nothing held, and the plain repeat
constexpr uint32_t EDITOR_REPEAT_START_US = 300000;
constexpr uint32_t EDITOR_REPEAT_US = 10000;

// What the loop keeps between handled samples.
struct EditorLoop {
    ButtonMask last_mask;    // the last handled mask (low 16 bits)
    uint32_t last_time;      // its time, microseconds
    bool repeating;          // held buttons act every 10 ms
    bool keypad_open;
    bool leave;              // the user asked to leave
};

// The text in `colour` over the help picture, the selection inverted, the
// blinking cursor and, when open, the keypad; then the flip.
void editor_draw(App *app, EditorDocument *doc, const EditorLoop *loop, uint16_t colour);

// Acts on a handled mask: the button tables with the keypad closed, the
// keypad's characters with it open.
void editor_handle(App *app, EditorDocument *doc, EditorLoop *loop, ButtonMask mask);
