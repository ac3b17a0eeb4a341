// Loading a state file. The whole file is read and checked before any of
// it reaches the console, so a refused file changes nothing.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/state_format.h"
#include "formats/state_gzip.h"
#include "frontend/app.h"
#include "frontend/app_rewind.h"
#include "frontend/cart_file.h"
#include "frontend/cheat.h"
#include "frontend/file_bytes.h"
#include "frontend/kbd_file.h"
#include "frontend/recent_games.h"
#include "frontend/resume.h"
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

// The record read and checked: 0, or why not (said on standard error when
// the file is there but refused).
static int state_read_checked(const char *path, std::vector<uint8_t> *record) {
    if (!state_read_record(path, record)) {
        return state_read_failure(path);
    }
    if (!state_check(record->data(), record->size())) {
        fprintf(stderr, "can't load %s: %s\n", path, state_refusal_text(record->data(), record->size()));
        return STATE_FAIL_DAMAGED;
    }
    return 0;
}

static int state_cart_missing(const char *path, const StateCart &cart) {
    fprintf(stderr, "can't load %s: its cartridge (%u KB, CRC-32 %08X) is not running\n", path,
            unsigned(cart.size / 1024), unsigned(cart.crc));
    return STATE_FAIL_CART;
}

// The checked record into the machine, which runs the state's cartridge.
static int state_restore(App *app, const std::vector<uint8_t> &record) {
    // Whatever the decoding left, the frames before are of another machine.
    app_rewind_clear(app);
    return state_decode(record.data(), record.size(), app->machine) ? 0 : STATE_FAIL_DAMAGED;
}

int state_load_file(App *app, const char *path) {
    std::vector<uint8_t> record;
    if (const int failure = state_read_checked(path, &record)) {
        return failure;
    }
    if (!state_cart_runs(record.data(), record.size(), app->machine)) {
        return state_cart_missing(path, state_names_cart(record.data(), record.size()));
    }
    return state_restore(app, record);
}

// "<folder>/<game><extension>" when it is a cartridge file whose image is
// `wanted`: its bytes into `image`.
static bool state_cart_candidate(const std::string &folder, const char *game, const StateCart &wanted,
                                 std::vector<uint8_t> *image) {
    static const char *const EXTENSIONS[] = {".rom", ".col", ".zip", ".ROM", ".COL", ".ZIP"};
    for (const char *extension : EXTENSIONS) {
        const std::string path = folder + "/" + game + extension;
        struct stat status;
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        size_t placed = 0;
        const bool is_zip = strcasecmp(extension, ".zip") == 0;
        if (!cart_read_file(path.c_str(), is_zip, image, &placed) || placed != wanted.size) {
            continue;
        }
        const StateCart found = state_cart_of_image(image->data(), placed);
        if (found.crc == wanted.crc) {
            image->resize(placed);
            return true;
        }
    }
    return false;
}

// The cartridge a state names, by its game's name: in the data folder's
// roms/, then beside the state.
static bool state_find_cart(const App *app, const char *path, const StateCart &wanted, std::vector<uint8_t> *image) {
    const char *slash = strrchr(path, '/');
    const std::string folder = slash == nullptr ? "." : std::string(path, slash);
    char game[SETTINGS_PATH_SIZE];
    snprintf(game, sizeof game, "%s", slash == nullptr ? path : slash + 1);
    char *dot = strrchr(game, '.');
    if (dot) *dot = '\0';
    game_name_from(game, game);
    return state_cart_candidate(std::string(app->session.HomeDir) + "/roms", game, wanted, image) ||
           state_cart_candidate(folder, game, wanted, image);
}

int state_open_file(App *app, const char *path) {
    std::vector<uint8_t> record;
    if (const int failure = state_read_checked(path, &record)) {
        return failure;
    }
    std::vector<uint8_t> image;
    const bool other_cart = !state_cart_runs(record.data(), record.size(), app->machine);
    if (other_cart) {
        const StateCart wanted = state_names_cart(record.data(), record.size());
        if (!state_find_cart(app, path, wanted, &image)) {
            return state_cart_missing(path, wanted);
        }
    }
    resume_keep(app);   // the game left
    app->session.resume_offer = 0;
    if (other_cart) {
        machine_insert_banked_cart(app->machine, image.data(), image.size());
    }
    const int result = state_restore(app, record);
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
    recent_games_note(app, path);
    return 0;
}
