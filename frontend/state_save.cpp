// Saving and deleting the slots of the current game.
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>

#include "formats/picture.h"
#include "frontend/game_path.h"
#include "frontend/save_file.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "formats/state_format.h"

static bool state_slot_valid(int slot) {
    return slot >= 0 && slot < STATE_SLOT_COUNT;
}

static bool state_gz_write(gzFile gz, const void *data, size_t size) {
    return gzwrite(gz, data, static_cast<unsigned>(size)) == static_cast<int>(size);
}

// The header, the address space and the video memory as one gzip stream
// into an open temporary file. The stream gets its own descriptor, so that
// closing it flushes everything and leaves the file to save_file_commit.
static bool state_write_stream(FILE *file) {
    const int fd = dup(fileno(file));
    gzFile gz = fd >= 0 ? gzdopen(fd, "wb") : nullptr;
    if (gz == nullptr) {
        if (fd >= 0) close(fd);
        return false;
    }
    const StateHeader header = state_header_capture();
    bool ok = state_gz_write(gz, &header, sizeof header) &&
              state_gz_write(gz, coleco_state.memory, COLECO_MEMORY_SIZE) &&
              state_gz_write(gz, vdp_state.vram, VDP_VRAM_SIZE);
    return gzclose(gz) == Z_OK && ok;
}

static int state_write_file(const char *path) {
    if (coleco_state.memory == nullptr || vdp_state.vram == nullptr) {
        return 1;
    }
    SaveFile save;
    FILE *file = save_file_open(&save, path, "wb");
    if (file == nullptr) {
        return 1;
    }
    if (!state_write_stream(file)) {
        save_file_discard(&save);
        return 1;
    }
    return save_file_commit(&save);
}

int state_save_slot(int slot) {
    char path[SETTINGS_PATH_SIZE];
    if (!state_slot_valid(slot) || !game_slot_path(path, SLOT_FILE_STATE, slot) ||
        state_write_file(path) != 0) {
        return 1;
    }
    struct stat status;
    if (stat(path, &status) == 0) {
        SlotInfo &info = settings.slots[slot];
        info.mtime = static_cast<int32_t>(status.st_mtime);
        info.used = 1;
        info.has_thumb = 0;
        if (game_slot_path(path, SLOT_FILE_THUMBNAIL, slot) && picture_save_thumbnail(info.thumbnail, path)) {
            info.has_thumb = 1;
        }
    }
    return 0;
}

int state_load_slot(int slot) {
    char path[SETTINGS_PATH_SIZE];
    if (!state_slot_valid(slot) || !game_slot_path(path, SLOT_FILE_STATE, slot)) {
        return 1;
    }
    return state_load_file(path);
}

int state_delete_slot(int slot) {
    char path[SETTINGS_PATH_SIZE];
    if (!state_slot_valid(slot) || !game_slot_path(path, SLOT_FILE_STATE, slot) || remove(path) != 0) {
        return 1;
    }
    SlotInfo &info = settings.slots[slot];
    info.mtime = 0;
    info.used = 0;
    info.has_thumb = 0;
    // Slot 0's thumbnail file stays on disk; without its state file it is
    // never shown, and the next save of slot 0 writes a new one. A slot
    // without a thumbnail makes the remove fail harmlessly.
    if (slot > 0 && game_slot_path(path, SLOT_FILE_THUMBNAIL, slot)) {
        remove(path);
    }
    return 0;
}
