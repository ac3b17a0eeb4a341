// Machine start in a temporary home folder: the BIOS and start cartridge
// it needs, and a start after which the loop's frames run the CPU.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/machine.h"
#include "frontend/app.h"
#include "test_app.h"

namespace {

class ColecoStart : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/coleco_start_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        app_ = test_app_new();
        ASSERT_NE(app_, nullptr);   // the program makes its App, the machine's frame with it, before the start
        std::snprintf(app_->session.HomeDir, sizeof app_->session.HomeDir, "%s", home_.c_str());
    }
    void TearDown() override {
        std::filesystem::remove_all(home_);   // with whatever per-game folders the start made
        test_app_delete(app_);
    }
    void write_file(const char *name, const std::vector<uint8_t> &bytes) {
        FILE *file = std::fopen((home_ + "/" + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        if (!bytes.empty()) {
            EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        }
        std::fclose(file);
    }
    uint8_t mem_read(uint16_t address) const { return ColecoBus{app_->machine}.mem_read(address); }
    std::string home_;
    App *app_ = nullptr;
};

// A BIOS that stores 0x5A at 0x6000 and halts.
std::vector<uint8_t> marking_bios(size_t size) {
    std::vector<uint8_t> bios(size, 0x00);
    const uint8_t code[] = {0x3E, 0x5A, 0x32, 0x00, 0x60, 0x76};   // LD A,0x5A; LD (0x6000),A; HALT
    std::copy(code, code + std::min(sizeof code, size), bios.begin());
    return bios;
}

std::vector<uint8_t> cartridge(size_t size, uint8_t first, uint8_t second) {
    std::vector<uint8_t> cart(size, 0xC9);
    if (size > 0) cart[0] = first;
    if (size > 1) cart[1] = second;
    return cart;
}

TEST_F(ColecoStart, RefusesToStartWithoutItsFiles) {
    struct Row {
        const char *situation;
        int bios_size;      // -1: no coleco.rom
        int cart_size;      // -1: no default.rom
        uint8_t header[2];
    };
    const Row rows[] = {
        {"no coleco.rom", -1, 8192, {0x55, 0xAA}},
        {"empty coleco.rom", 0, 8192, {0x55, 0xAA}},
        {"coleco.rom one byte short", 8191, 8192, {0x55, 0xAA}},
        {"no default.rom", 8192, -1, {0x55, 0xAA}},
        {"default.rom without a cartridge header", 8192, 8192, {0x00, 0x00}},
        {"default.rom shorter than 4096 bytes", 8192, 4095, {0xAA, 0x55}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.situation);
        std::remove((home_ + "/coleco.rom").c_str());
        std::remove((home_ + "/default.rom").c_str());
        if (row.bios_size >= 0) write_file("coleco.rom", marking_bios(row.bios_size));
        if (row.cart_size >= 0) write_file("default.rom", cartridge(row.cart_size, row.header[0], row.header[1]));
        EXPECT_FALSE(app_power_on(app_));
        EXPECT_NE(mem_read(0x7C00), 0x5A) << "the CPU ran";
    }
}

TEST_F(ColecoStart, LoadsBothFilesAndRunsTheBios) {
    std::vector<uint8_t> bios = marking_bios(8192 + 100);   // bytes past 8 KB are not read
    bios[0x1FFF] = 0xEE;
    bios[0x2000] = 0x11;
    write_file("coleco.rom", bios);
    write_file("default.rom", cartridge(4096, 0xAA, 0x55));

    app_->machine->cpu.auto_clear_request = 1;   // as a run before may leave them
    app_->machine->cpu.reserved_flag = 1;
    EXPECT_TRUE(app_power_on(app_));
    EXPECT_EQ(app_->machine->cpu.auto_clear_request, 0);
    EXPECT_EQ(app_->machine->cpu.reserved_flag, 0);
    for (int frame = 0; frame < 2; frame++) {   // the loop's first two frames
        machine_run_frame(app_->machine);
    }

    EXPECT_EQ(mem_read(0x1FFF), 0xEE);
    EXPECT_EQ(mem_read(0x2000), 0xFF);
    EXPECT_EQ(mem_read(0x8000), 0xAA);
    EXPECT_EQ(mem_read(0x8FFF), 0xC9);
    EXPECT_EQ(mem_read(0x9000), 0xFF);
    EXPECT_EQ(mem_read(0x7C00), 0x5A);    // the BIOS ran on the reset CPU
    EXPECT_EQ(app_->machine->scanline, 192);      // and the frames ran too
    EXPECT_STREQ(app_->session.GameName, "default");
    EXPECT_EQ(app_->machine->vdp.vram[0x3FFF], 0xFF);
    const struct {
        int index;
        uint16_t rgb565;
    } palette[] = {{0, 0x0000}, {2, 0x2604}, {4, 0x211C}, {15, 0xE71C}};
    for (const auto &entry : palette) EXPECT_EQ(app_->machine->vdp.palette565[entry.index], entry.rgb565) << entry.index;
}

}  // namespace
