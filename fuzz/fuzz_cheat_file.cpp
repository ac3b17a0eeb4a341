// The cheat file reader and the cheat list line reader on any text: the
// table stays well formed and applying it stays inside the RAM half.
#include <cstring>

#include "core/coleco.h"
#include "frontend/cheat.h"
#include "frontend/settings.h"
#include "fuzz/fuzz_file.h"

static void fuzz_check_table() {
    bool empty_seen = false;
    for (const Cheat &cheat : settings.cheats) {
        fuzz_require(memchr(cheat.name, '\0', sizeof cheat.name) != nullptr, "name without terminator");
        fuzz_require(cheat.address <= CHEAT_ADDRESS_MASK, "address in the upper half");
        if (cheat.state == CHEAT_EMPTY) {
            empty_seen = true;
        } else {
            fuzz_require(!empty_seen, "a cheat after an empty slot");
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_machine_once();
    fuzz_require(cheat_load_file(fuzz_write_file(data, size, ".cht")) == 0, "loading failed");
    fuzz_check_table();
    cheat_apply();

    // The same bytes as one line of the shared list, cut at its first NUL.
    char line[600];
    const size_t length = size < sizeof line - 1 ? size : sizeof line - 1;
    memcpy(line, data, length);
    line[length] = '\0';
    if (cheat_from_list_line(0, line)) {
        fuzz_require(settings.cheats[0].state == CHEAT_ENABLED, "a list cheat is not enabled");
    }
    fuzz_check_table();
    return 0;
}
