// The RAM search's comparisons and candidate lists.
#include "frontend/ram_search.h"

#include <algorithm>

#include "core/machine.h"

// Indexed by RamCompare, so the order here must follow the enum.
static const char *const RAM_COMPARE_NAMES[RAM_COMPARE_COUNT] = {
    "changed", "unchanged", "increased", "decreased", "equal to", "old -> new",
};

const char *ram_search_compare_name(int32_t compare) {
    return compare >= 0 && compare < RAM_COMPARE_COUNT ? RAM_COMPARE_NAMES[compare] : "";
}

bool ram_search_passes(const RamSearchAsk &ask, uint8_t then, uint8_t now) {
    switch (ask.compare) {
    case RAM_COMPARE_CHANGED:
        return then != now;
    case RAM_COMPARE_UNCHANGED:
        return then == now;
    case RAM_COMPARE_INCREASED:
        return now > then;
    case RAM_COMPARE_DECREASED:
        return now < then;
    case RAM_COMPARE_EQUAL:
        return now == ask.value;
    case RAM_COMPARE_OLD_NEW:
        return then == ask.old_value && now == ask.value;
    // An unknown comparison passes nothing, so narrowing with one empties the list.
    default:
        return false;
    }
}

// Module RAM covers the console's 1 KB at 0x6000-0x7FFF when its upper part
// is mapped; its lower 8 KB covers the BIOS.
bool ram_search_is_ram(uint8_t sgm_map, uint16_t address) {
    if ((sgm_map & SGM_MAP_LOWER) && address < SGM_LOWER_END) {
        return true;
    }
    // Returns either way, so the console's range below is not tried while the upper part is mapped
    // and no byte is listed under both.
    if (sgm_map & SGM_MAP_UPPER) {
        return address >= SGM_UPPER_START && address < SGM_RAM_SIZE;
    }
    return address >= RAM_SEARCH_CONSOLE_START && address < RAM_SEARCH_CONSOLE_START + RAM_SEARCH_CONSOLE_SIZE;
}

void ram_search_all(uint8_t sgm_map, std::vector<uint16_t> *candidates) {
    candidates->clear();
    for (uint32_t address = 0; address < RAM_SEARCH_SPAN; address++) {
        if (ram_search_is_ram(sgm_map, static_cast<uint16_t>(address))) {
            candidates->push_back(static_cast<uint16_t>(address));
        }
    }
}

void ram_search_narrow(const RamSearchAsk &ask, const uint8_t *then, const uint8_t *now, uint8_t sgm_map,
                       std::vector<uint16_t> *candidates) {
    // RAM is tested under the mapping of now, before the bytes are compared. Addresses index both
    // copies, so they must lie below RAM_SEARCH_SPAN, as those from ram_search_all do. A byte that
    // was 3 and is 2 stays for "decreased" and goes for "increased".
    const auto fails = [&](uint16_t address) {
        return !ram_search_is_ram(sgm_map, address) || !ram_search_passes(ask, then[address], now[address]);
    };
    // remove_if keeps the order of what stays, so the list remains ascending. A dropped address
    // comes back only through ram_search_all.
    candidates->erase(std::remove_if(candidates->begin(), candidates->end(), fails), candidates->end());
}
