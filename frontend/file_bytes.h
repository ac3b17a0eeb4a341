// Reading a file into memory, for the byte-level readers of formats/, and
// telling a folder from a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The first `limit` bytes of a regular file (all of it when shorter) into
// `bytes`. false when it cannot be opened or is no regular file (a folder,
// or a FIFO or device, which could block forever), errno then telling why
// (EISDIR for a folder, EINVAL for anything else not a file); a read error
// ends the reading there, as the end of the file would.
bool file_read(const char *path, size_t limit, std::vector<uint8_t> *bytes);

// Whether path names a folder (links followed).
bool file_is_folder(const char *path);
