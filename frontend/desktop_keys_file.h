// The desktop's key bindings in the data folder (desktop_keys.cfg, the
// syntax of formats/desktop_keys.h): read at start, written by the
// keyboard menu. A missing file, an unknown binding and a key name SDL
// does not know change nothing: the built-in keys stay. The handheld has
// no such file.
#pragma once

#include <cstddef>
#include <string>

constexpr const char *DESKTOP_KEYS_FILE = "desktop_keys.cfg";

// The file's path in the data folder `home_dir`.
std::string desktop_keys_path(const char *home_dir);

// The bindings `text` gives, over the current ones (the reader's rules).
void desktop_keys_apply_text(const char *text, size_t size);

// Every binding back to its built-in key, then the file at `path` over them.
void desktop_keys_load(const char *path);

// The current bindings into `path` (safely: a failed write keeps the old
// file). false when the file could not be written.
bool desktop_keys_save(const char *path);
