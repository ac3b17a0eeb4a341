// Scripted input for the input tests: the platform seam's event source and
// clock replaced by a queue of events and a clock the test sets. A fixture
// makes a fresh App (its machine powered on with our boot ROM, the default
// key maps and joystick settings, the game's input already past its first
// frame) and restores the real seam afterwards.
#pragma once

#include <SDL.h>
#include "tests/support/test_sdl.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "frontend/app.h"
#include "pad_buttons.h"
#include "platform/platform.h"

struct InputScript {
    std::deque<SDL_Event> events;
    uint32_t now_ms = 0;
    int polls = 0;           // poll_event calls so far
    int empty_polls = 0;     // polls in a row that found nothing
};

extern InputScript input_script;


// Queues a joystick button press (down) or release of SDL button number n.
void script_button(int n, bool down);
// Queues a key press or release.
void script_key(TestKey key, bool down);
// Queues the desktop window's close button.
void script_window_close();
// Queues an event that is neither a button nor a key (a mouse motion): the
// platform drops it, so it never takes a read of its own.
void script_other_event();
// Queues an event that is read but changes nothing: the release of the
// up-right diagonal switch (SDL button 7), which no test holds. It takes a
// read of its own, as every event the program uses does.
void script_idle_event();
// Events still waiting to be read.
size_t script_pending();

class InputTest : public ::testing::Test {
protected:
    Platform saved = platform;
    App *app = nullptr;
    void SetUp() override;
    void TearDown() override;
};
