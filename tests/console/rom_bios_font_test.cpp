// The boot ROM's font as homebrew finds it: the word at 0x006C points 128
// bytes past 96 glyphs for characters 0x20-0x7F, and our cartridge
// (roms/test/bios_font_text.asm) copies them from there and prints text.
#include <gtest/gtest.h>

#include <vector>

#include "rom_cart_runner.h"

namespace {

constexpr uint16_t FONT_POINTER = 0x006C;
constexpr int FONT_POINTER_OFFSET = 128;
constexpr int GLYPHS = 96;
constexpr int GLYPH_BYTES = 8;

std::vector<uint8_t> boot_rom() {
    return harness_read_file(harness_rom_path("boot"));
}

uint16_t font_start(const std::vector<uint8_t> &bios) {
    return static_cast<uint16_t>((bios[FONT_POINTER] | bios[FONT_POINTER + 1] << 8) - FONT_POINTER_OFFSET);
}

// A glyph of our font: pixels only in bits 6-2 (bit 7 is the gap before
// the next character, bits 1-0 the rest of the cell).
TEST(BiosFont, PointerLeadsToNinetySixGlyphsInsideTheBootRom) {
    const std::vector<uint8_t> bios = boot_rom();
    ASSERT_EQ(bios.size(), COLECO_BIOS_SIZE);
    const uint16_t start = font_start(bios);
    ASSERT_LE(start + GLYPHS * GLYPH_BYTES, static_cast<int>(COLECO_BIOS_SIZE));
    auto glyph = [&](char c) { return std::vector<uint8_t>(bios.begin() + start + (c - 0x20) * GLYPH_BYTES,
                                                           bios.begin() + start + (c - 0x20 + 1) * GLYPH_BYTES); };
    EXPECT_EQ(glyph(' '), std::vector<uint8_t>(8, 0));
    // "A": a rounded top, the cross bar on row 3, two legs, row 7 empty.
    EXPECT_EQ(glyph('A'), (std::vector<uint8_t>{0x38, 0x44, 0x44, 0x7C, 0x44, 0x44, 0x44, 0x00}));
    for (int c = 0x21; c < 0x20 + GLYPHS; ++c) {
        SCOPED_TRACE(c);
        const std::vector<uint8_t> g = glyph(static_cast<char>(c));
        int lit = 0;
        for (uint8_t row : g) {
            EXPECT_EQ(row & 0x83, 0) << "pixels outside the glyph's five columns";
            lit += __builtin_popcount(row);
        }
        EXPECT_GT(lit, 0) << "every printable character and 0x7F shows something";
    }
}

TEST(BiosFont, CartridgeCopiesTheGlyphsAndPrintsText) {
    MachinePtr owner = rom_boot("bios_font_text");
    Machine *machine = owner.get();
    harness_run_frames(machine, 30);
    const std::vector<uint8_t> bios = boot_rom();
    ASSERT_EQ(bios.size(), COLECO_BIOS_SIZE);
    const uint16_t start = font_start(bios);
    const std::vector<uint8_t> copied(machine->vdp.vram + 0x20 * GLYPH_BYTES,
                                      machine->vdp.vram + (0x20 + GLYPHS) * GLYPH_BYTES);
    EXPECT_EQ(copied, std::vector<uint8_t>(bios.begin() + start, bios.begin() + start + GLYPHS * GLYPH_BYTES));
    expect_frame_matches_png(machine, "bios_font_text");
}

}  // namespace
