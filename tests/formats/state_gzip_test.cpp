// The ".stz" stream: the writer against zlib's own gzwrite, the reader
// against the way the program read these files through gzread, on real
// streams cut, damaged and padded in many ways.
#include "formats/state_gzip.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "tests/formats/formats_test_support.h"

namespace {

// A record with some structure and some noise, as a state has.
Bytes sample_record() {
    Bytes record = noise_bytes(STATE_FILE_SIZE, 7);
    for (size_t i = STATE_MEMORY_OFFSET; i < STATE_MEMORY_OFFSET + 0x6000; ++i) record[i] = uint8_t(i / 97);
    std::fill(record.begin() + STATE_VRAM_OFFSET, record.end(), 0x20);
    return record;
}

Bytes gzip_record(const Bytes &record) {
    Bytes out(STATE_GZIP_CAPACITY);
    size_t written = 0;
    EXPECT_TRUE(state_gzip(record.data(), out.data(), out.size(), &written));
    out.resize(written);
    return out;
}

// Any bytes as one gzip member, for streams of other lengths than a record.
Bytes gzip_of(const Bytes &bytes) {
    z_stream stream = {};
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&stream, uLong(bytes.size())));
    stream.next_in = const_cast<Bytef *>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class StateGzip : public FormatsTest {
protected:
    // What the program's writer made of a record: gzdopen on the file's
    // descriptor, the header, the memory and the video memory as three
    // writes, gzclose.
    Bytes gzwrite_bytes(const Bytes &record) {
        const std::string file = path("written.stz");
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        gzFile gz = gzdopen(fd, "wb");
        EXPECT_NE(gz, nullptr);
        EXPECT_EQ(gzwrite(gz, record.data(), STATE_HEADER_SIZE), int(STATE_HEADER_SIZE));
        EXPECT_EQ(gzwrite(gz, record.data() + STATE_MEMORY_OFFSET, COLECO_MEMORY_SIZE), int(COLECO_MEMORY_SIZE));
        EXPECT_EQ(gzwrite(gz, record.data() + STATE_VRAM_OFFSET, VDP_VRAM_SIZE), int(VDP_VRAM_SIZE));
        EXPECT_EQ(gzclose(gz), Z_OK);
        Bytes bytes;
        EXPECT_TRUE(read_file(file, &bytes));
        return bytes;
    }

    // How the program read a ".stz" file: gzread must give the whole record
    // and then one more byte or the end without an error, gzclose must not
    // report a cut stream, and unless zlib read the file as plain bytes its
    // last eight bytes must be the record's checksum and length.
    bool gzread_accepts(const Bytes &bytes, Bytes *record) {
        const std::string file = path("read.stz");
        EXPECT_TRUE(write_file(file, bytes));
        gzFile gz = gzopen(file.c_str(), "rb");
        if (gz == nullptr) return false;
        record->assign(STATE_FILE_SIZE, 0);
        bool ok = gzread(gz, record->data(), STATE_FILE_SIZE) == int(STATE_FILE_SIZE);
        uint8_t after;
        ok = ok && gzread(gz, &after, 1) >= 0;
        const bool plain = gzdirect(gz) != 0;
        ok = gzclose(gz) == Z_OK && ok;
        if (!ok || plain) return ok;
        if (bytes.size() < 8) return false;
        const uint8_t *t = bytes.data() + bytes.size() - 8;
        uint32_t crc, length;
        memcpy(&crc, t, 4);
        memcpy(&length, t + 4, 4);
        return length == STATE_FILE_SIZE && crc == crc32(0, record->data(), uInt(STATE_FILE_SIZE));
    }

    // state_gunzip decides as the program's reader did, and gives the same
    // record when both accept.
    void expect_same_decision(const Bytes &bytes, const std::string &what) {
        SCOPED_TRACE(what);
        Bytes expected;
        const bool accepted = gzread_accepts(bytes, &expected);
        Bytes got(STATE_FILE_SIZE, 0);
        ASSERT_EQ(state_gunzip(bytes.data(), bytes.size(), got.data()), accepted);
        if (accepted) {
            EXPECT_TRUE(got == expected);
        }
    }
};

TEST_F(StateGzip, StreamIsByteForByteWhatGzwriteWrites) {
    const Bytes records[] = {sample_record(), Bytes(STATE_FILE_SIZE, 0), noise_bytes(STATE_FILE_SIZE, 3)};
    for (const Bytes &record : records) {
        const Bytes stream = gzip_record(record);
        EXPECT_TRUE(stream == gzwrite_bytes(record));
        EXPECT_LE(stream.size(), state_gzip_capacity());   // noise is the worst case
    }
}

TEST_F(StateGzip, TooSmallABufferIsRefused) {
    const Bytes record = noise_bytes(STATE_FILE_SIZE, 3);
    const size_t needed = gzip_record(record).size();
    Bytes out(needed - 1);
    size_t written = 1;
    EXPECT_FALSE(state_gzip(record.data(), out.data(), out.size(), &written));
    EXPECT_EQ(written, 0u);
}

// Each row with the decision the program made, checked also against zlib.
TEST_F(StateGzip, CutDamagedAndPaddedStreams) {
    const Bytes record = sample_record();
    const Bytes stream = gzip_record(record);
    const size_t n = stream.size();
    auto cut = [&](size_t length) { return Bytes(stream.begin(), stream.begin() + length); };
    auto flipped = [&](size_t at, uint8_t mask) {
        Bytes b = stream;
        b[at] ^= mask;
        return b;
    };
    auto then = [&](const Bytes &tail) {
        Bytes b = stream;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    Bytes plain_longer = record;
    plain_longer.push_back(0x1F);
    Bytes short_record(record.begin(), record.end() - 1);
    Bytes long_record = record;
    long_record.push_back(0x42);
    const struct {
        const char *what;
        Bytes bytes;
        bool accepted;
    } rows[] = {
        {"the whole stream", stream, true},
        {"empty", {}, false},
        {"the magic only", cut(2), false},
        {"cut in the gzip header", cut(6), false},
        {"cut in the middle", cut(n / 2), false},
        {"without its trailer", cut(n - 8), false},
        {"cut in the checksum", cut(n - 6), false},
        {"cut in the length", cut(n - 1), false},
        {"wrong checksum", flipped(n - 7, 0x01), false},
        {"wrong length", flipped(n - 2, 0x01), false},
        {"damaged data", flipped(n / 2, 0xFF), false},
        {"one byte after it", then({0x00}), false},
        {"its own trailer again after it", then(Bytes(stream.end() - 8, stream.end())), true},
        {"a second copy of itself", then(stream), true},
        {"a damaged second member", then(cut(n / 2)), false},
        {"an empty member after it", then(gzip_of(Bytes())), false},
        {"a stream of one byte too few", gzip_of(short_record), false},
        {"a stream of one byte too many", gzip_of(long_record), false},
        {"plain bytes of a record", record, true},
        {"plain bytes, one more", plain_longer, true},
        {"plain bytes, one fewer", short_record, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Bytes got(STATE_FILE_SIZE, 0);
        EXPECT_EQ(state_gunzip(row.bytes.data(), row.bytes.size(), got.data()), row.accepted);
        if (row.accepted) {
            EXPECT_TRUE(got == record);
        }
        expect_same_decision(row.bytes, row.what);
    }
}

// Every cut near the end and single-bit damage at every byte of the
// trailer and of the stream's last deflate bytes.
TEST_F(StateGzip, EveryCutAndFlipNearTheEndIsDecidedAsZlibDid) {
    const Bytes stream = gzip_record(sample_record());
    const size_t n = stream.size();
    for (size_t length = n - 40; length < n; ++length) {
        expect_same_decision(Bytes(stream.begin(), stream.begin() + length), "cut to " + std::to_string(length));
    }
    for (size_t at = n - 40; at < n; ++at) {
        for (uint8_t mask : {0x01, 0x80}) {
            Bytes b = stream;
            b[at] ^= mask;
            expect_same_decision(b, "flip at " + std::to_string(at) + " mask " + std::to_string(mask));
        }
    }
}

// A stream that runs on past the record, with the record's checksum and
// length put after it: zlib stops reading a little after the record, so
// damage there is seen and damage further on is not, and the file passes
// the trailer look.
TEST_F(StateGzip, ALongerStreamIsReadOnlyAsFarAsZlibRead) {
    const Bytes record = sample_record();
    Bytes longer = record;
    // Sixteen byte values: Huffman-coded, so most damage is a data error.
    for (uint8_t b : noise_bytes(40000, 9)) longer.push_back(b & 0x0F);
    Bytes stream = gzip_of(longer);
    const uint32_t trailer[2] = {uint32_t(crc32(0, record.data(), uInt(STATE_FILE_SIZE))), uint32_t(STATE_FILE_SIZE)};
    stream.insert(stream.end(), reinterpret_cast<const uint8_t *>(trailer), reinterpret_cast<const uint8_t *>(trailer + 2));
    Bytes got(STATE_FILE_SIZE, 0);
    ASSERT_TRUE(state_gunzip(stream.data(), stream.size(), got.data()));
    EXPECT_TRUE(got == record);
    expect_same_decision(stream, "undamaged");
    for (size_t at = 10; at < stream.size() - 8; at += 97) {
        Bytes b = stream;
        b[at] ^= 0x10;
        expect_same_decision(b, "flip at " + std::to_string(at));
    }
}

}  // namespace
