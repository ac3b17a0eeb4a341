#include "frontend/save_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

FILE *save_file_open(SaveFile *save, const char *path, const char *mode) {
    save->file = nullptr;
    const size_t length = strlen(path);
    if (length + sizeof ".tmp" > sizeof save->temp_path) {
        return nullptr;
    }
    memcpy(save->path, path, length + 1);
    memcpy(save->temp_path, path, length);
    memcpy(save->temp_path + length, ".tmp", sizeof ".tmp");
    save->file = fopen(save->temp_path, mode);
    return save->file;
}

int save_file_commit(SaveFile *save) {
    if (save->file == nullptr) {
        return 1;
    }
    // Buffered writes fail late: a full disk may only show in the flush or
    // the close, so every one of them is checked before the rename.
    bool ok = fflush(save->file) == 0 && !ferror(save->file);
    ok = ok && fsync(fileno(save->file)) == 0;
    ok = fclose(save->file) == 0 && ok;
    save->file = nullptr;
    ok = ok && rename(save->temp_path, save->path) == 0;
    if (!ok) {
        const int reason = errno;   // the failed step's, for the caller's message
        remove(save->temp_path);
        errno = reason;
    }
    return ok ? 0 : 1;
}

void save_file_discard(SaveFile *save) {
    if (save->file != nullptr) {
        const int reason = errno;
        fclose(save->file);
        save->file = nullptr;
        remove(save->temp_path);
        errno = reason;
    }
}

int save_file_write(const char *path, const void *bytes, size_t size) {
    SaveFile save;
    FILE *file = save_file_open(&save, path, "wb");
    if (file == nullptr) {
        return 1;
    }
    if (size > 0 && fwrite(bytes, 1, size, file) != size) {
        save_file_discard(&save);
        return 1;
    }
    return save_file_commit(&save);
}
