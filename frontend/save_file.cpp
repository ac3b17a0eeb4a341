#include "frontend/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

static const char SAVE_FILE_SUFFIX[] = ".tmp";
constexpr int SAVE_FILE_TRIES = 100;

// Counts the temporary files this process made, so that each one has a
// name of its own even when a save of the same file is still open.
static unsigned save_file_count = 0;

// How much of `path` the temporary name keeps before its tag of
// `tag_length` bytes: all of it, unless the file's own name would then pass
// NAME_MAX; its end is then left out (the tag alone makes the name unique,
// and leftovers are told by the tag).
static size_t save_file_temp_stem(const char *path, size_t tag_length) {
    const size_t length = strlen(path);
    const char *slash = strrchr(path, '/');
    const size_t name_at = slash == nullptr ? 0 : static_cast<size_t>(slash + 1 - path);
    const size_t name_room = NAME_MAX - tag_length;
    return length - name_at <= name_room ? length : name_at + name_room;
}

FILE *save_file_open(SaveFile *save, const char *path, const char *mode) {
    save->file = nullptr;
    save->temp_path[0] = '\0';
    const size_t length = strlen(path);
    if (length >= sizeof save->path) {
        return nullptr;
    }
    memcpy(save->path, path, length + 1);
    // O_EXCL: a name some other save holds is never shared, it is skipped.
    for (int attempt = 0; attempt < SAVE_FILE_TRIES; attempt++) {
        char tag[32];
        snprintf(tag, sizeof tag, ".%ld-%u%s", static_cast<long>(getpid()), save_file_count++, SAVE_FILE_SUFFIX);
        const int n = snprintf(save->temp_path, sizeof save->temp_path, "%.*s%s",
                               static_cast<int>(save_file_temp_stem(path, strlen(tag))), path, tag);
        if (n < 0 || static_cast<size_t>(n) >= sizeof save->temp_path) {
            save->temp_path[0] = '\0';
            return nullptr;
        }
        const int fd = open(save->temp_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            save->temp_path[0] = '\0';
            return nullptr;
        }
        save->file = fdopen(fd, mode);
        if (save->file == nullptr) {
            close(fd);
            remove(save->temp_path);
            save->temp_path[0] = '\0';
        }
        return save->file;
    }
    return nullptr;
}

int save_file_finish(SaveFile *save) {
    if (save->file == nullptr) {
        return 1;
    }
    // Buffered writes fail late: a full disk may only show in the flush or
    // the close, so every one of them is checked before the rename.
    bool ok = fflush(save->file) == 0 && !ferror(save->file);
    ok = ok && fsync(fileno(save->file)) == 0;
    ok = fclose(save->file) == 0 && ok;
    save->file = nullptr;
    if (!ok) {
        const int reason = errno;   // the failed step's, for the caller's message
        remove(save->temp_path);
        errno = reason;
    }
    return ok ? 0 : 1;
}

// The rename is an entry of the folder: until the folder is on disk, a
// power cut may bring back the old file, or neither. A file system that
// cannot sync folders (fsync gives EINVAL) has nothing to sync, and the
// rename itself has already succeeded, so nothing here fails the save.
static void save_file_sync_folder(const char *path) {
    char folder[SAVE_FILE_PATH_SIZE];
    const char *slash = strrchr(path, '/');
    if (slash == nullptr) {
        strcpy(folder, ".");
    } else {
        const size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
        memcpy(folder, path, length);
        folder[length] = '\0';
    }
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

int save_file_rename(SaveFile *save) {
    if (rename(save->temp_path, save->path) != 0) {
        const int reason = errno;   // the rename's, for the caller's message
        remove(save->temp_path);
        errno = reason;
        return 1;
    }
    save_file_sync_folder(save->path);
    return 0;
}

int save_file_commit(SaveFile *save) {
    return save_file_finish(save) == 0 ? save_file_rename(save) : 1;
}

// Keeps errno: the caller reports the step that failed, not the clean-up.
void save_file_discard(SaveFile *save) {
    const int reason = errno;
    if (save->file != nullptr) {
        fclose(save->file);
        save->file = nullptr;
    }
    if (save->temp_path[0] != '\0') {
        remove(save->temp_path);
    }
    errno = reason;
}

int save_file_stage(SaveFile *save, const char *path, const void *bytes, size_t size) {
    FILE *file = save_file_open(save, path, "wb");
    if (file == nullptr) {
        return 1;
    }
    if (size > 0 && fwrite(bytes, 1, size, file) != size) {
        save_file_discard(save);
        return 1;
    }
    return 0;
}

int save_file_write(const char *path, const void *bytes, size_t size) {
    SaveFile save;
    if (save_file_stage(&save, path, bytes, size) != 0) {
        return 1;
    }
    return save_file_commit(&save);
}

// The process id in "<name>.<id>-<n>.tmp", or 0 when the name is not one of
// ours; `old_style` for the "<name>.<ext>.tmp" of older versions.
static long save_file_leftover_owner(const char *name, bool *old_style) {
    *old_style = false;
    const size_t length = strlen(name);
    const size_t suffix = sizeof SAVE_FILE_SUFFIX - 1;
    if (length <= suffix || strcmp(name + length - suffix, SAVE_FILE_SUFFIX) != 0) {
        return 0;
    }
    const std::string_view stem(name, length - suffix);
    const size_t dot = stem.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return 0;
    }
    const std::string_view tag = stem.substr(dot + 1);
    const size_t dash = tag.find('-');
    const bool digits_only = tag.find_first_not_of("0123456789-") == std::string_view::npos;
    if (digits_only && dash != std::string_view::npos && dash > 0 && dash + 1 < tag.size() &&
        tag.find('-', dash + 1) == std::string_view::npos) {
        return strtol(std::string(tag.substr(0, dash)).c_str(), nullptr, 10);
    }
    // The older programs wrote "<file>.tmp" beside the files they save.
    static const char *const saved[] = {"stz", "png", "set", "joy", "kbd", "cht", "txt"};
    for (const char *extension : saved) {
        if (tag == extension) {
            *old_style = true;
        }
    }
    return 0;
}

// A process that is gone cannot finish its save; this one has not begun
// any when it looks (its id on a leftover is an older process's).
static bool save_file_owner_gone(long pid) {
    return pid == static_cast<long>(getpid()) || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

void save_file_remove_leftovers(const char *folder) {
    DIR *entries = opendir(folder);
    if (entries == nullptr) {
        return;
    }
    while (const dirent *entry = readdir(entries)) {
        bool old_style = false;
        const long owner = save_file_leftover_owner(entry->d_name, &old_style);
        if (old_style || (owner > 0 && save_file_owner_gone(owner))) {
            char path[SAVE_FILE_PATH_SIZE + 256];
            if (snprintf(path, sizeof path, "%s/%s", folder, entry->d_name) < static_cast<int>(sizeof path)) {
                remove(path);
            }
        }
    }
    closedir(entries);
}
