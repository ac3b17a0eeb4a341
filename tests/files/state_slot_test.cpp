// Save slots: a whole console saved and restored, the file layout, the slot
// table and the thumbnails beside the states.
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/mixer.h"
#include "core/coleco.h"
#include "core/psg.h"
#include "core/vdp.h"
#include "core/z80.h"
#include "formats/picture.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "formats/state_format.h"
#include "tests/files/files_test_support.h"

namespace {

// Everything a state file carries, copied out of the running console.
struct ConsoleSnapshot {
    Z80State cpu;
    PsgState psg;
    uint8_t joystick_mode;
    uint16_t controller[2];
    uint8_t scanline;
    uint8_t reg[8];
    uint8_t status;
    uint16_t read_address, write_address;
    uint8_t expect_first_byte, mode, text_colour, backdrop_colour;
    uint32_t tables[5];
    std::vector<uint8_t> memory, vram;
};

ConsoleSnapshot snapshot() {
    ConsoleSnapshot s;
    s.cpu = z80_state;
    s.psg = psg_state;
    s.joystick_mode = coleco_state.joystick_mode;
    s.controller[0] = coleco_state.controller[0];
    s.controller[1] = coleco_state.controller[1];
    s.scanline = coleco_state.scanline;
    std::memcpy(s.reg, vdp_state.reg, sizeof s.reg);
    s.status = vdp_state.status;
    s.read_address = vdp_state.read_address;
    s.write_address = vdp_state.write_address;
    s.expect_first_byte = vdp_state.expect_first_byte;
    s.mode = vdp_state.mode;
    s.text_colour = vdp_state.text_colour;
    s.backdrop_colour = vdp_state.backdrop_colour;
    const uint32_t tables[5] = {vdp_state.pattern_table, vdp_state.name_table, vdp_state.colour_table,
                                vdp_state.sprite_pattern_table, vdp_state.sprite_attribute_table};
    std::memcpy(s.tables, tables, sizeof tables);
    s.memory.assign(coleco_state.memory, coleco_state.memory + COLECO_MEMORY_SIZE);
    s.vram.assign(vdp_state.vram, vdp_state.vram + VDP_VRAM_SIZE);
    return s;
}

void expect_console_is(const ConsoleSnapshot &s) {
    EXPECT_EQ(std::memcmp(&z80_state, &s.cpu, sizeof s.cpu), 0) << "CPU registers";
    EXPECT_EQ(std::memcmp(&psg_state, &s.psg, sizeof s.psg), 0) << "sound generator";
    EXPECT_EQ(coleco_state.joystick_mode, s.joystick_mode);
    EXPECT_EQ(coleco_state.controller[0], s.controller[0]);
    EXPECT_EQ(coleco_state.controller[1], s.controller[1]);
    EXPECT_EQ(coleco_state.scanline, s.scanline);
    EXPECT_EQ(std::memcmp(vdp_state.reg, s.reg, sizeof s.reg), 0) << "video registers";
    EXPECT_EQ(vdp_state.status, s.status);
    EXPECT_EQ(vdp_state.read_address, s.read_address);
    EXPECT_EQ(vdp_state.write_address, s.write_address);
    EXPECT_EQ(vdp_state.expect_first_byte, s.expect_first_byte);
    EXPECT_EQ(vdp_state.mode, s.mode);
    EXPECT_EQ(vdp_state.text_colour, s.text_colour);
    EXPECT_EQ(vdp_state.backdrop_colour, s.backdrop_colour);
    const uint32_t tables[5] = {vdp_state.pattern_table, vdp_state.name_table, vdp_state.colour_table,
                                vdp_state.sprite_pattern_table, vdp_state.sprite_attribute_table};
    EXPECT_EQ(std::memcmp(tables, s.tables, sizeof tables), 0) << "table bases";
    EXPECT_TRUE(std::equal(s.memory.begin(), s.memory.end(), coleco_state.memory)) << "address space";
    EXPECT_TRUE(std::equal(s.vram.begin(), s.vram.end(), vdp_state.vram)) << "video memory";
}

// Changes every part of the console a state restores.
void scramble_console() {
    run_frames(7);
    coleco_state.controller[0] = 0x1234;
    coleco_state.controller[1] = 0x4321;
    coleco_state.joystick_mode ^= 1;
    std::memset(coleco_state.memory + COLECO_RAM_START, 0xA5, COLECO_RAM_AREA);
    std::memset(vdp_state.vram, 0x5A, VDP_VRAM_SIZE);
    vdp_state.reg[7] = 0x3C;
    vdp_state.name_table = 0x3C00;
    z80_state.hl2.w = 0xBEEF;
    psg_state.volume[2] = 99;
}

class StateSlots : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        boot_demo(30);
    }
};

TEST_F(StateSlots, SlotThreeRestoresTheWholeConsole) {
    coleco_state.controller[0] = 0xBFBF;   // FIRE2 and FIRE1 held on controller 1
    coleco_state.controller[1] = 0xFEFF;   // up on controller 2
    coleco_state.joystick_mode = 1;
    const ConsoleSnapshot saved = snapshot();
    ASSERT_EQ(state_save_slot(3), 0);
    EXPECT_EQ(folder_entries(path("save")),
              (std::vector<std::string>{"sav_default_3.png", "sav_default_3.stz"}));

    scramble_console();
    ASSERT_EQ(state_load_slot(3), 0);
    expect_console_is(saved);
}

TEST_F(StateSlots, LoadedStateRunsOnAsTheSavedOneDid) {
    ASSERT_EQ(state_save_slot(1), 0);
    const uint16_t stop_vector = coleco_stopped_vector;   // the harness holds it outside the console
    run_frames(40);
    const ConsoleSnapshot later = snapshot();
    scramble_console();
    ASSERT_EQ(state_load_slot(1), 0);
    coleco_stopped_vector = stop_vector;
    run_frames(40);
    expect_console_is(later);
}

TEST_F(StateSlots, FileLayout) {
    vdp_state.name_table = 2048;
    vdp_state.colour_table = 8192;
    vdp_state.write_address = 0x1234;
    vdp_state.read_address = 0xFEDC;
    coleco_state.controller[0] = 0xAB12;
    coleco_state.controller[1] = 0xCD34;
    coleco_state.joystick_mode = 1;
    coleco_state.scanline = 192;
    psg_state.latch = 0x9C;
    psg_state.sink_slot = 0xDEADBEEF;
    ASSERT_EQ(state_save_slot(0), 0);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_gzip(path("save/sav_default_0.stz"), &bytes));
    ASSERT_EQ(bytes.size(), 82096u);
    auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(std::memcmp(bytes.data(), &z80_state, 76), 0);
    EXPECT_EQ(bytes[76 + 41], 0x9C);           // latch inside the sound block
    EXPECT_EQ(u32(76 + 44), 0u);               // sink slot written as 0
    EXPECT_EQ(bytes[124], 1);
    EXPECT_EQ(bytes[125], 0);
    EXPECT_EQ(u16(126), 0xAB12);
    EXPECT_EQ(u16(128), 0xCD34);
    EXPECT_EQ(u16(130), 0);
    EXPECT_EQ(u32(132), vdp_state.pattern_table);
    EXPECT_EQ(u32(136), 2048u);
    EXPECT_EQ(u32(140), 8192u);
    EXPECT_EQ(u32(144), vdp_state.sprite_pattern_table);
    EXPECT_EQ(u32(148), vdp_state.sprite_attribute_table);
    EXPECT_EQ(u32(152), 0x1234u);
    EXPECT_EQ(u32(156), 0xFEDCu);
    EXPECT_EQ(bytes[160], vdp_state.expect_first_byte);
    EXPECT_EQ(bytes[161], vdp_state.text_colour);
    EXPECT_EQ(bytes[162], vdp_state.backdrop_colour);
    EXPECT_EQ(bytes[163], vdp_state.mode);
    EXPECT_EQ(bytes[164], 192);
    EXPECT_EQ(std::memcmp(&bytes[165], vdp_state.reg, 8), 0);
    EXPECT_EQ(bytes[173], vdp_state.status);
    EXPECT_EQ(u16(174), 0);
    EXPECT_EQ(std::memcmp(&bytes[176], coleco_state.memory, 65536), 0);
    EXPECT_EQ(std::memcmp(&bytes[176 + 65536], vdp_state.vram, 16384), 0);
    psg_state.sink_slot = 0;
}

// The mixer plays what the restored sound generator holds from the first
// frame on, not only the channels the game changes afterwards.
TEST_F(StateSlots, LoadedSoundPlaysAtOnce) {
    psg_write(&psg_state, 0xA5);   // tone latch of channel 1
    psg_write(&psg_state, 0x10);   // its period: 500 Hz
    psg_write(&psg_state, 0xB0);   // channel 1 at full volume
    psg_sync(&psg_state, 2);       // handed to the mixer, as at a frame end
    ASSERT_EQ(mixer_channels[1].volume.load(), 240);
    const auto mixer_now = [] {
        std::vector<int64_t> channels;
        for (const MixerChannel &c : mixer_channels) {
            channels.insert(channels.end(), {c.step.load(), c.step_fraction.load(), c.volume.load()});
        }
        return channels;
    };
    const std::vector<int64_t> playing = mixer_now();
    ASSERT_EQ(state_save_slot(2), 0);

    coleco_reset();   // silences the mixer
    ASSERT_EQ(mixer_channels[1].volume.load(), 0);
    ASSERT_EQ(state_load_slot(2), 0);
    EXPECT_EQ(mixer_now(), playing);
}

// An uncompressed ".sta" holds the same bytes and must hold all of them.
TEST_F(StateSlots, UncompressedFileMustBeComplete) {
    ASSERT_EQ(state_save_slot(2), 0);
    const ConsoleSnapshot saved = snapshot();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_gzip(path("save/sav_default_2.stz"), &bytes));
    ASSERT_TRUE(write_bytes(path("save/whole.sta"), bytes));
    bytes.pop_back();
    ASSERT_TRUE(write_bytes(path("save/short.STA"), bytes));

    scramble_console();
    const ConsoleSnapshot scrambled = snapshot();
    EXPECT_NE(state_load_file(path("save/short.STA").c_str()), 0);
    expect_console_is(scrambled);
    EXPECT_EQ(state_load_file(path("save/whole.sta").c_str()), 0);
    expect_console_is(saved);
}

// ".stz" in any case is the gzip kind.
TEST_F(StateSlots, CompressedKindInAnyCase) {
    ASSERT_EQ(state_save_slot(2), 0);
    const ConsoleSnapshot saved = snapshot();
    std::vector<uint8_t> stream;
    ASSERT_TRUE(read_bytes(path("save/sav_default_2.stz"), &stream));
    ASSERT_TRUE(write_bytes(path("save/copy.StZ"), stream));
    scramble_console();
    EXPECT_EQ(state_load_file(path("save/copy.StZ").c_str()), 0);
    expect_console_is(saved);
}

TEST_F(StateSlots, SlotTableFollowsSaveLoadAndDelete) {
    ASSERT_EQ(state_save_slot(0), 0);
    ASSERT_EQ(state_save_slot(2), 0);
    EXPECT_EQ(settings.slots[0].used, 1);
    EXPECT_EQ(settings.slots[0].has_thumb, 1);
    EXPECT_EQ(settings.slots[2].used, 1);
    EXPECT_NE(settings.slots[2].mtime, 0);
    EXPECT_EQ(settings.slots[1].used, 0);

    settings.slots[2].used = 7;   // a load leaves the table alone
    ASSERT_EQ(state_load_slot(2), 0);
    EXPECT_EQ(settings.slots[2].used, 7);

    game_files_select("default");   // the table read from the disk again
    for (int slot : {0, 2}) {
        EXPECT_EQ(settings.slots[slot].used, 1);
        EXPECT_EQ(settings.slots[slot].has_thumb, 1);
    }
    EXPECT_EQ(settings.slots[1].used, 0);

    // Slot 0 keeps its thumbnail file, the others lose theirs.
    ASSERT_EQ(state_delete_slot(0), 0);
    ASSERT_EQ(state_delete_slot(2), 0);
    EXPECT_EQ(folder_entries(path("save")), std::vector<std::string>{"sav_default_0.png"});
    for (int slot : {0, 2}) {
        EXPECT_EQ(settings.slots[slot].used, 0);
        EXPECT_EQ(settings.slots[slot].has_thumb, 0);
        EXPECT_EQ(settings.slots[slot].mtime, 0);
    }
    game_files_select("default");   // a thumbnail without its state is not shown
    EXPECT_EQ(settings.slots[0].used, 0);
    EXPECT_EQ(settings.slots[0].has_thumb, 0);

    EXPECT_NE(state_delete_slot(2), 0);   // nothing left to delete
    EXPECT_NE(state_load_slot(2), 0);
}

TEST_F(StateSlots, SlotsOutsideZeroToFourFail) {
    EXPECT_EQ(state_save_slot(5), 1);
    EXPECT_EQ(state_save_slot(-1), 1);
    EXPECT_NE(state_load_slot(5), 0);
    EXPECT_NE(state_delete_slot(5), 0);
    EXPECT_TRUE(folder_entries(path("save")).empty());
}

// The thumbnail is the picture at half size, read back into the slot's surface.
TEST_F(StateSlots, ThumbnailIsTheHalvedPicture) {
    ASSERT_EQ(state_save_slot(4), 0);
    SDL_Surface *thumb = settings.slots[4].thumbnail;
    const auto pixel = [](SDL_Surface *s, int x, int y) {
        return reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(s->pixels) + y * s->pitch)[x];
    };
    const auto thumb_pixels = [&] {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < APP_THUMB_HEIGHT; ++y)
            for (int x = 0; x < APP_THUMB_WIDTH; ++x) pixels.push_back(pixel(thumb, x, y));
        return pixels;
    };
    const std::vector<uint16_t> written = thumb_pixels();
    EXPECT_EQ(written[52 * APP_THUMB_WIDTH + 68], pixel(stretch_surface, 136, 104));

    SDL_FillRect(thumb, nullptr, 0);
    settings.slots[4].has_thumb = 0;
    game_files_select("default");
    EXPECT_EQ(settings.slots[4].has_thumb, 1);
    EXPECT_EQ(thumb_pixels(), written);   // RGB565 survives the 8-bit PNG exactly
}

TEST_F(StateSlots, DamagedThumbnailLeavesTheSlotWithoutPicture) {
    ASSERT_EQ(state_save_slot(1), 0);
    ASSERT_TRUE(write_text(path("save/sav_default_1.png"), "not a picture"));
    game_files_select("default");
    EXPECT_EQ(settings.slots[1].used, 1);
    EXPECT_EQ(settings.slots[1].has_thumb, 0);
}

// Opening a state file from the browser makes its game current and loads
// that game's own files.
TEST_F(StateSlots, OpeningAStateFileSelectsItsGame) {
    std::snprintf(settings.GameName, sizeof settings.GameName, "pacman");
    ASSERT_EQ(state_save_slot(2), 0);
    const ConsoleSnapshot saved = snapshot();
    ASSERT_TRUE(write_text(path("set/pacman.set"), "cv_speed_limiter=42\n"));
    ASSERT_TRUE(write_text(path("cht/pacman.cht"), "1,7020,5,Lives\n"));
    std::snprintf(settings.GameName, sizeof settings.GameName, "other");
    scramble_console();

    ASSERT_EQ(state_open_file(path("save/sav_pacman_2.stz").c_str()), 0);
    expect_console_is(saved);
    EXPECT_STREQ(settings.GameName, "pacman");
    EXPECT_EQ(settings.slots[2].used, 1);
    EXPECT_EQ(settings.cv_speed_limiter, 42);
    EXPECT_EQ(settings.cheats[0].address, 0x7020);

    EXPECT_NE(state_open_file(path("save/sav_other_2.stz").c_str()), 0);
    EXPECT_STREQ(settings.GameName, "pacman");   // a refused file changes nothing
}

struct GameNameCase {
    const char *given;
    const char *game;
};

const GameNameCase GAME_NAMES[] = {
    {"roms/pacman", "pacman"},
    {"pacman", "pacman"},
    {"", "default"},
    {"roms/", "default"},
    {"save/sav_pacman_2", "pacman"},
    {"SAV_pacman_5", "pacman"},
    {"sav_my_game_1", "my_game"},
    {"roms/sav_x_9", "sav_x_9"},
    {"sav_x_", "sav_x_"},
    {"sav_nounderscore", "sav_nounderscore"},
    {"sav__0", "default"},
    {"savegame_1", "savegame_1"},
};

TEST_F(StateSlots, GameNameRules) {
    for (const GameNameCase &row : GAME_NAMES) {
        SCOPED_TRACE(row.given);
        game_files_select(row.given);
        EXPECT_STREQ(settings.GameName, row.game);
    }
    game_files_select(std::string(300, 'n').c_str());
    EXPECT_EQ(std::strlen(settings.GameName), 255u);
}

TEST_F(StateSlots, CommentFlagFollowsTheCommentFile) {
    ASSERT_TRUE(write_text(path("txt/pacman.txt"), "a fine game\n"));
    game_files_select("roms/pacman");
    EXPECT_EQ(settings.comment_exists, 1);
    game_files_select("roms/galaxian");
    EXPECT_EQ(settings.comment_exists, 0);
}

}  // namespace
