// Cheats: bytes of console RAM forced to a value once per frame, ten per
// game, kept in the settings record and in the game's ".cht" file.
#pragma once

#include <cstdint>

constexpr int CHEAT_COUNT = 10;
constexpr int CHEAT_NAME_SIZE = 25;   // 24 characters and the terminator

enum CheatStateValue : uint8_t { CHEAT_EMPTY = 0, CHEAT_ENABLED = 1, CHEAT_DISABLED = 2 };

struct Cheat {
    uint8_t state;                  // CheatStateValue
    uint16_t address;               // CPU address, below 0x8000
    uint8_t value;                  // byte written every frame while enabled
    char name[CHEAT_NAME_SIZE];
    uint8_t reserved[2];            // pads the record to 32 bytes
};

static_assert(sizeof(Cheat) == 32, "a cheat record is 32 bytes");

// Replaces the cheat table with the current game's ".cht" file (an empty
// table when there is none). Always 0.
int cheat_load();
