// A video chip on its own, driven through its ports as the CPU would: the
// console's reset values, a zeroed 16 KB VRAM and a frame filled with a
// value no renderer writes. The chip record is a heap block of exactly its
// own size, so AddressSanitizer sees any access past the record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/vdp.h"
#include "core/vdp_render.h"

constexpr uint8_t VDP_TEST_UNDRAWN = 0xEE;

class VdpTest : public ::testing::Test {
protected:
    void SetUp() override {
        chip_ = std::make_unique<VdpState>();   // every field zero, VRAM included
        vdp = chip_.get();
        ASSERT_NE(vdp, nullptr);
        vdp_render_reset(vdp);
        std::memset(vdp->frame, VDP_TEST_UNDRAWN, sizeof vdp->frame);
        // The console reset: text mode, display blanked, status 0x9F.
        static const uint8_t reset_registers[8] = {0x00, 0x10, 0, 0, 0, 0, 0, 0};
        for (int r = 0; r < 8; ++r) vdp->reg[r] = reset_registers[r];
        vdp->status = 0x9F;
        vdp->expect_first_byte = 1;
        vdp->mode = VDP_MODE_TEXT;
    }

    void control(uint8_t first, uint8_t second) {
        vdp_write_control(vdp, first);
        vdp_write_control(vdp, second);
    }
    void set_register(int r, uint8_t value) { control(value, uint8_t(0x80 | r)); }
    void set_registers(std::initializer_list<std::pair<int, uint8_t>> writes) {
        for (const auto &w : writes) set_register(w.first, w.second);
    }
    // Writes bytes into VRAM through the data port.
    void poke(uint16_t address, std::initializer_list<uint8_t> bytes) {
        control(uint8_t(address & 0xFF), uint8_t(0x40 | (address >> 8)));
        for (uint8_t b : bytes) vdp_write_data(vdp, b);
    }
    void fill(uint16_t address, int count, uint8_t value) {
        control(uint8_t(address & 0xFF), uint8_t(0x40 | (address >> 8)));
        for (int i = 0; i < count; ++i) vdp_write_data(vdp, value);
    }
    // Moves the sprite attribute table to 0x3F80 and ends it at once, so
    // that a picture test sees no sprites made of its own table bytes.
    void hide_sprites() {
        set_register(5, 0x7F);
        poke(0x3F80, {VDP_SPRITE_TERMINATOR});
    }
    uint8_t peek(uint32_t address) const { return vdp->vram[address]; }

    // Frame pixel by frame column and row.
    uint8_t frame_at(int column, int row) const { return vdp->frame[row * FRAME_WIDTH + column]; }
    // Picture pixel of a graphics-mode line (frame column 8 + x, row 8 + line).
    uint8_t picture_at(int x, int line) const { return frame_at(FRAME_BORDER + x, FRAME_TOP_BORDER + line); }
    // Picture columns of `line` that hold `colour`.
    std::vector<int> columns_with(int line, uint8_t colour) const {
        std::vector<int> found;
        for (int x = 0; x < 256; ++x)
            if (picture_at(x, line) == colour) found.push_back(x);
        return found;
    }
    // The pixels of one frame row, as a list, for whole-row comparisons.
    std::vector<uint8_t> frame_row(int row) const {
        const uint8_t *p = vdp->frame + row * FRAME_WIDTH;
        return std::vector<uint8_t>(p, p + FRAME_WIDTH);
    }

    std::unique_ptr<VdpState> chip_;
    VdpState *vdp = nullptr;
};
