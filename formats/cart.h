// Cartridge loading: plain ".rom"/".col" files and the first matching
// entry of a ".zip" archive, placed at 0x8000 after the header check.
//
// A cartridge starts with 0x55 0xAA or 0xAA 0x55 and fills at most the
// 32 KB from 0x8000; a shorter one leaves the rest of that area as it was.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t CART_MAX_SIZE = 32768;
constexpr uint32_t CART_MIN_FILE_SIZE = 4096;   // a plain file needs at least this; an entry more
constexpr int CART_PATH_SIZE = 256;             // path buffers, at most 255 characters
constexpr const char *CART_ENTRY_PATTERNS = "rom.col";

// Whether two bytes are a cartridge header.
bool cart_header_valid(uint8_t first, uint8_t second);

// Loads a plain cartridge file into memory at 0x8000; true on success.
bool cart_load_file(const char *path);

// Name of the first archive entry containing one of the "."-separated
// patterns (any case), or nullptr. The name lives in a buffer of this
// module, overwritten by the next search. `path` is a CART_PATH_SIZE
// buffer: ".zip" is appended to it when the archive cannot be opened as
// named and the longer name fits.
const char *zip_find_cart_entry(char *path, const char *patterns);

// The bytes of an archive entry in a new buffer (caller frees with free()),
// or nullptr. `path` as above.
uint8_t *zip_read_entry(char *path, const char *entry_name, size_t *size);

// Loads a game chosen by the user and makes it current; 0 on success,
// 1 on failure.
int cart_load(const char *path, bool is_zip);
