/*
 * Turns indexed frames into RGB pictures and moves those to and from PNG files, all in one layout
 * of width x height x 3 bytes without row padding, so a converted or loaded picture can go
 * straight to the writer.
 */
#include "tools/frame_png.h"

#include <png.h>

#include <cstring>

FrameRgb frame_rgb_from_indexed(const uint8_t *pixels, int width, int height, const PaletteColour palette[16]) {
    FrameRgb picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    uint8_t *out = picture.rgb.data();
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const PaletteColour &c = palette[pixels[i] & 0x0F];
        *out++ = c.r;
        *out++ = c.g;
        *out++ = c.b;
    }
    return picture;
}

// The simplified libpng interface keeps its error handling inside
// libpng, so no setjmp crosses this C++ code.
bool frame_png_write(const char *path, const FrameRgb &picture) {
    // libpng gets a bare pointer without a length, so the buffer must match the size first: 272 x
    // 208 needs exactly 169728 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) {
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, path, 0, picture.rgb.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

bool frame_png_read(const char *path, FrameRgb *picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        return false;
    }
    // Set after the header is read, since that call fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The caller's picture changes only from here on, so a failed read leaves it as it was.
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->rgb = std::move(rgb);
    png_image_free(&image);
    return true;
}
