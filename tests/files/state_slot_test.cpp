// Save slots: a whole console saved and restored, the file layout, the slot
// table and the thumbnails beside the states.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/machine.h"
#include "formats/state_format.h"
#include "formats/state_line.h"
#include "formats/state_sound.h"
#include "frontend/app.h"
#include "frontend/state.h"
#include "platform/platform_surface.h"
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
    // Pattern, name, colour, sprite pattern and sprite attribute table, in the order that
    // snapshot() and expect_console_is() both use.
    uint32_t tables[5];
    // Own copies of both memories, so they keep the old content while the machine runs on or is
    // scrambled.
    std::vector<uint8_t> memory, vram;
};

// Copies values and keeps no pointer into the machine. A running frame changes many of these
// fields, so take it right beside the save or load it belongs to.
ConsoleSnapshot snapshot(const Machine *m) {
    const VdpState &vdp = m->vdp;
    ConsoleSnapshot s;
    s.cpu = m->cpu;
    s.psg = m->psg;
    s.joystick_mode = m->joystick_mode;
    s.controller[0] = m->controller[0];
    s.controller[1] = m->controller[1];
    s.scanline = m->scanline;
    std::memcpy(s.reg, vdp.reg, sizeof s.reg);
    s.status = vdp.status;
    s.read_address = vdp.read_address;
    s.write_address = vdp.write_address;
    s.expect_first_byte = vdp.expect_first_byte;
    s.mode = vdp.mode;
    s.text_colour = vdp.text_colour;
    s.backdrop_colour = vdp.backdrop_colour;
    const uint32_t tables[5] = {vdp.pattern_table, vdp.name_table, vdp.colour_table, vdp.sprite_pattern_table,
                                vdp.sprite_attribute_table};
    std::memcpy(s.tables, tables, sizeof tables);
    s.memory.assign(m->memory, m->memory + COLECO_MEMORY_SIZE);
    s.vram.assign(vdp.vram, vdp.vram + VDP_VRAM_SIZE);
    return s;
}

// Compares part by part with checks that do not stop the test, so one run reports all the parts
// that differ. Call it before any further frame runs.
void expect_console_is(const Machine *m, const ConsoleSnapshot &s) {
    const VdpState &vdp = m->vdp;
    // memptr travels in the extension alone: a record by itself loads with 0.
    Z80State cpu = m->cpu, saved_cpu = s.cpu;
    // Cleared in two local copies; the machine and the snapshot keep their own values.
    cpu.memptr = saved_cpu.memptr = 0;
    EXPECT_EQ(std::memcmp(&cpu, &saved_cpu, sizeof cpu), 0) << "CPU registers";
    EXPECT_EQ(std::memcmp(&m->psg, &s.psg, sizeof s.psg), 0) << "sound generator";
    EXPECT_EQ(m->joystick_mode, s.joystick_mode);
    EXPECT_EQ(m->controller[0], s.controller[0]);
    EXPECT_EQ(m->controller[1], s.controller[1]);
    EXPECT_EQ(m->scanline, s.scanline);
    EXPECT_EQ(std::memcmp(vdp.reg, s.reg, sizeof s.reg), 0) << "video registers";
    EXPECT_EQ(vdp.status, s.status);
    EXPECT_EQ(vdp.read_address, s.read_address);
    EXPECT_EQ(vdp.write_address, s.write_address);
    EXPECT_EQ(vdp.expect_first_byte, s.expect_first_byte);
    EXPECT_EQ(vdp.mode, s.mode);
    EXPECT_EQ(vdp.text_colour, s.text_colour);
    EXPECT_EQ(vdp.backdrop_colour, s.backdrop_colour);
    const uint32_t tables[5] = {vdp.pattern_table, vdp.name_table, vdp.colour_table, vdp.sprite_pattern_table,
                                vdp.sprite_attribute_table};
    EXPECT_EQ(std::memcmp(tables, s.tables, sizeof tables), 0) << "table bases";
    EXPECT_TRUE(std::equal(s.memory.begin(), s.memory.end(), m->memory)) << "address space";
    EXPECT_TRUE(std::equal(s.vram.begin(), s.vram.end(), vdp.vram)) << "video memory";
}

// Changes every part of the console a state restores.
void scramble_console(App *app) {
    // The frames run first: afterwards the game could overwrite the values planted below.
    run_frames(app, 7);
    Machine *m = app->machine;
    m->controller[0] = 0x1234;
    m->controller[1] = 0x4321;
    // Flipped rather than set, so it differs from the saved mode whichever that was.
    m->joystick_mode ^= 1;
    // Only the RAM area is filled, not the whole address space, which also holds the program the
    // console runs.
    std::memset(m->memory + COLECO_RAM_START, 0xA5, COLECO_RAM_AREA);
    std::memset(m->vdp.vram, 0x5A, VDP_VRAM_SIZE);
    m->vdp.reg[7] = 0x3C;
    m->vdp.name_table = 0x3C00;
    m->cpu.hl2.w = 0xBEEF;
    m->psg.volume[2] = 99;
}

// Starts each case with the demo 30 frames in, so the saved console has been running and is not
// fresh from power-on.
class StateSlots : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        boot_demo(app_, 30);
        machine_ = app_->machine;
    }
    // Borrowed from app_ for shorter lines and set after the boot; the fixture does not free it.
    Machine *machine_ = nullptr;
};

TEST_F(StateSlots, SlotThreeRestoresTheWholeConsole) {
    machine_->controller[0] = 0xBFBF;   // FIRE2 and FIRE1 held on controller 1
    machine_->controller[1] = 0xFEFF;   // up on controller 2
    machine_->joystick_mode = 1;
    const ConsoleSnapshot saved = snapshot(machine_);
    ASSERT_EQ(state_save_slot(app_, 3), 0);
    // Slots count from 0 in file names, and "default" is the demo's game name. The exact list also
    // shows that no temporary file stays behind.
    EXPECT_EQ(folder_entries(path("save")),
              (std::vector<std::string>{"sav_default_3.png", "sav_default_3.stz"}));

    // Without this the console would still equal the snapshot, and a load that did nothing would
    // pass.
    scramble_console(app_);
    ASSERT_EQ(state_load_slot(app_, 3), 0);
    expect_console_is(machine_, saved);
}

// Runs 40 frames after the save and again 40 after the load, and both must end alike. This catches
// a value that looks right at once but sends the game another way later, such as a wrong cycle
// counter.
TEST_F(StateSlots, LoadedStateRunsOnAsTheSavedOneDid) {
    ASSERT_EQ(state_save_slot(app_, 1), 0);
    run_frames(app_, 40);
    const ConsoleSnapshot later = snapshot(machine_);
    scramble_console(app_);
    ASSERT_EQ(state_load_slot(app_, 1), 0);
    run_frames(app_, 40);
    expect_console_is(machine_, later);
}

TEST_F(StateSlots, FileLayout) {
    // Values planted straight into the machine, different from each other so that swapped fields
    // show up. No frame runs before the save, so they reach the file as written here.
    machine_->vdp.name_table = 2048;
    machine_->vdp.colour_table = 8192;
    machine_->vdp.write_address = 0x1234;
    machine_->vdp.read_address = 0xFEDC;
    machine_->controller[0] = 0xAB12;
    machine_->controller[1] = 0xCD34;
    machine_->joystick_mode = 1;
    machine_->scanline = 192;
    machine_->cpu.cycles_left = 0;             // the frame end, its rest due
    machine_->psg.latch = 0x9C;
    // Not zero on purpose: the zero expected in the file then proves that the save clears the
    // field.
    machine_->psg.sink_slot = 0xDEADBEEF;
    ASSERT_EQ(state_save_slot(app_, 0), 0);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_gzip(path("save/sav_default_0.stz"), &bytes));
    // 176 bytes of header, 65536 of address space and 16384 of video memory make 82096.
    ASSERT_EQ(bytes.size(), 82096u + STATE_SOUND_SIZE);   // the record, then the running sound
    // Numbers are stored low byte first: 0x12 at 126 and 0xAB at 127 read as 0xAB12.
    auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    // The CPU block expected in the file: the live registers with the two fields the record treats
    // differently.
    Z80State cpu = machine_->cpu;
    cpu.memptr = 0;                            // the record leaves memptr to the extension
    cpu.cycles_per_slice = STATE_RECORD_BLANK_BUDGET_NTSC;   // the blank as earlier builds wrote it
    EXPECT_EQ(std::memcmp(bytes.data(), &cpu, 76), 0);
    EXPECT_EQ(bytes[76 + 41], 0x9C);           // latch inside the sound block
    // Offset 120, the last four bytes of the sound block, which runs from 76 to 123.
    EXPECT_EQ(u32(76 + 44), 0u);               // sink slot written as 0
    // The joystick mode; the zero byte after it keeps the controllers at an even offset.
    EXPECT_EQ(bytes[124], 1);
    EXPECT_EQ(bytes[125], 0);
    EXPECT_EQ(u16(126), 0xAB12);
    EXPECT_EQ(u16(128), 0xCD34);
    // Two filler bytes, so that the 32-bit table bases start at 132, a multiple of four.
    EXPECT_EQ(u16(130), 0);
    EXPECT_EQ(u32(132), machine_->vdp.pattern_table);
    EXPECT_EQ(u32(136), 2048u);
    EXPECT_EQ(u32(140), 8192u);
    EXPECT_EQ(u32(144), machine_->vdp.sprite_pattern_table);
    EXPECT_EQ(u32(148), machine_->vdp.sprite_attribute_table);
    // The write address comes before the read address. Both are 16 bits wide in the machine but
    // take four bytes here, so reading 32 bits also checks that the upper half is zero.
    EXPECT_EQ(u32(152), 0x1234u);
    EXPECT_EQ(u32(156), 0xFEDCu);
    EXPECT_EQ(bytes[160], machine_->vdp.expect_first_byte);
    EXPECT_EQ(bytes[161], machine_->vdp.text_colour);
    EXPECT_EQ(bytes[162], machine_->vdp.backdrop_colour);
    EXPECT_EQ(bytes[163], machine_->vdp.mode);
    EXPECT_EQ(bytes[164], 192);
    EXPECT_EQ(std::memcmp(&bytes[165], machine_->vdp.reg, 8), 0);
    EXPECT_EQ(bytes[173], machine_->vdp.status);
    // Filler again, bringing the header to 176 bytes, where the address space begins.
    EXPECT_EQ(u16(174), 0);
    EXPECT_EQ(std::memcmp(&bytes[176], machine_->memory, 65536), 0);
    EXPECT_EQ(std::memcmp(&bytes[176 + 65536], machine_->vdp.vram, 16384), 0);
}

// The restored sound plays from the first frame on, sample for sample as
// it would have gone on: the chips' counters, noise register and the
// output's pending steps come back with the state.
TEST_F(StateSlots, LoadedSoundPlaysOnExactly) {
    // The sound is set up through the console's port, as a game would do it, and not by poking the
    // chip's fields.
    ColecoBus bus{machine_};
    for (uint8_t value : {0xA5, 0x10, 0xB0, 0xE1, 0xF4}) {   // tone 1 at 500 Hz, loud; periodic noise
        bus.port_write(0xFF, value);
    }
    // Gives the sound of the next three frames alone. It moves the machine on, so each call must
    // start from the state meant to be compared.
    const auto next_frames = [&] {
        std::vector<int16_t> samples(2 * 4096);   // stereo
        // Reads until nothing is left; older samples in the queue would otherwise shift the two
        // recordings against each other.
        while (machine_read_audio(machine_, samples.data(), 4096) != 0) {   // what is made already
        }
        for (int frame = 0; frame < 3; ++frame) machine_run_frame(machine_);
        // The read returns a count of stereo pairs, so the vector is cut to twice that number of
        // values.
        samples.resize(2 * machine_read_audio(machine_, samples.data(), 4096));
        return samples;
    };
    // One frame with the new notes before the save, so the chip is caught in the middle of
    // playing.
    machine_run_frame(machine_);
    ASSERT_EQ(state_save_slot(app_, 2), 0);
    const std::vector<int16_t> playing = next_frames();
    // Two silent recordings would match whatever the load did.
    ASSERT_TRUE(std::any_of(playing.begin(), playing.end(), [](int16_t s) { return s != 0; }));

    // The reset and one frame take the sound chip away from the saved point, so the match below
    // has to come from the file.
    app_reset_console(app_);
    machine_run_frame(machine_);
    ASSERT_EQ(state_load_slot(app_, 2), 0);
    EXPECT_EQ(next_frames(), playing);
}

// An uncompressed ".sta" holds the same bytes and must hold all of them.
TEST_F(StateSlots, UncompressedFileMustBeComplete) {
    ASSERT_EQ(state_save_slot(app_, 2), 0);
    const ConsoleSnapshot saved = snapshot(machine_);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_gzip(path("save/sav_default_2.stz"), &bytes));
    ASSERT_TRUE(write_bytes(path("save/whole.sta"), bytes));
    // The content includes the running sound behind the record, so the missing byte is the last of
    // that part: the record itself is still whole.
    bytes.pop_back();
    ASSERT_TRUE(write_bytes(path("save/short.STA"), bytes));

    scramble_console(app_);
    // A second snapshot, because the refused file must leave the scrambled console as it is, not
    // bring back the saved one.
    const ConsoleSnapshot scrambled = snapshot(machine_);
    EXPECT_NE(state_load_file(app_, path("save/short.STA").c_str()), 0);
    expect_console_is(machine_, scrambled);
    EXPECT_EQ(state_load_file(app_, path("save/whole.sta").c_str()), 0);
    expect_console_is(machine_, saved);
}

// ".stz" in any case is the gzip kind.
TEST_F(StateSlots, CompressedKindInAnyCase) {
    ASSERT_EQ(state_save_slot(app_, 2), 0);
    const ConsoleSnapshot saved = snapshot(machine_);
    std::vector<uint8_t> stream;
    // The compressed bytes are copied as they are, without unpacking, so only the name differs
    // from the slot's file.
    ASSERT_TRUE(read_bytes(path("save/sav_default_2.stz"), &stream));
    ASSERT_TRUE(write_bytes(path("save/copy.StZ"), stream));
    scramble_console(app_);
    EXPECT_EQ(state_load_file(app_, path("save/copy.StZ").c_str()), 0);
    expect_console_is(machine_, saved);
}

TEST_F(StateSlots, SlotTableFollowsSaveLoadAndDelete) {
    ASSERT_EQ(state_save_slot(app_, 0), 0);
    ASSERT_EQ(state_save_slot(app_, 2), 0);
    EXPECT_EQ(app_->session.slots[0].used, 1);
    EXPECT_EQ(app_->session.slots[0].has_thumb, 1);
    EXPECT_EQ(app_->session.slots[2].used, 1);
    EXPECT_NE(app_->session.slots[2].mtime, 0);
    EXPECT_EQ(app_->session.slots[1].used, 0);

    // A marker that the table does not get from a save or a scan, which show 1 here; if a load
    // refreshed the entry, the 7 would be gone.
    app_->session.slots[2].used = 7;   // a load leaves the table alone
    ASSERT_EQ(state_load_slot(app_, 2), 0);
    EXPECT_EQ(app_->session.slots[2].used, 7);

    game_files_select(app_, "default");   // the table read from the disk again
    for (int slot : {0, 2}) {
        EXPECT_EQ(app_->session.slots[slot].used, 1);
        EXPECT_EQ(app_->session.slots[slot].has_thumb, 1);
    }
    EXPECT_EQ(app_->session.slots[1].used, 0);

    // Slot 0 keeps its thumbnail file, the others lose theirs.
    ASSERT_EQ(state_delete_slot(app_, 0), 0);
    ASSERT_EQ(state_delete_slot(app_, 2), 0);
    EXPECT_EQ(folder_entries(path("save")), std::vector<std::string>{"sav_default_0.png"});
    for (int slot : {0, 2}) {
        // Cleared for slot 0 as well, although its picture is still on the disk.
        EXPECT_EQ(app_->session.slots[slot].used, 0);
        EXPECT_EQ(app_->session.slots[slot].has_thumb, 0);
        EXPECT_EQ(app_->session.slots[slot].mtime, 0);
    }
    game_files_select(app_, "default");   // a thumbnail without its state is not shown
    EXPECT_EQ(app_->session.slots[0].used, 0);
    EXPECT_EQ(app_->session.slots[0].has_thumb, 0);

    EXPECT_NE(state_delete_slot(app_, 2), 0);   // nothing left to delete
    EXPECT_NE(state_load_slot(app_, 2), 0);
}

// Tries the numbers on both sides of the valid range, -1 and 5. The folder must stay empty, so a
// refused save may not leave even a partial file.
TEST_F(StateSlots, SlotsOutsideZeroToFourFail) {
    EXPECT_EQ(state_save_slot(app_, 5), 1);
    EXPECT_EQ(state_save_slot(app_, -1), 1);
    EXPECT_NE(state_load_slot(app_, 5), 0);
    EXPECT_NE(state_delete_slot(app_, 5), 0);
    EXPECT_TRUE(folder_entries(path("save")).empty());
}

// The thumbnail is the picture at half size, read back into the slot's surface.
TEST_F(StateSlots, ThumbnailIsTheHalvedPicture) {
    ASSERT_EQ(state_save_slot(app_, 4), 0);
    SDL_Surface *thumb = app_->session.slots[4].thumbnail;
    const auto pixel = [](const SDL_Surface *s, int x, int y) { return platform_surface_row(s, y)[x]; };
    // Reads the surface at the time of the call, so the same function gives the picture before the
    // wipe and after the reload.
    const auto thumb_pixels = [&] {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < APP_THUMB_HEIGHT; ++y)
            for (int x = 0; x < APP_THUMB_WIDTH; ++x) pixels.push_back(pixel(thumb, x, y));
        return pixels;
    };
    const std::vector<uint16_t> written = thumb_pixels();
    // Halving maps thumbnail pixel (68, 52) to (136, 104) in the full picture; the vector is
    // filled row by row, hence 52 rows plus 68.
    EXPECT_EQ(written[52 * APP_THUMB_WIDTH + 68], pixel(app_->screen.stretch, 136, 104));

    // The surface and its flag are wiped first, so the pixels found later must have been read from
    // the PNG file.
    platform_fill(thumb, 0);
    app_->session.slots[4].has_thumb = 0;
    game_files_select(app_, "default");
    EXPECT_EQ(app_->session.slots[4].has_thumb, 1);
    EXPECT_EQ(thumb_pixels(), written);   // RGB565 survives the 8-bit PNG exactly
}

TEST_F(StateSlots, DamagedThumbnailLeavesTheSlotWithoutPicture) {
    ASSERT_EQ(state_save_slot(app_, 1), 0);
    // Replaces the picture the save just wrote. The state beside it is untouched, so the slot
    // stays used and can still be loaded.
    ASSERT_TRUE(write_text(path("save/sav_default_1.png"), "not a picture"));
    game_files_select(app_, "default");
    EXPECT_EQ(app_->session.slots[1].used, 1);
    EXPECT_EQ(app_->session.slots[1].has_thumb, 0);
}

// Opening a state file from the browser makes its game current and loads
// that game's own files.
TEST_F(StateSlots, OpeningAStateFileSelectsItsGame) {
    // Only the name is changed, not the running game: the save below takes its file name from it
    // and becomes sav_pacman_2.
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "pacman");
    ASSERT_EQ(state_save_slot(app_, 2), 0);
    const ConsoleSnapshot saved = snapshot(machine_);
    ASSERT_TRUE(write_text(path("set/pacman.set"), "cv_speed_limiter=42\n"));
    ASSERT_TRUE(write_text(path("cht/pacman.cht"), "1,7020,5,Lives\n"));
    // Another name, so that "pacman" afterwards has to come from the state's file name.
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "other");
    scramble_console(app_);

    ASSERT_EQ(state_open_file(app_, path("save/sav_pacman_2.stz").c_str()), 0);
    expect_console_is(machine_, saved);
    EXPECT_STREQ(app_->session.GameName, "pacman");
    EXPECT_EQ(app_->session.slots[2].used, 1);
    EXPECT_EQ(app_->options.cv_speed_limiter, 42);
    // The second field of the cheat line, 7020, is read as hexadecimal.
    EXPECT_EQ(app_->session.cheats[0].address, 0x7020);

    // No state was saved under this name. The game must not switch to "other" before its file has
    // proved loadable.
    EXPECT_NE(state_open_file(app_, path("save/sav_other_2.stz").c_str()), 0);
    EXPECT_STREQ(app_->session.GameName, "pacman");   // a refused file changes nothing
}

// A state the program wrote before its parts were layered (the demo after
// 120 frames, both kinds), opened over the running demo and saved into a
// slot again: the same record, and the same ".stz" bytes as the old save.
TEST_F(StateSlots, EarlierProgramsStateSavesBackByteForByte) {
    const std::string data = CV_FORMATS_DATA_DIR;
    std::vector<uint8_t> record, stream;
    ASSERT_TRUE(read_bytes(data + "/demo_frame_120.sta", &record));
    ASSERT_TRUE(read_bytes(data + "/demo_frame_120.stz", &stream));
    // The old file is the bare record with no section behind it, which the saves below must match.
    ASSERT_EQ(record.size(), STATE_FILE_SIZE);
    for (const char *name : {"demo_frame_120.stz", "demo_frame_120.sta"}) {
        SCOPED_TRACE(name);
        const std::string copy = path(std::string("roms/") + name);
        // copy_file without options fails when the target exists, so any earlier copy is removed
        // first.
        std::filesystem::remove(copy);
        ASSERT_TRUE(std::filesystem::copy_file(data + "/" + name, copy));
        // Done again for each kind: otherwise the second file would be opened over the state the
        // first one had just restored.
        scramble_console(app_);
        ASSERT_EQ(state_load_file(app_, copy.c_str()), 0);
        ASSERT_EQ(state_save_slot(app_, 0), 0);
        std::vector<uint8_t> saved_record, saved_stream;
        ASSERT_TRUE(read_gzip(path("save/sav_default_0.stz"), &saved_record));
        ASSERT_TRUE(read_bytes(path("save/sav_default_0.stz"), &saved_stream));
        // Shorter than the save in FileLayout: with a bare record loaded and no frame run since,
        // no sound part is added.
        EXPECT_EQ(saved_record.size(), 82096u);
        EXPECT_TRUE(saved_record == record) << "the record changed";
        // Equal compressed bytes also fix the gzip header and the way the data is packed, not just
        // the content.
        EXPECT_TRUE(saved_stream == stream) << "the compressed file changed";
    }
}

// A path without its extension, and the game name that must come out of it.
struct GameNameCase {
    const char *given;
    const char *game;
};

// The folder goes first, then a leading "sav_" in any case together with a final underscore and
// slot digit. "sav_my_game_1" loses only its last part and gives "my_game". A 9 is no slot digit,
// so "sav_x_9" stays whole, as do names lacking either end. If nothing is left, as in "sav__0",
// the name is "default".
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
        game_files_select(app_, row.given);
        EXPECT_STREQ(app_->session.GameName, row.game);
    }
    // A name that is too long is cut to 255 characters and still ends properly, so strlen can
    // measure it.
    game_files_select(app_, std::string(300, 'n').c_str());
    EXPECT_EQ(std::strlen(app_->session.GameName), 255u);
}

TEST_F(StateSlots, CommentFlagFollowsTheCommentFile) {
    ASSERT_TRUE(write_text(path("txt/pacman.txt"), "a fine game\n"));
    game_files_select(app_, "roms/pacman");
    EXPECT_EQ(app_->session.comment_exists, 1);
    // This game has no comment file. Selecting it second shows that the flag is cleared again and
    // not only set.
    game_files_select(app_, "roms/galaxian");
    EXPECT_EQ(app_->session.comment_exists, 0);
}

}  // namespace
