// PNG writing and reading on libpng. libpng reports errors by longjmp to
// the setjmp of the function that drives it, so each of the two drivers
// below keeps only plain values in its frame and leaves every allocation
// to its caller, which releases them whatever happened.
#include "formats/picture.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "frontend/app.h"
#include "frontend/gfx.h"
#include "frontend/video.h"
#include "frontend/save_file.h"
#include "frontend/settings.h"

constexpr size_t PICTURE_SIGNATURE_SIZE = 8;

// A field widened to 8 bits by shifting: the low bits stay 0, so 0xFFFF
// gives 248, 252, 248 in RGB565.
static uint8_t picture_component(uint16_t pixel, Uint32 mask, Uint8 shift, Uint8 loss) {
    return static_cast<uint8_t>(((pixel & mask) >> shift) << loss);
}

static void picture_pack_row(SDL_Surface *surface, int y, uint8_t *rgb) {
    const SDL_PixelFormat *f = surface->format;
    const uint16_t *src = gfx_surface_row(surface, y);
    for (int x = 0; x < surface->w; x++) {
        *rgb++ = picture_component(src[x], f->Rmask, f->Rshift, f->Rloss);
        *rgb++ = picture_component(src[x], f->Gmask, f->Gshift, f->Gloss);
        *rgb++ = picture_component(src[x], f->Bmask, f->Bshift, f->Bloss);
    }
}

static int picture_encode(png_structp png, png_infop info, FILE *file, SDL_Surface *surface, uint8_t *row) {
    if (setjmp(png_jmpbuf(png))) {
        return 0;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, surface->w, surface->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface->h; y++) {
        picture_pack_row(surface, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return 1;
}

// The picture goes to a temporary file that replaces `path` only when it is
// complete, so a failed write keeps the previous picture of that name.
int picture_write_png(SDL_Surface *surface, const char *path) {
    if (surface == nullptr || surface->format->BytesPerPixel != 2) {
        return 0;
    }
    SaveFile save;
    FILE *file = save_file_open(&save, path, "wb");
    if (file == nullptr) {
        return 0;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    uint8_t *row = static_cast<uint8_t *>(malloc(static_cast<size_t>(surface->w) * 3));
    int ok = png != nullptr && info != nullptr && row != nullptr;
    if (ok) {
        SDL_LockSurface(surface);
        ok = picture_encode(png, info, file, surface, row);
        SDL_UnlockSurface(surface);
    }
    free(row);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        save_file_discard(&save);
        return 0;
    }
    return save_file_commit(&save) == 0 ? 1 : 0;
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

// Decodes the file (its signature already read) into image; a picture
// larger than the surface is refused before anything is decoded.
static int picture_decode(png_structp png, png_infop info, FILE *file, const SDL_Surface *surface,
                          PictureImage *image) {
    if (setjmp(png_jmpbuf(png))) {
        return 0;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, PICTURE_SIGNATURE_SIZE);
    png_read_info(png, info);
    image->width = png_get_image_width(png, info);
    image->height = png_get_image_height(png, info);
    if (image->width > static_cast<png_uint_32>(surface->w) ||
        image->height > static_cast<png_uint_32>(surface->h)) {
        return 0;
    }
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);   // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image->colour_type = png_get_color_type(png, info);
    image->row_bytes = png_get_rowbytes(png, info);
    if (!picture_allocate(image)) {
        return 0;
    }
    png_read_image(png, image->rows);
    png_read_end(png, nullptr);
    return 1;
}

// The screen pixel of decoded pixel x of a row; alpha is ignored.
static uint16_t picture_pixel(const SDL_PixelFormat *format, int colour_type, const png_byte *row,
                              png_uint_32 x) {
    switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
        return static_cast<uint16_t>(SDL_MapRGB(format, row[x], row[x], row[x]));
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return static_cast<uint16_t>(SDL_MapRGB(format, row[2 * x], row[2 * x], row[2 * x]));
    case PNG_COLOR_TYPE_RGB:
        return static_cast<uint16_t>(SDL_MapRGB(format, row[3 * x + 2], row[3 * x + 1], row[3 * x]));
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return static_cast<uint16_t>(SDL_MapRGB(format, row[4 * x + 2], row[4 * x + 1], row[4 * x]));
    default:
        return 0;
    }
}

static void picture_store(SDL_Surface *surface, const PictureImage &image) {
    SDL_LockSurface(surface);
    for (png_uint_32 y = 0; y < image.height; y++) {
        uint16_t *dst = gfx_surface_row(surface, static_cast<int>(y));
        for (png_uint_32 x = 0; x < image.width; x++) {
            dst[x] = picture_pixel(surface->format, image.colour_type, image.rows[y], x);
        }
    }
    SDL_UnlockSurface(surface);
}

static bool picture_has_signature(FILE *file) {
    png_byte signature[PICTURE_SIGNATURE_SIZE];
    return fread(signature, 1, PICTURE_SIGNATURE_SIZE, file) == PICTURE_SIGNATURE_SIZE &&
           png_sig_cmp(signature, 0, PICTURE_SIGNATURE_SIZE) == 0;
}

int picture_read_png(SDL_Surface *surface, const char *path) {
    if (surface == nullptr || surface->format->BytesPerPixel != 2) {
        return 0;
    }
    FILE *file = fopen(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    if (!picture_has_signature(file)) {
        fclose(file);
        return 0;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    PictureImage image = {};
    int ok = png != nullptr && info != nullptr && picture_decode(png, info, file, surface, &image);
    if (ok) {
        picture_store(surface, image);
    }
    free(image.rows);
    free(image.pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(file);
    return ok;
}

// Every second pixel of every second row of the game picture, no averaging.
static void picture_downsample(const SDL_Surface *picture, SDL_Surface *thumbnail) {
    const int width = thumbnail->w < picture->w / 2 ? thumbnail->w : picture->w / 2;
    const int height = thumbnail->h < picture->h / 2 ? thumbnail->h : picture->h / 2;
    for (int y = 0; y < height; y++) {
        const uint16_t *src = gfx_surface_row(picture, 2 * y);
        uint16_t *dst = gfx_surface_row(thumbnail, y);
        for (int x = 0; x < width; x++) {
            dst[x] = src[2 * x];
        }
    }
}

int picture_save_thumbnail(SDL_Surface *surface, const char *path) {
    if (surface == nullptr || stretch_surface == nullptr) {
        return 0;
    }
    video_convert_frame();
    picture_downsample(stretch_surface, surface);
    return picture_write_png(surface, path);
}

void picture_save_screenshot() {
    const int n = settings.screenshot_counter;
    settings.screenshot_counter = n + 1 >= PICTURE_SCREENSHOT_COUNT ? 0 : n + 1;
    char path[SETTINGS_PATH_SIZE];
    const int length = snprintf(path, sizeof path, "%s/scr/screenshot_%d.png", settings.HomeDir, n);
    if (length < 0 || length >= static_cast<int>(sizeof path) || stretch_surface == nullptr) {
        return;   // a cut path would name some other file
    }
    video_convert_frame();
    picture_write_png(stretch_surface, path);
}
