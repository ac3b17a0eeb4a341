// The CPU side of the video chip: control-port pairs, the data port and
// the status register.
#include "tests/console/vdp_test_fixture.h"

#include <ostream>

namespace {

constexpr int UNCHANGED = -1;

struct ControlPairCase {
    const char *what;
    uint8_t first, second;
    int read_address, write_address;  // UNCHANGED: keeps 0x1111 / 0x2222
    int reg, value;                   // register written, UNCHANGED: none
};
std::ostream &operator<<(std::ostream &os, const ControlPairCase &c) { return os << c.what; }

const ControlPairCase CONTROL_PAIRS[] = {
    {"00: read address 0x1234", 0x34, 0x12, 0x1234, UNCHANGED, UNCHANGED, 0},
    {"00: read address 0x3FFF", 0xFF, 0x3F, 0x3FFF, UNCHANGED, UNCHANGED, 0},
    {"01: write address 0x0000", 0x00, 0x40, UNCHANGED, 0x0000, UNCHANGED, 0},
    {"01: write address 0x3FFF", 0xFF, 0x7F, UNCHANGED, 0x3FFF, UNCHANGED, 0},
    {"01: write address 0x0A55", 0x55, 0x4A, UNCHANGED, 0x0A55, UNCHANGED, 0},
    {"10: R1 = 0xE2", 0xE2, 0x81, UNCHANGED, UNCHANGED, 1, 0xE2},
    {"10: R7 = 0x5A", 0x5A, 0x87, UNCHANGED, UNCHANGED, 7, 0x5A},
    {"10: bits 3-6 ignored, 0xBF is R7", 0x4C, 0xBF, UNCHANGED, UNCHANGED, 7, 0x4C},
    {"11: 0xF8 is no command", 0x4C, 0xF8, UNCHANGED, UNCHANGED, UNCHANGED, 0},
    {"10: 0x8A is R2", 0x0E, 0x8A, UNCHANGED, UNCHANGED, 2, 0x0E},
    {"11: no command", 0x12, 0xC3, UNCHANGED, UNCHANGED, UNCHANGED, 0},
};

class VdpControlPairTest : public VdpTest, public ::testing::WithParamInterface<ControlPairCase> {};

TEST_P(VdpControlPairTest, PairSetsOneTarget) {
    const ControlPairCase &c = GetParam();
    vdp->read_address = 0x1111;
    vdp->write_address = 0x2222;
    uint8_t before[8];
    std::memcpy(before, vdp->reg, 8);

    vdp_write_control(vdp, c.first);
    EXPECT_EQ(vdp->expect_first_byte, 0);
    vdp_write_control(vdp, c.second);
    EXPECT_EQ(vdp->expect_first_byte, 1);

    EXPECT_EQ(vdp->read_address, c.read_address == UNCHANGED ? 0x1111 : c.read_address);
    EXPECT_EQ(vdp->write_address, c.write_address == UNCHANGED ? 0x2222 : c.write_address);
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(vdp->reg[r], r == c.reg ? c.value : before[r]) << "R" << r;
}

INSTANTIATE_TEST_SUITE_P(Pairs, VdpControlPairTest, ::testing::ValuesIn(CONTROL_PAIRS));

TEST_F(VdpTest, DataWritesAutoIncrementAndWrapAt16K) {
    poke(0x0000, {0x12});
    EXPECT_EQ(peek(0x0000), 0x12);

    poke(0x3FFE, {0xA1, 0xA2, 0xA3});
    EXPECT_EQ(peek(0x3FFE), 0xA1);
    EXPECT_EQ(peek(0x3FFF), 0xA2);
    EXPECT_EQ(peek(0x0000), 0xA3);
    EXPECT_EQ(vdp->write_address, 0x0001);
}

TEST_F(VdpTest, DataReadsAutoIncrementAndWrapAt16K) {
    vdp->vram[0x1234] = 0x11;
    vdp->vram[0x1235] = 0x22;
    control(0x34, 0x12);
    EXPECT_EQ(vdp_read_data(vdp), 0x11);
    EXPECT_EQ(vdp_read_data(vdp), 0x22);

    vdp->vram[0x3FFF] = 0x33;
    vdp->vram[0x0000] = 0x44;
    control(0xFF, 0x3F);
    EXPECT_EQ(vdp_read_data(vdp), 0x33);
    EXPECT_EQ(vdp_read_data(vdp), 0x44);
    EXPECT_EQ(vdp->read_address, 0x0001);
}

// The read-ahead byte: setting the read address fetches the byte there, a
// read returns the byte fetched by the access before it and fetches the
// next, so a byte written in between is read as it was.
TEST_F(VdpTest, DataReadReturnsTheByteFetchedBefore) {
    vdp->vram[0x0100] = 0x11;
    vdp->vram[0x0101] = 0x22;
    vdp->vram[0x0102] = 0x33;
    control(0x00, 0x01);  // read address 0x0100: 0x11 fetched
    poke(0x0100, {0x5A, 0x6B});
    EXPECT_EQ(vdp_read_data(vdp), 0x11);
    EXPECT_EQ(vdp_read_data(vdp), 0x6B) << "0x0101 was fetched by the first read, after the write";
    vdp->vram[0x0102] = 0x44;   // after the second read fetched it
    EXPECT_EQ(vdp_read_data(vdp), 0x33);
    EXPECT_EQ(vdp->read_address, 0x0103);
    EXPECT_EQ(vdp->read_ahead, vdp->vram[0x0103]);
}

TEST_F(VdpTest, ReadAndWriteAddressesAreSeparate) {
    vdp->vram[0x0300] = 0x77;
    control(0x00, 0x42);  // write 0x0200
    control(0x00, 0x03);  // read 0x0300
    vdp_write_data(vdp, 0x66);
    EXPECT_EQ(vdp_read_data(vdp), 0x77);
    EXPECT_EQ(peek(0x0200), 0x66);
}

// A status read or any data-port access between the two bytes of a
// control pair drops the first byte: the next control byte starts a new
// pair. A data write still lands at the write address.
struct PairBreakCase {
    const char *access;
    void (*run)(VdpState *vdp);
};

const PairBreakCase PAIR_BREAKS[] = {
    {"status read", [](VdpState *vdp) { vdp_read_status(vdp); }},
    {"data read", [](VdpState *vdp) { vdp_read_data(vdp); }},
    {"data write", [](VdpState *vdp) { vdp_write_data(vdp, 0x99); }},
};

TEST_F(VdpTest, AccessInsideAPairRestartsThePair) {
    for (const PairBreakCase &c : PAIR_BREAKS) {
        poke(0x0010, {});
        vdp->vram[0x0010] = 0;
        vdp_write_control(vdp, 0x20);  // first byte of a write-address pair
        c.run(vdp);
        EXPECT_EQ(vdp->expect_first_byte, 1) << c.access;
        // 0x34 now counts as a first byte again, so 0x34, 0x12 sets the read address.
        control(0x34, 0x12);
        EXPECT_EQ(vdp->read_address, 0x1234) << c.access;
        EXPECT_EQ(vdp->write_address, c.run == PAIR_BREAKS[2].run ? 0x0011 : 0x0010) << c.access;
    }
    EXPECT_EQ(peek(0x0010), 0x99);
}

struct StatusReadCase {
    uint8_t status, returned, after;
};

// A read returns the status and clears the frame, fifth-sprite and
// collision flags; the sprite number stays.
const StatusReadCase STATUS_READS[] = {
    {0x9F, 0x9F, 0x1F},
    {0xBF, 0xBF, 0x1F},
    {0xE5, 0xE5, 0x05},
    {0x44, 0x44, 0x04},
    {0x20, 0x20, 0x00},
    {0x00, 0x00, 0x00},
};

TEST_F(VdpTest, StatusReadClearsTheThreeFlags) {
    for (const StatusReadCase &c : STATUS_READS) {
        vdp->status = c.status;
        EXPECT_EQ(vdp_read_status(vdp), c.returned);
        EXPECT_EQ(vdp->status, c.after) << std::hex << int(c.status);
    }
}

TEST_F(VdpTest, SecondStatusReadInAFrameShowsFrameFlagClear) {
    set_register(1, 0x00);  // graphics I
    vdp_end_frame(vdp);
    EXPECT_TRUE(vdp_read_status(vdp) & VDP_STATUS_FRAME);
    EXPECT_FALSE(vdp_read_status(vdp) & VDP_STATUS_FRAME);
}

}  // namespace
