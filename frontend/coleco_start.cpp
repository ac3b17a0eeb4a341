// Machine start: memory, BIOS, start cartridge, defaults and the files of
// the game "default", then the CPU loop for the rest of the run.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/cart.h"
#include "core/coleco.h"
#include "core/vdp.h"
#include "core/vdp_render.h"
#include "core/z80.h"
#include "frontend/gfx.h"
#include "frontend/cheat.h"
#include "frontend/game_path.h"
#include "frontend/kbd_file.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "frontend/kbd.h"

constexpr size_t COLECO_PATH_SIZE = 256;
constexpr uint8_t COLECO_FILL = 0xFF;   // what unmapped memory and fresh VRAM read as

// Buffers are kept for the whole run, so a second start (tests, tools)
// reuses them instead of allocating again.
bool coleco_allocate() {
    if (!coleco_state.memory) {
        coleco_state.memory = static_cast<uint8_t *>(std::malloc(COLECO_MEMORY_SIZE));
    }
    if (!vdp_state.vram) {
        vdp_state.vram = static_cast<uint8_t *>(std::malloc(VDP_VRAM_SIZE));
    }
    if (!coleco_state.memory || !vdp_state.vram) {
        return false;
    }
    std::memset(coleco_state.memory, COLECO_FILL, COLECO_MEMORY_SIZE);
    std::memset(vdp_state.vram, COLECO_FILL, VDP_VRAM_SIZE);
    return true;
}

bool coleco_load_bios(const char *path) {
    FILE *file = std::fopen(path, "rb");
    if (!file) {
        return false;
    }
    const size_t got = std::fread(coleco_state.memory, 1, COLECO_BIOS_SIZE, file);
    std::fclose(file);
    return got == COLECO_BIOS_SIZE;
}

// HomeDir + "/" + name; false when it does not fit the 256-byte buffer
// (a cut path would name another file).
static bool coleco_home_path(char (&path)[COLECO_PATH_SIZE], const char *name) {
    const int n = std::snprintf(path, sizeof path, "%s/%s", settings.HomeDir, name);
    return n >= 0 && static_cast<size_t>(n) < sizeof path;
}

static void coleco_map_palette() {
    for (int i = 0; i < 16; ++i) {
        vdp_state.palette565[i] = gfx_map_rgb(vdp_palette[i].r, vdp_palette[i].g, vdp_palette[i].b);
    }
}

// The defaults first, then whatever the files of "default" change.
static void coleco_apply_default_game() {
    settings_defaults();
    joy_reset_defaults();
    kbd_reset_maps();
    game_files_make_folders();
    game_files_select("default");
    settings_load();
    kbd_load();
    joy_load();
    cheat_load();
    settings_apply_cpu_clock(settings.psp_cpu_clock);
}

bool coleco_start() {
    z80_state.cycles_per_slice = coleco_state.line_cycles;
    z80_state.auto_clear_request = 0;
    z80_state.reserved_flag = 0;
    if (!coleco_allocate()) {
        return false;
    }
    char path[COLECO_PATH_SIZE];
    if (!coleco_home_path(path, "coleco.rom") || !coleco_load_bios(path)) {
        return false;
    }
    if (!coleco_home_path(path, "default.rom") || !cart_load_file(path)) {
        return false;
    }
    coleco_map_palette();
    coleco_apply_default_game();
    coleco_reset();
    gfx_clear_both_buffers();
    z80_run(&z80_state);
    return true;
}
