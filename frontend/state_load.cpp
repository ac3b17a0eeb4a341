// Loading a state file. The whole file is read and checked before any of
// it reaches the console, so a refused file changes nothing.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/state_format.h"
#include "formats/state_gzip.h"
#include "frontend/app.h"
#include "frontend/app_rewind.h"
#include "frontend/cheat.h"
#include "frontend/file_bytes.h"
#include "frontend/kbd_file.h"
#include "frontend/state.h"

// A record packs to a few kilobytes; a ".stz" this long cannot hold one.
constexpr size_t STATE_GZIP_FILE_LIMIT = 4u << 20;

static bool state_is_compressed(const char *path) {
    const char *dot = strrchr(path, '.');
    return dot != nullptr && strcasecmp(dot, ".stz") == 0;
}

// The record's bytes and what follows them, up to an extension's size: a
// plain file gives its first bytes as they are (what follows is not looked
// at), a ".stz" its whole stream.
static bool state_read_record(const char *path, std::vector<uint8_t> *record) {
    const size_t capacity = state_extended_size();
    if (!state_is_compressed(path)) {
        return file_read(path, capacity, record) && record->size() >= STATE_FILE_SIZE;
    }
    std::vector<uint8_t> stream;
    if (!file_read(path, STATE_GZIP_FILE_LIMIT + 1, &stream) || stream.size() > STATE_GZIP_FILE_LIMIT) {
        return false;
    }
    record->resize(capacity);
    size_t got = 0;
    if (!state_gunzip_extended(stream.data(), stream.size(), record->data(), capacity, &got)) {
        return false;
    }
    record->resize(got);
    return true;
}

// Why a file that gave no record failed: missing, or there but unreadable.
static int state_read_failure(const char *path) {
    struct stat status;
    if (stat(path, &status) != 0) {
        return STATE_FAIL_MISSING;
    }
    return S_ISREG(status.st_mode) && access(path, R_OK) == 0 ? STATE_FAIL_DAMAGED : STATE_FAIL_READ;
}

int state_load_file(App *app, const char *path) {
    std::vector<uint8_t> record;
    if (!state_read_record(path, &record)) {
        return state_read_failure(path);
    }
    if (!state_check(record.data(), record.size())) {
        fprintf(stderr, "can't load %s: %s\n", path, state_refusal_text(record.data(), record.size()));
        return STATE_FAIL_DAMAGED;
    }
    // Whatever the decoding left, the frames before are of another machine.
    app_rewind_clear(app);
    return state_decode(record.data(), record.size(), app->machine) ? 0 : STATE_FAIL_DAMAGED;
}

int state_open_file(App *app, const char *path) {
    const int result = state_load_file(app, path);
    if (result != 0) {
        return result;
    }
    char name[SETTINGS_PATH_SIZE];
    snprintf(name, sizeof name, "%s", path);
    char *dot = strrchr(name, '.');
    if (dot) *dot = '\0';
    game_files_select(app, name);
    kbd_load(app);
    joy_load(app);
    cheat_load(app);
    settings_load(app);
    return 0;
}
