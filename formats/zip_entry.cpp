// Finding and reading a cartridge inside a zip archive held in memory, on
// minizip's "unz" reading interface with file functions over the buffer.
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <minizip/unzip.h>

#include "formats/cart.h"

// The piece size the program has always read entries in: a damaged entry
// gives its bytes up to the last whole piece before the damage.
constexpr size_t ZIP_READ_CHUNK = 8192;

// The archive as minizip's file: the bytes and a read position, which may
// lie past the end as a file's may.
struct ZipMemory {
    const uint8_t *bytes;
    size_t size;
    ZPOS64_T position;
};

static voidpf zip_memory_open(voidpf opaque, const void *, int mode) {
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
}

static uLong zip_memory_read(voidpf, voidpf stream, void *buf, uLong size) {
    ZipMemory *memory = static_cast<ZipMemory *>(stream);
    if (memory->position >= memory->size) {
        return 0;
    }
    const ZPOS64_T left = memory->size - memory->position;
    const uLong got = left < size ? static_cast<uLong>(left) : size;
    memcpy(buf, memory->bytes + memory->position, got);
    memory->position += got;
    return got;
}

static uLong zip_memory_write(voidpf, voidpf, const void *, uLong) {
    return 0;
}

static ZPOS64_T zip_memory_tell(voidpf, voidpf stream) {
    return static_cast<ZipMemory *>(stream)->position;
}

static long zip_memory_seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipMemory *memory = static_cast<ZipMemory *>(stream);
    int64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = static_cast<int64_t>(memory->position); break;
    case ZLIB_FILEFUNC_SEEK_END: base = static_cast<int64_t>(memory->size); break;
    default: return -1;
    }
    // The offset is signed, as fseeko takes it; a position before the start
    // is refused, one past the end is kept (reads there give nothing).
    const int64_t step = static_cast<int64_t>(offset);
    if ((step > 0 && base > INT64_MAX - step) || base + step < 0) {
        return -1;
    }
    memory->position = static_cast<ZPOS64_T>(base + step);
    return 0;
}

static int zip_memory_close(voidpf, voidpf) {
    return 0;
}

static int zip_memory_error(voidpf, voidpf) {
    return 0;
}

static unzFile zip_open(ZipMemory *memory) {
    zlib_filefunc64_def functions = {zip_memory_open, zip_memory_read, zip_memory_write, zip_memory_tell,
                                     zip_memory_seek, zip_memory_close, zip_memory_error, memory};
    return unzOpen2_64("archive in memory", &functions);
}

// minizip leaves a name as long as the buffer unterminated, so one byte
// is kept back for the terminator.
static bool zip_current_name(unzFile zip, char *name, size_t name_size) {
    const uLong room = static_cast<uLong>(name_size - 1);
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name, room, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return false;
    }
    name[info.size_filename < room ? info.size_filename : room] = '\0';
    return true;
}

static bool zip_contains_ignore_case(const char *text, const char *pattern, size_t pattern_length) {
    for (; *text; text++) {
        if (strncasecmp(text, pattern, pattern_length) == 0) return true;
    }
    return false;
}

// A name that is only the extension (".rom") has none.
static bool zip_ends_with_ignore_case(const char *text, const char *pattern, size_t pattern_length) {
    const size_t length = strlen(text);
    return length > pattern_length + 1 && text[length - pattern_length - 1] == '.' &&
           strncasecmp(text + length - pattern_length, pattern, pattern_length) == 0;
}

// How well `name` matches the "."-separated patterns: ZIP_MATCH_EXTENSION
// when it ends in "." and one of them, ZIP_MATCH_CONTAINS when it only holds
// one somewhere, ZIP_MATCH_NONE otherwise.
enum ZipMatch { ZIP_MATCH_NONE, ZIP_MATCH_CONTAINS, ZIP_MATCH_EXTENSION };

static ZipMatch zip_name_match(const char *name, const char *patterns) {
    ZipMatch match = ZIP_MATCH_NONE;
    const char *pattern = patterns;
    while (*pattern) {
        size_t length = strcspn(pattern, ".");
        if (length > 0 && zip_ends_with_ignore_case(name, pattern, length)) return ZIP_MATCH_EXTENSION;
        if (length > 0 && zip_contains_ignore_case(name, pattern, length)) match = ZIP_MATCH_CONTAINS;
        pattern += length;
        if (*pattern == '.') pattern++;
    }
    return match;
}

static bool zip_is_directory(const char *name) {
    const char *last = name + strlen(name);
    return last == name || last[-1] == '/' || last[-1] == '\\';
}

bool zip_is_archive(const uint8_t *bytes, size_t size) {
    if (bytes == nullptr) return false;
    ZipMemory memory = {bytes, size, 0};
    unzFile zip = zip_open(&memory);
    if (!zip) return false;
    unzClose(zip);
    return true;
}

// Walks the entries that match `patterns` as well as `wanted`, not being
// folders, in directory order, and calls `take()` for each, the archive at
// that entry and its name (cut to the buffer) in `name`, until it returns
// true. An entry whose record cannot be read ends the walk.
template <typename Take>
static bool zip_walk(unzFile zip, const char *patterns, ZipMatch wanted, char *name, size_t name_size, Take take) {
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK || unzGoToFirstFile(zip) != UNZ_OK) {
        return false;
    }
    for (ZPOS64_T entry = 0; entry < global.number_entry; entry++) {
        if (!zip_current_name(zip, name, name_size)) return false;
        if (zip_name_match(name, patterns) == wanted && !zip_is_directory(name) && take()) return true;
        if (entry + 1 < global.number_entry && unzGoToNextFile(zip) != UNZ_OK) return false;
    }
    return false;
}

// zip_walk over the better matches first, then the weaker ones.
template <typename Take>
static bool zip_walk_candidates(unzFile zip, const char *patterns, char *name, size_t name_size, Take take) {
    return zip_walk(zip, patterns, ZIP_MATCH_EXTENSION, name, name_size, take) ||
           zip_walk(zip, patterns, ZIP_MATCH_CONTAINS, name, name_size, take);
}

bool zip_find_cart_entry(const uint8_t *bytes, size_t size, const char *patterns, char *name, size_t name_size) {
    if (bytes == nullptr || patterns == nullptr || name == nullptr || name_size == 0) {
        return false;
    }
    ZipMemory memory = {bytes, size, 0};
    unzFile zip = zip_open(&memory);
    if (!zip) return false;
    const bool found = zip_walk_candidates(zip, patterns, name, name_size, [] { return true; });
    unzClose(zip);
    if (!found) name[0] = '\0';
    return found;
}

// Reads the open current entry piece by piece to its end, to a damaged
// piece or past the largest cartridge; the pieces that fit go to `out`.
static size_t zip_read_current(unzFile zip, uint8_t *chunk, uint8_t *out, size_t capacity) {
    size_t total = 0;
    while (total <= CART_MAX_BYTES) {
        const bool direct = total < capacity && capacity - total >= ZIP_READ_CHUNK;
        uint8_t *to = direct ? out + total : chunk;
        const int got = unzReadCurrentFile(zip, to, ZIP_READ_CHUNK);
        if (got <= 0) break;
        if (!direct && total < capacity) {
            const size_t room = capacity - total;
            memcpy(out + total, chunk, static_cast<size_t>(got) < room ? static_cast<size_t>(got) : room);
        }
        total += static_cast<size_t>(got);
    }
    return total;
}

// Makes the first entry named exactly `entry_name` the current one, its
// name compared as a C string, as unzLocateFile compares; minizip's own
// refuses names of 256 bytes or more, and here names are as long as the
// name buffer holds. A name cut to the buffer matches nothing.
static bool zip_locate(unzFile zip, const char *entry_name) {
    char name[CART_PATH_SIZE];
    const uLong room = static_cast<uLong>(sizeof name - 1);
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, room, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return false;
        }
        const size_t kept = info.size_filename < room ? info.size_filename : room;
        name[kept] = '\0';
        const bool whole = info.size_filename <= room || strlen(name) < kept;
        if (whole && strcmp(name, entry_name) == 0) return true;
    }
    return false;
}

bool zip_read_entry(const uint8_t *bytes, size_t size, const char *entry_name, uint8_t *out, size_t capacity,
                    size_t *entry_size) {
    *entry_size = 0;
    if (bytes == nullptr || entry_name == nullptr) return false;
    ZipMemory memory = {bytes, size, 0};
    unzFile zip = zip_open(&memory);
    if (!zip) return false;
    uint8_t *chunk = static_cast<uint8_t *>(malloc(ZIP_READ_CHUNK));
    char name[CART_PATH_SIZE];
    if (chunk != nullptr && zip_locate(zip, entry_name) && zip_current_name(zip, name, sizeof name) &&
        !zip_is_directory(name) && unzOpenCurrentFile(zip) == UNZ_OK) {
        *entry_size = zip_read_current(zip, chunk, out, capacity);
        unzCloseCurrentFile(zip);   // a bad checksum still leaves the bytes read
    }
    free(chunk);
    unzClose(zip);
    return *entry_size > 0;
}

bool zip_load_cart_entry(const uint8_t *bytes, size_t size, const char *patterns, uint8_t *out, size_t capacity,
                         size_t *placed, char *name, size_t name_size, size_t *entry_size) {
    *placed = 0;
    if (entry_size != nullptr) *entry_size = 0;
    size_t taken_size = 0;
    if (bytes == nullptr || patterns == nullptr || out == nullptr || name == nullptr || name_size == 0) {
        return false;
    }
    ZipMemory memory = {bytes, size, 0};
    unzFile zip = zip_open(&memory);
    if (!zip) return false;
    uint8_t *chunk = static_cast<uint8_t *>(malloc(ZIP_READ_CHUNK));
    int tries = 0;
    auto loads = [&] {
        if (++tries > ZIP_CART_TRIES || unzOpenCurrentFile(zip) != UNZ_OK) {
            return false;
        }
        taken_size = zip_read_current(zip, chunk, out, capacity);
        unzCloseCurrentFile(zip);   // a bad checksum still leaves the bytes read
        bool accepted = false;
        *placed = cart_entry_placed(out, taken_size < capacity ? taken_size : capacity, taken_size, &accepted);
        return accepted;
    };
    const bool found = chunk != nullptr && zip_walk_candidates(zip, patterns, name, name_size, loads);
    free(chunk);
    unzClose(zip);
    if (!found) {
        *placed = 0;
        name[0] = '\0';
        taken_size = 0;
    }
    if (entry_size != nullptr) *entry_size = taken_size;
    return found;
}
