/*
 * Decides whether a file's bytes, plain or archived, are a cartridge, then puts accepted ones into
 * the machine. The count stored in `placed` links the steps: it later helps tell whether the image
 * was cut and selects how it is inserted.
 */
#include "formats/cart_image.h"

#include "formats/cart.h"

CartImageVerdict cart_image_plain(const uint8_t *bytes, size_t size, size_t *placed) {
    // Must come before the plain rule, which would accept a 96 KB file with a good header and
    // place 32 KB of it.
    if (cart_size_refused(size)) {
        return CART_IMAGE_SIZE_REFUSED;
    }
    if (cart_banked_size(size)) {
        if (!cart_banked_accepted(bytes, size)) return CART_IMAGE_REFUSED;
        *placed = size;
        return CART_IMAGE_ACCEPTED;
    }
    bool accepted = false;
    // Kept in a local because a refused file still gives a count, such as 2 for a bad header.
    const size_t plain = cart_plain_placed(bytes, size, &accepted);
    if (!accepted) return CART_IMAGE_REFUSED;
    *placed = plain;
    return CART_IMAGE_ACCEPTED;
}

bool cart_image_is_archive(const uint8_t *bytes, size_t size) {
    return size <= CART_ZIP_FILE_LIMIT && zip_is_archive(bytes, size);
}

bool cart_image_zip_entry(const uint8_t *zip, size_t size, uint8_t *out, size_t capacity, size_t *placed,
                          size_t *entry_size) {
    char entry_name[CART_PATH_SIZE];
    return zip_load_cart_entry(zip, size, CART_ENTRY_PATTERNS, out, capacity, placed, entry_name, sizeof entry_name,
                               entry_size);
}

bool cart_image_zip(const uint8_t *zip, size_t size, uint8_t *out, size_t capacity, size_t *placed) {
    size_t entry_size = 0;
    return cart_image_zip_entry(zip, size, out, capacity, placed, &entry_size);
}

bool cart_image_cut(size_t file_size, size_t placed) {
    // A 48 KB file with 32768 bytes placed was cut; a 32 KB file was not.
    return placed == CART_MAX_SIZE && cart_size_cut(file_size);
}

// Nothing is checked again here: 131072 bytes go in as banked, 32768 as plain.
void cart_image_insert(Machine *machine, const uint8_t *bytes, size_t placed) {
    if (cart_banked_size(placed)) {
        machine_insert_banked_cart(machine, bytes, placed);
    } else {
        machine_insert_cart(machine, bytes, placed);
    }
}
