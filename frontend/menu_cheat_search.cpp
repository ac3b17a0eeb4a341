// The cheat menu's RAM search: the snapshot, the matches, and the cheats
// made from them.
#include <cstdio>
#include <cstring>
#include <new>

#include "frontend/app.h"
#include "frontend/menu_cheat.h"

// Finds addresses whose byte went from one chosen value to another and turns them into cheats.
// cheat_take_snapshot stores the old bytes, cheat_search compares them with memory and records the
// count and first addresses, and cheat_add_matches repeats the comparison to fill the cheat table.
// They share the snapshot and scan values in app->menus.cheat.
bool cheat_take_snapshot(App *app) {
    CheatMenuState &menu = app->menus.cheat;
    if (!menu.ram_snapshot) {
        menu.ram_snapshot.reset(new (std::nothrow) uint8_t[CHEAT_SNAPSHOT_SIZE]);
        if (!menu.ram_snapshot) {
            return false;
        }
    }
    std::memcpy(menu.ram_snapshot.get(), app->machine->memory, CHEAT_SNAPSHOT_SIZE);
    return true;
}

// Needs an existing snapshot and an address below CHEAT_SNAPSHOT_SIZE; the callers see to both.
static bool cheat_matches(const CheatMenuState &menu, const uint8_t *memory, uint32_t address) {
    return menu.ram_snapshot[address] == menu.scan_old && memory[address] == menu.scan_new;
}

void cheat_search(App *app) {
    CheatMenuState &menu = app->menus.cheat;
    menu.match_count = 0;
    if (!menu.ram_snapshot) {
        return;
    }
    const uint8_t *memory = app->machine->memory;
    for (uint32_t address = 0; address < CHEAT_SNAPSHOT_SIZE; address++) {
        if (cheat_matches(menu, memory, address)) {
            // Counting goes on when the list is full, so match_count can exceed the number of
            // stored addresses.
            if (menu.match_count < CHEAT_MATCHES_SHOWN) {
                menu.match_list[menu.match_count] = static_cast<uint16_t>(address);
            }
            menu.match_count++;
        }
    }
}

static int cheat_first_empty(const App *app) {
    for (int slot = 0; slot < CHEAT_COUNT; slot++) {
        if (app->session.cheats[slot].state == CHEAT_EMPTY) {
            return slot;
        }
    }
    return -1;
}

static int cheat_empty_count(const App *app) {
    int count = 0;
    for (const Cheat &cheat : app->session.cheats) {
        count += cheat.state == CHEAT_EMPTY;
    }
    return count;
}

bool cheat_add_matches(App *app) {
    const CheatMenuState &menu = app->menus.cheat;
    if (menu.match_count == 0 || !menu.ram_snapshot) {
        return false;
    }
    // Fixed before the loop, which uses up the empty cheats: with 3 empty and 40 matches, the
    // three lowest addresses are added.
    int wanted = cheat_empty_count(app);
    if (wanted == 0) {
        wanted = 1;   // a full table: the first match replaces the current cheat
    }
    const uint8_t *memory = app->machine->memory;
    for (uint32_t address = 0; address < CHEAT_SNAPSHOT_SIZE && wanted > 0; address++) {
        if (!cheat_matches(menu, memory, address)) {
            continue;
        }
        // Looked up anew for each match, as the cheat just enabled is no longer empty.
        const int empty = cheat_first_empty(app);
        Cheat &cheat = app->session.cheats[empty >= 0 ? empty : menu.current_cheat];
        cheat = Cheat{};
        cheat.state = CHEAT_ENABLED;
        cheat.address = static_cast<uint16_t>(address);
        cheat.value = menu.poke_value;
        std::snprintf(cheat.name, sizeof cheat.name, "Cheat %04X", static_cast<unsigned>(address));
        wanted--;
    }
    return true;
}
