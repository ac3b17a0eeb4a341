// Inside the platform: one SDL event may mean several of the program's
// (a pad's stick moving two directions, a word typed at once), so the
// translations put what they make into a small queue that
// platform_next_event hands out one at a time.
#pragma once

#include "platform/platform_events.h"

union SDL_Event;

// Queues one event; when the queue is full the event is dropped (the
// queue holds far more than one SDL event ever makes).
void platform_queue_push(const PlatformEvent &event);

// An event of that kind, button and state, no motion.
PlatformEvent platform_event_of(PlatformEventKind kind, int button, bool down);

// The pads' part of the translation (platform_pads_sdl1.cpp or _sdl2.cpp):
// true when the event was a pad's (or a pad's coming or going), which
// pushes whatever it means.
bool platform_pads_translate(const SDL_Event &sdl);

// A joystick event read by the joystick's number (SDL 1.2's way,
// platform_pads_numbered.cpp); false for any other event.
bool platform_numbered_joystick(const SDL_Event &sdl);

// Opens the pads there are now (SDL 1.2: joysticks 0 and 1); the SDL 2
// build opens pads as SDL reports them, so nothing is needed there.
void platform_pads_start();

// Closes every pad, at SDL's end.
void platform_pads_stop();

// The screen shown again as it was last shown (the window was uncovered
// or changed its size); nothing when there is no window.
void platform_screen_refresh();

// The window and its renderer let go of before SDL ends (SDL_Quit takes
// them with it).
void platform_screen_forget();
