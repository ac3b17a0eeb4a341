// What the editor tests share: documents written down as text, a folder of
// their own, and scripted buttons on a clock that moves 1 ms with every
// read of the events.
//
// A document is written one display line per "\n"-separated piece; a line
// ending in "~" continues its paragraph in the next one after a blank, one
// ending in "+" inside a word (a hard split), "|" is the cursor
// and "_" stands for each column the cursor lies past the line's end.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frontend/editor_doc.h"
#include "platform/platform.h"

// Replaces the document's text, cursor included (goal column, sticky end,
// scroll and selection are left for the test to set).
void doc_set(EditorDocument *doc, const std::string &text);
// The document in the same notation.
std::string doc_show(const EditorDocument *doc);
// `count` characters of words "w000 w001 ..." (five a word with its space).
std::string doc_words(int count);

// A fresh folder under the test temporary folder; removed with the object.
// With `enter`, it is the working directory meanwhile.
struct EditorTempDir {
    std::string path;
    std::string previous;
    explicit EditorTempDir(const std::string &name, bool enter = false);
    ~EditorTempDir();
    std::string file(const std::string &name) const;
};

std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &bytes);
bool file_exists(const std::string &path);

// SDL joystick button numbers of the handheld's controls.
constexpr int SDL_UP = 0, SDL_LEFT = 2, SDL_DOWN = 4, SDL_RIGHT = 6;
constexpr int SDL_SELECT = 8, SDL_START = 9, SDL_L = 10, SDL_R = 11;
constexpr int SDL_A = 12, SDL_B = 13, SDL_X = 14, SDL_Y = 15;

// Events due at a time: each is handed out by the first poll at or after
// it. Every poll moves the clock on by 1 ms, so the editor's waits pass
// without the test sleeping. Long after the last event the script closes
// the window, so a reader that never stops ends the run instead of hanging.
struct ButtonScript {
    struct Timed {
        uint32_t at_ms;
        SDL_Event event;
    };
    std::deque<Timed> events;
    uint32_t now_ms = 0;
    uint32_t last_ms = 0;     // time of the latest event queued
    uint32_t jump_at_ms = 0;  // when the clock reaches this, it leaps by jump_ms
    uint32_t jump_ms = 0;
    bool gave_up = false;     // the window was closed for the test
};

extern ButtonScript button_script;

// Installs the script into the platform seam, the clock starting at start_ms.
void script_install(uint32_t start_ms);
// Queues a press (down) or release of SDL button n at time at_ms.
void script_button(int n, bool down, uint32_t at_ms);
// Events not yet handed out.
size_t script_pending_events();
// Lets the clock leap by `by_ms` when it reaches at_ms, as when the
// handheld is busy for that long between two reads.
void script_jump(uint32_t at_ms, uint32_t by_ms);
// Presses the buttons at at_ms and releases them hold_ms later; returns
// the time of the release.
uint32_t script_tap(std::initializer_list<int> buttons, uint32_t at_ms, uint32_t hold_ms = 20);
// Presses the buttons one after the other, 5 ms apart (a chord as the
// hand makes it: the shoulder first), then releases them the other way
// round; returns the time of the last release.
uint32_t script_chord(const std::vector<int> &buttons, uint32_t at_ms);
