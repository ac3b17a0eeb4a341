// Whole files in chunks, so a file's claimed size never decides an allocation.
#include "frontend/file_bytes.h"

#include <cstdio>

constexpr size_t FILE_CHUNK = 16384;

bool file_read(const char *path, size_t limit, std::vector<uint8_t> *bytes) {
    bytes->clear();
    FILE *file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    uint8_t chunk[FILE_CHUNK];
    while (bytes->size() < limit) {
        const size_t want = limit - bytes->size() < FILE_CHUNK ? limit - bytes->size() : FILE_CHUNK;
        const size_t got = std::fread(chunk, 1, want, file);
        bytes->insert(bytes->end(), chunk, chunk + got);
        if (got < want) {
            break;
        }
    }
    std::fclose(file);
    return true;
}
