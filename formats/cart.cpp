#include "formats/cart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/coleco.h"
#include "frontend/cheat.h"
#include "frontend/kbd_file.h"
#include "frontend/settings.h"
#include "frontend/state.h"

constexpr size_t CART_HEADER_SIZE = 2;

// Where the cartridge goes, or nullptr before the console has memory.
static uint8_t *cart_area() {
    return coleco_state.memory ? coleco_state.memory + COLECO_CART_START : nullptr;
}

bool cart_header_valid(uint8_t first, uint8_t second) {
    return (first == 0x55 && second == 0xAA) || (first == 0xAA && second == 0x55);
}

bool cart_load_file(const char *path) {
    uint8_t *cart = cart_area();
    if (!cart) return false;
    FILE *file = fopen(path, "rb");
    if (!file) return false;
    // The header goes into memory before it is checked, so a refused file
    // still leaves its first bytes there.
    bool ok = fread(cart, 1, CART_HEADER_SIZE, file) == CART_HEADER_SIZE && cart_header_valid(cart[0], cart[1]);
    if (ok) {
        size_t rest = fread(cart + CART_HEADER_SIZE, 1, CART_MAX_SIZE - CART_HEADER_SIZE, file);
        ok = CART_HEADER_SIZE + rest >= CART_MIN_FILE_SIZE;
    }
    fclose(file);
    return ok;
}

// An archive entry must be longer than a plain file's minimum.
static bool cart_copy_entry(const uint8_t *data, size_t size) {
    uint8_t *cart = cart_area();
    if (!cart || size <= CART_MIN_FILE_SIZE) return false;
    cart[0] = data[0];
    cart[1] = data[1];
    if (!cart_header_valid(cart[0], cart[1])) return false;
    size_t rest = size - CART_HEADER_SIZE;
    if (rest > CART_MAX_SIZE - CART_HEADER_SIZE) rest = CART_MAX_SIZE - CART_HEADER_SIZE;
    memcpy(cart + CART_HEADER_SIZE, data + CART_HEADER_SIZE, rest);
    return true;
}

// The game is named after the file without its extension.
static void cart_select_game(const char *path) {
    char name[CART_PATH_SIZE];
    snprintf(name, sizeof name, "%s", path);
    char *dot = strrchr(name, '.');
    if (dot) *dot = '\0';
    game_files_select(name);
}

static bool cart_load_zip(char *path) {
    const char *entry = zip_find_cart_entry(path, CART_ENTRY_PATTERNS);
    if (!entry) return false;
    cart_select_game(path);
    size_t size = 0;
    uint8_t *data = zip_read_entry(path, entry, &size);
    if (!data) return false;
    bool ok = cart_copy_entry(data, size);
    free(data);
    return ok;
}

int cart_load(const char *path, bool is_zip) {
    // A path cut to fit the buffer would name another file.
    if (!path || strlen(path) >= CART_PATH_SIZE) return 1;
    char name[CART_PATH_SIZE];   // the ".zip" retry may lengthen it
    strcpy(name, path);
    if (is_zip) {
        if (!cart_load_zip(name)) return 1;
    } else {
        cart_select_game(name);
        if (!cart_load_file(name)) return 1;
    }
    coleco_reset();
    kbd_load();
    joy_load();
    cheat_load();
    settings_load();
    return 0;
}
