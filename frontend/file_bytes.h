// Reading a file into memory, for the byte-level readers of formats/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The first `limit` bytes of a file (all of it when shorter) into `bytes`.
// false when it cannot be opened; a read error ends the reading there, as
// the end of the file would (a folder opens and reads as empty).
bool file_read(const char *path, size_t limit, std::vector<uint8_t> *bytes);
