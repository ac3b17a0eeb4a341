// The RAM search: which bytes of the console's RAM may hold a quantity the
// player watches (lives, energy, gold), narrowed down search after search.
// Each search compares two copies of the lower half of the address space,
// the snapshot taken at the last search and the memory now, and keeps the
// candidates whose byte passes the comparison: changed, unchanged,
// increased or decreased since the snapshot, equal to a value now, or
// exactly an old value then and a new value now.
//
// Candidates are RAM only, each byte once: the console's 1 KB, seen eight
// times over 0x6000-0x7FFF, is listed at 0x7000-0x73FF (where games and
// cheat lists name it); the Super Game Module's RAM at the addresses where
// it is mapped when the search runs. A cheat at a candidate's address sets
// that byte (frontend/cheat.h). Works on bytes only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t RAM_SEARCH_SPAN = 0x8000;          // the copies hold addresses 0x0000-0x7FFF
constexpr uint16_t RAM_SEARCH_CONSOLE_START = 0x7000;  // the console's RAM as listed
constexpr uint16_t RAM_SEARCH_CONSOLE_SIZE = 0x0400;

enum RamCompare {
    RAM_COMPARE_CHANGED,
    RAM_COMPARE_UNCHANGED,
    RAM_COMPARE_INCREASED,
    RAM_COMPARE_DECREASED,
    RAM_COMPARE_EQUAL,      // now == value
    RAM_COMPARE_OLD_NEW,    // then == old_value and now == value
    RAM_COMPARE_COUNT,
};

struct RamSearchAsk {
    int32_t compare;     // a RamCompare
    uint8_t value;       // EQUAL, OLD_NEW: the value now
    uint8_t old_value;   // OLD_NEW: the value in the snapshot
};

// The comparison's name as the RAM search screen shows it.
const char *ram_search_compare_name(int32_t compare);

// Whether a byte that was `then` and is `now` passes.
bool ram_search_passes(const RamSearchAsk &ask, uint8_t then, uint8_t now);

// Every RAM byte once, ascending, for the Super Game Module's mapping
// `sgm_map` (Machine::sgm_map: 0 when its RAM is not mapped).
void ram_search_all(uint8_t sgm_map, std::vector<uint16_t> *candidates);

// Whether `address` is a candidate address under `sgm_map`.
bool ram_search_is_ram(uint8_t sgm_map, uint16_t address);

// Keeps the candidates that pass between `then` and `now` (each
// RAM_SEARCH_SPAN bytes, indexed by address) and are RAM under `sgm_map`
// (a mapping changed since the last search drops what left RAM).
void ram_search_narrow(const RamSearchAsk &ask, const uint8_t *then, const uint8_t *now, uint8_t sgm_map,
                       std::vector<uint16_t> *candidates);
