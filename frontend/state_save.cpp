// Saving and deleting the slots of the current game.
#include <sys/stat.h>

#include <cstdio>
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

// The machine's record (and its extension, when it has one) as gzip
// members, written through a temporary file.
static int state_write_file(const App *app, const char *path) {
    std::vector<uint8_t> record(state_extended_size());
    const size_t extension_size = state_encode_extended(app->machine, record.data()) - STATE_FILE_SIZE;
    std::vector<uint8_t> stream(state_extended_gzip_capacity(extension_size));
    size_t written = 0;
    const bool packed = extension_size == 0
                            ? state_gzip(record.data(), stream.data(), stream.size(), &written)
                            : state_gzip_extended(record.data(), record.data() + STATE_FILE_SIZE, extension_size,
                                                  stream.data(), stream.size(), &written);
    if (!packed) {
        return 1;
    }
    return save_file_write(path, stream.data(), written);
}

int state_save_slot(App *app, int slot) {
    char path[SETTINGS_PATH_SIZE];
    if (!state_slot_valid(slot) || !game_slot_path(app, path, SLOT_FILE_STATE, slot) ||
        state_write_file(app, path) != 0) {
        return 1;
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
    if (!state_slot_valid(slot) || !game_slot_path(app, path, SLOT_FILE_STATE, slot)) {
        return 1;
    }
    return state_load_file(app, path);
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
