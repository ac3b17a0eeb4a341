// The state loader on any bytes, three ways: the input as a ".stz" (which
// zlib reads as a gzip stream or as plain bytes), and the input as a header
// in front of a fixed memory image, uncompressed (".sta") and compressed.
// A state that loads is then run for a frame: nothing it holds may take the
// console outside its memory or stop the CPU loop from reaching its
// slice ends.
#include <zlib.h>

#include <cstring>
#include <vector>

#include "core/coleco.h"
#include "core/vdp.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "formats/state_format.h"
#include "fuzz/fuzz_file.h"

// The header from the input (zero-padded), then memory and video memory
// made from the rest of it, repeated.
static std::vector<uint8_t> fuzz_state_image(const uint8_t *data, size_t size) {
    std::vector<uint8_t> image(STATE_FILE_SIZE, 0);
    const size_t header = size < STATE_HEADER_SIZE ? size : STATE_HEADER_SIZE;
    memcpy(image.data(), data, header);
    const uint8_t *rest = data + header;
    const size_t rest_size = size - header;
    for (size_t i = STATE_HEADER_SIZE; rest_size > 0 && i < STATE_FILE_SIZE; ++i) {
        image[i] = rest[(i - STATE_HEADER_SIZE) % rest_size];
    }
    return image;
}

static std::vector<uint8_t> fuzz_gzip(const std::vector<uint8_t> &bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size())) + 32;
    std::vector<uint8_t> out(size);
    z_stream stream = {};
    fuzz_require(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK,
                 "deflate set-up");
    stream.next_in = const_cast<Bytef *>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    fuzz_require(deflate(&stream, Z_FINISH) == Z_STREAM_END, "deflate");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

static void fuzz_load_and_run(const char *path) {
    if (state_load_file(path) != 0) {
        return;
    }
    fuzz_require(vdp_state.mode < VDP_MODE_COUNT && coleco_state.scanline <= COLECO_VISIBLE_LINES,
                 "a loaded state holds values the check refuses");
    settings.cv_speed_limiter = 0;
    coleco_run_frames(1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_machine_once();
    fuzz_load_and_run(fuzz_write_file(data, size, ".stz"));
    const std::vector<uint8_t> image = fuzz_state_image(data, size);
    fuzz_load_and_run(fuzz_write_file(image.data(), image.size(), ".sta"));
    const std::vector<uint8_t> packed = fuzz_gzip(image);
    fuzz_load_and_run(fuzz_write_file(packed.data(), packed.size(), ".stz"));
    return 0;
}
