// Writing a file without ever losing the previous one: the new content goes
// to a temporary file of its own in the same folder,
// "<path>.<process id>-<n>.tmp" (the file's own name cut to leave room
// for the suffix when a name would pass NAME_MAX), and is renamed over the old file only once
// it is complete and on disk; the folder is then synced, so the rename
// itself survives a power cut. A save that fails at any step removes the
// temporary file and leaves the old file exactly as it was. Two programs
// saving the same file at once each write their own temporary file; the
// later rename wins whole.
#pragma once

#include <climits>
#include <cstdio>

constexpr int SAVE_FILE_PATH_SIZE = PATH_MAX + 32;   // any path the system opens and the temporary suffix

struct SaveFile {
    FILE *file;                           // the temporary file, nullptr when not open
    char path[SAVE_FILE_PATH_SIZE];       // the file the content is meant for
    char temp_path[SAVE_FILE_PATH_SIZE];  // where it is written meanwhile
};

// Creates a new temporary file for `path` (fopen's `mode`, "w" or "wb").
// The FILE for writing, or nullptr (nothing created) when it cannot be made.
FILE *save_file_open(SaveFile *save, const char *path, const char *mode);

// Flushes, syncs and closes the temporary file without renaming it yet:
// 0 when all of it is on disk; 1 when a write, the flush or the close
// failed, in which case the temporary file is gone.
int save_file_finish(SaveFile *save);

// Renames a finished temporary file over the target and syncs the folder.
// 0, or 1 (temporary file removed, target untouched) when the rename fails.
int save_file_rename(SaveFile *save);

// save_file_finish, then save_file_rename: 0 on success; 1 when any write,
// the close or the rename failed, with the temporary file gone and the
// target untouched. On a failure here and below, errno is the failed
// step's.
int save_file_commit(SaveFile *save);

// Closes and removes the temporary file; the target stays as it was.
void save_file_discard(SaveFile *save);

// The whole of `size` bytes as the new content of `path`, through the
// temporary file. 0, or 1 with the old file kept.
int save_file_write(const char *path, const void *bytes, size_t size);

// save_file_open and the bytes written, but not yet finished: the first
// half of a save that must land together with another (save_file_commit
// or save_file_discard then). 0, or 1 with nothing left behind.
int save_file_stage(SaveFile *save, const char *path, const void *bytes, size_t size);

// Removes the temporary files in `folder` that saves of programs no longer
// running left behind when they were killed ("<name>.<id>-<n>.tmp" of a
// process that is gone, and the "<name>.tmp" of older versions of the
// program). Those of running programs are left alone.
void save_file_remove_leftovers(const char *folder);
