// Gzip streams of save states. The writer is one deflate call. The reader
// has to accept exactly what the program accepted when it read ".stz" files
// through zlib's gzread: which bytes of a damaged or padded file zlib looks
// at depends on how gzread buffers (an input buffer of 8192 bytes, output in
// 16384-byte pieces, gzip members one after the other), so that reading is
// done here the same way, step by step, on a buffer instead of a file.
#include "formats/state_gzip.h"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "formats/state_format.h"

size_t state_gzip_capacity() {
    return STATE_GZIP_CAPACITY;
}

// One gzip member of `size` bytes, as gzwrite makes it.
static bool state_deflate(const uint8_t *bytes, size_t size, uint8_t *out, size_t capacity, size_t *written) {
    *written = 0;
    z_stream stream = {};
    // gzwrite's own settings: default level, gzip wrapper on a 15-bit
    // window, memory level 8, default strategy.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef *>(bytes);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out;
    stream.avail_out = capacity > UINT_MAX ? UINT_MAX : static_cast<uInt>(capacity);
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    if (done) {
        *written = stream.total_out;
    }
    deflateEnd(&stream);
    return done;
}

bool state_gzip(const uint8_t *record, uint8_t *out, size_t capacity, size_t *written) {
    return state_deflate(record, STATE_FILE_SIZE, out, capacity, written);
}

constexpr size_t STATE_GZIP_TRAILER = 8;

size_t state_extended_gzip_capacity(size_t extension_size) {
    return STATE_GZIP_CAPACITY + extension_size + extension_size / 64 + 64 + STATE_GZIP_TRAILER;
}

bool state_gzip_extended(const uint8_t *record, const uint8_t *extension, size_t extension_size, uint8_t *out,
                         size_t capacity, size_t *written) {
    size_t first = 0;
    size_t second = 0;
    *written = 0;
    if (!state_deflate(record, STATE_FILE_SIZE, out, capacity, &first) ||
        !state_deflate(extension, extension_size, out + first, capacity - first, &second) ||
        capacity - first - second < STATE_GZIP_TRAILER) {
        return false;
    }
    // The record's own trailer again: the last eight bytes of the file.
    memcpy(out + first + second, out + first - STATE_GZIP_TRAILER, STATE_GZIP_TRAILER);
    *written = first + second + STATE_GZIP_TRAILER;
    return true;
}

// gzread's buffer sizes: input in pieces of GZ_SIZE, output in pieces of
// twice that.
constexpr unsigned GZ_SIZE = 8192;
constexpr unsigned GZ_OUT_SIZE = GZ_SIZE * 2;

enum GzHow { GZ_LOOK, GZ_COPY, GZ_GZIP };

// gzread's reading state over a buffer. strm.next_in + strm.avail_in is
// always where the bytes not yet handed to zlib start, as the input is one
// piece of memory: loading more input only lengthens avail_in.
struct GzReader {
    z_stream strm;
    bool inflating;          // inflateInit2 done
    size_t left;             // bytes after strm.next_in + strm.avail_in
    uint8_t *out;            // GZ_OUT_SIZE bytes
    const uint8_t *have_next;   // output waiting to be copied out
    unsigned have;
    GzHow how;
    bool direct;             // no gzip magic at the start: bytes as they are
    bool eof;                // a load found fewer bytes than it asked for
    int err;                 // Z_OK, Z_BUF_ERROR (stream cut short) or a hard error
};

static const uint8_t *gz_rest(const GzReader *gz) {
    return gz->strm.next_in + gz->strm.avail_in;
}

// A read of `want` bytes of the input to `to` (nullptr: into the input
// window), as read() from the file gives them; end of file once fewer
// were left than asked for.
static unsigned gz_load(GzReader *gz, uint8_t *to, unsigned want) {
    const unsigned got = gz->left < want ? static_cast<unsigned>(gz->left) : want;
    if (to != nullptr) {
        memcpy(to, gz_rest(gz), got);
        gz->strm.next_in += got;   // consumed without passing through zlib
    }
    gz->left -= got;
    if (got < want) {
        gz->eof = true;
    }
    return got;
}

// More input for zlib, up to a full input buffer.
static int gz_avail(GzReader *gz) {
    if (gz->err != Z_OK && gz->err != Z_BUF_ERROR) {
        return -1;
    }
    if (!gz->eof) {
        gz->strm.avail_in += gz_load(gz, nullptr, GZ_SIZE - gz->strm.avail_in);
    }
    return 0;
}

// Decides how the next bytes are read: a gzip member, the bytes themselves
// (only at the start), or the end (anything else after a member).
static int gz_look(GzReader *gz) {
    z_stream *strm = &gz->strm;
    if (!gz->inflating) {
        if (inflateInit2(strm, MAX_WBITS + 16) != Z_OK) {
            gz->err = Z_MEM_ERROR;
            return -1;
        }
        gz->inflating = true;
    }
    if (strm->avail_in < 2) {
        if (gz_avail(gz) == -1) return -1;
        if (strm->avail_in == 0) return 0;
    }
    if (strm->avail_in > 1 && strm->next_in[0] == 0x1F && strm->next_in[1] == 0x8B) {
        inflateReset(strm);
        gz->how = GZ_GZIP;
        gz->direct = false;
        return 0;
    }
    if (!gz->direct) {
        // Bytes after a member that start no member are ignored.
        gz->left = 0;
        strm->next_in += strm->avail_in;
        strm->avail_in = 0;
        gz->eof = true;
        gz->have = 0;
        return 0;
    }
    memcpy(gz->out, strm->next_in, strm->avail_in);
    gz->have_next = gz->out;
    gz->have = strm->avail_in;
    strm->next_in += strm->avail_in;
    strm->avail_in = 0;
    gz->how = GZ_COPY;
    gz->direct = true;
    return 0;
}

// Inflates into strm's output window until it is full or the member ends.
static int gz_decomp(GzReader *gz) {
    z_stream *strm = &gz->strm;
    const unsigned had = strm->avail_out;
    int ret = Z_OK;
    do {
        if (strm->avail_in == 0 && gz_avail(gz) == -1) return -1;
        if (strm->avail_in == 0) {
            gz->err = Z_BUF_ERROR;   // "unexpected end of file"
            break;
        }
        ret = inflate(strm, Z_NO_FLUSH);
        if (ret == Z_STREAM_ERROR || ret == Z_NEED_DICT || ret == Z_MEM_ERROR || ret == Z_DATA_ERROR) {
            gz->err = ret == Z_NEED_DICT ? Z_STREAM_ERROR : ret;
            return -1;
        }
    } while (strm->avail_out && ret != Z_STREAM_END);
    gz->have = had - strm->avail_out;
    gz->have_next = strm->next_out - gz->have;
    if (ret == Z_STREAM_END) {
        gz->how = GZ_LOOK;   // another member may follow
    }
    return 0;
}

// Fills the output buffer with something, or finds the end.
static int gz_fetch(GzReader *gz) {
    do {
        switch (gz->how) {
        case GZ_LOOK:
            if (gz_look(gz) == -1) return -1;
            if (gz->how == GZ_LOOK) return 0;
            break;
        case GZ_COPY:
            gz->have = gz_load(gz, gz->out, GZ_OUT_SIZE);
            gz->have_next = gz->out;
            return 0;
        case GZ_GZIP:
            gz->strm.avail_out = GZ_OUT_SIZE;
            gz->strm.next_out = gz->out;
            if (gz_decomp(gz) == -1) return -1;
            break;
        }
    } while (gz->have == 0 && (!gz->eof || gz->strm.avail_in));
    return 0;
}

// gzread: up to `length` bytes into `to`; the count, or -1 on a hard error.
static int gz_read(GzReader *gz, uint8_t *to, unsigned length) {
    if (gz->err != Z_OK && gz->err != Z_BUF_ERROR) {
        return -1;
    }
    unsigned got = 0;
    bool failed = false;
    while (length > 0) {
        unsigned n = length;
        if (gz->have) {
            if (gz->have < n) n = gz->have;
            memcpy(to, gz->have_next, n);
            gz->have_next += n;
            gz->have -= n;
        } else if (gz->eof && gz->strm.avail_in == 0) {
            break;
        } else if (gz->how == GZ_LOOK || n < GZ_OUT_SIZE) {
            if (gz_fetch(gz) == -1) {
                failed = true;
                break;
            }
            continue;
        } else if (gz->how == GZ_COPY) {
            n = gz_load(gz, to, n);
        } else {
            gz->strm.avail_out = n;
            gz->strm.next_out = to;
            if (gz_decomp(gz) == -1) {
                failed = true;
                break;
            }
            n = gz->have;
            gz->have = 0;
        }
        length -= n;
        to += n;
        got += n;
    }
    // A failure loses what this call had read, as in gzread.
    if (failed) got = 0;
    if (got == 0 && gz->err != Z_OK && gz->err != Z_BUF_ERROR) {
        return -1;
    }
    return static_cast<int>(got);
}

static uint32_t state_le32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// zlib's reader does not always notice a stream that lost its trailer, so
// the program also compared the file's last eight bytes with the record.
static bool state_trailer_matches(const uint8_t *bytes, size_t size, const uint8_t *record) {
    return size >= 8 && state_le32(bytes + size - 4) == STATE_FILE_SIZE &&
           state_le32(bytes + size - 8) == crc32(0, record, static_cast<uInt>(STATE_FILE_SIZE));
}

// The record, then up to `extra` bytes more into out + STATE_FILE_SIZE
// (*got counts them), then one byte more must not be there unless `extra`
// is 0, where it may (the record alone ignores what follows).
static bool state_gunzip_into(const uint8_t *bytes, size_t size, uint8_t *out, size_t extra, size_t *got) {
    *got = 0;
    GzReader gz = {};
    gz.out = static_cast<uint8_t *>(malloc(GZ_OUT_SIZE));
    if (gz.out == nullptr || bytes == nullptr) {
        free(gz.out);
        return false;
    }
    gz.strm.next_in = const_cast<Bytef *>(bytes);
    gz.left = size;
    gz.how = GZ_LOOK;
    gz.direct = true;   // until the magic is seen: an empty file is a plain one
    // The whole record, then one byte more or the end, without a hard error.
    bool ok = gz_read(&gz, out, static_cast<unsigned>(STATE_FILE_SIZE)) == static_cast<int>(STATE_FILE_SIZE);
    int more = 0;
    if (ok && extra > 0) {
        more = gz_read(&gz, out + STATE_FILE_SIZE, static_cast<unsigned>(extra));
        ok = more >= 0;
    }
    uint8_t after;
    const int beyond = ok ? gz_read(&gz, &after, 1) : -1;
    ok = ok && beyond >= 0;
    const bool plain = gz.direct;
    // A stream longer than asked for is refused; plain bytes are just cut.
    ok = ok && (extra == 0 || plain || beyond == 0);
    // A stream cut short shows only in the closing's result.
    ok = ok && gz.err != Z_BUF_ERROR;
    if (gz.inflating) inflateEnd(&gz.strm);
    free(gz.out);
    const bool accepted = ok && (plain || state_trailer_matches(bytes, size, out));
    *got = accepted ? STATE_FILE_SIZE + static_cast<size_t>(more) : 0;
    return accepted;
}

bool state_gunzip(const uint8_t *bytes, size_t size, uint8_t *out) {
    size_t got = 0;
    return state_gunzip_into(bytes, size, out, 0, &got);
}

static bool state_has_gzip_magic(const uint8_t *bytes, size_t size) {
    return size >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

// Where the gzip member at the start of `bytes` ends: inflated to its end
// into a scratch piece, false when it is damaged or cut short.
static bool state_member_end(const uint8_t *bytes, size_t size, size_t *end) {
    z_stream stream = {};
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK) return false;
    uint8_t scratch[GZ_SIZE];
    stream.next_in = const_cast<Bytef *>(bytes);
    stream.avail_in = size > UINT_MAX ? UINT_MAX : static_cast<uInt>(size);
    int ret = Z_OK;
    while (ret == Z_OK) {
        stream.next_out = scratch;
        stream.avail_out = sizeof scratch;
        ret = inflate(&stream, Z_NO_FLUSH);
        if (ret == Z_BUF_ERROR && stream.avail_out == 0) ret = Z_OK;   // only the output was full
    }
    *end = stream.total_in;
    inflateEnd(&stream);
    return ret == Z_STREAM_END;
}

// What may follow the record's member: nothing (the record alone, as
// earlier builds wrote it), or exactly the extension's member and the
// record's trailer again (state_gzip_extended). Anything else is a
// damaged file, which must not load with its extension dropped.
static bool state_rest_is_extension_member(const uint8_t *bytes, size_t size) {
    size_t first = 0;
    if (!state_member_end(bytes, size, &first)) return false;   // the reader refuses it anyway
    if (first == size) return true;
    const uint8_t *rest = bytes + first;
    const size_t rest_size = size - first;
    size_t second = 0;
    return rest_size > STATE_GZIP_TRAILER && state_has_gzip_magic(rest, rest_size) &&
           state_member_end(rest, rest_size - STATE_GZIP_TRAILER, &second) && second == rest_size - STATE_GZIP_TRAILER;
}

bool state_gunzip_extended(const uint8_t *bytes, size_t size, uint8_t *out, size_t capacity, size_t *got) {
    *got = 0;
    if (capacity < STATE_FILE_SIZE || bytes == nullptr) return false;
    const bool gzip = state_has_gzip_magic(bytes, size);
    if (gzip && !state_rest_is_extension_member(bytes, size)) return false;
    if (!state_gunzip_into(bytes, size, out, capacity - STATE_FILE_SIZE, got)) return false;
    // A second member must hold a valid extension or sound section and
    // whole sections after it, not merely some bytes.
    const uint8_t *tail = out + STATE_FILE_SIZE;
    const size_t tail_size = *got - STATE_FILE_SIZE;
    if (gzip && tail_size > 0 && !state_tail_whole(tail, tail_size)) {
        *got = 0;
        return false;
    }
    return true;
}
