// Cartridge files: reading them, the ".zip" retry on the name, and what a
// load does to the current game.
#include "frontend/cart_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/cart.h"
#include "frontend/app.h"
#include "frontend/cheat.h"
#include "frontend/file_bytes.h"
#include "frontend/kbd_file.h"
#include "frontend/state.h"

// Archives of cartridges are small; one this long is refused unread.
constexpr size_t CART_ZIP_FILE_LIMIT = 32u << 20;

// A banked cartridge, or a size that no cartridge has (said on standard
// error, the one place a refusal is told today). True when the bytes were
// one of these and are dealt with; `accepted` tells which.
static bool cart_place_large(App *app, const char *path, const std::vector<uint8_t> &bytes, size_t size,
                             bool *accepted) {
    if (cart_size_refused(size)) {
        fprintf(stderr, "can't load %s: %s\n", path, CART_SIZE_REFUSED_TEXT);
        *accepted = false;
        return true;
    }
    if (!cart_banked_size(size)) {
        return false;
    }
    *accepted = bytes.size() == size && cart_banked_accepted(bytes.data(), size);
    if (*accepted) {
        machine_insert_banked_cart(app->machine, bytes.data(), size);
    }
    return true;
}

bool cart_load_file(App *app, const char *path) {
    std::vector<uint8_t> bytes;
    if (!file_read(path, CART_MAX_BYTES + 1, &bytes)) {
        return false;
    }
    bool accepted = false;
    if (cart_place_large(app, path, bytes, bytes.size(), &accepted)) {
        return accepted;
    }
    const size_t placed = cart_plain_placed(bytes.data(), bytes.size(), &accepted);
    machine_insert_cart(app->machine, bytes.data(), placed);
    return accepted;
}

// The game is named after the file without its extension.
static void cart_select_game(App *app, const char *path) {
    char name[CART_PATH_SIZE];
    snprintf(name, sizeof name, "%s", path);
    char *dot = strrchr(name, '.');
    if (dot) *dot = '\0';
    game_files_select(app, name);
}

static bool cart_read_archive(const char *path, std::vector<uint8_t> *bytes) {
    return file_read(path, CART_ZIP_FILE_LIMIT + 1, bytes) && bytes->size() <= CART_ZIP_FILE_LIMIT &&
           zip_is_archive(bytes->data(), bytes->size());
}

// The archive as named; failing that, the same name with ".zip" appended,
// which then stays in `path` for the rest of the load. The retry is not
// made when the longer name would not fit the path buffer.
static bool cart_open_archive(char *path, std::vector<uint8_t> *bytes) {
    if (cart_read_archive(path, bytes)) {
        return true;
    }
    static const char suffix[] = ".zip";
    const size_t length = strlen(path);
    if (length + sizeof suffix > CART_PATH_SIZE) {
        return false;
    }
    memcpy(path + length, suffix, sizeof suffix);
    return cart_read_archive(path, bytes);
}

static bool cart_load_zip(App *app, char *path) {
    std::vector<uint8_t> archive;
    char entry_name[CART_PATH_SIZE];
    if (!cart_open_archive(path, &archive) ||
        !zip_find_cart_entry(archive.data(), archive.size(), CART_ENTRY_PATTERNS, entry_name, sizeof entry_name)) {
        return false;
    }
    cart_select_game(app, path);
    std::vector<uint8_t> entry(CART_MAX_BYTES);
    size_t entry_size = 0;
    if (!zip_read_entry(archive.data(), archive.size(), entry_name, entry.data(), entry.size(), &entry_size)) {
        return false;
    }
    const size_t stored = entry_size < entry.size() ? entry_size : entry.size();
    bool accepted = false;
    entry.resize(stored);
    if (cart_place_large(app, path, entry, entry_size, &accepted)) {
        return accepted;
    }
    const size_t placed = cart_entry_placed(entry.data(), stored, entry_size, &accepted);
    machine_insert_cart(app->machine, entry.data(), placed);
    return accepted;
}

int cart_load(App *app, const char *path, bool is_zip) {
    // A path cut to fit the buffer would name another file.
    if (!path || strlen(path) >= CART_PATH_SIZE) return 1;
    char name[CART_PATH_SIZE];   // the ".zip" retry may lengthen it
    strcpy(name, path);
    if (is_zip) {
        if (!cart_load_zip(app, name)) return 1;
    } else {
        cart_select_game(app, name);
        if (!cart_load_file(app, name)) return 1;
    }
    app_reset_console(app);
    kbd_load(app);
    joy_load(app);
    cheat_load(app);
    settings_load(app);
    return 0;
}
