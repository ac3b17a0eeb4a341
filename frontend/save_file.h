// Writing a file without ever losing the previous one: the new content goes
// to "<path>.tmp" in the same folder and is renamed over the old file only
// once it is complete and on disk. A save that fails at any step removes
// the temporary file and leaves the old file exactly as it was.
#pragma once

#include <cstdio>

constexpr int SAVE_FILE_PATH_SIZE = 264;   // a 255-character path and ".tmp"

struct SaveFile {
    FILE *file;                           // the temporary file, nullptr when not open
    char path[SAVE_FILE_PATH_SIZE];       // the file the content is meant for
    char temp_path[SAVE_FILE_PATH_SIZE];  // where it is written meanwhile
};

// Opens the temporary file for `path` with fopen's `mode` ("w" or "wb").
// The FILE for writing, or nullptr (nothing created) when it cannot be made.
FILE *save_file_open(SaveFile *save, const char *path, const char *mode);

// Flushes, syncs and closes the temporary file, then renames it over the
// target. 0 on success; 1 when any write, the close or the rename failed,
// in which case the temporary file is gone and the target untouched. On a
// failure here and below, errno is the failed step's.
int save_file_commit(SaveFile *save);

// Closes and removes the temporary file; the target stays as it was.
void save_file_discard(SaveFile *save);

// The whole of `size` bytes as the new content of `path`, through the
// temporary file. 0, or 1 with the old file kept.
int save_file_write(const char *path, const void *bytes, size_t size);
