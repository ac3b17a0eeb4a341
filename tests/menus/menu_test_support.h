// What the menu tests share: a fresh App on the real SDL screen (dummy
// video) with our boot ROM and demo cartridge, working in a home folder of
// its own that holds the shipped pictures; the platform's event source,
// clock and sleep replaced by a script of timed button events and a clock
// that moves on one millisecond at each reading (a one-second message
// costs no test time); the screen read back as text, as pictures and as
// the messages shown during each one-second wait.
#pragma once

#include <SDL.h>
#include "tests/support/test_sdl.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "pad_buttons.h"
#include "platform/platform.h"
#include "tools/frame_png.h"


// One scripted step: an event delivered at the first poll at least gap_ms
// after the previous step was delivered, or (snapshot set) a copy of the
// screen taken there. Gaps, not times: the user waits after each step
// however long the program slept in between.
struct ScriptStep {
    uint32_t gap_ms;
    bool snapshot;
    SDL_Event event;
};

// A message the screen showed while the program slept: its text (read at
// the three message places of the menus) and its colour.
struct ShownMessage {
    std::string text;
    std::string colour;   // "yellow" or "red"
    bool operator==(const ShownMessage &other) const { return text == other.text && colour == other.colour; }
};

std::ostream &operator<<(std::ostream &out, const ShownMessage &message);

struct MenuScript {
    std::deque<ScriptStep> steps;
    uint32_t now_ms = 0;              // the clock; each reading moves it on 1 ms
    uint32_t last_step_ms = 0;        // when the previous step was delivered
    uint32_t slept_ms = 0;            // total of the program's sleeps
    int empty_polls = 0;
    std::vector<ShownMessage> messages;
    bool noted = false;               // a message was noted, the one going at noted_until_ms
    uint32_t noted_until_ms = 0;
    std::vector<FrameRgb> snapshots;
    std::vector<TestAudioStatus> audio_at_snapshots;   // the output's state at each snapshot
};

extern MenuScript menu_script;

// Buttons as the script delivers them. A tap is the press 150 ms after the
// previous step and the release 50 ms after the press (so a tap of the
// same button again gets past the menus' 150 ms repeat filter).
void script_tap(int button);
void script_taps(std::initializer_list<int> buttons);
// Held for `ms`, then released (0: let go before the next redraw).
void script_hold(int button, uint32_t ms);
// Pressed one after the other 20 ms apart, then released last first, 20 ms
// apart too (so the first button alone is what is left held before the end).
void script_together(std::initializer_list<int> buttons, uint32_t hold_ms = 50);
// The screen as it is when the menu waits for the next press.
void script_snapshot();
// The window's close button.
void script_close();
// The script's next step counts its gap from now: a menu opened now sees
// nothing held at first.
void script_from_now();

class MenuTest : public ::testing::Test {
protected:
    Platform saved = platform;
    App *app = nullptr;
    std::string home;
    std::string previous_dir;

    void SetUp() override;
    void TearDown() override;

    // A file in the home folder.
    std::string path(const std::string &name) const { return home + "/" + name; }
    void write_file(const std::string &name, const std::string &text) const;
    // A file in the home folder as text ("" when there is none).
    std::string read_file(const std::string &name) const;

    // Runs `menu` with its cursor on `item` to the end of the script: the
    // menu returns 1 and has taken every step.
    void run_menu(ScreenId menu, int32_t *cursor, int item);

    friend void expect_option_steps(MenuTest *test, const struct OptionStepRow *rows, size_t count,
                                    const struct OptionColumn &column, ScreenId menu, int32_t *cursor);
};

// One option's step in an options menu: the option's value before, the
// button tapped on its line, its value after SELECT applied it and the
// text its value column showed before.
struct OptionStepRow {
    int item;
    int32_t before;
    int button;
    int32_t after;
    const char *shown;
};

// The value column of an options menu: where each item's line is and the
// option each item sets.
struct OptionColumn {
    const int *item_y;
    int x;
    int cells;
    int32_t *(*field)(App *app, int item);
};

// Each row's step through `menu` run on the row's item, checked in the
// option and in the value column of a snapshot taken before SELECT.
void expect_option_steps(MenuTest *test, const OptionStepRow *rows, size_t count, const OptionColumn &column,
                         ScreenId menu, int32_t *cursor);

// A colour as the screen shows it, read back as 8-bit red, green, blue.
struct Ink {
    uint8_t rgb[3];
};
Ink screen_ink(App *app, int r, int g, int b);
Ink ink_gray(App *app);      // 128, 128, 128
Ink ink_cyan(App *app);      // 0, 255, 255
Ink ink_pink(App *app);      // 255, 0, 128
Ink ink_white(App *app);     // 255, 255, 255

// The text drawn in `ink` on the line of cells starting at (x, y), `cells`
// cells long: a cell with no pixel of that colour reads as a space, one
// that shows no glyph of the font as '?'. Trailing spaces are cut.
std::string picture_text(const FrameRgb &picture, int x, int y, int cells, const Ink &ink);

// The screen as an RGB picture.
FrameRgb screen_picture(App *app);

// Compares a picture with the golden one tests/menus/data/<name>.png; with
// CV_UPDATE_GOLDEN=1 writes it instead.
void expect_golden(const FrameRgb &picture, const char *name);
