// Whole files in chunks, so a file's claimed size never decides an allocation.
#include "frontend/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

constexpr size_t FILE_CHUNK = 16384;

// Opened without waiting (a FIFO's open would block until a writer comes)
// and looked at before a byte is read.
FILE *file_open_for_reading(const char *path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status = {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int reason = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = reason;
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    FILE *file = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        close(fd);
    }
    return file;
}

bool file_read(const char *path, size_t limit, std::vector<uint8_t> *bytes) {
    bytes->clear();
    FILE *file = file_open_for_reading(path);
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

bool file_is_folder(const char *path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}
