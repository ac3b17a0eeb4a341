// PNG files of surfaces: the pixels go through 24-bit RGB rows, the bytes
// through formats/picture.h, the file through the temporary-file writer.
#include "frontend/picture_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "formats/picture.h"
#include "frontend/app.h"
#include "frontend/file_bytes.h"
#include "frontend/save_file.h"
#include "platform/platform_surface.h"

// A PNG this long is no thumbnail of ours; it is refused unread.
constexpr size_t PICTURE_FILE_LIMIT = 16u << 20;

static bool picture_is_16_bit(const SDL_Surface *surface) {
    return surface != nullptr && platform_surface_bytes_per_pixel(surface) == 2;
}

// The surface's pixels as RGB bytes, and back.
static std::vector<uint8_t> picture_rgb_of(const SDL_Surface *surface) {
    const int width = platform_surface_width(surface), height = platform_surface_height(surface);
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    uint8_t *out = rgb.data();
    for (int y = 0; y < height; y++) {
        const uint16_t *row = platform_surface_row(surface, y);
        for (int x = 0; x < width; x++, out += 3) {
            platform_unmap_rgb(surface, row[x], out);
        }
    }
    return rgb;
}

static void picture_store_rgb(SDL_Surface *surface, const std::vector<uint8_t> &rgb) {
    const int width = platform_surface_width(surface), height = platform_surface_height(surface);
    const uint8_t *in = rgb.data();
    for (int y = 0; y < height; y++) {
        uint16_t *row = platform_surface_row(surface, y);
        for (int x = 0; x < width; x++, in += 3) {
            row[x] = platform_map_rgb(surface, in[0], in[1], in[2]);
        }
    }
}

int picture_write_png(SDL_Surface *surface, const char *path) {
    if (!picture_is_16_bit(surface)) {
        return 0;
    }
    const std::vector<uint8_t> rgb = picture_rgb_of(surface);
    std::vector<uint8_t> png;
    if (!png_encode_rgb(rgb.data(), platform_surface_width(surface), platform_surface_height(surface), &png)) {
        return 0;
    }
    return save_file_write(path, png.data(), png.size()) == 0 ? 1 : 0;
}

// The surface's own pixels go into the picture first: a PNG smaller than
// the surface leaves the rest as it was, and the round trip through 8 bits
// gives every 16-bit pixel back unchanged.
int picture_read_png(SDL_Surface *surface, const char *path) {
    if (!picture_is_16_bit(surface)) {
        return 0;
    }
    std::vector<uint8_t> bytes;
    if (!file_read(path, PICTURE_FILE_LIMIT + 1, &bytes) || bytes.size() > PICTURE_FILE_LIMIT) {
        return 0;
    }
    std::vector<uint8_t> rgb = picture_rgb_of(surface);
    if (!png_decode_rgb(bytes.data(), bytes.size(), rgb.data(), platform_surface_width(surface),
                        platform_surface_height(surface))) {
        return 0;
    }
    picture_store_rgb(surface, rgb);
    return 1;
}

// Every second pixel of every second row of the game picture, no averaging.
static void picture_downsample(const SDL_Surface *picture, SDL_Surface *thumbnail) {
    const int width = std::min(platform_surface_width(thumbnail), platform_surface_width(picture) / 2);
    const int height = std::min(platform_surface_height(thumbnail), platform_surface_height(picture) / 2);
    for (int y = 0; y < height; y++) {
        const uint16_t *src = platform_surface_row(picture, 2 * y);
        uint16_t *dst = platform_surface_row(thumbnail, y);
        for (int x = 0; x < width; x++) {
            dst[x] = src[2 * x];
        }
    }
}

int picture_save_thumbnail(App *app, SDL_Surface *surface, const char *path) {
    if (surface == nullptr || app->screen.stretch == nullptr) {
        return 0;
    }
    video_convert_frame(app);
    picture_downsample(app->screen.stretch, surface);
    return picture_write_png(surface, path);
}

void picture_save_screenshot(App *app) {
    Session &session = app->session;
    const int n = session.screenshot_counter;
    session.screenshot_counter = n + 1 >= PICTURE_SCREENSHOT_COUNT ? 0 : n + 1;
    char path[SETTINGS_PATH_SIZE];
    const int length = snprintf(path, sizeof path, "%s/scr/screenshot_%d.png", session.HomeDir, n);
    if (length < 0 || length >= static_cast<int>(sizeof path) || app->screen.stretch == nullptr) {
        return;   // a cut path would name some other file
    }
    video_convert_frame(app);
    picture_write_png(app->screen.stretch, path);
}
