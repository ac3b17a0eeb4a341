// Cheats from the frontend: a code is one or more "address:value" pairs in
// hexadecimal joined by "+" ("7020:05+7021:09"; "7020-05", the shared
// list's form, is taken too). As in the program, a cheat writes its value
// at the start of every frame and reaches RAM only (cheat_address_in_ram).
#include <cctype>
#include <cstdlib>

#include "formats/cheat_file.h"
#include "libretro/libretro_core.h"

void libretro_cheats_reset(LibretroCore *core) {
    core->cheats.clear();
}

static void libretro_cheats_drop(LibretroCore *core, unsigned index) {
    std::vector<LibretroCheat> &cheats = core->cheats;
    size_t kept = 0;
    for (const LibretroCheat &cheat : cheats) {
        if (cheat.index != index) cheats[kept++] = cheat;
    }
    cheats.resize(kept);
}

// One hexadecimal number of 1 to `digits` digits at *text; moves past it.
static bool libretro_hex(const char **text, unsigned digits, unsigned *value) {
    const char *start = *text;
    *value = 0;
    while (std::isxdigit(static_cast<unsigned char>(**text)) && *text - start < static_cast<long>(digits)) {
        const char c = **text;
        *value = *value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10);
        ++*text;
    }
    return *text != start && !std::isxdigit(static_cast<unsigned char>(**text));
}

static void libretro_skip_blanks(const char **text) {
    while (**text == ' ' || **text == '\t') ++*text;
}

// The pairs of a code, or false (and none kept) when any pair is malformed.
static bool libretro_cheat_parse(const char *code, unsigned index, std::vector<LibretroCheat> *out) {
    const char *p = code;
    for (;;) {
        unsigned address = 0, value = 0;
        libretro_skip_blanks(&p);
        if (!libretro_hex(&p, 4, &address) || (*p != ':' && *p != '-')) return false;
        ++p;
        if (!libretro_hex(&p, 2, &value)) return false;
        out->push_back({index, static_cast<uint16_t>(address), static_cast<uint8_t>(value)});
        libretro_skip_blanks(&p);
        if (*p == '\0') return true;
        if (*p++ != '+') return false;
    }
}

void libretro_cheats_set(LibretroCore *core, unsigned index, bool enabled, const char *code) {
    libretro_cheats_drop(core, index);
    if (!enabled || !code) {
        return;
    }
    std::vector<LibretroCheat> pairs;
    if (!libretro_cheat_parse(code, index, &pairs)) {
        libretro_log(RETRO_LOG_WARN, "cheat %u refused: \"%s\" is not address:value pairs (hex) joined by +", index, code);
        return;
    }
    for (const LibretroCheat &pair : pairs) {
        if (core->cheats.size() >= LIBRETRO_MAX_CHEATS) {
            libretro_log(RETRO_LOG_WARN, "cheat %u: more than %d pairs, the rest left out", index, LIBRETRO_MAX_CHEATS);
            return;
        }
        core->cheats.push_back(pair);
    }
}

// Through the console's own write path, which keeps the mirrors equal.
void libretro_cheats_apply(LibretroCore *core) {
    ColecoBus bus{core->machine};
    for (const LibretroCheat &cheat : core->cheats) {
        if (cheat_address_in_ram(core->machine, cheat.address)) {
            bus.mem_write(cheat.address, cheat.value);
        }
    }
}
