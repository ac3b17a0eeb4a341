// The ".cht" lines and the "cheat.txt" lines, read from and written to
// buffers.
#include "formats/cheat_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/config_lines.h"

// A number at the start of `text` in `base`, blanks and a sign first, as
// sscanf's %d and %x read it; false when no digit is there. Text after the
// number is ignored. strtoll keeps it defined for numbers of any length,
// and in 64 bits on every machine (a long has 32 on the handheld), so a
// long number keeps the same low bits everywhere.
static bool cheat_number(const char *text, int base, long long *number) {
    char *end;
    *number = strtoll(text, &end, base);
    return end != text;
}

// The first `length` characters of `name`, at most 24; the rest of the
// field stays 0 (the record was cleared before).
static void cheat_set_name(Cheat *cheat, const char *name, size_t length) {
    memcpy(cheat->name, name, length < size_t(CHEAT_NAME_LENGTH) ? length : size_t(CHEAT_NAME_LENGTH));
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
    long long state, address, value;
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

void cheat_parse(const char *text, size_t size, Cheat *table) {
    for (int i = 0; i < CHEAT_COUNT; ++i) {
        table[i] = Cheat{};
    }
    char line[CONFIG_LINE_SIZE];
    size_t pos = 0;
    int count = 0;
    while (count < CHEAT_COUNT && config_next_line(text, size, &pos, line)) {
        if (cheat_parse_line(line, &table[count])) {
            ++count;
        }
    }
}

size_t cheat_format(const Cheat *table, char *out, size_t capacity) {
    if (capacity == 0) {
        return 0;
    }
    size_t length = 0;
    out[0] = '\0';
    for (int i = 0; i < CHEAT_COUNT; ++i) {
        const Cheat &cheat = table[i];
        if (cheat.state == CHEAT_EMPTY) {
            continue;
        }
        const int written = snprintf(out + length, capacity - length, "%d,%x,%x,%.*s\n", cheat.state,
                                     cheat.address, cheat.value, CHEAT_NAME_LENGTH, cheat.name);
        if (written < 0 || static_cast<size_t>(written) >= capacity - length) {
            return 0;
        }
        length += static_cast<size_t>(written);
    }
    return length;
}

bool cheat_parse_list_line(const char *line, Cheat *cheat) {
    char *end;
    const long long address = strtoll(line, &end, 16);
    long long value;
    if (end == line || *end != '-' || !cheat_number(end + 1, 16, &value)) {
        return false;
    }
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

void cheat_list_lines(const char *text, size_t size, std::vector<std::string> *lines) {
    lines->clear();
    char line[CONFIG_LINE_SIZE];
    size_t pos = 0;
    while (static_cast<int>(lines->size()) < CHEAT_LIST_MAX_LINES && config_next_line(text, size, &pos, line)) {
        if (line[strspn(line, " \t")] != '\0') {
            lines->push_back(line);
        }
    }
}

// The one rule of what a cheat may change: the console's RAM, and the
// Super Game Module's RAM where it is mapped now (the bus write reaches it
// there, and the BIOS or the unused area it covers is out of reach).
bool cheat_address_in_ram(const Machine *machine, uint16_t address) {
    if ((machine->sgm_map & SGM_MAP_LOWER) && address < SGM_LOWER_END) {
        return true;
    }
    if ((machine->sgm_map & SGM_MAP_UPPER) && address >= SGM_UPPER_START && address < SGM_RAM_SIZE) {
        return true;
    }
    return address >= COLECO_RAM_START && address - COLECO_RAM_START < COLECO_RAM_AREA;
}
