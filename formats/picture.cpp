// PNG writing and reading on libpng, to and from memory. libpng reports
// errors by longjmp to the setjmp of the function that drives it, so each
// of the two drivers below keeps only plain values in its frame and leaves
// every allocation to its caller, which releases them whatever happened.
#include "formats/picture.h"

#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

constexpr size_t PICTURE_SIGNATURE_SIZE = 8;
constexpr int PICTURE_RGB = 3;   // bytes a pixel

// libpng's own handlers print every complaint on standard error: a
// damaged thumbnail is refused quietly (the caller shows none), and a
// warning changes nothing. The error handler must not return: it leaves
// by the longjmp the driver set up.
static void picture_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

static void picture_warning(png_structp, png_const_charp) {}

static void picture_append(png_structp png, png_bytep data, png_size_t length) {
    auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

static void picture_flush(png_structp) {}

static bool picture_encode(png_structp png, png_infop info, const uint8_t *rgb, int width, int height,
                           std::vector<uint8_t> *out) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, picture_append, picture_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One filter for every row: libpng's default tries all five on each row
    // and keeps the best, which costs more than the compression itself. The
    // console's pictures (flat colours, runs along a line) lose little to
    // the left-neighbour filter alone.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    // The fastest deflate: a thumbnail or a screenshot takes 2 to 5 KB
    // instead of 1 to 3, and a save on the handheld's slow CPU waits a
    // quarter as long for it.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * PICTURE_RGB;
    for (int y = 0; y < height; y++) {
        // libpng only reads the row, whatever its prototype says.
        png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * stride));
    }
    png_write_end(png, info);
    return true;
}

bool png_encode_rgb(const uint8_t *rgb, int width, int height, std::vector<uint8_t> *out) {
    out->clear();
    if (rgb == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, picture_error, picture_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool ok = png != nullptr && info != nullptr && picture_encode(png, info, rgb, width, height, out);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        out->clear();
    }
    return ok;
}

// The PNG's bytes as libpng's input; running out is an error, as a short
// read of a file is.
struct PictureSource {
    const uint8_t *bytes;
    size_t size;
    size_t position;
};

static void picture_read(png_structp png, png_bytep data, png_size_t length) {
    auto *source = static_cast<PictureSource *>(png_get_io_ptr(png));
    if (length > source->size - source->position) {
        png_error(png, "Read Error");
    }
    memcpy(data, source->bytes + source->position, length);
    source->position += length;
}

// The decoded picture, 8-bit channels after the transforms.
struct PictureImage {
    png_uint_32 width;
    png_uint_32 height;
    int colour_type;       // after the transforms
    size_t row_bytes;
    png_bytep pixels;      // height rows of row_bytes
    png_bytepp rows;       // row pointers into pixels
};

static bool picture_allocate(PictureImage *image) {
    image->pixels = static_cast<png_bytep>(malloc(image->row_bytes * image->height));
    image->rows = static_cast<png_bytepp>(malloc(sizeof(png_bytep) * image->height));
    if (image->pixels == nullptr || image->rows == nullptr) {
        return false;
    }
    for (png_uint_32 y = 0; y < image->height; y++) {
        image->rows[y] = image->pixels + y * image->row_bytes;
    }
    return true;
}

// What a picture of at most width x height may make libpng do. The
// compressed text and colour-profile chunks are inflated whole as they are
// met, up to 8 MB each and a thousand of them by default: a file of a few
// kilobytes could keep the reader inflating for seconds. Our pictures carry
// none of them; a few small ones are let through, and every limit exceeded
// (like any other fault libpng would only warn about, such as image data
// left over after the last row) refuses the picture at once.
constexpr png_uint_32 PICTURE_CHUNK_CACHE_MAX = 16;
constexpr png_alloc_size_t PICTURE_CHUNK_MALLOC_MAX = 64 * 1024;

static void picture_set_limits(png_structp png, int width, int height) {
    png_set_user_limits(png, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
    png_set_chunk_cache_max(png, PICTURE_CHUNK_CACHE_MAX);
    png_set_chunk_malloc_max(png, PICTURE_CHUNK_MALLOC_MAX);
    png_set_benign_errors(png, 0);
}

// The bytes of image data a picture's rows take once inflated: a filter
// byte and the packed pixels per row, the rows of the seven passes when
// it is interlaced.
static size_t picture_raw_size(png_uint_32 width, png_uint_32 height, int bit_depth, int colour_type, int interlace) {
    const int channels = colour_type == PNG_COLOR_TYPE_RGB         ? 3
                         : colour_type == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                    : 1;
    const size_t bits = size_t(channels) * size_t(bit_depth);
    const auto rows_of = [bits](png_uint_32 columns, png_uint_32 rows) {
        return columns == 0 || rows == 0 ? 0 : size_t(rows) * (1 + (size_t(columns) * bits + 7) / 8);
    };
    if (interlace == PNG_INTERLACE_NONE) {
        return rows_of(width, height);
    }
    size_t total = 0;
    for (int pass = 0; pass < 7; pass++) {
        total += rows_of(PNG_PASS_COLS(width, pass), PNG_PASS_ROWS(height, pass));
    }
    return total;
}

static uint32_t picture_be32(const uint8_t *p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Whether the file's image data inflates to more than `raw` bytes. libpng
// inflates whatever follows the last row to its end before it calls that
// an error, so a few hundred kilobytes of it could keep it busy for
// seconds; here the chunks are walked and inflated no further than one
// byte past the rows. Damage is left for libpng to find.
static bool picture_data_overflows(const uint8_t *bytes, size_t size, size_t raw) {
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK) return false;
    uint8_t scratch[4096];
    size_t out = 0;
    int ret = Z_OK;
    size_t at = PICTURE_SIGNATURE_SIZE;
    while (ret == Z_OK && out <= raw && size - at >= 12) {
        const size_t length = picture_be32(bytes + at);
        if (length > size - at - 12) break;
        if (memcmp(bytes + at + 4, "IDAT", 4) == 0) {
            stream.next_in = const_cast<Bytef *>(bytes + at + 8);
            stream.avail_in = static_cast<uInt>(length);
            while (ret == Z_OK && stream.avail_in > 0 && out <= raw) {
                const size_t room = raw + 1 - out;
                stream.next_out = scratch;
                stream.avail_out = static_cast<uInt>(room < sizeof scratch ? room : sizeof scratch);
                const uInt had = stream.avail_out;
                ret = inflate(&stream, Z_NO_FLUSH);
                out += had - stream.avail_out;
                if (ret == Z_BUF_ERROR) ret = Z_OK;   // more input wanted: the next chunk
            }
        }
        at += 12 + length;
    }
    inflateEnd(&stream);
    return out > raw;
}

// Decodes the PNG (its signature already checked) into image; a picture
// larger than width x height, or whose image data would inflate beyond its
// rows, is refused before anything is decoded. Reading stops after the
// last row: what follows it is not looked at.
static bool picture_decode(png_structp png, png_infop info, PictureSource *source, int width, int height,
                           PictureImage *image) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, source, picture_read);
    png_set_sig_bytes(png, PICTURE_SIGNATURE_SIZE);
    picture_set_limits(png, width, height);
    png_read_info(png, info);
    image->width = png_get_image_width(png, info);
    image->height = png_get_image_height(png, info);
    if (image->width > static_cast<png_uint_32>(width) || image->height > static_cast<png_uint_32>(height) ||
        picture_data_overflows(source->bytes, source->size,
                               picture_raw_size(image->width, image->height, png_get_bit_depth(png, info),
                                                png_get_color_type(png, info), png_get_interlace_type(png, info)))) {
        return false;
    }
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);   // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image->colour_type = png_get_color_type(png, info);
    image->row_bytes = png_get_rowbytes(png, info);
    if (!picture_allocate(image)) {
        return false;
    }
    png_read_image(png, image->rows);
    return true;
}

// One decoded row as RGB, the colour type decided once a row; alpha is
// ignored.
static void picture_store_row(int colour_type, const png_byte *row, png_uint_32 width, uint8_t *rgb) {
    switch (colour_type) {
    case PNG_COLOR_TYPE_RGB:
        memcpy(rgb, row, size_t(width) * PICTURE_RGB);
        return;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        for (png_uint_32 x = 0; x < width; x++, rgb += PICTURE_RGB, row += 4) memcpy(rgb, row, PICTURE_RGB);
        return;
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA: {
        const png_uint_32 step = colour_type == PNG_COLOR_TYPE_GRAY ? 1 : 2;
        for (png_uint_32 x = 0; x < width; x++, rgb += PICTURE_RGB, row += step) memset(rgb, row[0], PICTURE_RGB);
        return;
    }
    default:
        memset(rgb, 0, size_t(width) * PICTURE_RGB);
        return;
    }
}

static void picture_store(const PictureImage &image, uint8_t *rgb, int width) {
    const size_t stride = static_cast<size_t>(width) * PICTURE_RGB;
    for (png_uint_32 y = 0; y < image.height; y++) {
        picture_store_row(image.colour_type, image.rows[y], image.width, rgb + y * stride);
    }
}

bool png_decode_rgb(const uint8_t *bytes, size_t size, uint8_t *rgb, int width, int height) {
    if (bytes == nullptr || rgb == nullptr || width <= 0 || height <= 0 || size < PICTURE_SIGNATURE_SIZE ||
        size > PICTURE_FILE_LIMIT ||
        png_sig_cmp(const_cast<png_bytep>(bytes), 0, PICTURE_SIGNATURE_SIZE) != 0) {
        return false;
    }
    PictureSource source = {bytes, size, PICTURE_SIGNATURE_SIZE};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, picture_error, picture_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    PictureImage image = {};
    const bool ok = png != nullptr && info != nullptr && picture_decode(png, info, &source, width, height, &image);
    if (ok) {
        picture_store(image, rgb, width);
    }
    free(image.rows);
    free(image.pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}
