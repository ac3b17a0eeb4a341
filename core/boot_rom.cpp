// Telling our boot ROM by its signature, and giving it the region byte.
#include "core/boot_rom.h"

#include <cstring>

namespace {

constexpr uint16_t BOOT_ROM_SIGNATURE_AT = 0x006E;
constexpr char BOOT_ROM_SIGNATURE[] = "ColecoWiz boot ROM";

}  // namespace

bool boot_rom_is_ours(const uint8_t *bios) {
    const uint8_t region = bios[BOOT_ROM_REGION];
    return (region == BOOT_ROM_REGION_NTSC || region == BOOT_ROM_REGION_PAL) &&
           std::memcmp(bios + BOOT_ROM_SIGNATURE_AT, BOOT_ROM_SIGNATURE, sizeof BOOT_ROM_SIGNATURE - 1) == 0;
}

void boot_rom_set_region(uint8_t *bios, int ntsc) {
    if (boot_rom_is_ours(bios)) {
        bios[BOOT_ROM_REGION] = ntsc ? BOOT_ROM_REGION_NTSC : BOOT_ROM_REGION_PAL;
    }
}
