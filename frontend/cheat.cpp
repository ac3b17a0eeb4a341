// The cheat table: applying it, the ".cht" file and the lines of "cheat.txt".
#include "frontend/cheat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/coleco.h"
#include "formats/config_lines.h"
#include "frontend/game_path.h"
#include "frontend/save_file.h"
#include "frontend/settings.h"

void cheat_apply() {
    if (coleco_state.memory == nullptr) {
        return;
    }
    for (const Cheat &cheat : settings.cheats) {
        if (cheat.state == CHEAT_ENABLED) {
            coleco_state.memory[cheat.address] = cheat.value;
        }
    }
}

// A number at the start of `text` in `base`, blanks and a sign first, as
// sscanf's %d and %x read it; false when no digit is there. Text after the
// number is ignored. strtol keeps it defined for numbers of any length.
static bool cheat_number(const char *text, int base, long *number) {
    char *end;
    *number = strtol(text, &end, base);
    return end != text;
}

// The first `length` characters of `name`, at most 24; the rest of the
// field stays 0 (the record was cleared before).
static void cheat_set_name(Cheat *cheat, const char *name, size_t length) {
    memcpy(cheat->name, name, length < size_t(CHEAT_NAME_LENGTH) ? length : size_t(CHEAT_NAME_LENGTH));
}

static void cheat_clear_table() {
    for (Cheat &cheat : settings.cheats) {
        cheat = Cheat{};
    }
}

// One line of a ".cht" file into `cheat`; false when the line is skipped.
static bool cheat_parse_line(char *line, Cheat *cheat) {
    if (line[0] == '#') {
        return false;
    }
    char *fields[4] = {line, nullptr, nullptr, nullptr};
    for (int f = 1; f < 4; ++f) {
        char *comma = strchr(fields[f - 1], ',');
        if (comma == nullptr) {
            return false;
        }
        *comma = '\0';
        fields[f] = comma + 1;
    }
    long state, address, value;
    if (!cheat_number(fields[0], 10, &state) || !cheat_number(fields[1], 16, &address) ||
        !cheat_number(fields[2], 16, &value)) {
        return false;
    }
    // The state is kept in 8 bits; one whose low byte is 0 would leave an
    // empty-looking record in the middle of the table.
    if (static_cast<uint8_t>(state) == CHEAT_EMPTY) {
        return false;
    }
    *cheat = Cheat{};
    cheat->state = static_cast<uint8_t>(state);
    cheat->address = static_cast<uint16_t>(address) & CHEAT_ADDRESS_MASK;
    cheat->value = static_cast<uint8_t>(value);
    cheat_set_name(cheat, fields[3], strlen(fields[3]));
    return true;
}

int cheat_load_file(const char *path) {
    cheat_clear_table();
    FILE *file = fopen(path, "r");
    if (file == nullptr) {
        return 0;
    }
    char line[CONFIG_LINE_SIZE];
    int count = 0;
    while (count < CHEAT_COUNT && config_read_line(file, line)) {
        if (cheat_parse_line(line, &settings.cheats[count])) {
            ++count;
        }
    }
    fclose(file);
    return 0;
}

int cheat_load() {
    char path[SETTINGS_PATH_SIZE];
    if (!game_file_path(path, GAME_FILE_CHEATS)) {
        cheat_clear_table();   // a game whose file cannot exist has no cheats
        return 0;
    }
    return cheat_load_file(path);
}

int cheat_save() {
    char path[SETTINGS_PATH_SIZE];
    SaveFile save;
    FILE *file = game_file_path(path, GAME_FILE_CHEATS) ? save_file_open(&save, path, "w") : nullptr;
    if (file == nullptr) {
        return 1;
    }
    for (const Cheat &cheat : settings.cheats) {
        if (cheat.state == CHEAT_EMPTY) {
            continue;
        }
        if (fprintf(file, "%d,%x,%x,%.*s\n", cheat.state, cheat.address, cheat.value, CHEAT_NAME_LENGTH,
                    cheat.name) < 0) {
            save_file_discard(&save);
            return 1;
        }
    }
    return save_file_commit(&save);
}

bool cheat_from_list_line(int slot, const char *line) {
    if (slot < 0 || slot >= CHEAT_COUNT) {
        return false;
    }
    char *end;
    const long address = strtol(line, &end, 16);
    long value;
    if (end == line || *end != '-' || !cheat_number(end + 1, 16, &value)) {
        return false;
    }
    Cheat *cheat = &settings.cheats[slot];
    *cheat = Cheat{};
    cheat->state = CHEAT_ENABLED;
    cheat->address = static_cast<uint16_t>(address) & CHEAT_ADDRESS_MASK;
    cheat->value = static_cast<uint8_t>(value);
    const char *dash = strchr(line, '-');
    const char *blank = strchr(dash, ' ');
    if (blank != nullptr) {
        blank += strspn(blank, " ");
        // A line handed over with its line end keeps it out of the name.
        cheat_set_name(cheat, blank, strcspn(blank, "\r\n"));
    }
    return true;
}
