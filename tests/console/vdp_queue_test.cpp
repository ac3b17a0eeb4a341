// Lines queued and drawn later in runs give the very frame that drawing
// each line at its own scanline end gives, whatever the program changes
// between lines: registers, VRAM bytes of every table, the mode, blanking.
// The reference chip forgets the renderer's kept tables before every line,
// so a table kept too long shows as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/vdp.h"
#include "core/vdp_render.h"

namespace {

// One port write the program makes before a line ends.
struct PortWrite {
    int line;       // before this line is due
    bool control;   // control port, else data port
    uint8_t value;
};

// A chip with the console's reset registers, VRAM of a fixed noise, and a
// graphics I screen with 16x16 sprites, through the ports.
std::unique_ptr<VdpState> make_chip() {
    auto vdp = std::make_unique<VdpState>();
    vdp_render_reset(vdp.get());
    vdp->expect_first_byte = 1;
    vdp->mode = VDP_MODE_TEXT;
    uint16_t noise = 0xACE1;
    uint8_t vram[VDP_VRAM_SIZE];
    for (uint8_t &byte : vram) {
        noise = uint16_t((noise >> 1) ^ (-(noise & 1) & 0xB400));
        byte = uint8_t(noise);
    }
    // Sprites at 0x1B00: 32 entries, Y inside the picture, then a terminator.
    for (int n = 0; n < 32; ++n) vram[0x1B00 + n * 4] = uint8_t(n * 6);
    vram[0x1B00 + 32 * 4] = VDP_SPRITE_TERMINATOR;
    vdp_load_vram(vdp.get(), vram);
    const uint8_t registers[8] = {0x00, 0xC2, 0x06, 0x80, 0x00, 0x36, 0x07, 0x14};
    for (int r = 0; r < 8; ++r) {
        vdp_write_control(vdp.get(), registers[r]);
        vdp_write_control(vdp.get(), uint8_t(0x80 | r));
    }
    return vdp;
}

// What the renderer keeps between lines, made again from VRAM at the next line.
void forget_kept_tables(VdpState *vdp) {
    vdp->render.colours_key = 0;
    vdp->render.text_key = 0;
    vdp->render.name_colours_key = 0;
    vdp->render.sprites_valid = 0;
}

void write(VdpState *vdp, const PortWrite &w) {
    if (w.control) vdp_write_control(vdp, w.value);
    else vdp_write_data(vdp, w.value);
}

// The writes as pairs on the control port: a register, or a VRAM address
// followed by data bytes.
std::vector<PortWrite> reg(int line, int r, uint8_t value) {
    return {{line, true, value}, {line, true, uint8_t(0x80 | r)}};
}
std::vector<PortWrite> vram(int line, uint16_t address, std::vector<uint8_t> bytes) {
    std::vector<PortWrite> writes = {{line, true, uint8_t(address)}, {line, true, uint8_t(0x40 | address >> 8)}};
    for (uint8_t b : bytes) writes.push_back({line, false, b});
    return writes;
}

struct QueueCase {
    const char *what;
    std::vector<std::vector<PortWrite>> writes;
};

const QueueCase QUEUE_CASES[] = {
    {"nothing changes", {}},
    {"backdrop changes on line 50", {reg(50, 7, 0x16)}},
    {"a name and a pattern byte change", {vram(30, 0x1800 + 5 * 32 + 3, {0x41}), vram(31, 0x0000 + 0x41 * 8, {0xF0})}},
    {"a colour byte changes", {vram(64, 0x2000 + 8, {0x5A})}},
    {"a sprite moves and the table ends early", {vram(40, 0x1B00 + 9 * 4, {100, 17}), vram(120, 0x1B00 + 20 * 4, {0xD0})}},
    {"sprite size, magnification and pattern base change", {reg(70, 1, 0xC3), reg(100, 1, 0xC0), reg(130, 6, 0x03)}},
    {"blanked from line 90 to 110", {reg(90, 1, 0x82), reg(110, 1, 0xC2)}},
    {"graphics II from line 96, text from line 150", {reg(96, 0, 0x02), reg(96, 3, 0xFF), reg(96, 4, 0x03), reg(150, 0, 0x00), reg(150, 1, 0xD2)}},
    {"multicolour from line 10", {reg(10, 1, 0xCA)}},
    {"half a control pair dropped by a data write", {{{20, true, 0x12}, {20, false, 0x34}, {21, true, 0x40}, {21, false, 0x99}}}},
    {"a change before the first and the last line", {reg(0, 7, 0x1D), reg(191, 7, 0x13)}},
};

class VdpQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(VdpQueueTest, QueuedLinesGiveTheFrameOfLinesDrawnAtOnce) {
    auto at_once = make_chip(), queued = make_chip();
    for (int line = 0; line < FRAME_LINES; ++line) {
        for (const auto &group : GetParam().writes) {
            for (const PortWrite &w : group) {
                if (w.line != line) continue;
                write(at_once.get(), w);
                write(queued.get(), w);
            }
        }
        forget_kept_tables(at_once.get());
        vdp_render_line(at_once.get(), line);
        vdp_queue_line(queued.get(), line);
    }
    vdp_draw_queued_lines(queued.get());
    for (int row = 0; row < FRAME_HEIGHT; ++row) {
        ASSERT_EQ(0, std::memcmp(at_once->frame + row * FRAME_WIDTH, queued->frame + row * FRAME_WIDTH, FRAME_WIDTH))
            << GetParam().what << ": frame row " << row;
    }
    forget_kept_tables(at_once.get());
    vdp_end_frame(at_once.get());
    vdp_end_frame(queued.get());
    EXPECT_EQ(at_once->status, queued->status) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Changes, VdpQueueTest, ::testing::ValuesIn(QUEUE_CASES));

// Queued lines are drawn before a reset of the registers or a whole VRAM
// load replaces what they show, and a line out of order starts a new run.
TEST(VdpQueue, LinesAreDrawnBeforeALoadAndInAnyOrder) {
    auto at_once = make_chip(), queued = make_chip();
    uint8_t blank[VDP_VRAM_SIZE];
    std::memset(blank, 0, sizeof blank);
    for (int line : {0, 1, 2, 40, 41, 7}) {
        vdp_render_line(at_once.get(), line);
        vdp_queue_line(queued.get(), line);
    }
    vdp_load_vram(at_once.get(), blank);
    vdp_load_vram(queued.get(), blank);
    for (int line : {3, 4}) {
        vdp_render_line(at_once.get(), line);
        vdp_queue_line(queued.get(), line);
    }
    vdp_draw_queued_lines(queued.get());
    EXPECT_EQ(0, std::memcmp(at_once->frame, queued->frame, sizeof at_once->frame));
    EXPECT_EQ(queued->queued_first, queued->queued_end);
}

}  // namespace
