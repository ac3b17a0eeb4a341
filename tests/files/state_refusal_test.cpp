// Crafted and damaged state files: each is refused before any of it is
// used, and the console keeps running as it was.
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "formats/state_format.h"
#include "formats/state_sound.h"
#include "frontend/state.h"
#include "tests/files/files_test_support.h"

namespace {

// Feeds state files with one thing wrong or at its limit to the loader and checks what the console
// holds afterwards. SetUp saves the running demo, keeps its record in good_ as the base for the
// altered copies, then lets the console run on so that it no longer equals the file. Record cases
// edit the header through with_header, and the damage cases cut or flip the saved stream itself. A
// refusal is proved by a nonzero result and by equal console_image() bytes before and after the
// load, an accepted file by the machine's fields.
class StateRefusal : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        boot_demo(app_, 20);
        ASSERT_EQ(state_save_slot(app_, 0), 0);
        ASSERT_TRUE(read_gzip(path("save/sav_default_0.stz"), &good_));
        ASSERT_EQ(good_.size(), STATE_FILE_SIZE + STATE_SOUND_SIZE);   // the record and the running sound
        // The shortened buffer is still a complete state: EdgeValuesLoad loads one without the
        // sound part.
        good_.resize(STATE_FILE_SIZE);   // these cases are about the record
        run_frames(app_, 3);   // the console moves on from the saved state
    }
    StateHeader header_of(const std::vector<uint8_t> &bytes) {
        StateHeader header;
        // Copied rather than read through a cast pointer, since a byte buffer gives no promise of
        // the header's alignment.
        std::memcpy(&header, bytes.data(), sizeof header);
        return header;
    }
    std::vector<uint8_t> with_header(const std::function<void(StateHeader &)> &change) {
        // The change is made on a copy, so good_ stays intact for the next row. Only the header's
        // bytes are replaced; both memories behind it stay as saved.
        std::vector<uint8_t> bytes = good_;
        StateHeader header = header_of(bytes);
        change(header);
        std::memcpy(bytes.data(), &header, sizeof header);
        return bytes;
    }
    // The state the console is in, as a state file would hold it.
    std::vector<uint8_t> console_image() const {
        // The buffer must hold a whole record before the encoder fills it. Equal images prove that
        // what the record carries is unchanged; the running sound lies outside it and is not
        // compared.
        std::vector<uint8_t> bytes(STATE_FILE_SIZE);
        state_encode(app_->machine, bytes.data());
        return bytes;
    }
    std::vector<uint8_t> good_;
};

// The name appears in the trace of a failing row; change edits an otherwise valid header.
struct HeaderCase {
    const char *name;
    std::function<void(StateHeader &)> change;
};

// Each row spoils one field of a valid header, so a refusal can be traced to that field. Several
// values lie just past the limit: mode 4 follows 3, scanline 193 follows 192, and VDP_VRAM_SIZE is
// one past the last video address. The far ones, such as 0x10000, show that a base is refused and
// not wrapped into range.
const HeaderCase BAD_HEADERS[] = {
    {"display mode 4", [](StateHeader &h) { h.mode = 4; }},
    {"display mode 255", [](StateHeader &h) { h.mode = 255; }},
    {"pattern table at 16 KB", [](StateHeader &h) { h.pattern_table = VDP_VRAM_SIZE; }},
    {"name table past 16 KB", [](StateHeader &h) { h.name_table = 0x10000; }},
    {"colour table far out", [](StateHeader &h) { h.colour_table = 0xFFFFFFFF; }},
    {"sprite pattern table past 16 KB", [](StateHeader &h) { h.sprite_pattern_table = 0x4800; }},
    {"sprite attribute table past 16 KB", [](StateHeader &h) { h.sprite_attribute_table = 0x80000000; }},
    {"scanline 193", [](StateHeader &h) { h.scanline = 193; }},
    {"scanline 255", [](StateHeader &h) { h.scanline = 255; }},
    {"control pair flag 2", [](StateHeader &h) { h.expect_first_byte = 2; }},
    {"stop request pending", [](StateHeader &h) { h.cpu.pending_vector = STATE_STOP_REQUEST; }},
};

TEST_F(StateRefusal, BadHeadersAreRefusedInBothKinds) {
    for (const HeaderCase &row : BAD_HEADERS) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> bad = with_header(row.change);
        ASSERT_TRUE(write_gzip(path("save/bad.stz"), bad));
        ASSERT_TRUE(write_bytes(path("save/bad.sta"), bad));
        // Taken after both files are written and with no frame run before the loads, so a
        // difference can only come from loading.
        const std::vector<uint8_t> before = console_image();
        EXPECT_NE(state_load_file(app_, path("save/bad.stz").c_str()), 0);
        EXPECT_NE(state_load_file(app_, path("save/bad.sta").c_str()), 0);
        EXPECT_TRUE(console_image() == before) << "the console changed";
    }
}

// The limits themselves load.
TEST_F(StateRefusal, EdgeValuesLoad) {
    const std::vector<uint8_t> edge = with_header([](StateHeader &h) {
        h.mode = 3;
        h.scanline = 192;
        h.expect_first_byte = 0;
        // The last address in video memory, one below the value that BAD_HEADERS has refused.
        h.pattern_table = VDP_VRAM_SIZE - 1;
        h.sprite_attribute_table = VDP_VRAM_SIZE - 1;
    });
    ASSERT_TRUE(write_gzip(path("save/edge.stz"), edge));
    EXPECT_EQ(state_load_file(app_, path("save/edge.stz").c_str()), 0);
    EXPECT_EQ(app_->machine->vdp.mode, 3);
    EXPECT_EQ(app_->machine->vdp.pattern_table, VDP_VRAM_SIZE - 1);
}

// The slice budget comes from the console's timing; the counters in the
// file are kept inside it (in the blank, inside the blank's lines), so the
// run loop reaches its next slice end.
TEST_F(StateRefusal, BudgetComesFromTheConsoleTiming) {
    // The whole vertical blank in cycles: the lines below the picture times the cycles of one
    // line.
    constexpr int32_t BLANK = (COLECO_NTSC_LINES - COLECO_VISIBLE_LINES) * COLECO_NTSC_LINE_CYCLES;
    const struct {
        uint8_t scanline;
        int32_t saved_limit;   // how far the EI delay's budget may go
    } rows[] = {
        {0, COLECO_NTSC_LINE_CYCLES},
        {191, COLECO_NTSC_LINE_CYCLES},
        {192, BLANK},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.scanline);
        const std::vector<uint8_t> huge = with_header([&](StateHeader &h) {
            h.scanline = row.scanline;
            // Taken as they stand, these counters would keep a slice going for about two thousand
            // million cycles. The saved budget is stored as a negative number, hence INT_MIN,
            // which has no positive counterpart in an int.
            h.cpu.cycles_per_slice = INT_MAX;
            h.cpu.cycles_left = INT_MAX;
            h.cpu.cycles_saved = INT_MIN;
        });
        ASSERT_TRUE(write_gzip(path("save/huge.stz"), huge));
        ASSERT_EQ(state_load_file(app_, path("save/huge.stz").c_str()), 0);
        EXPECT_EQ(app_->machine->scanline, row.scanline);
        EXPECT_EQ(app_->machine->cpu.cycles_per_slice, COLECO_NTSC_LINE_CYCLES);
        // One line is the limit here even at scanline 192; only cycles_saved may reach across the
        // whole blank.
        EXPECT_EQ(app_->machine->cpu.cycles_left, COLECO_NTSC_LINE_CYCLES);
        EXPECT_EQ(app_->machine->cpu.cycles_saved, -row.saved_limit);
        run_frames(app_, 2);   // returns: the slices end
        EXPECT_LE(app_->machine->cpu.cycles_left, COLECO_NTSC_FRAME_CYCLES);
    }
}

TEST_F(StateRefusal, PalTimingGivesPalBudget) {
    // The record was saved under NTSC timing, so a PAL budget after the load can only come from
    // the console's setting.
    machine_set_video_standard(app_->machine, 0);
    ASSERT_TRUE(write_gzip(path("save/pal.stz"), with_header([](StateHeader &h) { h.scanline = 10; })));
    ASSERT_EQ(state_load_file(app_, path("save/pal.stz").c_str()), 0);
    EXPECT_EQ(app_->machine->cpu.cycles_per_slice, COLECO_PAL_LINE_CYCLES);
}

// Compressed files cut anywhere, and files that are no state at all.
TEST_F(StateRefusal, DamagedAndTruncatedFilesAreRefused) {
    std::vector<uint8_t> stream;
    ASSERT_TRUE(read_bytes(path("save/sav_default_0.stz"), &stream));
    std::vector<uint8_t> flipped = stream;
    // Hits the middle of the compressed data, far from the gzip header and trailer.
    flipped[stream.size() / 2] ^= 0xFF;
    std::vector<uint8_t> bad_crc = stream;
    // A gzip stream ends with four checksum bytes and four length bytes, so the sixth from the end
    // is the checksum's third byte. The data still unpacks in full; only the check at the end can
    // tell.
    bad_crc[stream.size() - 6] ^= 0x01;   // inside the trailer's checksum
    std::vector<uint8_t> short_plain = good_;
    // The header is whole and valid, so only the missing memory can cause the refusal.
    short_plain.resize(STATE_HEADER_SIZE + 100);
    const struct {
        const char *name;
        const char *file;
        std::vector<uint8_t> bytes;
        // Rows cut from the stream are compressed already and must be written as they are; packing
        // them again would give a valid gzip file around damaged content.
        bool gzip_it;
    } rows[] = {
        {"stream cut in the header", "cut1.stz", {stream.begin(), stream.begin() + 20}, false},
        {"stream cut in the middle", "cut2.stz", {stream.begin(), stream.begin() + stream.size() / 2}, false},
        {"stream without its trailer", "cut3.stz", {stream.begin(), stream.end() - 8}, false},
        {"stream cut in the trailer", "cut4.stz", {stream.begin(), stream.end() - 3}, false},
        {"stream with a damaged byte", "flip.stz", flipped, false},
        {"stream with a wrong checksum", "crc.stz", bad_crc, false},
        {"complete stream of too few bytes", "few.stz", short_plain, true},
        {"empty compressed file", "empty.stz", {}, false},
        {"empty plain file", "empty.sta", {}, false},
        {"plain file of a header only", "header.sta", {good_.begin(), good_.begin() + STATE_HEADER_SIZE}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = path(std::string("save/") + row.file);
        ASSERT_TRUE(row.gzip_it ? write_gzip(file, row.bytes) : write_bytes(file, row.bytes));
        const std::vector<uint8_t> before = console_image();
        EXPECT_NE(state_load_file(app_, file.c_str()), 0);
        EXPECT_TRUE(console_image() == before) << "the console changed";
    }
    // A file that does not exist gives a nonzero result too.
    EXPECT_NE(state_load_file(app_, path("save/missing.stz").c_str()), 0);
}

// Trailing bytes after a complete state are ignored, as the file ends there.
TEST_F(StateRefusal, ExtraBytesAfterTheStateAreIgnored) {
    std::vector<uint8_t> longer = good_;
    // The extra byte lies where a section after the record would begin, and one stray byte there
    // must not spoil the load.
    longer.push_back(0x42);
    ASSERT_TRUE(write_bytes(path("save/longer.sta"), longer));
    EXPECT_EQ(state_load_file(app_, path("save/longer.sta").c_str()), 0);
}

}  // namespace
