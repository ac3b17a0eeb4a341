// The ".stz" form of a save state: the 82096-byte record as one gzip
// stream, made exactly as the program has always written it (zlib's
// gzwrite, default level), and read back by the rules its reader has
// always had (zlib's gzread, plus a look at the file's last eight bytes).
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/state_format.h"

// More than deflate can ever make of STATE_FILE_SIZE bytes with the gzip
// header and trailer (zlib's bound is 82146 for this size).
constexpr size_t STATE_GZIP_CAPACITY = STATE_FILE_SIZE + STATE_FILE_SIZE / 64 + 64;

// STATE_GZIP_CAPACITY, for callers that size their buffer at run time.
size_t state_gzip_capacity();

// A ".stz" with an extension: the record as the first gzip member (the
// bytes state_gzip makes), the extension as a second member, and then the
// record's CRC-32 and length once more, so that a reader of the record
// alone, which checks the file's last eight bytes against the record and
// ignores what follows a member and starts none, takes the file as before.
// `capacity` of state_extended_gzip_capacity() always suffices.
size_t state_extended_gzip_capacity(size_t extension_size);
bool state_gzip_extended(const uint8_t *record, const uint8_t *extension, size_t extension_size, uint8_t *out,
                         size_t capacity, size_t *written);

// state_gunzip, and after the record whatever else the stream gives (an
// extension's member), up to `capacity` bytes in all into `out`; *got is
// how many. A stream that gives more than `capacity` is refused; bytes
// without the gzip magic are taken as they are, cut at `capacity`. The
// record's member may be followed by nothing, or only by exactly what
// state_gzip_extended writes after it (a member holding what state_tail_whole takes,
// then the record's trailer): anything else there (a cut or damaged second
// member, other bytes) refuses the file rather than losing the extension.
bool state_gunzip_extended(const uint8_t *bytes, size_t size, uint8_t *out, size_t capacity, size_t *got);

// Compresses the STATE_FILE_SIZE bytes of `record` into `out` as one gzip
// stream (deflate at Z_DEFAULT_COMPRESSION, 15-bit window, memory level 8,
// default strategy, no name and no time in the header: the bytes gzwrite
// gives for the same record). False when `capacity` is too small.
bool state_gzip(const uint8_t *record, uint8_t *out, size_t capacity, size_t *written);

// Fills the STATE_FILE_SIZE bytes of `out` from a ".stz" file's bytes.
// Bytes that start with the gzip magic are read as gzip members one after
// the other (what follows the last member and is no member is ignored);
// the stream must give the whole record and go on cleanly for one more
// byte or end, and the file's last eight bytes must be the record's CRC-32
// and its length: a stream cut anywhere, even in its trailer, with a wrong
// checksum or with anything after it is refused. Bytes without the magic
// are taken as they are, as zlib's transparent reading does: at least
// STATE_FILE_SIZE of them, the first STATE_FILE_SIZE used. On false `out`
// holds nothing of use.
bool state_gunzip(const uint8_t *bytes, size_t size, uint8_t *out);
