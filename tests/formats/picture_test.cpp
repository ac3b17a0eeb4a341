// PNG bytes and RGB pictures: what the encoder writes reads back, the
// decoder's conversions and refusals on real PNG bytes made by libpng,
// and the thumbnail's pixel picking.
#include "formats/picture.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

#include "tests/formats/formats_test_support.h"

namespace {

// Compares PNG encoding and decoding with pictures built in two other ways: by libpng's writer
// from a described shape, and by hand, chunk by chunk, for headers without pixels and data that
// inflates to far more than its size. The decoder fills a buffer of fixed width and height, so the
// tests first fill it with a marker byte and then look at where the marker survived. A smaller
// picture leaves it to the right and below, and a refused one is checked to leave it everywhere.
// The hand-made chunks carry correct checksums, so a refusal must have another cause.
constexpr int THUMB_W = 136;
constexpr int THUMB_H = 104;
// Filler for bytes the decoder has not written. The grey pictures use other values, 200 and 9, so
// a written pixel cannot be taken for an untouched one.
constexpr uint8_t MARK = 0xA7;

// Describes a picture for libpng to write. The samples must already be packed for the colour type
// and depth, with 16-bit values high byte first.
struct PngShape {
    int width, height, colour_type, bit_depth;
    bool interlaced;
    Bytes samples;   // packed rows as libpng takes them
    Bytes palette;   // RGB triples
};

// Libpng's write callback. It may be called many times for one picture, so it appends to the
// buffer that was registered as the I/O pointer.
void png_append(png_structp png, png_bytep data, png_size_t length) {
    auto *out = static_cast<Bytes *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing needs flushing in memory, but a null function would make libpng use its default, which
// takes the I/O pointer for a FILE.
void png_no_flush(png_structp) {}

// Kept apart from make_png so that libpng's error jump lands in a function with no C++ objects of
// its own to destroy. The caller keeps the rows and the output and frees the libpng structures
// either way.
bool png_write_shape(png_structp png, png_infop info, const PngShape &s, png_bytepp rows, Bytes *out) {
    // This must come before the other libpng calls: an error in one of them jumps back here, and
    // setjmp then returns non-zero.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, png_append, png_no_flush);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bit_depth, s.colour_type,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) {
        // Three bytes make one palette entry, so the 9 bytes of the palette case give 3 colours.
        png_set_PLTE(png, info, reinterpret_cast<png_colorp>(const_cast<uint8_t *>(s.palette.data())),
                     int(s.palette.size() / 3));
    }
    png_write_info(png, info);
    // Takes all rows at once, which lets libpng run the passes of an interlaced picture by itself.
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// A PNG made by libpng from its shape.
Bytes make_png(const PngShape &s) {
    // The row length follows from the data instead of the colour type: 5000 bytes over 50 rows
    // give 100. The height must not be zero, and the samples must divide evenly among the rows.
    const size_t row_bytes = s.samples.size() / size_t(s.height);
    std::vector<png_bytep> rows(size_t(s.height));
    for (int y = 0; y < s.height; ++y) rows[size_t(y)] = const_cast<uint8_t *>(s.samples.data()) + size_t(y) * row_bytes;
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = png_write_shape(png, info, s, rows.data(), &out);
    // Freed before the result is checked, and on the failure path as well.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(ok);
    return out;
}

Bytes thumb_buffer() { return Bytes(size_t(THUMB_W) * THUMB_H * 3, MARK); }

TEST(PngBytes, EncodedPicturesDecodeToTheSamePixels) {
    Bytes rgb(size_t(THUMB_W) * THUMB_H * 3);
    // 408 is the length of a row, 136 * 3 bytes. A byte is 7 * 408 + 1 = 2857 more than the one
    // above it, or 41 after wrapping at 256, so rows that were shifted or swapped would not
    // compare equal.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7 + i / 408);
    Bytes png;
    ASSERT_TRUE(png_encode_rgb(rgb.data(), THUMB_W, THUMB_H, &png));
    // An 8-bit RGB picture of that size, not interlaced.
    const uint8_t ihdr[] = {0, 0, 0, THUMB_W, 0, 0, 0, THUMB_H, 8, PNG_COLOR_TYPE_RGB, 0, 0, 0};
    // Offset 16 plus the 13 bytes of IHDR data, so the comparison below stays inside the buffer.
    ASSERT_GT(png.size(), 29u);
    // The IHDR data starts after the 8-byte signature, the 4-byte chunk length and the 4-byte
    // type.
    EXPECT_EQ(memcmp(png.data() + 16, ihdr, sizeof ihdr), 0);
    Bytes back = thumb_buffer();
    ASSERT_TRUE(png_decode_rgb(png.data(), png.size(), back.data(), THUMB_W, THUMB_H));
    EXPECT_TRUE(back == rgb);

    // The buffer still holds the picture from above, so this also shows that a failed encode
    // empties it.
    EXPECT_FALSE(png_encode_rgb(rgb.data(), 0, THUMB_H, &png));
    EXPECT_TRUE(png.empty());
}

// Two pixels, (200, 100, 40) and (16, 32, 255) once decoded, written in
// other colour types and depths.
TEST(PngBytes, OtherColourTypesDecodeToRgb) {
    // In the palette row, 0x80 is 10 00 in two-bit steps: index 2, the third colour, then index 0.
    // In the one-bit row the same byte gives 1 and then 0, which become 255 and 0. Of the 16-bit
    // samples only the first byte of each pair is kept, so 200, 0xFF reads as 200.
    const struct {
        const char *what;
        PngShape shape;
        uint8_t first[3];
        uint8_t second[3];
    } cases[] = {
        {"RGB 16, the high bytes kept",
         {2, 1, PNG_COLOR_TYPE_RGB, 16, false, {200, 0xFF, 100, 0x01, 40, 0x80, 16, 0, 32, 0, 255, 0xFF}, {}},
         {200, 100, 40}, {16, 32, 255}},
        {"RGBA 8, alpha ignored", {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {200, 100, 40, 0, 16, 32, 255, 128}, {}},
         {200, 100, 40}, {16, 32, 255}},
        {"palette 2, unpacked", {2, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {0x80}, {0, 0, 0, 16, 32, 255, 200, 100, 40}},
         {200, 100, 40}, {0, 0, 0}},
        {"grey 1, expanded to 0 and 255", {2, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0x80}, {}}, {255, 255, 255}, {0, 0, 0}},
        {"grey and alpha 16", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {200, 1, 0, 0, 16, 2, 255, 255}, {}},
         {200, 200, 200}, {16, 16, 16}},
        {"interlaced RGB 8", {2, 1, PNG_COLOR_TYPE_RGB, 8, true, {200, 100, 40, 16, 32, 255}, {}},
         {200, 100, 40}, {16, 32, 255}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes png = make_png(c.shape);
        Bytes rgb = thumb_buffer();
        ASSERT_TRUE(png_decode_rgb(png.data(), png.size(), rgb.data(), THUMB_W, THUMB_H));
        EXPECT_TRUE(Bytes(rgb.begin(), rgb.begin() + 3) == Bytes(c.first, c.first + 3));
        EXPECT_TRUE(Bytes(rgb.begin() + 3, rgb.begin() + 6) == Bytes(c.second, c.second + 3));
        // Byte 6 begins the third pixel, just past the two-pixel picture, and has to be untouched.
        EXPECT_EQ(rgb[6], MARK);
    }
}

// A smaller picture lands in the top-left corner, row by row at the
// buffer's own width.
TEST(PngBytes, ASmallerPictureFillsTheTopLeftCorner) {
    const Bytes png = make_png({100, 50, PNG_COLOR_TYPE_GRAY, 8, false, Bytes(100 * 50, 200), {}});
    Bytes rgb = thumb_buffer();
    ASSERT_TRUE(png_decode_rgb(png.data(), png.size(), rgb.data(), THUMB_W, THUMB_H));
    // Looks at the red byte only, which is enough for a grey picture. The step from row to row is
    // the buffer's 136 pixels, not the picture's 100.
    auto at = [&](int x, int y) { return rgb[3 * (size_t(y) * THUMB_W + size_t(x))]; };
    EXPECT_EQ(at(0, 0), 200);
    EXPECT_EQ(at(99, 0), 200);
    EXPECT_EQ(at(0, 49), 200);
    EXPECT_EQ(at(99, 49), 200);
    // The first pixel to the right of the picture. If rows were laid end to end at the picture's
    // own width, the second row would start here.
    EXPECT_EQ(at(100, 0), MARK);
    EXPECT_EQ(at(135, 49), MARK);
    EXPECT_EQ(at(0, 50), MARK);
    EXPECT_EQ(at(135, 103), MARK);
}

// The signature and an IHDR chunk claiming the given size, and nothing else.
Bytes header_only(uint32_t width, uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const uint8_t fields[] = {uint8_t(width >> 24), uint8_t(width >> 16), uint8_t(width >> 8), uint8_t(width),
                              uint8_t(height >> 24), uint8_t(height >> 16), uint8_t(height >> 8), uint8_t(height),
                              8, PNG_COLOR_TYPE_RGB, 0, 0, 0};
    png.insert(png.end(), fields, fields + sizeof fields);
    // A PNG checksum leaves out the length field: it starts at the type, offset 12, and covers 4
    // type bytes and 13 data bytes.
    const uint32_t crc = uint32_t(crc32(0, png.data() + 12, 17));
    const uint8_t crc_bytes[] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
    png.insert(png.end(), crc_bytes, crc_bytes + 4);
    return png;
}

TEST(PngBytes, WhatIsNoWholePngThatFitsIsRefusedAndChangesNothing) {
    const Bytes good = make_png({100, 50, PNG_COLOR_TYPE_GRAY, 8, false, Bytes(100 * 50, 200), {}});
    Bytes bad_crc = good;
    // Offset 29 is 8 for the signature, 8 for length and type, and 13 for the data.
    bad_crc[29] ^= 0x01;   // the IHDR chunk's checksum
    Bytes not_png = good;
    memcpy(not_png.data(), "GIF89a", 6);
    // The oversized pictures exceed the limit by a single row or column, so they test the exact
    // edge. The cut picture has a good header and fails only later, in the pixels.
    const struct {
        const char *what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"shorter than the signature", Bytes(good.begin(), good.begin() + 7)},
        {"the signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut in the image data", Bytes(good.begin(), good.begin() + long(good.size() / 2))},
        {"damaged header chunk", bad_crc},
        {"not a PNG", not_png},
        {"one column too wide", make_png({THUMB_W + 1, 1, PNG_COLOR_TYPE_GRAY, 8, false, Bytes(THUMB_W + 1, 9), {}})},
        {"one row too tall", make_png({1, THUMB_H + 1, PNG_COLOR_TYPE_GRAY, 8, false, Bytes(THUMB_H + 1, 9), {}})},
        {"a huge size in a header with no pixels after it", header_only(100000, 100000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes rgb = thumb_buffer();
        EXPECT_FALSE(png_decode_rgb(c.bytes.data(), c.bytes.size(), rgb.data(), THUMB_W, THUMB_H));
        // Even a picture that fails partway through its image data may leave no rows behind in the
        // caller's buffer.
        EXPECT_TRUE(rgb == thumb_buffer()) << "the picture changed";
    }
    // The same header of a size that fits gets as far as the missing pixels.
    Bytes rgb = thumb_buffer();
    // Only the refusal is checked here, not the content of the buffer.
    const Bytes fits = header_only(THUMB_W, THUMB_H);
    EXPECT_FALSE(png_decode_rgb(fits.data(), fits.size(), rgb.data(), THUMB_W, THUMB_H));
}

// One chunk: length, type, data and the checksum over type and data.
Bytes png_chunk(const char *type, const Bytes &data) {
    Bytes chunk;
    const uint32_t length = uint32_t(data.size());
    const uint8_t length_bytes[] = {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
    chunk.insert(chunk.end(), length_bytes, length_bytes + 4);
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // Starts after the 4 length bytes, hence the data size plus 4 for the type.
    const uint32_t crc = uint32_t(crc32(0, chunk.data() + 4, uInt(data.size() + 4)));
    const uint8_t crc_bytes[] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
    chunk.insert(chunk.end(), crc_bytes, crc_bytes + 4);
    return chunk;
}

Bytes zlib_of(const Bytes &data) {
    // The worst-case size is needed before compressing. The call then replaces it with the real
    // size, to which the buffer is cut.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), uLong(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// A zTXt chunk whose text inflates to `size` bytes.
Bytes ztxt_chunk(size_t size) {
    // The keyword, its terminating zero, and a second zero for the compression method, which is
    // deflate.
    Bytes data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const Bytes packed = zlib_of(Bytes(size, 'z'));
    data.insert(data.end(), packed.begin(), packed.end());
    return png_chunk("zTXt", data);
}

// 8 bytes of data and 12 of chunk overhead make 20 bytes, so a hundred of these add only 2000
// bytes to a file.
Bytes text_chunk() { return png_chunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'h', 'i'}); }

// A thumbnail-sized RGB PNG made by hand: its rows, then `extra` more bytes
// in the same compressed image data, and `before` chunks ahead of it.
Bytes hand_png(size_t extra, const std::vector<Bytes> &before = {}) {
    const Bytes header = header_only(THUMB_W, THUMB_H);
    Bytes png(header.begin(), header.end());
    for (const Bytes &chunk : before) png.insert(png.end(), chunk.begin(), chunk.end());
    Bytes raw;
    for (int y = 0; y < THUMB_H; y++) {
        // PNG puts a filter byte before each row, so the plain image data comes to 104 * 409 =
        // 42536 bytes.
        raw.push_back(0);   // no filter
        for (int x = 0; x < THUMB_W * 3; x++) raw.push_back(uint8_t(x + y));
    }
    // These bytes go into the same zlib stream behind the last row, so the picture itself is
    // complete without them.
    raw.insert(raw.end(), extra, 0);
    const Bytes idat = png_chunk("IDAT", zlib_of(raw));
    const Bytes end = png_chunk("IEND", {});
    png.insert(png.end(), idat.begin(), idat.end());
    png.insert(png.end(), end.begin(), end.end());
    return png;
}

// Pictures of a few kilobytes whose chunks inflate to megabytes, or that
// carry many chunks each inflated on its own, are refused; small ones of
// the kind other programs add still read.
TEST(PngBytes, PicturesThatInflateFarBeyondTheirSizeAreRefused) {
    std::vector<Bytes> many_texts(100, text_chunk());
    std::vector<Bytes> some_texts(4, text_chunk());
    // The accepted and refused rows come in pairs of the same kind that differ in amount: 4 texts
    // against 100, and 1000 inflated bytes against 100000.
    const struct {
        const char *what;
        Bytes bytes;
        bool read;
    } cases[] = {
        {"plain", hand_png(0), true},
        {"a few short texts", hand_png(0, some_texts), true},
        {"a small compressed text", hand_png(0, {ztxt_chunk(1000)}), true},
        {"a compressed text of 8 MB", hand_png(0, {ztxt_chunk(8u << 20)}), false},
        {"a compressed text of 100 KB", hand_png(0, {ztxt_chunk(100000)}), false},
        {"a hundred texts", hand_png(0, many_texts), false},
        {"4 MB of image data after the last row", hand_png(4u << 20), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Shows that the files themselves are small, so that the refused ones stand out by what
        // they inflate to or by their number of chunks.
        EXPECT_LT(c.bytes.size(), 64u * 1024);
        Bytes rgb = thumb_buffer();
        EXPECT_EQ(png_decode_rgb(c.bytes.data(), c.bytes.size(), rgb.data(), THUMB_W, THUMB_H), c.read);
        if (c.read) {
            // The red byte of pixel 7 is byte 21 of its row, and hand_png adds the row number 5 to
            // that, which gives 26.
            EXPECT_EQ(rgb[3 * (5 * THUMB_W + 7)], uint8_t(3 * 7 + 5));   // red of pixel (7, 5)
        } else {
            EXPECT_TRUE(rgb == thumb_buffer()) << "the picture changed";
        }
    }
}

// The image data's deflate stream: the thumbnail's rows, then `zeros`
// bytes more, fed in one piece at a time so a bomb of hundreds of
// megabytes is made in a moment and stays a few hundred kilobytes.
Bytes bomb_stream(size_t zeros) {
    Bytes raw;
    for (int y = 0; y < THUMB_H; y++) {
        raw.push_back(0);
        for (int x = 0; x < THUMB_W * 3; x++) raw.push_back(uint8_t(x + y));
    }
    z_stream stream = {};
    EXPECT_EQ(deflateInit(&stream, 9), Z_OK);
    Bytes out;
    uint8_t piece[65536];
    const Bytes zero_piece(1u << 20, 0);
    auto feed = [&](const uint8_t *data, size_t size, int flush) {
        stream.next_in = const_cast<Bytef *>(data);
        stream.avail_in = uInt(size);
        do {
            stream.next_out = piece;
            stream.avail_out = sizeof piece;
            deflate(&stream, flush);
            out.insert(out.end(), piece, piece + (sizeof piece - stream.avail_out));
        } while (stream.avail_out == 0 || stream.avail_in > 0);
    };
    feed(raw.data(), raw.size(), Z_NO_FLUSH);
    for (size_t left = zeros; left > 0;) {
        const size_t n = left < zero_piece.size() ? left : zero_piece.size();
        feed(zero_piece.data(), n, Z_NO_FLUSH);
        left -= n;
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

Bytes png_of_stream(const Bytes &stream, const std::vector<Bytes> &after = {}) {
    Bytes png = header_only(THUMB_W, THUMB_H);
    const Bytes idat = png_chunk("IDAT", stream);
    png.insert(png.end(), idat.begin(), idat.end());
    for (const Bytes &chunk : after) png.insert(png.end(), chunk.begin(), chunk.end());
    return png;
}

// A slot thumbnail is read before the menu shows: its work is bounded
// before anything is inflated. A file above 1 MB is no thumbnail of ours
// (one of 320x240 packs to far less); image data that would inflate past
// the picture's rows (a decompression bomb) is refused after inflating no
// more than one byte beyond them; and nothing after the rows is read.
TEST(PngBytes, ThumbnailWorkIsBoundedBeforeInflating) {
    const Bytes end = png_chunk("IEND", {});
    const auto padded_to = [&](size_t size) {
        // Private ancillary chunks ahead of the image data, which a reader
        // skips (each under the 64 KB a chunk may hold).
        std::vector<Bytes> chunks;
        size_t left = size - hand_png(0).size();
        while (left > 0) {
            const size_t data = (left > 60012 ? 60000 : left - 12);
            chunks.push_back(png_chunk("prVt", Bytes(data, 0x33)));
            left -= data + 12;
        }
        return hand_png(0, chunks);
    };
    Bytes damaged_end = end;
    damaged_end.back() ^= 0xFF;   // a wrong checksum
    const struct {
        const char *what;
        Bytes bytes;
        bool read;
    } cases[] = {
        {"exactly the largest file", padded_to(PICTURE_FILE_LIMIT), true},
        {"a byte over the largest file", padded_to(PICTURE_FILE_LIMIT + 1), false},
        {"64 MB of image data after the rows", png_of_stream(bomb_stream(64u << 20), {end}), false},
        {"the rows, then a damaged chunk", png_of_stream(bomb_stream(0), {damaged_end}), true},
        {"the rows, and the file ends", png_of_stream(bomb_stream(0)), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes rgb = thumb_buffer();
        EXPECT_EQ(png_decode_rgb(c.bytes.data(), c.bytes.size(), rgb.data(), THUMB_W, THUMB_H), c.read);
        if (c.read) {
            EXPECT_EQ(rgb[3 * (5 * THUMB_W + 7)], uint8_t(3 * 7 + 5));   // red of pixel (7, 5)
        } else {
            EXPECT_TRUE(rgb == thumb_buffer()) << "the picture changed";
        }
    }
}

}  // namespace
