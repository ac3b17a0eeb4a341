// The content: the BIOS (the user's from the frontend's system folder, or
// our boot ROM built into the core) and the cartridge, checked by the
// program's own rules (formats/cart.h) before anything is placed.
#include <cstdio>
#include <cstring>

#include "formats/cart.h"
#include "formats/cart_image.h"
#include "libretro/libretro_core.h"

constexpr const char *LIBRETRO_BIOS_NAME = "coleco.rom";

// The whole file when it is exactly `size` bytes long.
static bool libretro_read_exact(const char *path, uint8_t *out, size_t size) {
    FILE *file = std::fopen(path, "rb");
    if (!file) {
        return false;
    }
    const size_t got = std::fread(out, 1, size, file);
    const bool longer = std::fgetc(file) != EOF;
    std::fclose(file);
    return got == size && !longer;
}

void libretro_choose_bios(LibretroCore *core) {
    const char *folder = nullptr;
    char path[4096];
    if (core->environment(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, &folder) && folder && *folder &&
        std::snprintf(path, sizeof path, "%s/%s", folder, LIBRETRO_BIOS_NAME) < static_cast<int>(sizeof path) &&
        libretro_read_exact(path, core->bios, COLECO_BIOS_SIZE)) {
        libretro_log(RETRO_LOG_INFO, "BIOS: %s", path);
        return;
    }
    std::memset(core->bios, COLECO_FILL, COLECO_BIOS_SIZE);
    std::memcpy(core->bios, libretro_boot_rom,
                libretro_boot_rom_size < COLECO_BIOS_SIZE ? libretro_boot_rom_size : COLECO_BIOS_SIZE);
    libretro_log(RETRO_LOG_INFO, "BIOS: no %s of %u bytes in the system folder, using the built-in boot ROM",
                 LIBRETRO_BIOS_NAME, static_cast<unsigned>(COLECO_BIOS_SIZE));
}

bool libretro_take_cart(LibretroCore *core, const uint8_t *bytes, size_t size) {
    size_t placed = 0;
    const CartImageVerdict verdict = cart_image_plain(bytes, size, &placed);
    if (verdict != CART_IMAGE_ACCEPTED) {
        libretro_log(RETRO_LOG_ERROR, "not a ColecoVision cartridge (%zu bytes): %s", size,
                     verdict == CART_IMAGE_SIZE_REFUSED ? CART_SIZE_REFUSED_TEXT
                                             : "it needs the 0x55 0xAA header (in the last 16 KB of a banked one) and at least 4096 bytes");
        return false;
    }
    core->cart.assign(bytes, bytes + placed);
    return true;
}

// As the program starts a game: power on, the module as the option says,
// the cartridge placed and the console reset.
void libretro_power_on(LibretroCore *core) {
    const MachineDesc desc{core->bios, core->ntsc, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(core->machine, &desc);
    machine_set_sgm(core->machine, core->sgm);
    cart_image_insert(core->machine, core->cart.data(), core->cart.size());
    libretro_input_apply_devices(core);
    machine_reset(core->machine);
}
