// A video chip on its own, driven through its ports as the CPU would: the
// console's reset values, a zeroed 16 KB VRAM allocated to its exact size
// (so AddressSanitizer sees any access past it) and a frame filled with a
// value no renderer writes. The chip state found before the test (another
// test's machine, with its own VRAM) is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/vdp.h"
#include "core/vdp_render.h"

constexpr uint8_t VDP_TEST_UNDRAWN = 0xEE;

class VdpTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = vdp_state;
        vram_.assign(VDP_VRAM_SIZE, 0);
        vdp_state = VdpState{};
        vdp_state.vram = vram_.data();
        ASSERT_TRUE(vdp_render_init());
        std::memset(vdp_frame.pixels, VDP_TEST_UNDRAWN, FRAME_WIDTH * FRAME_HEIGHT);
        // The console reset: text mode, display blanked, status 0x9F.
        static const uint8_t reset_registers[8] = {0x00, 0x10, 0, 0, 0, 0, 0, 0};
        for (int r = 0; r < 8; ++r) vdp_state.reg[r] = reset_registers[r];
        vdp_state.status = 0x9F;
        vdp_state.expect_first_byte = 1;
        vdp_state.mode = VDP_MODE_TEXT;
    }
    void TearDown() override { vdp_state = saved_; }

    static void control(uint8_t first, uint8_t second) {
        vdp_write_control(first);
        vdp_write_control(second);
    }
    static void set_register(int r, uint8_t value) { control(value, uint8_t(0x80 | r)); }
    static void set_registers(std::initializer_list<std::pair<int, uint8_t>> writes) {
        for (const auto &w : writes) set_register(w.first, w.second);
    }
    // Writes bytes into VRAM through the data port.
    static void poke(uint16_t address, std::initializer_list<uint8_t> bytes) {
        control(uint8_t(address & 0xFF), uint8_t(0x40 | (address >> 8)));
        for (uint8_t b : bytes) vdp_write_data(b);
    }
    static void fill(uint16_t address, int count, uint8_t value) {
        control(uint8_t(address & 0xFF), uint8_t(0x40 | (address >> 8)));
        for (int i = 0; i < count; ++i) vdp_write_data(value);
    }
    // Moves the sprite attribute table to 0x3F80 and ends it at once, so
    // that a picture test sees no sprites made of its own table bytes.
    static void hide_sprites() {
        set_register(5, 0x7F);
        poke(0x3F80, {VDP_SPRITE_TERMINATOR});
    }
    uint8_t peek(uint32_t address) const { return vram_[address]; }

    // Frame pixel by frame column and row.
    static uint8_t frame_at(int column, int row) { return vdp_frame.pixels[row * FRAME_WIDTH + column]; }
    // Picture pixel of a graphics-mode line (frame column 8 + x, row 8 + line).
    static uint8_t picture_at(int x, int line) { return frame_at(FRAME_BORDER + x, FRAME_TOP_BORDER + line); }
    // Picture columns of `line` that hold `colour`.
    static std::vector<int> columns_with(int line, uint8_t colour) {
        std::vector<int> found;
        for (int x = 0; x < 256; ++x)
            if (picture_at(x, line) == colour) found.push_back(x);
        return found;
    }
    // The pixels of one frame row, as a list, for whole-row comparisons.
    static std::vector<uint8_t> frame_row(int row) {
        const uint8_t *p = vdp_frame.pixels + row * FRAME_WIDTH;
        return std::vector<uint8_t>(p, p + FRAME_WIDTH);
    }

    std::vector<uint8_t> vram_;
    VdpState saved_;
};
