// The cartridge loader on any bytes. The input's first two bytes give a
// file size (little-endian) and the rest, repeated, fills it, so that
// every size rule is reached; that image is loaded as a plain ".rom" and
// as the one entry of a ".zip", whose entry name is the text before the
// first newline of the rest. A cartridge that loads has a valid header at
// 0x8000, and is then started through its start address and run for a
// frame.
#include <minizip/zip.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/cart.h"
#include "core/coleco.h"
#include "core/z80.h"
#include "frontend/settings.h"
#include "fuzz/fuzz_file.h"

static std::vector<uint8_t> fuzz_cart_image(const uint8_t *data, size_t size) {
    if (size < 2) {
        return {};
    }
    std::vector<uint8_t> image(size_t(data[0] | data[1] << 8), 0);
    for (size_t i = 0; size > 2 && i < image.size(); ++i) {
        image[i] = data[2 + i % (size - 2)];
    }
    return image;
}

static void fuzz_run_loaded() {
    const uint8_t *memory = coleco_state.memory;
    fuzz_require(cart_header_valid(memory[0x8000], memory[0x8001]), "a loaded cartridge without a header");
    settings.cv_speed_limiter = 0;
    z80_state.pc.w = uint16_t(memory[0x800A] | memory[0x800B] << 8);
    coleco_run_frames(1);
}

static const char *fuzz_write_zip(const std::string &entry_name, const std::vector<uint8_t> &image) {
    const char *path = fuzz_scratch_path("input.zip");
    zipFile zip = zipOpen(path, APPEND_STATUS_CREATE);
    fuzz_require(zip != nullptr, "cannot make the archive");
    fuzz_require(zipOpenNewFileInZip(zip, entry_name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, Z_BEST_SPEED) == ZIP_OK,
                 "cannot add the entry");
    fuzz_require(zipWriteInFileInZip(zip, image.data(), unsigned(image.size())) == ZIP_OK, "cannot write the entry");
    fuzz_require(zipCloseFileInZip(zip) == ZIP_OK && zipClose(zip, nullptr) == ZIP_OK, "cannot close the archive");
    return path;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_machine_once();
    const std::vector<uint8_t> image = fuzz_cart_image(data, size);
    if (cart_load(fuzz_write_file(image.data(), image.size(), ".rom"), false) == 0) {
        fuzz_run_loaded();
    }

    const char *rest = size > 2 ? reinterpret_cast<const char *>(data + 2) : "";
    const size_t rest_size = size > 2 ? size - 2 : 0;
    const void *newline = memchr(rest, '\n', rest_size);
    const std::string entry_name(rest, newline ? static_cast<const char *>(newline) - rest : 0);
    if (cart_load(fuzz_write_zip(entry_name, image), true) == 0) {
        fuzz_run_loaded();
    }
    return 0;
}
