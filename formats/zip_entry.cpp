// Finding and reading a cartridge inside a zip archive, on minizip's
// "unz" reading interface.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include <minizip/unzip.h>

#include "formats/cart.h"

constexpr size_t ZIP_READ_CHUNK = 8192;

static char zip_entry_name[CART_PATH_SIZE];

// Opens the archive; failing that, the same name with ".zip" appended,
// which then stays in `path` for the rest of the load. The retry is not
// made when the longer name would not fit the path buffer.
static unzFile zip_open(char *path) {
    unzFile zip = unzOpen(path);
    if (zip) return zip;
    static const char suffix[] = ".zip";
    size_t length = strlen(path);
    if (length + sizeof suffix > CART_PATH_SIZE) return nullptr;
    memcpy(path + length, suffix, sizeof suffix);
    return unzOpen(path);
}

// minizip leaves a name as long as the buffer unterminated, so one byte
// is kept back for the terminator.
static bool zip_current_name(unzFile zip, char *name) {
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, name, CART_PATH_SIZE - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return false;
    }
    name[info.size_filename < CART_PATH_SIZE - 1 ? info.size_filename : CART_PATH_SIZE - 1] = '\0';
    return true;
}

static bool zip_contains_ignore_case(const char *text, const char *pattern, size_t pattern_length) {
    for (; *text; text++) {
        if (strncasecmp(text, pattern, pattern_length) == 0) return true;
    }
    return false;
}

// Whether `name` contains any of the "."-separated patterns.
static bool zip_name_matches(const char *name, const char *patterns) {
    const char *pattern = patterns;
    while (*pattern) {
        size_t length = strcspn(pattern, ".");
        if (length > 0 && zip_contains_ignore_case(name, pattern, length)) return true;
        pattern += length;
        if (*pattern == '.') pattern++;
    }
    return false;
}

const char *zip_find_cart_entry(char *path, const char *patterns) {
    if (!path || !patterns) return nullptr;
    unzFile zip = zip_open(path);
    if (!zip) return nullptr;
    unz_global_info global;
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK) {
        unzClose(zip);
        return nullptr;
    }
    char name[CART_PATH_SIZE];
    for (uLong entry = 0; entry < global.number_entry; entry++) {
        if (!zip_current_name(zip, name)) break;
        if (zip_name_matches(name, patterns)) {
            memcpy(zip_entry_name, name, sizeof name);
            unzClose(zip);
            return zip_entry_name;
        }
        if (entry + 1 < global.number_entry && unzGoToNextFile(zip) != UNZ_OK) break;
    }
    unzClose(zip);
    return nullptr;
}

static bool zip_is_directory(const char *name) {
    const char *last = name + strlen(name);
    return last == name || last[-1] == '/' || last[-1] == '\\';
}

// Reads the open current entry to its end, or up to a read error.
static uint8_t *zip_read_current(unzFile zip, uint8_t *chunk, size_t *size) {
    uint8_t *data = nullptr;
    size_t total = 0;
    for (;;) {
        int got = unzReadCurrentFile(zip, chunk, ZIP_READ_CHUNK);
        if (got <= 0) break;
        uint8_t *grown = static_cast<uint8_t *>(realloc(data, total + static_cast<size_t>(got)));
        if (!grown) {
            free(data);
            return nullptr;
        }
        data = grown;
        memcpy(data + total, chunk, static_cast<size_t>(got));
        total += static_cast<size_t>(got);
    }
    *size = total;
    return data;
}

// Reads the entry the archive is positioned at, unless it is a directory.
static uint8_t *zip_read_located(unzFile zip, size_t *size) {
    char name[CART_PATH_SIZE];
    if (!zip_current_name(zip, name)) return nullptr;
    uint8_t *chunk = static_cast<uint8_t *>(malloc(ZIP_READ_CHUNK));
    if (!chunk) return nullptr;
    uint8_t *data = nullptr;
    if (!zip_is_directory(name) && unzOpenCurrentFile(zip) == UNZ_OK) {
        data = zip_read_current(zip, chunk, size);
        unzCloseCurrentFile(zip);   // a bad checksum still leaves the bytes read
    }
    free(chunk);
    return data;
}

uint8_t *zip_read_entry(char *path, const char *entry_name, size_t *size) {
    *size = 0;
    if (!path || !entry_name) return nullptr;
    unzFile zip = zip_open(path);
    if (!zip) return nullptr;
    uint8_t *data = nullptr;
    if (unzLocateFile(zip, entry_name, 0) == UNZ_OK) data = zip_read_located(zip, size);
    unzClose(zip);
    return data;
}
