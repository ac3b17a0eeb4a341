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

// The machine as gzip members: its record, and its extension when it has
// one.
static bool state_stream(const App *app, std::vector<uint8_t> *stream) {
    std::vector<uint8_t> record(state_extended_size());
    const size_t extension_size = state_encode_extended(app->machine, record.data()) - STATE_FILE_SIZE;
    stream->resize(state_extended_gzip_capacity(extension_size));
    size_t written = 0;
    const bool packed = extension_size == 0
                            ? state_gzip(record.data(), stream->data(), stream->size(), &written)
                            : state_gzip_extended(record.data(), record.data() + STATE_FILE_SIZE, extension_size,
                                                  stream->data(), stream->size(), &written);
    if (!packed) {
        return false;
    }
    stream->resize(written);
    return true;
}

// The two files of a slot, each in its temporary file until both are whole
// on disk. Then the thumbnail takes its place first: a crash between the
// two renames leaves the new picture beside the old state, never the old
// picture beside the new state. Without a picture to save (no screen) the
// old thumbnail goes, for the same reason. A failure at any step leaves
// the slot's files as they were, except that a state that cannot take its
// place after the new thumbnail did takes that thumbnail with it.
static int state_write_slot(const char *state_path, const std::vector<uint8_t> &stream, const char *thumb_path,
                            const PictureThumbnail *thumbnail) {
    SaveFile picture, state;
    if (thumbnail && save_file_stage(&picture, thumb_path, thumbnail->png.data(), thumbnail->png.size()) != 0) {
        return 1;
    }
    if (save_file_stage(&state, state_path, stream.data(), stream.size()) != 0) {
        if (thumbnail) save_file_discard(&picture);
        return 1;
    }
    if (thumbnail && save_file_finish(&picture) != 0) {
        save_file_discard(&state);
        return 1;
    }
    if (save_file_finish(&state) != 0) {
        if (thumbnail) save_file_discard(&picture);
        return 1;
    }
    if (thumbnail ? save_file_rename(&picture) != 0 : remove(thumb_path) != 0 && errno != ENOENT) {
        save_file_discard(&state);
        return 1;
    }
    if (save_file_rename(&state) != 0) {
        remove(thumb_path);
        return 1;
    }
    return 0;
}

int state_save_slot(App *app, int slot) {
    char path[SETTINGS_PATH_SIZE], thumb_path[SETTINGS_PATH_SIZE];
    std::vector<uint8_t> stream;
    if (!state_slot_valid(slot)) {
        return STATE_FAIL_SLOT;
    }
    if (!game_slot_path(app, path, SLOT_FILE_STATE, slot) || !game_slot_path(app, thumb_path, SLOT_FILE_THUMBNAIL, slot)) {
        return STATE_FAIL_NAME;
    }
    if (!state_stream(app, &stream)) {
        errno = 0;
        return STATE_FAIL_WRITE;
    }
    SlotInfo &info = app->session.slots[slot];
    PictureThumbnail thumbnail;
    const bool pictured = info.thumbnail != nullptr && picture_make_thumbnail(app, info.thumbnail, &thumbnail);
    errno = 0;
    if (state_write_slot(path, stream, thumb_path, pictured ? &thumbnail : nullptr) != 0) {
        // The thumbnail file may be gone (see above); the table says so.
        const int reason = errno;   // for the caller's message
        struct stat status;
        if (stat(thumb_path, &status) != 0) info.has_thumb = 0;
        errno = reason;
        return STATE_FAIL_WRITE;
    }
    struct stat status;
    info.used = 1;
    info.mtime = stat(path, &status) == 0 ? static_cast<int32_t>(status.st_mtime) : 0;
    info.has_thumb = pictured ? 1 : 0;
    if (pictured) {
        picture_show_thumbnail(info.thumbnail, thumbnail);
    }
    return 0;
}

int state_save_file(App *app, const char *path) {
    std::vector<uint8_t> stream;
    if (!state_stream(app, &stream)) {
        errno = 0;
        return STATE_FAIL_WRITE;
    }
    return save_file_write(path, stream.data(), stream.size()) == 0 ? 0 : STATE_FAIL_WRITE;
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
    case STATE_FAIL_NAME: return "the path of its file is too long";
    case STATE_FAIL_MISSING: return "no saved state there";
    case STATE_FAIL_READ: return "the file cannot be read";
    case STATE_FAIL_DAMAGED: return "not a saved state, or damaged";
    case STATE_FAIL_WRITE: return save_error != 0 ? strerror(save_error) : "the file cannot be written";
    case STATE_FAIL_CART: return "its cartridge is not running";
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
