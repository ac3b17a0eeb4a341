// Cheats: bytes of console RAM forced to a value once per frame, ten per
// game, kept in the settings record and in the game's ".cht" file.
//
// A cheat writes its one byte straight into the 64 KB memory image: the
// RAM mirrors are not updated and the write does not go through the
// console's memory-write path, so a game reading the same cell through
// another mirror still sees what it wrote itself.
#pragma once

#include <cstdint>

constexpr int CHEAT_COUNT = 10;
constexpr int CHEAT_NAME_SIZE = 25;            // 24 characters and the terminator
constexpr int CHEAT_NAME_LENGTH = CHEAT_NAME_SIZE - 1;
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

// Writes the value of every enabled cheat into the console's memory image.
// Run at the start of every frame's input step.
void cheat_apply();

// Replaces the cheat table with a ".cht" file: one "state,address,value,name"
// line per cheat (state decimal, address and value hexadecimal). A missing
// file gives an empty table; malformed lines and lines with state 0 are
// skipped; reading stops after ten cheats. Always 0.
int cheat_load_file(const char *path);

// cheat_load_file of the current game's "cht/<game>.cht". Always 0.
int cheat_load();

// Writes every non-empty cheat to the current game's ".cht" file. 0, or 1
// when the file cannot be written (the previous file is then kept).
int cheat_save();

// Makes cheat `slot` (0..9) from a line of the shared list "cheat.txt":
// "<address hex>-<value hex> <name>". The cheat is enabled. False, with the
// slot unchanged, when the line does not start with the two numbers (or the
// slot is out of range).
bool cheat_from_list_line(int slot, const char *line);
