// The keyboard mapping reader on any text; a saved copy of what it read
// must read back to the same maps.
#include <cstring>

#include "frontend/kbd_file.h"
#include "frontend/settings.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_machine_once();
    fuzz_require(kbd_load_file(fuzz_write_file(data, size, ".kbd")) == 0, "an existing file did not load");
    fuzz_require(settings.l_shift == 0 && settings.r_shift == 0, "shift layers left held");
    int32_t maps[3][SETTINGS_KEYMAP_SIZE];
    memcpy(maps[0], settings.keymap, sizeof maps[0]);
    memcpy(maps[1], settings.keymap_l, sizeof maps[1]);
    memcpy(maps[2], settings.keymap_r, sizeof maps[2]);
    fuzz_require(kbd_save() == 0, "the maps could not be saved");
    fuzz_require(kbd_load() == 0, "the saved maps did not load");
    fuzz_require(memcmp(maps[0], settings.keymap, sizeof maps[0]) == 0 &&
                     memcmp(maps[1], settings.keymap_l, sizeof maps[1]) == 0 &&
                     memcmp(maps[2], settings.keymap_r, sizeof maps[2]) == 0,
                 "saved maps read back differently");
    return 0;
}
