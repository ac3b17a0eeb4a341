// Cartridge loading: plain ".rom"/".col" files and the first matching
// entry of a ".zip" archive, placed at 0x8000 after the header check.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t CART_MAX_SIZE = 32768;
constexpr uint32_t CART_MIN_FILE_SIZE = 4096;   // a plain file needs at least this; an entry more

// Loads a plain cartridge file into memory at 0x8000; true on success.
bool cart_load_file(const char *path);

// Name of the first archive entry containing one of the "."-separated
// patterns (any case), or nullptr. `path` is a 256-byte buffer: ".zip" is
// appended to it when the archive cannot be opened as named.
const char *zip_find_cart_entry(char *path, const char *patterns);

// The bytes of an archive entry in a new buffer (caller frees with free()),
// or nullptr. `path` as above.
uint8_t *zip_read_entry(char *path, const char *entry_name, size_t *size);

// Loads a game chosen by the user and makes it current; 0 on success.
int cart_load(const char *path, bool is_zip);
