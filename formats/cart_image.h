// A cartridge file's bytes as the program takes them, shared by the
// program and the headless tool: a plain file checked by the rules of
// formats/cart.h (a banked cartridge whole, otherwise what the plain rule
// places, and whether that cut it to 32 KB), an archive's first entry that is a cartridge (the entries and
// their order of formats/cart.h), and the accepted image placed in the
// machine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

// Archives of cartridges are small; one this long is refused unread.
constexpr size_t CART_ZIP_FILE_LIMIT = 32u << 20;

enum CartImageVerdict {
    CART_IMAGE_ACCEPTED,
    CART_IMAGE_REFUSED,        // no cartridge (its header, or too short)
    CART_IMAGE_SIZE_REFUSED,   // a size no cartridge has: CART_SIZE_REFUSED_TEXT tells it
};

// The `size` bytes of a plain file (read up to CART_MAX_BYTES + 1 bytes):
// whether it is a cartridge, and *placed, how many of its leading bytes go
// to the machine (set only when accepted).
CartImageVerdict cart_image_plain(const uint8_t *bytes, size_t size, size_t *placed);

// Whether the `size` bytes of a file (read up to CART_ZIP_FILE_LIMIT + 1
// bytes) are an archive the program reads: no longer than the limit, and
// one minizip opens.
bool cart_image_is_archive(const uint8_t *bytes, size_t size);

// The archive's first entry that is a cartridge, read into `out` (at least
// CART_MAX_BYTES bytes): true with *placed its bytes to go to the machine
// (zip_load_cart_entry with CART_ENTRY_PATTERNS).
bool cart_image_zip(const uint8_t *zip, size_t size, uint8_t *out, size_t capacity, size_t *placed);

// cart_image_zip, and the whole length of the entry placed into
// *entry_size (what cart_image_cut needs).
bool cart_image_zip_entry(const uint8_t *zip, size_t size, uint8_t *out, size_t capacity, size_t *placed,
                          size_t *entry_size);

// Whether an accepted cartridge of `file_size` bytes (a plain file's, or
// an archive entry's whole length) of which `placed` go in was cut to its
// first 32 KB: then CART_CUT_TEXT says so (CART_CUT_SHORT_TEXT in a menu).
bool cart_image_cut(size_t file_size, size_t placed);

// Places an accepted image of `placed` bytes: a banked cartridge when that
// is a banked size (plain cartridges place at most 32 KB), otherwise at
// 0x8000. The caller resets the console.
void cart_image_insert(Machine *machine, const uint8_t *bytes, size_t placed);
