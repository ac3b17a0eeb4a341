// Pictures in memory, as the rest of the program handles them: SDL
// surfaces it holds by pointer and never looks into. The screen and the
// work surfaces are 16-bit in the screen's format; pictures loaded from
// PNG files for the menus are converted to 24-bit red, green, blue bytes.
#pragma once

#include <cstdint>

struct SDL_Surface;

// A part of a surface, in pixels.
struct PlatformRect {
    int x, y, w, h;
};

// A software surface of width x height in the pixel format of `like` (no
// alpha); nullptr when it cannot be made.
SDL_Surface *platform_create_surface(const SDL_Surface *like, int width, int height);

// Frees a surface made or loaded here; nothing for nullptr.
void platform_free_surface(SDL_Surface *surface);

int platform_surface_width(const SDL_Surface *surface);
int platform_surface_height(const SDL_Surface *surface);
int platform_surface_bytes_per_pixel(const SDL_Surface *surface);

// First pixel of row y of a 16-bit surface (rows are the surface's pitch
// apart).
uint16_t *platform_surface_row(SDL_Surface *surface, int y);
const uint16_t *platform_surface_row(const SDL_Surface *surface, int y);

// The bytes of pixel (x, y), whatever its size.
const uint8_t *platform_surface_pixel(const SDL_Surface *surface, int x, int y);

// The surface's pixel value of a colour (SDL_MapRGB).
uint16_t platform_map_rgb(const SDL_Surface *surface, uint8_t r, uint8_t g, uint8_t b);

// A 16-bit pixel's fields widened to 8 bits by shifting: the low bits stay
// 0, so white 0xFFFF in RGB565 gives 248, 252, 248.
void platform_unmap_rgb(const SDL_Surface *surface, uint16_t pixel, uint8_t rgb[3]);

// Fills the whole surface with one pixel value.
void platform_fill(SDL_Surface *surface, uint16_t colour);

// Copies `part` of `from` (the whole surface when nullptr) to `to` with its
// top-left corner at (x, y), clipped to `to`.
void platform_blit(SDL_Surface *from, const PlatformRect *part, SDL_Surface *to, int x, int y);

// Scales the whole of `from` over the whole of `to` (SDL_SoftStretch).
void platform_stretch(SDL_Surface *from, SDL_Surface *to);

// A picture file as it is (SDL_image's IMG_Load); nullptr when missing,
// unreadable or no regular file (a FIFO or device is never waited for).
SDL_Surface *platform_load_image(const char *path);

// A picture file converted to 24-bit pixels stored red, green, blue,
// whatever the file held (palette, grey, alpha); nullptr when missing,
// unreadable or no regular file.
SDL_Surface *platform_load_rgb24(const char *path);
