// A real X display for the end-to-end tests: Xvfb on a free display number,
// the program started in a copy of its program directory, keys typed with
// xdotool and the window's picture read back with ImageMagick's import.
#pragma once

#include <sys/types.h>

#include <string>

#include "tools/frame_png.h"

// Starts Xvfb on a display number it picks itself (-displayfd) and points
// DISPLAY at it. Empty string on success, otherwise what went wrong.
std::string x_start_server();
void x_stop_server();

// A fresh folder holding a copy of program_dir; removed by x_remove_folder.
std::string x_copy_program_dir(const std::string &program_dir);
void x_remove_folder(const std::string &folder);

// Starts ./colecowiz in folder with a 1:1 window and no sound card; the
// window id, or an empty string when no window came up.
pid_t x_start_program(const std::string &folder);
std::string x_find_window(const char *title);

// Waits up to timeout_ms for the child to end; its exit status, or -1 when
// it is still running (it is then killed).
int x_wait_exit(pid_t pid, int timeout_ms);

// xdotool: keys by X keysym name ("Up", "x", "Return").
void x_key_down(const std::string &key);
void x_key_up(const std::string &key);
void x_focus(const std::string &window);

// The window's current picture; false when import fails.
bool x_capture(const std::string &window, FrameRgb *picture);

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
