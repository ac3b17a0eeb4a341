// Saving and deleting the slots of the current game.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/state_format.h"
#include "formats/state_gzip.h"
#include "frontend/app.h"
#include "frontend/game_path.h"
#include "frontend/picture_file.h"
#include "frontend/save_file.h"
#include "frontend/state.h"

static bool state_slot_valid(int slot) {
    return slot >= 0 && slot < STATE_SLOT_COUNT;
}

// The machine as one gzip stream, written through a temporary file.
static int state_write_file(const App *app, const char *path) {
    std::vector<uint8_t> record(STATE_FILE_SIZE);
    state_encode(app->machine, record.data());
    std::vector<uint8_t> stream(state_gzip_capacity());
    size_t written = 0;
    if (!state_gzip(record.data(), stream.data(), stream.size(), &written)) {
        errno = 0;
        return STATE_FAIL_WRITE;
    }
    errno = 0;
    return save_file_write(path, stream.data(), written) == 0 ? 0 : STATE_FAIL_WRITE;
}

int state_save_slot(App *app, int slot) {
    char path[SETTINGS_PATH_SIZE];
    if (!state_slot_valid(slot)) {
        return STATE_FAIL_SLOT;
    }
    if (!game_slot_path(app, path, SLOT_FILE_STATE, slot)) {
        return STATE_FAIL_NAME;
    }
    if (const int failure = state_write_file(app, path)) {
        return failure;
    }
    struct stat status;
    if (stat(path, &status) == 0) {
        SlotInfo &info = app->session.slots[slot];
        info.mtime = static_cast<int32_t>(status.st_mtime);
        info.used = 1;
        info.has_thumb = 0;
        if (game_slot_path(app, path, SLOT_FILE_THUMBNAIL, slot) && picture_save_thumbnail(app, info.thumbnail, path)) {
            info.has_thumb = 1;
        }
    }
    return 0;
}

int state_load_slot(App *app, int slot) {
    char path[SETTINGS_PATH_SIZE];
    if (!state_slot_valid(slot)) {
        return STATE_FAIL_SLOT;
    }
    if (!game_slot_path(app, path, SLOT_FILE_STATE, slot)) {
        return STATE_FAIL_NAME;
    }
    return state_load_file(app, path);
}

const char *state_failure_text(int result, int save_error) {
    switch (result) {
    case STATE_FAIL_SLOT: return "no such slot";
    case STATE_FAIL_NAME: return "the game's name is too long";
    case STATE_FAIL_MISSING: return "no saved state there";
    case STATE_FAIL_READ: return "the file cannot be read";
    case STATE_FAIL_DAMAGED: return "not a saved state, or damaged";
    case STATE_FAIL_WRITE: return save_error != 0 ? strerror(save_error) : "the file cannot be written";
    default: return "it failed";
    }
}

int state_delete_slot(App *app, int slot) {
    char path[SETTINGS_PATH_SIZE];
    if (!state_slot_valid(slot) || !game_slot_path(app, path, SLOT_FILE_STATE, slot) || remove(path) != 0) {
        return 1;
    }
    SlotInfo &info = app->session.slots[slot];
    info.mtime = 0;
    info.used = 0;
    info.has_thumb = 0;
    // Slot 0's thumbnail file stays on disk; without its state file it is
    // never shown, and the next save of slot 0 writes a new one. A slot
    // without a thumbnail makes the remove fail harmlessly.
    if (slot > 0 && game_slot_path(app, path, SLOT_FILE_THUMBNAIL, slot)) {
        remove(path);
    }
    return 0;
}
