// The desktop key file's reader on any text; what it read, written out
// again, reads back to the same key names.
#include <cstdint>
#include <cstring>

#include "formats/desktop_keys.h"
#include "fuzz/fuzz_check.h"

static const char *const FUZZ_NAMES[] = {"UP", "START", "START_2", "SELECT", "FULLSCREEN", "VOL_UP_2"};
constexpr int FUZZ_COUNT = static_cast<int>(sizeof FUZZ_NAMES / sizeof FUZZ_NAMES[0]);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    DesktopKeyNames read = {};
    desktop_keys_parse(reinterpret_cast<const char *>(data), size, FUZZ_NAMES, FUZZ_COUNT, &read);
    char text[DESKTOP_KEYS_CAPACITY];
    const size_t length = desktop_keys_format(FUZZ_NAMES, FUZZ_COUNT, read, text, sizeof text);
    bool any = false;
    for (int i = 0; i < FUZZ_COUNT; i++) {
        any = any || read.key[i][0] != '\0';
    }
    fuzz_require(length > 0 || !any, "the key names did not fit their capacity");
    DesktopKeyNames back = {};
    desktop_keys_parse(text, length, FUZZ_NAMES, FUZZ_COUNT, &back);
    fuzz_require(memcmp(&back, &read, sizeof read) == 0, "saved key names read back differently");
    return 0;
}
