// The keyboard mapping reader on any text, over a set of maps; what it
// read, written out again, reads back to the same maps over other maps.
#include <cstring>

#include "formats/kbd_file.h"
#include "fuzz/fuzz_check.h"

static KbdFileMaps fuzz_maps(int32_t base) {
    KbdFileMaps maps;
    for (int m = 0; m < KBD_FILE_MAP_COUNT; ++m) {
        for (int i = 0; i < KBD_FILE_MAP_SIZE; ++i) maps.map[m][i] = base + 100 * m + i;
    }
    return maps;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    KbdFileMaps read = fuzz_maps(-3);
    kbd_file_parse(reinterpret_cast<const char *>(data), size, &read);
    char text[KBD_FILE_CAPACITY];
    const size_t length = kbd_file_format(&read, text, sizeof text);
    fuzz_require(length > 0, "the maps did not fit their capacity");
    KbdFileMaps back = fuzz_maps(7000);
    kbd_file_parse(text, length, &back);
    fuzz_require(memcmp(&back, &read, sizeof read) == 0, "saved maps read back differently");
    return 0;
}
