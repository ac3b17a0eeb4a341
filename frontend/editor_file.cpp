// The document and its file on disk: read whole, written through a
// temporary file, deleted when the document is empty; its size and time
// kept to notice another program's change.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/editor_doc.h"
#include "frontend/file_bytes.h"
#include "frontend/save_file.h"

// A comment cannot hold more than the table: 50000 lines of 2048
// characters and their line ends. One byte more is read so that a longer
// file is seen to be longer.
constexpr size_t EDITOR_FILE_LIMIT = static_cast<size_t>(EDITOR_MAX_LINES) * (EDITOR_MAX_LINE_LEN + 2);

static int64_t editor_mtime_ns(const struct stat &status) {
    return static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// The file as it is now becomes the one the document knows.
static void editor_remember_file(EditorDocument *doc) {
    struct stat status;
    doc->file_seen = stat(doc->path, &status) == 0 ? 1 : 0;
    doc->file_size = doc->file_seen ? static_cast<int64_t>(status.st_size) : 0;
    doc->file_mtime_ns = doc->file_seen ? editor_mtime_ns(status) : 0;
}

static void editor_refuse(EditorDocument *doc, const char *why) {
    editor_doc_empty(doc);
    doc->read_only = 1;
    doc->note = std::string("Can't read file: ") + why + " !";
}

bool editor_load(EditorDocument *doc, const char *path) {
    editor_doc_new(doc, path);
    struct stat status;
    if (stat(path, &status) != 0) {
        if (errno == ENOENT) {
            return false;   // a new file
        }
        editor_refuse(doc, std::strerror(errno));
        return false;
    }
    editor_remember_file(doc);
    if (!S_ISREG(status.st_mode)) {
        editor_refuse(doc, S_ISDIR(status.st_mode) ? "it is a folder" : "it is no regular file");
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!file_read(path, EDITOR_FILE_LIMIT + 1, &bytes)) {
        editor_refuse(doc, std::strerror(errno));
        return false;
    }
    // A read error ends the reading early: what came is not the whole file.
    if (bytes.size() <= EDITOR_FILE_LIMIT && bytes.size() != static_cast<size_t>(status.st_size)) {
        editor_refuse(doc, "read error");
        return false;
    }
    editor_load_text(doc, bytes.data(), bytes.size());
    return true;
}

bool editor_file_changed(const EditorDocument *doc) {
    struct stat status;
    if (stat(doc->path, &status) != 0) {
        return doc->file_seen != 0;
    }
    return doc->file_seen == 0 || static_cast<int64_t>(status.st_size) != doc->file_size ||
           editor_mtime_ns(status) != doc->file_mtime_ns;
}

static int editor_save_failed(std::string *reason, int error) {
    if (reason != nullptr) {
        *reason = std::strerror(error != 0 ? error : EIO);
    }
    return 1;
}

int editor_save(EditorDocument *doc, bool *file_exists, std::string *reason) {
    if (doc->read_only) {
        if (reason != nullptr) {
            *reason = "the file is read only";
        }
        return 1;
    }
    if (editor_doc_is_empty(doc)) {
        errno = 0;
        if (std::remove(doc->path) != 0 && errno != ENOENT) {
            return editor_save_failed(reason, errno);
        }
        struct stat status;
        if (stat(doc->path, &status) == 0) {
            return editor_save_failed(reason, EEXIST);
        }
        *file_exists = false;
    } else {
        std::string text;
        editor_format(doc, &text);
        errno = 0;
        if (save_file_write(doc->path, text.data(), text.size()) != 0) {
            return editor_save_failed(reason, errno);
        }
        *file_exists = true;
    }
    doc->modified = 0;
    editor_remember_file(doc);
    return 0;
}
