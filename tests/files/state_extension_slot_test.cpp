// Save slots of a game that uses a banked cartridge and the Super Game
// Module: the ".stz" holds the record and the extension (zlib reads both),
// and loading the slot brings the bank, the module's RAM and switches and
// its sound chip back.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/state_cart.h"
#include "formats/state_cpu.h"
#include "formats/state_extension.h"
#include "formats/state_format.h"
#include "formats/state_sound.h"
#include "formats/state_gzip.h"
#include "formats/state_section.h"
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
    // The game's jumps left memptr set: the CPU's section follows the
    // extension; the banked cartridge's section names it.
    ASSERT_EQ(content.size(), STATE_FILE_SIZE + STATE_EXTENSION_SIZE + STATE_SOUND_SIZE + STATE_CPU_SECTION_SIZE +
                                  STATE_CART_SECTION_SIZE);
    EXPECT_EQ(std::memcmp(content.data() + STATE_FILE_SIZE, "CWZX", 4), 0);
    StateSection cart;
    ASSERT_TRUE(state_section_find(content.data() + STATE_FILE_SIZE, content.size() - STATE_FILE_SIZE, STATE_CART_TAG,
                                   &cart));
    EXPECT_EQ(cart.payload_size, STATE_CART_PAYLOAD_SIZE);
    EXPECT_EQ(state_names_cart(content.data(), content.size()).size, uint32_t(machine->bank_count) * COLECO_BANK_SIZE);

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
    ASSERT_EQ(bytes.size(), STATE_FILE_SIZE + STATE_EXTENSION_SIZE + STATE_SOUND_SIZE + STATE_CPU_SECTION_SIZE +
                                STATE_CART_SECTION_SIZE);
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

// A banked cartridge's state while another cartridge runs (the program
// started with the state on its command line, or a slot loaded after
// another game): its banks are in no state, so it loads only with that
// cartridge. A slot refuses with a message and changes nothing; a state
// opened as a file finds the cartridge by its game's name in the data
// folder's roms/ or beside the state, and starts it.
class BankedStateElsewhere : public ExtendedSlots {
protected:
    void SetUp() override {
        ExtendedSlots::SetUp();
        ColecoBankedBus bus{{app_->machine}};
        bus.mem_read(0xFFC1);   // bank 1
        ASSERT_EQ(state_save_slot(app_, 2), 0);
        saved = path("save/sav_banked_cart_2.stz");
        ASSERT_TRUE(read_bytes(test_rom_path("banked_cart"), &cart));
        ASSERT_EQ(cart_load(app_, test_rom_path("default").c_str(), false), 0);   // another game
        ASSERT_EQ(app_->machine->bank_count, 0);
    }
    // The refusal: said on standard error, the running game as it was.
    void expect_refused(int result, const std::string &said) {
        EXPECT_EQ(result, STATE_FAIL_CART);
        EXPECT_NE(said.find("its cartridge (64 KB, CRC-32 "), std::string::npos) << said;
        EXPECT_EQ(app_->machine->bank_count, 0);
        EXPECT_STREQ(app_->session.GameName, "default");
        EXPECT_STREQ(state_failure_text(result, 0), "its cartridge is not running");
    }
    void expect_banked_game() {
        EXPECT_EQ(app_->machine->bank_count, 4);
        EXPECT_EQ(app_->machine->bank, 1);
        EXPECT_EQ(app_->machine->memory[0xC020], '1');
        EXPECT_STREQ(app_->session.GameName, "banked_cart");
    }
    std::string saved;
    std::vector<uint8_t> cart;
};

TEST_F(BankedStateElsewhere, ASlotIsRefusedWithAMessage) {
    write_bytes(path("roms/banked_cart.rom"), cart);   // a slot never looks for it
    const std::vector<uint8_t> memory_before(app_->machine->memory, app_->machine->memory + COLECO_MEMORY_SIZE);
    testing::internal::CaptureStderr();
    const int result = state_load_file(app_, saved.c_str());
    expect_refused(result, testing::internal::GetCapturedStderr());
    EXPECT_TRUE(std::vector<uint8_t>(app_->machine->memory, app_->machine->memory + COLECO_MEMORY_SIZE) == memory_before);
}

TEST_F(BankedStateElsewhere, AStateFileFindsItsCartridgeInTheDataFolder) {
    ASSERT_TRUE(write_bytes(path("roms/banked_cart.col"), cart));
    EXPECT_EQ(state_open_file(app_, saved.c_str()), 0);
    expect_banked_game();
}

TEST_F(BankedStateElsewhere, AStateFileFindsItsCartridgeBesideIt) {
    mkdir(path("elsewhere").c_str(), 0755);
    const std::string moved = path("elsewhere/sav_banked_cart_2.stz");
    ASSERT_EQ(rename(saved.c_str(), moved.c_str()), 0);
    ASSERT_TRUE(write_bytes(path("elsewhere/banked_cart.rom"), cart));
    EXPECT_EQ(state_open_file(app_, moved.c_str()), 0);
    expect_banked_game();
}

TEST_F(BankedStateElsewhere, AStateFileWithoutItsCartridgeIsRefused) {
    std::vector<uint8_t> other = cart;
    other[100] ^= 0xFF;   // the same length and name, other bytes
    ASSERT_TRUE(write_bytes(path("roms/banked_cart.rom"), other));
    testing::internal::CaptureStderr();
    const int result = state_open_file(app_, saved.c_str());
    expect_refused(result, testing::internal::GetCapturedStderr());
}

// A banked cartridge's state from before states named their cartridge
// loads as it always did.
TEST_F(BankedStateElsewhere, AnOlderStateWithoutTheSectionStillLoads) {
    ASSERT_EQ(cart_load(app_, test_rom_path("banked_cart").c_str(), false), 0);
    std::vector<uint8_t> content;
    ASSERT_TRUE(read_gzip(saved, &content));
    content.resize(STATE_FILE_SIZE + STATE_EXTENSION_SIZE);
    ASSERT_TRUE(write_bytes(path("save/older.sta"), content));
    EXPECT_EQ(state_load_file(app_, path("save/older.sta").c_str()), 0);
    EXPECT_EQ(app_->machine->bank, 1);
}

}  // namespace
