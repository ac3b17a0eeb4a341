// Save slots of a game that uses a banked cartridge and the Super Game
// Module: the ".stz" holds the record and the extension (zlib reads both),
// and loading the slot brings the bank, the module's RAM and switches and
// its sound chip back.
#include <cstring>
#include <vector>

#include "formats/state_cpu.h"
#include "formats/state_extension.h"
#include "formats/state_format.h"
#include "formats/state_sound.h"
#include "formats/state_gzip.h"
#include "frontend/cart_file.h"
#include "frontend/state.h"
#include "tests/files/files_test_support.h"
#include "test_app.h"

namespace {

class ExtendedSlots : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        ASSERT_TRUE(test_app_power_on(app_));
        ASSERT_EQ(cart_load(app_, test_rom_path("banked_cart").c_str(), false), 0);
        run_frames(app_, 30);
    }
};

TEST_F(ExtendedSlots, SavedSlotBringsEverythingBack) {
    Machine *machine = app_->machine;
    ASSERT_EQ(machine->bank_count, 4);
    ASSERT_EQ(machine->sgm_present, 1) << "the module is in by default";
    ColecoBankedBus bus{{machine}};
    bus.port_write(0x53, 0x01);
    bus.mem_write(0x4567, 0x45);
    bus.port_write(0x50, 8);
    bus.port_write(0x51, 0x0C);
    bus.mem_read(0xFFC1);
    ASSERT_EQ(state_save_slot(app_, 2), 0);

    std::vector<uint8_t> content;
    ASSERT_TRUE(read_gzip(path("save/sav_banked_cart_2.stz"), &content));
    // The game's jumps left memptr set: the CPU's section follows the extension.
    ASSERT_EQ(content.size(), STATE_FILE_SIZE + STATE_EXTENSION_SIZE + STATE_SOUND_SIZE + STATE_CPU_SECTION_SIZE);
    EXPECT_EQ(std::memcmp(content.data() + STATE_FILE_SIZE, "CWZX", 4), 0);

    app_reset_console(app_);
    run_frames(app_, 5);
    ASSERT_EQ(machine->bank, 0);
    ASSERT_EQ(machine->sgm_map, 0);
    ASSERT_EQ(state_load_slot(app_, 2), 0);
    EXPECT_EQ(machine->bank, 1);
    EXPECT_EQ(machine->memory[0xC020], '1');
    EXPECT_EQ(machine->sgm_map, SGM_MAP_UPPER);
    EXPECT_EQ(bus.mem_read(0x4567), 0x45);
    bus.port_write(0x50, 8);
    EXPECT_EQ(bus.port_read(0x52), 0x0C);
}

// A damaged extension is refused: the console keeps running as it was.
TEST_F(ExtendedSlots, DamagedExtensionIsRefused) {
    Machine *machine = app_->machine;
    ColecoBus bus{machine};
    bus.port_write(0x53, 0x01);
    std::vector<uint8_t> bytes(state_extended_size());
    bytes.resize(state_encode_extended(machine, bytes.data()));
    ASSERT_EQ(bytes.size(), STATE_FILE_SIZE + STATE_EXTENSION_SIZE + STATE_SOUND_SIZE + STATE_CPU_SECTION_SIZE);
    bytes[STATE_FILE_SIZE + 4] = 9;   // a version this program does not know
    ASSERT_TRUE(write_bytes(path("save/odd.sta"), bytes));
    const size_t extension_size = bytes.size() - STATE_FILE_SIZE;
    std::vector<uint8_t> stream(state_extended_gzip_capacity(extension_size));
    size_t written = 0;
    ASSERT_TRUE(state_gzip_extended(bytes.data(), bytes.data() + STATE_FILE_SIZE, extension_size, stream.data(),
                                    stream.size(), &written));
    stream.resize(written);
    ASSERT_TRUE(write_bytes(path("save/odd.stz"), stream));
    bus.port_write(0x53, 0x00);
    const uint8_t bank_before = static_cast<uint8_t>(machine->bank);
    const std::vector<uint8_t> memory_before(machine->memory, machine->memory + COLECO_MEMORY_SIZE);
    EXPECT_NE(state_load_file(app_, path("save/odd.sta").c_str()), 0);
    EXPECT_NE(state_load_file(app_, path("save/odd.stz").c_str()), 0);
    EXPECT_EQ(machine->sgm_map, 0);
    EXPECT_EQ(machine->bank, bank_before);
    EXPECT_TRUE(std::vector<uint8_t>(machine->memory, machine->memory + COLECO_MEMORY_SIZE) == memory_before);
}

}  // namespace
