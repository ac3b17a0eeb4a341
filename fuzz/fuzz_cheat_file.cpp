// The cheat file reader and the cheat list line reader on any text: the
// table stays well formed (terminated names, addresses in the RAM half, no
// cheat after an empty slot), a written table reads back the same, and a
// list line either makes an enabled cheat or leaves the slot alone; the
// shared list keeps at most 8192 lines, none blank or longer than 511
// characters or holding a line end.
#include <cstring>
#include <string>
#include <vector>

#include "formats/cheat_file.h"
#include "fuzz/fuzz_check.h"

static void fuzz_check_table(const Cheat *table) {
    bool empty_seen = false;
    for (int i = 0; i < CHEAT_COUNT; ++i) {
        const Cheat &cheat = table[i];
        fuzz_require(memchr(cheat.name, '\0', sizeof cheat.name) != nullptr, "name without terminator");
        fuzz_require(cheat.address <= CHEAT_ADDRESS_MASK, "address in the upper half");
        if (cheat.state == CHEAT_EMPTY) {
            empty_seen = true;
        } else {
            fuzz_require(!empty_seen, "a cheat after an empty slot");
        }
    }
}

// Field by field: the record's padding byte is no part of it.
static bool fuzz_same_cheat(const Cheat &a, const Cheat &b) {
    return a.state == b.state && a.address == b.address && a.value == b.value &&
           memcmp(a.name, b.name, sizeof a.name) == 0 && memcmp(a.reserved, b.reserved, sizeof a.reserved) == 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Cheat table[CHEAT_COUNT];
    memset(table, 0xA5, sizeof table);
    cheat_parse(reinterpret_cast<const char *>(data), size, table);
    fuzz_check_table(table);

    char text[CHEAT_FILE_CAPACITY];
    const size_t length = cheat_format(table, text, sizeof text);
    fuzz_require(length > 0 || table[0].state == CHEAT_EMPTY, "the table did not fit its capacity");
    Cheat back[CHEAT_COUNT];
    memset(back, 0x5A, sizeof back);
    cheat_parse(text, length, back);
    for (int i = 0; i < CHEAT_COUNT; ++i) {
        fuzz_require(fuzz_same_cheat(back[i], table[i]), "a written table read back differently");
    }

    // The same bytes as one line of the shared list, cut at its first NUL.
    char line[600];
    const size_t cut = size < sizeof line - 1 ? size : sizeof line - 1;
    memcpy(line, data, cut);
    line[cut] = '\0';
    Cheat cheat = table[0];
    const Cheat before = cheat;
    if (cheat_parse_list_line(line, &cheat)) {
        fuzz_require(cheat.state == CHEAT_ENABLED, "a list cheat is not enabled");
        fuzz_require(cheat.address <= CHEAT_ADDRESS_MASK, "a list cheat in the upper half");
        fuzz_require(memchr(cheat.name, '\0', sizeof cheat.name) != nullptr, "a list name without terminator");
    } else {
        fuzz_require(fuzz_same_cheat(cheat, before), "a refused list line changed the slot");
    }

    std::vector<std::string> lines;
    cheat_list_lines(reinterpret_cast<const char *>(data), size, &lines);
    fuzz_require(lines.size() <= size_t(CHEAT_LIST_MAX_LINES), "more lines than the list keeps");
    for (const std::string &listed : lines) {
        fuzz_require(listed.size() <= 511, "a listed line longer than 511 characters");
        fuzz_require(listed.find_first_of("\r\n") == std::string::npos, "a line end in a listed line");
        fuzz_require(listed.find_first_not_of(" \t") != std::string::npos, "a blank line listed");
    }
    return 0;
}
