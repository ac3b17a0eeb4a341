// The slot thumbnail reader (PNG bytes into a 136x104 RGB picture) on three
// kinds of bytes: the input as it is; a well-formed PNG whose format, size
// and pixels the input chooses; and that PNG cut short where the input
// says. Any well-formed PNG that fits must be read, with the pixels it
// holds where they can be told from the samples; a larger one, one cut
// before the end of its image data or any other bytes must leave the
// picture exactly as it was. What is read, written out again, reads back
// the same.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "formats/picture.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"

constexpr int THUMB_WIDTH = 136;    // the program's slot thumbnails
constexpr int THUMB_HEIGHT = 104;
constexpr uint8_t THUMB_FILL = 0xA5;   // what the picture holds before each read

// Every colour type with every bit depth the format allows.
struct PngFormat {
    int colour_type;
    int bit_depth;
    int channels;
};

const PngFormat PNG_FORMATS[] = {
    {PNG_COLOR_TYPE_GRAY, 1, 1},       {PNG_COLOR_TYPE_GRAY, 2, 1},       {PNG_COLOR_TYPE_GRAY, 4, 1},
    {PNG_COLOR_TYPE_GRAY, 8, 1},       {PNG_COLOR_TYPE_GRAY, 16, 1},      {PNG_COLOR_TYPE_RGB, 8, 3},
    {PNG_COLOR_TYPE_RGB, 16, 3},       {PNG_COLOR_TYPE_PALETTE, 1, 1},    {PNG_COLOR_TYPE_PALETTE, 2, 1},
    {PNG_COLOR_TYPE_PALETTE, 4, 1},    {PNG_COLOR_TYPE_PALETTE, 8, 1},    {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2},
    {PNG_COLOR_TYPE_GRAY_ALPHA, 16, 2}, {PNG_COLOR_TYPE_RGB_ALPHA, 8, 4}, {PNG_COLOR_TYPE_RGB_ALPHA, 16, 4},
};
constexpr size_t PNG_FORMAT_COUNT = sizeof PNG_FORMATS / sizeof PNG_FORMATS[0];

// The picture the input describes: byte 0 the format, 1 and 2 the size (up
// to 160x120, so some are too large), 3 interlacing and transparency; the
// bytes after the first six are the pixels and the palette, repeated.
struct PngRequest {
    PngFormat format;
    png_uint_32 width;
    png_uint_32 height;
    bool interlaced;
    bool transparency;
    std::vector<png_byte> bytes;
    png_byte byte(size_t i) const { return bytes.empty() ? 0 : bytes[i % bytes.size()]; }
};

constexpr size_t PNG_REQUEST_HEAD = 6;

static PngRequest fuzz_png_request(const uint8_t *data, size_t size) {
    uint8_t head[PNG_REQUEST_HEAD] = {};
    for (size_t i = 0; i < PNG_REQUEST_HEAD && i < size; ++i) head[i] = data[i];
    PngRequest request;
    request.format = PNG_FORMATS[head[0] % PNG_FORMAT_COUNT];
    request.width = 1 + head[1] % 160;
    request.height = 1 + head[2] % 120;
    request.interlaced = head[3] & 1;
    request.transparency = (head[3] & 2) && !(request.format.colour_type & PNG_COLOR_MASK_ALPHA);
    if (size > PNG_REQUEST_HEAD) request.bytes.assign(data + PNG_REQUEST_HEAD, data + size);
    return request;
}

static void fuzz_png_append(png_structp png, png_bytep data, png_size_t length) {
    auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

static void fuzz_png_flush(png_structp) {}

// Only plain values in this frame: libpng leaves it by longjmp on an error.
static bool fuzz_png_encode(png_structp png, png_infop info, const PngRequest &r, png_bytepp rows,
                            png_colorp palette, png_bytep alphas, std::vector<uint8_t> *out) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, fuzz_png_append, fuzz_png_flush);
    // The fastest deflate: the test pictures need not be small.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, r.width, r.height, r.format.bit_depth, r.format.colour_type,
                 r.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int entries = 1 << (r.format.bit_depth < 8 ? r.format.bit_depth : 8);
    if (r.format.colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, entries);
    }
    if (r.transparency) {
        png_color_16 key = {};
        const int max = (1 << r.format.bit_depth) - 1;
        key.gray = static_cast<png_uint_16>(r.byte(0) & max);
        key.red = static_cast<png_uint_16>(r.byte(1) & max);
        key.green = static_cast<png_uint_16>(r.byte(2) & max);
        key.blue = static_cast<png_uint_16>(r.byte(3) & max);
        png_set_tRNS(png, info, alphas, r.format.colour_type == PNG_COLOR_TYPE_PALETTE ? entries : 0, &key);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

static size_t fuzz_row_bytes(const PngRequest &r) {
    return (size_t(r.width) * r.format.channels * r.format.bit_depth + 7) / 8;
}

// The PNG of the request; `pixels` gets its samples, row after row.
static std::vector<uint8_t> fuzz_png(const PngRequest &r, std::vector<png_byte> *samples) {
    const size_t row_bytes = fuzz_row_bytes(r);
    std::vector<png_byte> &pixels = *samples;
    pixels.resize(row_bytes * r.height);
    fuzz_fill_repeat(pixels.data(), pixels.size(), r.bytes.data(), r.bytes.size());
    std::vector<png_bytep> rows(r.height);
    for (png_uint_32 y = 0; y < r.height; ++y) rows[y] = pixels.data() + y * row_bytes;
    png_byte repeated[3 * 256 + 7];
    fuzz_fill_repeat(repeated, sizeof repeated, r.bytes.data(), r.bytes.size());
    png_color palette[256];
    png_byte alphas[256];
    for (int i = 0; i < 256; ++i) {
        palette[i] = {repeated[3 * i], repeated[3 * i + 1], repeated[3 * i + 2]};
        alphas[i] = repeated[i + 7];
    }
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool ok = info != nullptr && fuzz_png_encode(png, info, r, rows.data(), palette, alphas, &out);
    png_destroy_write_struct(&png, &info);
    fuzz_require(ok, "the test picture could not be made");
    return out;
}

static bool fuzz_untouched(const std::vector<uint8_t> &rgb) {
    static const std::vector<uint8_t> untouched(size_t(THUMB_WIDTH) * THUMB_HEIGHT * 3, THUMB_FILL);
    return rgb == untouched;
}

// Reads `bytes` into a filled picture; whether it was read. A refusal must
// leave every byte of the picture.
static bool fuzz_read(const uint8_t *bytes, size_t size, std::vector<uint8_t> *rgb) {
    rgb->assign(size_t(THUMB_WIDTH) * THUMB_HEIGHT * 3, THUMB_FILL);
    const bool shown = png_decode_rgb(bytes, size, rgb->data(), THUMB_WIDTH, THUMB_HEIGHT);
    fuzz_require(shown || fuzz_untouched(*rgb), "a refused thumbnail changed the picture");
    return shown;
}

// 8-bit RGB and grey samples are the pixels as they are.
static void fuzz_check_pixels(const PngRequest &r, const std::vector<png_byte> &samples,
                              const std::vector<uint8_t> &rgb) {
    const bool rgb8 = r.format.colour_type == PNG_COLOR_TYPE_RGB && r.format.bit_depth == 8;
    const bool grey8 = r.format.colour_type == PNG_COLOR_TYPE_GRAY && r.format.bit_depth == 8;
    if (!rgb8 && !grey8) return;
    const size_t row_bytes = fuzz_row_bytes(r);
    for (png_uint_32 y = 0; y < r.height; ++y) {
        const uint8_t *picture = &rgb[3 * size_t(y) * THUMB_WIDTH];
        const png_byte *row = &samples[y * row_bytes];
        if (rgb8) {
            fuzz_require(memcmp(picture, row, 3 * size_t(r.width)) == 0, "a pixel differs from its samples");
            continue;
        }
        for (png_uint_32 x = 0; x < r.width; ++x) {
            const uint8_t *p = picture + 3 * x;
            fuzz_require(p[0] == row[x] && p[1] == row[x] && p[2] == row[x], "a pixel differs from its samples");
        }
    }
}

// Where the last image data chunk of a PNG the writer made ends.
static size_t fuzz_image_data_end(const std::vector<uint8_t> &png) {
    size_t end = 0;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3];
        if (memcmp(&png[at + 4], "IDAT", 4) == 0) end = at + 12 + length;
        at += 12 + length;
    }
    return end;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Pictures kept for the process: the sanitizer's allocator makes every
    // fresh one cost more than its use.
    static std::vector<uint8_t> rgb, again, back;
    fuzz_read(data, size, &rgb);

    const PngRequest request = fuzz_png_request(data, size);
    static std::vector<png_byte> samples;
    const std::vector<uint8_t> png = fuzz_png(request, &samples);
    const bool fits = request.width <= THUMB_WIDTH && request.height <= THUMB_HEIGHT;
    fuzz_require(fuzz_read(png.data(), png.size(), &rgb) == fits,
                 fits ? "a well-formed thumbnail was refused" : "a thumbnail larger than the picture was read");
    if (fits) {
        fuzz_check_pixels(request, samples, rgb);
        fuzz_require(png_encode_rgb(rgb.data(), THUMB_WIDTH, THUMB_HEIGHT, &again), "a thumbnail could not be written");
        fuzz_require(fuzz_read(again.data(), again.size(), &back) && back == rgb, "a written thumbnail read back differently");
    }

    // The reader stops after the last row, so only a cut before the end of
    // the image data's last chunk must be refused.
    const size_t cut = size >= 6 ? (data[4] | data[5] << 8) % png.size() : 0;
    const bool read = fuzz_read(png.data(), cut, &rgb);
    fuzz_require(!read || (fits && cut >= fuzz_image_data_end(png)), "a cut thumbnail was read");
    return 0;
}
