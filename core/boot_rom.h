// Our own boot ROM (roms/boot/boot.asm) as the machine tells it from any
// other BIOS image: it carries the words "ColecoWiz boot ROM" at 0x006E.
// The console's region byte at 0x0069 (frames per second: 60 NTSC, 50 PAL)
// is fixed in a real BIOS; our one image serves both standards, so at each
// reset (power-on included) the machine writes the byte of its standard
// into that image only. A user's BIOS is never changed.
#pragma once

#include <cstdint>

constexpr uint16_t BOOT_ROM_REGION = 0x0069;
constexpr uint8_t BOOT_ROM_REGION_NTSC = 60;
constexpr uint8_t BOOT_ROM_REGION_PAL = 50;

// Whether these 8192 BIOS bytes are our boot ROM.
bool boot_rom_is_ours(const uint8_t *bios);

// Our boot ROM gets the region byte of the standard (non-zero: NTSC); any
// other image is left as it is.
void boot_rom_set_region(uint8_t *bios, int ntsc);
