// The state record against a state the program wrote before it worked on
// bytes (the demo after 120 frames, as ".sta" and ".stz"), and what
// decoding does to a machine at the byte level.
#include "formats/state_format.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "formats/state_gzip.h"
#include "formats/state_line.h"
#include "tests/formats/formats_test_support.h"

namespace {

// One call of the sink with its arguments as they arrived, so a test can check the number of
// calls, their order and their values.
struct SinkCall {
    int channel;
    int32_t frequency;
    int32_t volume;
};

struct SinkLog {
    std::vector<SinkCall> calls;
};

// The context is the SinkLog whose address went into the MachineDesc with this function, which is
// how a plain function pointer reaches the fixture's log.
void sink_record(void *context, int channel, int32_t frequency, int32_t volume) {
    static_cast<SinkLog *>(context)->calls.push_back({channel, frequency, volume});
}

class StateFormat : public testing::Test {
protected:
    // The ASSERTs stop a test before its body runs if a data file is missing or has the wrong
    // length, so the tests can read a header from sta_ without checking its size again.
    void SetUp() override {
        ASSERT_TRUE(read_file(std::string(CV_FORMATS_DATA_DIR) + "/demo_frame_120.sta", &sta_));
        ASSERT_TRUE(read_file(std::string(CV_FORMATS_DATA_DIR) + "/demo_frame_120.stz", &stz_));
        ASSERT_EQ(sta_.size(), STATE_FILE_SIZE);
        const MachineDesc desc = {nullptr, 1, nullptr, {sink_record, &log_}};
        machine_power_on(machine_.get(), &desc);
        // Anything the sink was told during power-on is dropped here, so a test counts only the
        // calls that its own decode makes.
        log_.calls.clear();
    }
    // Returns a copy: a test can change fields and write the header into its own bytes while sta_
    // stays as the good reference.
    StateHeader header() const {
        StateHeader h;
        memcpy(&h, sta_.data(), sizeof h);
        return h;
    }
    Bytes encoded() const {
        Bytes out(STATE_FILE_SIZE);
        state_encode(machine_.get(), out.data());
        return out;
    }

    Bytes sta_, stz_;
    // Declared before machine_, so it is destroyed after it: the machine holds a pointer to this
    // log.
    SinkLog log_;
    std::unique_ptr<Machine> machine_ = std::make_unique<Machine>();
};

TEST_F(StateFormat, TheProgramsOwnStateRoundTripsByteForByte) {
    ASSERT_TRUE(state_check(sta_.data(), sta_.size()));
    ASSERT_TRUE(state_decode(sta_.data(), sta_.size(), machine_.get()));
    // Comparing the whole encoded record means that a field lost or altered by either the decoder
    // or the encoder shows up here.
    EXPECT_TRUE(encoded() == sta_);

    Bytes stream(state_gzip_capacity());
    size_t written = 0;
    ASSERT_TRUE(state_gzip(sta_.data(), stream.data(), stream.size(), &written));
    stream.resize(written);
    EXPECT_TRUE(stream == stz_);

    Bytes unpacked(STATE_FILE_SIZE);
    ASSERT_TRUE(state_gunzip(stz_.data(), stz_.size(), unpacked.data()));
    EXPECT_TRUE(unpacked == sta_);
}

// The four channels go to the machine's sink at once, the machine keeps its
// own sink slot, and the CPU's budget comes from the machine's timing.
TEST_F(StateFormat, DecodingHandsTheChannelsToTheSinkAndUsesTheMachinesTiming) {
    // The values put in differ from what must come out: slot 5 in the record against 9 in the
    // machine, and cycle counts at the ends of int, far outside one scanline.
    Bytes bytes = sta_;
    StateHeader h = header();
    h.psg.sink_slot = 5;
    h.scanline = 10;
    h.cpu.cycles_per_slice = INT_MAX;
    h.cpu.cycles_left = INT_MAX;
    h.cpu.cycles_saved = INT_MIN;
    memcpy(bytes.data(), &h, sizeof h);
    machine_->psg.sink_slot = 9;
    machine_set_video_standard(machine_.get(), 0);

    ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), machine_.get()));
    // An ASSERT, because the loop below indexes calls 0 to 3 and would read past the vector's end
    // if fewer had come.
    ASSERT_EQ(log_.calls.size(), 4u);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(log_.calls[c].channel, c);
        EXPECT_EQ(log_.calls[c].frequency, h.psg.frequency[c]);
        EXPECT_EQ(log_.calls[c].volume, h.psg.volume[c]);
    }
    EXPECT_EQ(machine_->psg.sink_slot, 9u);
    // The record's own slice length is replaced by the machine's PAL line. The two counts are then
    // held within one line either way: INT_MAX comes down to plus one line, INT_MIN up to minus
    // one line.
    EXPECT_EQ(machine_->cpu.cycles_per_slice, COLECO_PAL_LINE_CYCLES);
    EXPECT_EQ(machine_->cpu.cycles_left, COLECO_PAL_LINE_CYCLES);
    EXPECT_EQ(machine_->cpu.cycles_saved, -COLECO_PAL_LINE_CYCLES);
    // The machine still holds slot 9 here, yet the encoded record has 0 at the slot's first byte:
    // the slot belongs to the running machine and is not saved.
    EXPECT_EQ(encoded()[offsetof(StateHeader, psg) + offsetof(PsgState, sink_slot)], 0);
}

// The blank in the record: line 192 up written as the earlier builds' one
// blank slice would stand, the cycles left to the blank's end. Read back,
// the cycles left give the line; written again, the same record.
TEST_F(StateFormat, BlankLinesTravelAsTheCyclesLeftToTheBlanksEnd) {
    const struct {
        int32_t record_left;   // the record's cycles left at scanline 192
        int line;              // the line the machine is then on
        int32_t line_left;     // and its cycles left
        int32_t saved_left;    // what the record says when written again
    } rows[] = {
        {14930, 196, 110, 14930},   // an earlier build's frame end: its whole blank to run
        {228, 261, 228, 228},       // the last blank line
        {1, 261, 1, 1},
        {229, 260, 1, 229},
        {70 * 228, 192, 228, 70 * 228},   // line 192 just after the frame end
        {INT_MAX, 192, 228, 70 * 228},    // more than the blank: its start
        {0, 192, 0, 0},                   // the frame end itself, its rest due
        {-17, 192, -17, -17},             // and an instruction past it
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.record_left);
        Bytes bytes = sta_;
        StateHeader h = header();
        h.scanline = 192;
        h.cpu.cycles_left = row.record_left;
        memcpy(bytes.data(), &h, sizeof h);
        ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), machine_.get()));
        EXPECT_EQ(machine_->scanline, row.line);
        EXPECT_EQ(machine_->cpu.cycles_left, row.line_left);
        EXPECT_EQ(machine_->cpu.cycles_per_slice, COLECO_NTSC_LINE_CYCLES);
        StateHeader again;
        const Bytes out = encoded();
        memcpy(&again, out.data(), sizeof again);
        EXPECT_EQ(again.scanline, 192);
        EXPECT_EQ(again.cpu.cycles_left, row.saved_left);
        EXPECT_EQ(again.cpu.cycles_per_slice, STATE_RECORD_BLANK_BUDGET_NTSC);
    }
}

// A refused record leaves every byte of the machine as it was; bytes after
// a whole record are ignored.
TEST_F(StateFormat, ARefusedRecordLeavesTheMachineUntouched) {
    // Builds a record that differs from the good one only in what the callback changes, so a
    // refusal can be put down to that field. The lambdas in the table capture nothing, which lets
    // them convert to this function pointer type.
    auto with = [&](void (*change)(StateHeader &)) {
        Bytes bytes = sta_;
        StateHeader h = header();
        change(h);
        memcpy(bytes.data(), &h, sizeof h);
        return bytes;
    };
    Bytes longer = sta_;
    longer.push_back(0);
    // Many rows sit next to a limit: volume 240 passes and 241 fails, a tone of 15000 passes and
    // 15001 fails, while channel 3, the noise, goes up to 20000. Volume -16 is a multiple of 16
    // like the valid steps, so only its sign can refuse it.
    const struct {
        const char *what;
        Bytes bytes;
        bool accepted;
    } rows[] = {
        {"one byte short", Bytes(sta_.begin(), sta_.end() - 1), false},
        {"one byte more", longer, true},
        {"stop request pending", with([](StateHeader &h) { h.cpu.pending_vector = STATE_STOP_REQUEST; }), false},
        {"display mode 4", with([](StateHeader &h) { h.mode = 4; }), false},
        {"name table at 16 KB", with([](StateHeader &h) { h.name_table = VDP_VRAM_SIZE; }), false},
        {"scanline 193", with([](StateHeader &h) { h.scanline = 193; }), false},
        {"control pair flag 2", with([](StateHeader &h) { h.expect_first_byte = 2; }), false},
        {"volume 1023", with([](StateHeader &h) { h.psg.volume[1] = 1023; }), false},
        {"volume 241", with([](StateHeader &h) { h.psg.volume[0] = 241; }), false},
        {"volume between steps", with([](StateHeader &h) { h.psg.volume[2] = 100; }), false},
        {"negative volume", with([](StateHeader &h) { h.psg.volume[3] = -16; }), false},
        {"loudest volume", with([](StateHeader &h) { h.psg.volume[0] = 240; }), true},
        {"tone above hearing", with([](StateHeader &h) { h.psg.frequency[2] = 15001; }), false},
        {"negative tone", with([](StateHeader &h) { h.psg.frequency[0] = -1; }), false},
        {"highest tone", with([](StateHeader &h) { h.psg.frequency[1] = 15000; }), true},
        {"fastest noise", with([](StateHeader &h) { h.psg.frequency[3] = 20000; }), true},
        {"noise too fast", with([](StateHeader &h) { h.psg.frequency[3] = 20001; }), false},
        {"noise rate 4", with([](StateHeader &h) { h.psg.noise_mode = 4; }), false},
        {"deferred 2", with([](StateHeader &h) { h.psg.deferred = 2; }), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // The copy is taken anew for each row because the machine is carried from row to row, and
        // an accepted row changes it.
        const std::unique_ptr<Machine> before = std::make_unique<Machine>();
        memcpy(static_cast<void *>(before.get()), machine_.get(), sizeof(Machine));   // padding too
        log_.calls.clear();
        // The check and the decoder must give the same answer, so a caller can test a record first
        // and rely on the result.
        EXPECT_EQ(state_check(row.bytes.data(), row.bytes.size()), row.accepted);
        EXPECT_EQ(state_decode(row.bytes.data(), row.bytes.size(), machine_.get()), row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(memcmp(before.get(), machine_.get(), sizeof(Machine)), 0);
            EXPECT_TRUE(log_.calls.empty());
        }
    }
}

}  // namespace
