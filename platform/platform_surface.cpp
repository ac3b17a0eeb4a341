// Surfaces on SDL. All of them are software surfaces, so their pixels are
// read and written without locking.
#include "platform/platform_surface.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

// Depth and colour masks are taken from `like`, so a pixel value that fits one 16-bit surface can
// be copied unchanged into the other. The alpha mask is 0 even when `like` has one.
SDL_Surface *platform_create_surface(const SDL_Surface *like, int width, int height) {
    const SDL_PixelFormat *format = like->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel, format->Rmask,
                                format->Gmask, format->Bmask, 0);
}

void platform_free_surface(SDL_Surface *surface) {
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
}

int platform_surface_width(const SDL_Surface *surface) { return surface->w; }
int platform_surface_height(const SDL_Surface *surface) { return surface->h; }
int platform_surface_bytes_per_pixel(const SDL_Surface *surface) { return surface->format->BytesPerPixel; }

// The pitch counts bytes, so the offset is added before the cast: with a pitch of 640, row 2
// starts 1280 bytes in. y is not checked against the height.
uint16_t *platform_surface_row(SDL_Surface *surface, int y) {
    return reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(surface->pixels) + y * surface->pitch);
}

const uint16_t *platform_surface_row(const SDL_Surface *surface, int y) {
    return reinterpret_cast<const uint16_t *>(static_cast<const uint8_t *>(surface->pixels) + y * surface->pitch);
}

// Both offsets are in bytes: on a 24-bit surface pixel 2 of a row starts at byte 6.
const uint8_t *platform_surface_pixel(const SDL_Surface *surface, int x, int y) {
    return static_cast<const uint8_t *>(surface->pixels) + x * surface->format->BytesPerPixel + y * surface->pitch;
}

// SDL_MapRGB gives 32 bits and the cast keeps the low 16, so a deeper surface would lose part of
// the colour.
uint16_t platform_map_rgb(const SDL_Surface *surface, uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>(SDL_MapRGB(surface->format, r, g, b));
}

// `loss` is how many bits the field is short of 8. Green of RGB565 has 6 bits, so pixel 0x07E0
// gives 63 after the shift down and 63 << 2 = 252.
static uint8_t platform_field(uint16_t pixel, Uint32 mask, Uint8 shift, Uint8 loss) {
    return static_cast<uint8_t>(((pixel & mask) >> shift) << loss);
}

void platform_unmap_rgb(const SDL_Surface *surface, uint16_t pixel, uint8_t rgb[3]) {
    const SDL_PixelFormat *f = surface->format;
    rgb[0] = platform_field(pixel, f->Rmask, f->Rshift, f->Rloss);
    rgb[1] = platform_field(pixel, f->Gmask, f->Gshift, f->Gloss);
    rgb[2] = platform_field(pixel, f->Bmask, f->Bshift, f->Bloss);
}

// The colour goes in as a finished pixel value, so it has to be mapped for this surface's format
// first.
void platform_fill(SDL_Surface *surface, uint16_t colour) {
    SDL_FillRect(surface, nullptr, colour);
}

// SDL_BlitSurface clips to the target; the destination rectangle it gets
// carries only the corner.
void platform_blit(SDL_Surface *from, const PlatformRect *part, SDL_Surface *to, int x, int y) {
    // The casts fit SDL 1.2's 16-bit rectangle fields, so x and y have to lie within -32768 to
    // 32767. SDL writes the clipped rectangle back into `where`, which is a local for that reason.
    SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    if (part == nullptr) {
        SDL_BlitSurface(from, nullptr, to, &where);
        return;
    }
    SDL_Rect source = {static_cast<Sint16>(part->x), static_cast<Sint16>(part->y), static_cast<Uint16>(part->w),
                       static_cast<Uint16>(part->h)};
    SDL_BlitSurface(from, &source, to, &where);
}

// SDL_SoftStretch does not convert pixels: both surfaces need the same format.
void platform_stretch(SDL_Surface *from, SDL_Surface *to) {
    SDL_Rect source = {0, 0, static_cast<Uint16>(from->w), static_cast<Uint16>(from->h)};
    SDL_Rect target = {0, 0, static_cast<Uint16>(to->w), static_cast<Uint16>(to->h)};
    SDL_SoftStretch(from, &source, to, &target);
}

// A picture file opened without waiting and only when it is a regular
// file: a FIFO or device in its place would block IMG_Load's own open.
static SDL_Surface *platform_load_regular(const char *path) {
    // O_NONBLOCK lets the open of a FIFO return at once, before its type can be checked.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status = {};
    const int flags = fcntl(fd, F_GETFL);
    // The checks run left to right, and the file goes back to blocking reads before it becomes a
    // stream. Once fdopen succeeds the stream owns fd; until then fd has to be closed here.
    FILE *file = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && flags >= 0 &&
                         fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0
                     ? fdopen(fd, "rb")
                     : nullptr;
    if (file == nullptr) {
        close(fd);
        return nullptr;
    }
    #if SDL_VERSION_ATLEAST(2, 0, 0)
    SDL_RWops *source = SDL_RWFromFP(file, SDL_TRUE);
#else
    SDL_RWops *source = SDL_RWFromFP(file, 1);
#endif
    if (source == nullptr) {
        fclose(file);
        return nullptr;
    }
    // The 1 hands `source` over: it is closed whether or not the picture loads, and the stream and
    // its descriptor go with it.
    return IMG_Load_RW(source, 1);
}

SDL_Surface *platform_load_image(const char *path) {
    return platform_load_regular(path);
}

#if SDL_BYTEORDER == SDL_BIG_ENDIAN
// The masks apply to the three bytes read as one number. A red pixel stored as FF 00 00 reads as
// 0xFF0000 here and as 0x0000FF on a little-endian machine.
constexpr Uint32 PLATFORM_RGB24_RED = 0xFF0000, PLATFORM_RGB24_GREEN = 0x00FF00, PLATFORM_RGB24_BLUE = 0x0000FF;
#else
constexpr Uint32 PLATFORM_RGB24_RED = 0x0000FF, PLATFORM_RGB24_GREEN = 0x00FF00, PLATFORM_RGB24_BLUE = 0xFF0000;
#endif

SDL_Surface *platform_load_rgb24(const char *path) {
    SDL_Surface *loaded = platform_load_regular(path);
    if (loaded == nullptr) {
        return nullptr;
    }
    // This one-pixel surface is made only to obtain a 24-bit format to convert to.
    SDL_Surface *rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, PLATFORM_RGB24_RED, PLATFORM_RGB24_GREEN,
                                            PLATFORM_RGB24_BLUE, 0);
    SDL_Surface *picture = nullptr;
    if (rgb != nullptr) {
        picture = SDL_ConvertSurface(loaded, rgb->format, SDL_SWSURFACE);
        SDL_FreeSurface(rgb);
    }
    // The loaded picture is freed on success and on failure alike; `picture` is still nullptr if
    // either step failed.
    SDL_FreeSurface(loaded);
    return picture;
}
