// Cartridge images: the rules that decide how much of a plain ".rom"/".col"
// file or of a ".zip" archive's entry goes to 0x8000 and whether it counts
// as a cartridge, and finding and reading that entry in an archive held in
// memory. The program reads the files, places the bytes with
// machine_insert_cart and makes the game current.
//
// A cartridge starts with 0x55 0xAA or 0xAA 0x55 and fills at most the
// 32 KB from 0x8000; a shorter one leaves the rest of that area as it was.
// A banked cartridge is a file of 64 KB to 1 MB, a power of two times
// 16 KB, whose last 16 KB (shown at 0x8000) start with the header; a file
// of 64 KB or more of any other size is refused. Files above 32 KB and
// below 64 KB keep the plain rule: their first 32 KB are used, and the
// program says that the rest was cut. An archive's entry follows the same
// rules as a plain file of its length.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

#include "core/machine.h"

constexpr uint32_t CART_MAX_SIZE = 32768;
constexpr uint32_t CART_MIN_FILE_SIZE = 4096;   // a plain file needs at least this; an entry more
constexpr int CART_PATH_SIZE = PATH_MAX;        // path and entry name buffers: any path the system opens
constexpr const char *CART_ENTRY_PATTERNS = "rom.col";

// The largest cartridge there is (a banked one of 1 MB). An archive entry is
// read no further than this and one piece beyond: a longer entry is no
// cartridge (and may be a decompression bomb), so it is refused without
// being inflated to its end.
constexpr size_t CART_MAX_BYTES = COLECO_BANKED_MAX_SIZE;

// Whether a cartridge of `size` bytes is cut to its first 32 KB: above
// 32 KB and below the smallest banked size.
bool cart_size_cut(size_t size);

// What a cut cartridge is told as.
constexpr const char *CART_CUT_TEXT = "only its first 32 KB are used: a cartridge above 32 KB and below 64 KB is cut";
constexpr const char *CART_CUT_SHORT_TEXT = "Cut to 32 KB !";   // the menu's line

// What a refused size is told as.
constexpr const char *CART_SIZE_REFUSED_TEXT =
    "unsupported cartridge size: up to 32 KB, or 64 KB to 1 MB in a power of two of 16 KB banks";

// Whether a file of `size` bytes is a banked cartridge's size.
bool cart_banked_size(size_t size);

// Whether a file of `size` bytes is refused for its size alone: 64 KB or
// more and not a banked size (above 1 MB included).
bool cart_size_refused(size_t size);

// Whether the `size` bytes are a banked cartridge: a banked size with the
// header at the start of the last 16 KB.
bool cart_banked_accepted(const uint8_t *bytes, size_t size);

// An archive may name many entries like cartridges; no more than this many
// are read before the archive is given up.
constexpr int ZIP_CART_TRIES = 64;

// Whether two bytes are a cartridge header.
bool cart_header_valid(uint8_t first, uint8_t second);

// A plain file of `size` bytes: how many of its leading bytes go to 0x8000,
// and whether it is a cartridge. The two header bytes are placed before
// they are checked (a refused header, or the one byte of a one-byte file,
// still lands); a good header places up to 32768 bytes, and the file is
// refused when it is shorter than 4096 bytes (placed all the same).
size_t cart_plain_placed(const uint8_t *bytes, size_t size, bool *accepted);

// An archive entry whose first `size` bytes are in `bytes` and whose whole
// length is `entry_size` (see zip_read_entry): how many leading bytes go to
// the machine, and whether it is a cartridge, by a plain file's rules. An
// entry of a banked size, held whole, with its header in the last 16 KB is
// placed whole (as a banked cartridge). Otherwise an entry must be at least
// 4096 bytes long and not of a refused size (otherwise nothing is placed);
// then its two header bytes are placed before they are checked, and a good
// header places up to 32768 bytes of it (never more than `size`).
size_t cart_entry_placed(const uint8_t *bytes, size_t size, size_t entry_size, bool *accepted);

// Whether minizip opens the bytes as an archive (its end-of-directory record
// is found and read): what decides whether the program tries the name with
// ".zip" appended.
bool zip_is_archive(const uint8_t *zip, size_t size);

// The entries that may hold a cartridge, in the order they are tried:
// first those whose name ends in "." and one of the "."-separated patterns
// (".rom", ".col", any case), in the archive's directory order; then those
// whose name only contains a pattern somewhere ("Coleco/game.bin"). Folder
// entries are never taken. zip_find_cart_entry gives the first of them,
// copied into `name` with its terminator; a name longer than name_size - 1
// bytes is cut to that and matched as cut (CART_PATH_SIZE gives the
// program's rule). False when the bytes are no archive or no entry matches.
bool zip_find_cart_entry(const uint8_t *zip, size_t size, const char *patterns, char *name, size_t name_size);

// Reads the entries above in that order, at most ZIP_CART_TRIES of them,
// into `out` (`capacity` bytes) and takes the first that cart_entry_placed
// accepts: true, with *placed its bytes to go to 0x8000 (at the start of
// `out`) and its name in `name`, and, when `entry_size` is given, the
// entry's whole length as zip_read_entry counts it. The length comes from
// the read itself: a name cut to the buffer, or one that two entries share,
// would find another entry when looked up again. False when none is a
// cartridge (`out` may then hold anything).
bool zip_load_cart_entry(const uint8_t *zip, size_t size, const char *patterns, uint8_t *out, size_t capacity,
                         size_t *placed, char *name, size_t name_size, size_t *entry_size = nullptr);

// Reads the entry named exactly `entry_name` (case matters), storing its
// first `capacity` bytes in `out`; *entry_size is its length, counted to the
// end of the entry or to the first damaged byte (bytes before damage count;
// a wrong checksum is not looked at), or some value above CART_MAX_BYTES for
// a longer entry, which is read no further. False (and *entry_size 0) when
// the bytes are no archive, no entry has that name, the entry is a folder,
// or not one byte of it can be read.
bool zip_read_entry(const uint8_t *zip, size_t size, const char *entry_name, uint8_t *out, size_t capacity,
                    size_t *entry_size);
