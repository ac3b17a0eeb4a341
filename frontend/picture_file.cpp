// PNG files of surfaces: the pixels go through 24-bit RGB rows, the bytes
// through formats/picture.h, the file through the temporary-file writer.
#include "frontend/picture_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "formats/picture.h"
#include "frontend/app.h"
#include "frontend/file_bytes.h"
#include "frontend/save_file.h"
#include "frontend/screenshot_number.h"
#include "platform/platform_surface.h"

// The guard for the code that reads or writes rows as uint16_t: a surface of another depth would
// be walked with the wrong pixel size. Null counts as not 16-bit, so callers can pass a surface on
// unchecked.
static bool picture_is_16_bit(const SDL_Surface *surface) {
    return surface != nullptr && platform_surface_bytes_per_pixel(surface) == 2;
}

// The surface's pixels as RGB bytes, and back.
static std::vector<uint8_t> picture_rgb_of(const SDL_Surface *surface) {
    const int width = platform_surface_width(surface), height = platform_surface_height(surface);
    // Three bytes a pixel with no padding between rows: 272x208 takes 169728 bytes. The casts make
    // the product size_t rather than int.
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

// Reads width x height x 3 bytes by the surface's own size, without looking at the length of
// `rgb`; the caller has to hand over a buffer made for exactly that size.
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
    // The writer reports success as 0, this function as 1, hence the turn.
    return save_file_write(path, png.data(), png.size()) == 0 ? 1 : 0;
}

// The surface's own pixels go into the picture first: a PNG smaller than
// the surface leaves the rest as it was, and the round trip through 8 bits
// gives every 16-bit pixel back unchanged.
int picture_read_png(SDL_Surface *surface, const char *path) {
    if (!picture_is_16_bit(surface)) {
        return 0;
    }
    // A PNG longer than PICTURE_FILE_LIMIT is no picture of ours: it is
    // refused after reading one byte past the limit.
    std::vector<uint8_t> bytes;
    // Asking for one byte more than the limit tells a file that just fits from a longer one:
    // 16777216 bytes pass, 16777217 are refused.
    if (!file_read(path, PICTURE_FILE_LIMIT + 1, &bytes) || bytes.size() > PICTURE_FILE_LIMIT) {
        return 0;
    }
    std::vector<uint8_t> rgb = picture_rgb_of(surface);
    // Decoding goes into the copy, so a file that turns out damaged halfway has not changed a
    // pixel of the surface.
    if (!png_decode_rgb(bytes.data(), bytes.size(), rgb.data(), platform_surface_width(surface),
                        platform_surface_height(surface))) {
        return 0;
    }
    picture_store_rgb(surface, rgb);
    return 1;
}

// Every second pixel of every second row of the game picture, no averaging,
// as RGB; the rest of a larger thumbnail black.
bool picture_make_thumbnail(App *app, const SDL_Surface *like, PictureThumbnail *thumbnail) {
    const SDL_Surface *picture = app->screen.stretch;
    if (!picture_is_16_bit(like) || picture == nullptr) {
        return false;
    }
    thumbnail->width = platform_surface_width(like);
    thumbnail->height = platform_surface_height(like);
    // Also drops whatever a reused thumbnail held before; the loop below writes only the part the
    // picture covers.
    thumbnail->rgb.assign(size_t(thumbnail->width) * size_t(thumbnail->height) * 3, 0);
    // Has to come before the picture's rows are read below.
    video_convert_frame(app);
    // Halving rounds down, so 2 * x and 2 * y stay inside the picture: 272x208 gives 136x104, and
    // the last pixel taken is column 270 of row 206.
    const int width = std::min(thumbnail->width, platform_surface_width(picture) / 2);
    const int height = std::min(thumbnail->height, platform_surface_height(picture) / 2);
    for (int y = 0; y < height; y++) {
        const uint16_t *src = platform_surface_row(picture, 2 * y);
        // Rows are spaced by the thumbnail's full width, not by the copied `width`, so a narrower
        // picture leaves its black margin on the right.
        uint8_t *dst = thumbnail->rgb.data() + size_t(y) * size_t(thumbnail->width) * 3;
        for (int x = 0; x < width; x++) {
            platform_unmap_rgb(picture, src[2 * x], dst + 3 * x);
        }
    }
    return png_encode_rgb(thumbnail->rgb.data(), thumbnail->width, thumbnail->height, &thumbnail->png);
}

// Sizes must match exactly, since the store takes its pixel count from the surface; on a mismatch
// nothing is drawn and nothing reported.
void picture_show_thumbnail(SDL_Surface *surface, const PictureThumbnail &thumbnail) {
    if (picture_is_16_bit(surface) && platform_surface_width(surface) == thumbnail.width &&
        platform_surface_height(surface) == thumbnail.height) {
        picture_store_rgb(surface, thumbnail.rgb);
    }
}

int picture_save_thumbnail(App *app, SDL_Surface *surface, const char *path) {
    PictureThumbnail thumbnail;
    if (surface == nullptr || !picture_make_thumbnail(app, surface, &thumbnail)) {
        return 0;
    }
    // The surface changes before the file is written, so it shows the new picture even when the
    // write fails and 0 is returned.
    picture_show_thumbnail(surface, thumbnail);
    return save_file_write(path, thumbnail.png.data(), thumbnail.png.size()) == 0 ? 1 : 0;
}

// Taking the array by reference keeps `sizeof path` the whole buffer. snprintf returns the length
// it wanted without the terminator, so a length equal to the buffer size already means a cut path.
static bool picture_screenshot_path(const App *app, int n, char (&path)[SETTINGS_PATH_SIZE]) {
    const int length = snprintf(path, sizeof path, "%s/scr/screenshot_%d.png", app->session.HomeDir, n);
    return length >= 0 && length < static_cast<int>(sizeof path);
}

void picture_continue_screenshots(App *app) {
    char folder[SETTINGS_PATH_SIZE];
    const int length = snprintf(folder, sizeof folder, "%s/scr", app->session.HomeDir);
    app->session.screenshot_counter =
        length >= 0 && length < static_cast<int>(sizeof folder) ? screenshot_next_number(folder) : 0;
}

int picture_save_screenshot(App *app) {
    Session &session = app->session;
    // Past whatever appeared meanwhile (another run, the user's copy).
    const int counter = session.screenshot_counter;
    picture_continue_screenshots(app);
    const int n = std::max(counter, session.screenshot_counter);
    session.screenshot_counter = n + 1;
    char path[SETTINGS_PATH_SIZE];
    if (!picture_screenshot_path(app, n, path) || app->screen.stretch == nullptr) {
        return 0;   // a cut path would name some other file
    }
    video_convert_frame(app);
    return picture_write_png(app->screen.stretch, path);
}
