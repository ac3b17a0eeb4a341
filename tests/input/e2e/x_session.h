// A real X display for the end-to-end tests: Xvfb on a free display number,
// the program started in a copy of its program directory, keys typed with
// xdotool and the window's picture read back with ImageMagick's import.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tools/frame_png.h"

// Starts Xvfb on a display number it picks itself (-displayfd) and points
// DISPLAY at it; its one screen is `screen` ("<w>x<h>x<depth>"). Empty
// string on success, otherwise what went wrong.
std::string x_start_server(const char *screen = "640x480x24");
void x_stop_server();

// A fresh folder holding a copy of program_dir; removed by x_remove_folder.
std::string x_copy_program_dir(const std::string &program_dir);
void x_remove_folder(const std::string &folder);

// Starts ./colecowiz in folder with a 1:1 window and no sound card; the
// window id, or an empty string when no window came up.
pid_t x_start_program(const std::string &folder);

// Starts ./colecowiz in folder with a 1:1 window on whatever video driver
// SDL finds and its sound written by SDL's disk audio driver to `sound`;
// its output goes to program.log there.
pid_t x_start_program_recording(const std::string &folder, const std::string &sound);

// The same with a binary of its choice, run in `folder` with `args` and
// the environment changes `env` ("NAME=value", "NAME=" unsets NAME); its
// output goes to `log`.
pid_t x_start_program_with(const std::string &folder, const std::string &binary, const std::vector<std::string> &args,
                           const std::vector<std::string> &env, const std::string &log);
// The first window shown whose title is `title`, or ends in " - " and
// `title` (the program names its game first); empty when none comes.
std::string x_find_window(const char *title);

// The program's window ("ColecoWiz"), focused; empty when none came up.
std::string x_program_window();

// The end of a session: the program killed if it still runs (program > 0),
// the X server stopped, the program's folder removed.
void x_end_session(pid_t program, const std::string &folder);

// The same at the end of a scope, for a program that has ended by then.
struct XSessionEnd {
    std::string folder;
    ~XSessionEnd() { x_end_session(-1, folder); }
};

// Escape typed (which ends the program like the window's close button);
// its exit status within 5 s, as x_wait_exit.
int x_escape_exit(pid_t program);

// X typed on the main menu's "Exit" and X again on its question; the exit
// status within 10 s, as x_wait_exit.
int x_confirm_exit(pid_t program);

// Waits up to timeout_ms for the child to end; its exit status, or -1 when
// it is still running (it is then killed).
int x_wait_exit(pid_t pid, int timeout_ms);

// xdotool: keys by X keysym name ("Up", "x", "Return").
void x_key_down(const std::string &key);
void x_key_up(const std::string &key);
void x_focus(const std::string &window);
// Moves the window's corner to (x, y) of the screen, as a window manager
// would place it.
void x_move_window(const std::string &window, int x, int y);

// Gives the window a new size, as a user dragging its border would.
void x_resize_window(const std::string &window, int width, int height);
// A key combination pressed and let go ("F11", "alt+Return").
void x_key_tap(const std::string &keys);

// The window's current picture; false when import fails. "root" is the
// whole screen.
bool x_capture(const std::string &window, FrameRgb *picture);

// Moves the mouse pointer back and forth over the screen's top-left
// 300x200 pixels (a 320x240 window in the corner) about `per_second` times a second, in a process of its
// own, until x_stop_mouse.
pid_t x_start_mouse(int per_second);
void x_stop_mouse(pid_t mover);

void x_sleep_ms(int ms);

// Whether the picture shows the main menu: its cursor line in cyan where
// the item `cursor_y` (5 to 215) is, on a 1:1 window.
bool x_shows_menu_cursor(const FrameRgb &picture, int cursor_y);

// Captures until the main menu's cursor is on the line at cursor_y ("Load
// Rom", where it opens, is 105), or the time is up.
bool x_wait_for_menu_cursor(const std::string &window, int cursor_y, int timeout_ms);

// A key pressed, held for 80 ms and let go, then 250 ms of quiet (more
// than the menus' 150 ms repeat filter).
void x_tap(const std::string &key);
