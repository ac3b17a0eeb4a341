// Reading a file into memory, for the byte-level readers of formats/, and
// telling a folder from a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Every file the program only reads is opened here: a regular file opened
// for binary reading, or nullptr at once for anything else (a folder, a
// FIFO or device, whose open or read could block forever), errno then
// EISDIR for a folder and EINVAL for the rest.
FILE *file_open_for_reading(const char *path);

// The first `limit` bytes of a regular file (all of it when shorter) into
// `bytes`. false when file_open_for_reading refuses it; a read error
// ends the reading there, as the end of the file would.
bool file_read(const char *path, size_t limit, std::vector<uint8_t> *bytes);

// Whether path names a folder (links followed).
bool file_is_folder(const char *path);
