// The cheat table and its two text forms: the per-game ".cht" file, one
// "state,address,value,name" line per cheat (state decimal, address and
// value hexadecimal), and the lines of the shared list "cheat.txt",
// "<address hex>-<value hex> <name>". Works on buffers; the program reads
// and writes the files and applies the table to the machine.
//
// What a cheat does to the running console (it sets a byte of RAM once a
// frame) is the program's: frontend/cheat.h; which addresses it reaches is
// cheat_address_in_ram.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/machine.h"

constexpr int CHEAT_COUNT = 10;
constexpr int CHEAT_NAME_SIZE = 25;            // 24 characters and the terminator
constexpr int CHEAT_NAME_LENGTH = CHEAT_NAME_SIZE - 1;
constexpr int CHEAT_LIST_MAX_LINES = 8192;      // lines of "cheat.txt" listed
constexpr uint16_t CHEAT_ADDRESS_MASK = 0x7FFF;  // cheats address the lower half only

enum CheatStateValue : uint8_t { CHEAT_EMPTY = 0, CHEAT_ENABLED = 1, CHEAT_DISABLED = 2 };

struct Cheat {
    uint8_t state;                  // CheatStateValue
    uint16_t address;               // CPU address, below 0x8000
    uint8_t value;                  // byte written every frame while enabled
    char name[CHEAT_NAME_SIZE];
    uint8_t reserved[2];            // pads the record to 32 bytes
};

static_assert(sizeof(Cheat) == 32, "a cheat record is 32 bytes");

// The longest ".cht" line is "255,ffff,ff," and a 24-character name with its
// line feed; ten of them and the NUL always fit.
constexpr size_t CHEAT_LINE_MAX = 13 + CHEAT_NAME_LENGTH;
constexpr size_t CHEAT_FILE_CAPACITY = CHEAT_COUNT * CHEAT_LINE_MAX + 1;

// Replaces the CHEAT_COUNT cheats of `table` with the ".cht" text: the table
// is cleared first; lines are read as the settings files' lines are (511
// characters at most, cut at the first line feed and carriage return);
// comment ("#"), malformed and state-0 lines are skipped; reading stops
// after ten cheats. An empty text gives an empty table.
void cheat_parse(const char *text, size_t size, Cheat *table);

// Writes one ".cht" line for every non-empty cheat of the CHEAT_COUNT in
// `table`, in table order, and a terminating NUL; the length without the
// NUL, or 0 when they do not fit in `capacity` bytes (CHEAT_FILE_CAPACITY
// always does). A table without cheats gives the empty text.
size_t cheat_format(const Cheat *table, char *out, size_t capacity);

// Makes an enabled cheat from one line of "cheat.txt" (a line end left on it
// stays out of the name). False, with `cheat` unchanged, when the line does
// not start with the two numbers joined by "-".
bool cheat_parse_list_line(const char *line, Cheat *cheat);

// The lines of "cheat.txt" as the cheat menu lists them: read as the
// ".cht" lines are (511 characters at most, a longer line in pieces, cut
// at the first line feed and carriage return), empty lines and lines of
// blanks (spaces, tabs) left out, at most CHEAT_LIST_MAX_LINES.
void cheat_list_lines(const char *text, size_t size, std::vector<std::string> *lines);

// Whether a cheat at `address` changes anything: the console's 1 KB of
// RAM, seen at 0x6000-0x7FFF, and the Super Game Module's RAM where it is
// mapped now.
bool cheat_address_in_ram(const Machine *machine, uint16_t address);
