// What the application tests share: a scratch directory on disk, and
// stand-ins for the two seam members that would end the test process
// (the launcher replacing it) or free the register window before it can
// be looked at. Both stand-ins write what they saw to a record file, so a
// test that runs the exit path in a child process can read it afterwards.
// For runs of the real loop, an event source that delivers a script of
// SDL events and a clock that moves on by itself.
#pragma once

#include <SDL.h>
#include "tests/support/test_sdl.h"

#include <string>

// A fresh directory under the system's temporary folder, removed again
// when the object goes.
struct ScratchDir {
    std::string path;
    ScratchDir();
    ~ScratchDir();
    std::string file(const char *name) const { return path + "/" + name; }
};

// Copies the program's shipped keypad skins into dir/graphics, which
// every start-up needs.
void scratch_copy_skins(const ScratchDir &dir);

// Writes `size` bytes of `fill` to path.
void scratch_write_file(const std::string &path, size_t size, unsigned char fill);

// A home folder the program starts in: our boot ROM as "coleco.rom", the
// demo cartridge as "default.rom" and, when skins is set, the shipped
// keypad skins.
void scratch_make_home(const ScratchDir &dir, bool skins);

// Points the seam's process replacement and register release at the
// recording stand-ins, which append lines to record_path:
//   "unmap pll=<hex> pwrmode=<hex> stdout=<open|closed> pending=<text>"
//   "replace dir=<dir> path=<path> argv=<arg0>[,<arg1>...] stdout=<...> stderr=<...> pending=<text>"
// pending is the content of pending_path on disk at that moment ("-" when
// empty or missing), to see when buffered streams were flushed. No delays.
void exit_record_install(const std::string &record_path, const std::string &pending_path);

// The record file's text.
std::string exit_record_read(const std::string &record_path);

// One event of a script: delivered by the event source on its poll number
// `poll` (the first poll is 1), and noted in the record file as
// "event <name>" at that moment.
struct ScriptedEvent {
    int poll;
    const char *name;
    SDL_Event event;
};

SDL_Event scripted_quit();                    // the window's close button
SDL_Event scripted_key(TestKey key, bool down);
SDL_Event scripted_joy_button(int button, bool down);
SDL_Event scripted_mouse_motion();

// Points the seam's event source at the script (count events, in poll
// order; kept by pointer) and its clock at one that moves on 1 ms at every
// reading, so the speed limiter never waits. The record file is the one of
// exit_record_install. Every other poll finds no event.
void event_script_install(const ScriptedEvent *events, int count);
