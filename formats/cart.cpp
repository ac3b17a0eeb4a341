// The placement rules of plain cartridge files and archive entries.
#include "formats/cart.h"

constexpr size_t CART_HEADER_SIZE = 2;

bool cart_header_valid(uint8_t first, uint8_t second) {
    return (first == 0x55 && second == 0xAA) || (first == 0xAA && second == 0x55);
}

// The file was read header first, straight into memory: whatever of the
// two bytes was there stayed, good or not.
size_t cart_plain_placed(const uint8_t *bytes, size_t size, bool *accepted) {
    *accepted = false;
    // Checked before the header test, which reads two bytes.
    if (size < CART_HEADER_SIZE) {
        return size;
    }
    if (!cart_header_valid(bytes[0], bytes[1])) {
        return CART_HEADER_SIZE;
    }
    // A 40000-byte file places 32768 bytes; a 3000-byte one places all 3000 yet stays unaccepted.
    const size_t placed = size < CART_MAX_SIZE ? size : CART_MAX_SIZE;
    *accepted = placed >= CART_MIN_FILE_SIZE;
    return placed;
}

// The same sizes as a plain file: a banked size held whole is banked, a
// size no cartridge has is refused, a shorter one placed as a plain file
// is (up to 32 KB of it).
size_t cart_entry_placed(const uint8_t *bytes, size_t size, size_t entry_size, bool *accepted) {
    *accepted = false;
    if (cart_banked_size(entry_size)) {
        *accepted = size == entry_size && cart_banked_accepted(bytes, size);
        return *accepted ? size : 0;
    }
    if (cart_size_refused(entry_size) || entry_size < CART_MIN_FILE_SIZE || size < CART_HEADER_SIZE) {
        return 0;
    }
    if (!cart_header_valid(bytes[0], bytes[1])) {
        return CART_HEADER_SIZE;
    }
    size_t placed = entry_size < CART_MAX_SIZE ? entry_size : CART_MAX_SIZE;
    if (placed > size) placed = size;
    *accepted = true;
    return placed;
}

bool cart_size_cut(size_t size) {
    return size > CART_MAX_SIZE && size < COLECO_BANKED_MIN_SIZE;
}

bool cart_banked_size(size_t size) {
    // Clearing the lowest set bit leaves zero only for a power of two: 96 KB gives 0x18000 &
    // 0x17FFF = 0x10000, so it fails.
    return size >= COLECO_BANKED_MIN_SIZE && size <= COLECO_BANKED_MAX_SIZE && (size & (size - 1)) == 0;
}

bool cart_size_refused(size_t size) {
    return size >= COLECO_BANKED_MIN_SIZE && !cart_banked_size(size);
}

bool cart_banked_accepted(const uint8_t *bytes, size_t size) {
    if (!cart_banked_size(size)) {
        return false;
    }
    // The size check above keeps this subtraction from wrapping; for 128 KB the header sits at
    // offset 0x1C000.
    const uint8_t *fixed = bytes + size - COLECO_BANK_SIZE;
    return cart_header_valid(fixed[0], fixed[1]);
}
