// Loading a state file. The whole file is read and checked before any of
// it reaches the console, so a refused file changes nothing.
#include <strings.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "frontend/cheat.h"
#include "frontend/kbd_file.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "formats/state_format.h"

// Kept for the whole run: 80 KB is too much for the handheld's stack.
static uint8_t state_image[STATE_FILE_SIZE];

static bool state_is_compressed(const char *path) {
    const char *dot = strrchr(path, '.');
    return dot != nullptr && strcasecmp(dot, ".stz") == 0;
}

static bool state_read_plain(const char *path) {
    FILE *file = fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = fread(state_image, 1, sizeof state_image, file) == sizeof state_image;
    fclose(file);
    return ok;
}

// The last eight bytes of a gzip stream: the checksum and the length of
// what it holds. zlib's reader stops without a word when a stream has lost
// them, so they are compared here with what was read.
static bool state_gzip_trailer_matches(const char *path) {
    FILE *file = fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    uint8_t trailer[8];
    const bool read = fseek(file, -8, SEEK_END) == 0 && fread(trailer, 1, sizeof trailer, file) == sizeof trailer;
    fclose(file);
    const auto le32 = [](const uint8_t *p) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24; };
    return read && le32(trailer + 4) == STATE_FILE_SIZE &&
           le32(trailer) == crc32(0, state_image, static_cast<uInt>(sizeof state_image));
}

// The stream must deliver every byte and then end cleanly: a stream cut
// anywhere, even in its trailer, is as incomplete as a short plain file.
// (A ".stz" that is no gzip stream is read as it is, as zlib does.)
static bool state_read_gzip(const char *path) {
    gzFile gz = gzopen(path, "rb");
    if (gz == nullptr) {
        return false;
    }
    bool ok = gzread(gz, state_image, sizeof state_image) == static_cast<int>(sizeof state_image);
    uint8_t after;
    ok = ok && gzread(gz, &after, 1) >= 0;
    const bool plain = gzdirect(gz) != 0;
    ok = gzclose(gz) == Z_OK && ok;
    return ok && (plain || state_gzip_trailer_matches(path));
}

int state_load_file(const char *path) {
    const bool read = state_is_compressed(path) ? state_read_gzip(path) : state_read_plain(path);
    if (!read || coleco_state.memory == nullptr || vdp_state.vram == nullptr) {
        return 1;
    }
    StateHeader header;
    memcpy(&header, state_image, sizeof header);
    if (!state_header_valid(header)) {
        return 1;
    }
    coleco_reset();
    memcpy(coleco_state.memory, state_image + STATE_MEMORY_OFFSET, COLECO_MEMORY_SIZE);
    memcpy(vdp_state.vram, state_image + STATE_VRAM_OFFSET, VDP_VRAM_SIZE);
    state_header_restore(header);
    return 0;
}

int state_open_file(const char *path) {
    const int result = state_load_file(path);
    if (result != 0) {
        return result;
    }
    char name[SETTINGS_PATH_SIZE];
    snprintf(name, sizeof name, "%s", path);
    char *dot = strrchr(name, '.');
    if (dot) *dot = '\0';
    game_files_select(name);
    kbd_load();
    joy_load();
    cheat_load();
    settings_load();
    return 0;
}
