// PNG pictures on bytes, with libpng: the 136x104 thumbnails saved beside
// the save states and the 272x208 screenshots of the game picture. Pixels
// are 24-bit RGB, three bytes a pixel, rows one after the other; the
// program converts them from and to its screen's pixels and does the file
// reading and writing.
//
// Reading takes any PNG colour type and depth (palette, grey, grey with
// alpha, RGB, RGBA, 1 to 16 bits): 16-bit samples keep their high byte,
// grey gives three equal components, palettes and depths below 8 bits are
// expanded, alpha is ignored, interlaced files are accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The longest PNG file read: a thumbnail or screenshot of ours (320x240 at
// most) packs to far less, so a longer file is refused unread.
constexpr size_t PICTURE_FILE_LIMIT = 1u << 20;

// The picture as an 8-bit RGB PNG (no interlacing, libpng's default
// compression and filters) in *out. False, with *out empty, when libpng
// fails or the size is not positive.
bool png_encode_rgb(const uint8_t *rgb, int width, int height, std::vector<uint8_t> *out);

// Reads a PNG into the top-left corner of the width x height picture `rgb`;
// pixels outside the PNG's own size are left as they were. False, with
// `rgb` untouched, when the bytes do not start with the PNG signature, are
// damaged or cut short, or the PNG is wider or taller than the picture (that
// is refused from its header, before any pixel is decoded). A picture
// whose compressed chunks would inflate far beyond what a picture of this
// size needs (more than 16 ancillary chunks, one over 64 KB unpacked) is
// refused as soon as libpng meets it; one whose image data gives more than
// its rows is refused before its rows are decoded, after inflating no more
// than a byte past them. Bytes over PICTURE_FILE_LIMIT are refused unread,
// and reading ends with the last row: chunks after it are not read.
bool png_decode_rgb(const uint8_t *bytes, size_t size, uint8_t *rgb, int width, int height);
