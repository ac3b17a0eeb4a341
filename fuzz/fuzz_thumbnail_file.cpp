// The slot thumbnail reader (the slot scan of game_files_select, through
// the PNG reader) on three kinds of file: the input as it is; a well-formed
// PNG whose format, size and pixels the input chooses; and that PNG cut
// short where the input says. Any well-formed PNG that fits the 136x104
// surface must be shown; a larger one, a cut one or any other file must
// leave the slot without a picture and its surface exactly as it was.
#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <vector>

#include "frontend/app.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "fuzz/fuzz_file.h"

constexpr uint16_t THUMB_FILL = 0xA5C3;   // what the surface holds before each scan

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

static std::vector<uint8_t> fuzz_png(const PngRequest &r) {
    const size_t row_bytes = (size_t(r.width) * r.format.channels * r.format.bit_depth + 7) / 8;
    std::vector<png_byte> pixels(row_bytes * r.height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = r.byte(i);
    std::vector<png_bytep> rows(r.height);
    for (png_uint_32 y = 0; y < r.height; ++y) rows[y] = pixels.data() + y * row_bytes;
    png_color palette[256];
    png_byte alphas[256];
    for (int i = 0; i < 256; ++i) {
        palette[i] = {r.byte(3 * i), r.byte(3 * i + 1), r.byte(3 * i + 2)};
        alphas[i] = r.byte(i + 7);
    }
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool ok = info != nullptr && fuzz_png_encode(png, info, r, rows.data(), palette, alphas, &out);
    png_destroy_write_struct(&png, &info);
    fuzz_require(ok, "the test picture could not be made");
    return out;
}

static SDL_Surface *fuzz_thumbnail() {
    static SDL_Surface *surface = nullptr;
    if (surface == nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        fuzz_require(SDL_Init(SDL_INIT_VIDEO) == 0, "SDL could not start");
        surface = SDL_CreateRGBSurface(SDL_SWSURFACE, APP_THUMB_WIDTH, APP_THUMB_HEIGHT, 16, 0xF800, 0x07E0, 0x001F, 0);
        fuzz_require(surface != nullptr, "no thumbnail surface");
        settings.slots[0].thumbnail = surface;
        fuzz_write_named("save/sav_fuzz_0.stz", nullptr, 0);   // the slot is used
    }
    return surface;
}

static bool fuzz_surface_untouched(SDL_Surface *surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto *row = reinterpret_cast<const uint16_t *>(static_cast<uint8_t *>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (row[x] != THUMB_FILL) return false;
        }
    }
    return true;
}

// Scans the slots with `bytes` as slot 0's thumbnail; whether it is shown.
static bool fuzz_scan(const uint8_t *bytes, size_t size) {
    SDL_Surface *surface = fuzz_thumbnail();
    SDL_FillRect(surface, nullptr, THUMB_FILL);
    fuzz_write_named("save/sav_fuzz_0.png", bytes, size);
    game_files_select("fuzz");
    fuzz_require(settings.slots[0].used == 1, "the slot's state file was not seen");
    const bool shown = settings.slots[0].has_thumb == 1;
    fuzz_require(shown || fuzz_surface_untouched(surface), "a refused thumbnail changed the surface");
    return shown;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_machine_once();
    fuzz_scan(data, size);

    const PngRequest request = fuzz_png_request(data, size);
    const std::vector<uint8_t> png = fuzz_png(request);
    const bool fits = request.width <= APP_THUMB_WIDTH && request.height <= APP_THUMB_HEIGHT;
    fuzz_require(fuzz_scan(png.data(), png.size()) == fits, fits ? "a well-formed thumbnail was refused"
                                                                 : "a thumbnail larger than the surface was shown");

    const size_t cut = size >= 6 ? (data[4] | data[5] << 8) % png.size() : 0;
    fuzz_require(!fuzz_scan(png.data(), cut), "a cut thumbnail was shown");
    return 0;
}
