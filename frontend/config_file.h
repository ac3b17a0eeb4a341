// The "key=value" files (".set", ".joy", ".kbd") on disk: the whole file
// read and handed to the parser of formats/config_lines.h, or the
// formatted text written through a temporary file.
#pragma once

#include "formats/config_lines.h"

struct Options;

// A text file this long is read only this far; no file of ours comes near.
constexpr size_t CONFIG_FILE_LIMIT = 4u << 20;

// Stores every value of a known key of the file. 0, or 1 (nothing stored)
// when the file cannot be opened.
int config_load_file(const char *path, const ConfigKey *keys, int count);

// Writes one "name=value" line per key, in table order. 0, or 1 when the
// file cannot be written (the previous file is then kept as it was).
int config_save_file(const char *path, const ConfigKey *keys, int count);

// Keeps the values of these keys of the settings and joystick files within
// the ranges the menus offer (frontend/settings.h).
void settings_keep_in_range(const ConfigKey *keys, int count);

// The settings file's keys pointing into `options`, in the file's order:
// up to `room` of them into keys; how many (frontend/settings_file.cpp).
int settings_option_keys(Options *options, ConfigKey *keys, int room);
