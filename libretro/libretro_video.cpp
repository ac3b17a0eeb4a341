// The picture for the frontend: the chip's indexed frame in RGB565, the
// whole 272 x 208 with the border or the 256 x 192 picture alone, with the
// console's pixel shape and frame rate for the region.
#include <cstring>

#include "core/vdp_render.h"
#include "libretro/libretro_core.h"

// A dot lasts two cycles of the 10.7 MHz crystal (5.37 MHz). A television
// line of square pixels takes 12.27 MHz (525 lines) or 14.75 MHz (625
// lines) for its frames' two fields; the chip draws one field, so each of
// its lines stands for two: a dot is 12.27 / 5.37 / 2 = 8/7 of its line's
// height wide on NTSC sets, 14.75 / 5.37 / 2 on PAL ones.
constexpr double LIBRETRO_DOT_HZ = 10738635.0 / 2;
constexpr double LIBRETRO_NTSC_SQUARE_HZ = 135000000.0 / 11;
constexpr double LIBRETRO_PAL_SQUARE_HZ = 14750000.0;

void libretro_video_geometry(const LibretroCore *core, retro_game_geometry *geometry) {
    const int width = core->border ? FRAME_WIDTH : LIBRETRO_PICTURE_WIDTH;
    const int height = core->border ? FRAME_HEIGHT : LIBRETRO_PICTURE_HEIGHT;
    const double square_hz = core->ntsc ? LIBRETRO_NTSC_SQUARE_HZ : LIBRETRO_PAL_SQUARE_HZ;
    const double dot_shape = square_hz / LIBRETRO_DOT_HZ / 2;
    geometry->base_width = width;
    geometry->base_height = height;
    geometry->max_width = FRAME_WIDTH;
    geometry->max_height = FRAME_HEIGHT;
    geometry->aspect_ratio = static_cast<float>(width * dot_shape / height);
}

// The machine's frame is a fixed count of CPU cycles, 59,736 NTSC and
// 71,364 PAL; the frame rate is the machine's (the CPU clock over them) and
// the sample rate follows from the same clock, so a frame's samples are
// always the same number.
void libretro_video_timing(const LibretroCore *core, retro_system_timing *timing) {
    timing->fps = machine_frame_rate(core->ntsc);
    timing->sample_rate = LIBRETRO_SAMPLE_RATE;
}

static uint16_t libretro_rgb565(const PaletteColour &colour) {
    return static_cast<uint16_t>((colour.r >> 3) << 11 | (colour.g >> 2) << 5 | (colour.b >> 3));
}

// Two pixels at a time: the pair of colour indexes as they lie in memory
// (one 16-bit read) gives the pair of RGB565 pixels (one 32-bit write).
// Only the 256 entries of indexes 0..15 are ever read, 16 cache lines.
void libretro_video_start(LibretroCore *core) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first pixel is the low half");
    uint16_t palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i] = libretro_rgb565(vdp_palette[i]);
    }
    for (uint32_t pair = 0; pair < LIBRETRO_PIXEL_PAIRS; ++pair) {
        core->pixel_pairs[pair] = uint32_t(palette[pair & 0x0F]) | uint32_t(palette[(pair >> 8) & 0x0F]) << 16;
    }
    core->converted_valid = false;
}

// Two pixels at a time, a row at a time: a row whose indexes are those the
// pixels were converted from last time is not converted again (most rows
// of most frames). Without the border the frontend is given the picture's
// rectangle inside the frame and the whole row as the pitch.
static void libretro_convert_row(const uint32_t *pairs, const uint8_t *indexes, uint16_t *pixels) {
    static_assert(FRAME_WIDTH % 8 == 0, "a row is whole groups of 8");
    for (int x = 0; x < FRAME_WIDTH; x += 8) {
        uint64_t group;   // four pairs in one read
        std::memcpy(&group, indexes + x, sizeof group);
        const uint32_t four[4] = {pairs[group & 0xFFFF], pairs[(group >> 16) & 0xFFFF], pairs[(group >> 32) & 0xFFFF],
                                  pairs[group >> 48]};
        std::memcpy(pixels + x, four, sizeof four);
    }
}

void libretro_video_send(LibretroCore *core) {
    const uint8_t *frame = core->machine->vdp.frame;
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        const size_t row = size_t(y) * FRAME_WIDTH;
        if (core->converted_valid && std::memcmp(core->converted + row, frame + row, FRAME_WIDTH) == 0) {
            continue;
        }
        libretro_convert_row(core->pixel_pairs, frame + row, core->pixels + row);
        std::memcpy(core->converted + row, frame + row, FRAME_WIDTH);
    }
    core->converted_valid = true;
    if (!core->video) {
        return;
    }
    const size_t pitch = FRAME_WIDTH * sizeof core->pixels[0];
    if (core->border) {
        core->video(core->pixels, FRAME_WIDTH, FRAME_HEIGHT, pitch);
    } else {
        core->video(core->pixels + FRAME_TOP_BORDER * FRAME_WIDTH + FRAME_BORDER, LIBRETRO_PICTURE_WIDTH,
                    LIBRETRO_PICTURE_HEIGHT, pitch);
    }
}
