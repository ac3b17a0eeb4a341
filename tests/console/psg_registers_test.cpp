// The sound chip's register decoding and its hand-over to the sink (the
// program's mixer), observed through a sink that records every call.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/psg.h"
#include "sound_log.h"

namespace {

using SinkCall = SoundCall;

using Channels = std::array<int32_t, 4>;

// Copies the four channels into an array, so that one assertion compares them together and prints
// them all on a mismatch.
Channels frequencies(const PsgState &psg) {
    return {psg.frequency[0], psg.frequency[1], psg.frequency[2], psg.frequency[3]};
}

Channels volumes(const PsgState &psg) {
    return {psg.volume[0], psg.volume[1], psg.volume[2], psg.volume[3]};
}

// Holds one chip record, its tone periods and a recording sink. Tests send bytes with write,
// change the notification mode with sync, then compare the recorded calls and the record's fields.
class PsgTest : public ::testing::Test {
protected:
    void SetUp() override {
        memset(&psg, 0xA5, sizeof psg);   // reset must not depend on a clean record
        psg_reset(&psg);
        // The periods live outside the record and psg_reset is not given them, so they need their
        // own reset. A leftover high part would otherwise combine with the next latch's low
        // nibble.
        psg_reset_periods(&periods);
        sink_calls.clear();
    }
    void write(const std::vector<uint8_t> &bytes) {
        // The sink is passed with each byte, so a test can swap it between writes.
        for (uint8_t value : bytes) psg_write(&psg, &periods, sink, value);
    }
    // Mode 0 hands over what is marked and makes later changes immediate, mode 1 defers changes,
    // and mode 2 hands over the marked channels without changing the mode.
    void sync(int mode) { psg_sync(&psg, sink, mode); }
    PsgState psg;
    PsgPeriods periods;
    SoundLog sink_calls;
    // Points at sink_calls, so tests empty that log in place and the sink stays attached to it.
    PsgSink sink = sound_log_sink(&sink_calls);
};

// Bytes written right after reset with immediate notification; the sink
// calls they cause and the channel values they leave.
struct WriteCase {
    const char *name;
    std::vector<uint8_t> bytes;
    // Each call is channel, frequency, volume, in the order expected. A call carries both values
    // even when only one of them changed.
    std::vector<SinkCall> calls;
    Channels frequency;
    Channels volume;
};

// A tone's period is the latch's low nibble plus the data byte's low six bits shifted up by four,
// and its frequency is 131072 / (period + 1), rounded down. 0x85 0x12 gives 0x125 = 293, so 131072
// / 294 = 445. Results above 15000 become 0. Volume is (15 - attenuation) * 16, so 0x93 gives 192.
// A call is expected only when a value changes, except that a new noise setting is handed over
// even at the same frequency: 0xE7 with tone 2 silent still calls with 0.
const WriteCase write_cases[] = {
    // Tone latch and data
    {"data before any latch is dropped", {0x12}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"a latch whose period is above hearing stays silent", {0x85}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"a latch sets the low bits of the period at once", {0x85, 0x12, 0x8A}, {{0, 445, 0}, {0, 438, 0}},
     {438, 0, 0, 0}, {0, 0, 0, 0}},
    {"0x85 0x12: divider 294, 445", {0x85, 0x12}, {{0, 445, 0}}, {445, 0, 0, 0}, {0, 0, 0, 0}},
    {"0xCF sounds period 15, 0x3F makes it 1023: 128", {0xCF, 0x3F}, {{2, 8192, 0}, {2, 128, 0}},
     {0, 0, 128, 0}, {0, 0, 0, 0}},
    {"0x8F 0x00: divider 16, 8192", {0x8F, 0x00}, {{0, 8192, 0}}, {8192, 0, 0, 0}, {0, 0, 0, 0}},
    {"0xA3 0x01: channel 1, divider 20", {0xA3, 0x01}, {{1, 6553, 0}}, {0, 6553, 0, 0}, {0, 0, 0, 0}},
    {"bit 6 of a data byte is not part of the period", {0x85, 0x52}, {{0, 445, 0}}, {445, 0, 0, 0}, {0, 0, 0, 0}},
    {"divider 9 still sounds: 14563", {0x88, 0x00}, {{0, 14563, 0}}, {14563, 0, 0, 0}, {0, 0, 0, 0}},
    {"divider 8 is above 15000: silent", {0x85, 0x12, 0x87, 0x00}, {{0, 445, 0}, {0, 442, 0}, {0, 0, 0}},
     {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"divider 1 is above 15000: silent", {0xC5, 0x12, 0xC0, 0x00}, {{2, 445, 0}, {2, 453, 0}, {2, 0, 0}},
     {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"same frequency again calls nothing", {0x85, 0x12, 0x85, 0x12, 0x12}, {{0, 445, 0}},
     {445, 0, 0, 0}, {0, 0, 0, 0}},
    {"data goes to the register latched last: here the noise control", {0xA5, 0x93, 0xE5, 0x12},
     {{0, 0, 192}, {3, 10000, 0}, {3, 5000, 0}}, {0, 0, 0, 5000}, {192, 0, 0, 0}},
    {"a data byte after an attenuation sets that volume", {0x9F, 0x05}, {{0, 0, 160}}, {0, 0, 0, 0},
     {160, 0, 0, 0}},
    {"only its low four bits count", {0xD0, 0x7C}, {{2, 0, 240}, {2, 0, 48}}, {0, 0, 0, 0}, {0, 0, 48, 0}},
    {"a second data byte reuses the latch's low nibble", {0x85, 0x12, 0x01}, {{0, 445, 0}, {0, 5957, 0}},
     {5957, 0, 0, 0}, {0, 0, 0, 0}},

    // Attenuation
    {"0x93: volume 192", {0x93}, {{0, 0, 192}}, {0, 0, 0, 0}, {192, 0, 0, 0}},
    {"0x93 twice calls once", {0x93, 0x93}, {{0, 0, 192}}, {0, 0, 0, 0}, {192, 0, 0, 0}},
    {"0xB5: channel 1 volume 160", {0xB5}, {{1, 0, 160}}, {0, 0, 0, 0}, {0, 160, 0, 0}},
    {"0xD0: channel 2 loudest", {0xD0}, {{2, 0, 240}}, {0, 0, 0, 0}, {0, 0, 240, 0}},
    {"0xF0 loudest, then 0xFF off", {0xF0, 0xFF}, {{3, 0, 240}, {3, 0, 0}}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"0xFF right after reset is no change", {0xFF}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"volume goes with the channel's frequency", {0x85, 0x12, 0x90}, {{0, 445, 0}, {0, 445, 240}},
     {445, 0, 0, 0}, {240, 0, 0, 0}},

    // Noise control
    {"0xE5: noise 10000", {0xE5}, {{3, 10000, 0}}, {0, 0, 0, 10000}, {0, 0, 0, 0}},
    {"0xE6 twice notifies once", {0xE6, 0xE6}, {{3, 5000, 0}}, {0, 0, 0, 5000}, {0, 0, 0, 0}},
    {"0xE4 after 0xE5: 20000", {0xE5, 0xE4}, {{3, 10000, 0}, {3, 20000, 0}}, {0, 0, 0, 20000}, {0, 0, 0, 0}},
    {"rate 0 as the first setting after reset sounds: 20000", {0xE4}, {{3, 20000, 0}}, {0, 0, 0, 20000},
     {0, 0, 0, 0}},
    {"rate 0 after reset, periodic: 20000", {0xE0}, {{3, 20000, 0}}, {0, 0, 0, 20000}, {0, 0, 0, 0}},
    {"bit 2 (white or periodic) alone hands the noise over again", {0xE1, 0xE5, 0xE5},
     {{3, 10000, 0}, {3, 10000, 0}}, {0, 0, 0, 10000}, {0, 0, 0, 0}},
    {"0xE7 takes tone 2's frequency", {0xCF, 0x3F, 0xE7}, {{2, 8192, 0}, {2, 128, 0}, {3, 128, 0}},
     {0, 0, 128, 128}, {0, 0, 0, 0}},
    {"tone 2 drags noise along, noise first", {0xCF, 0x3F, 0xE7, 0xF4, 0xCF, 0x00},
     {{2, 8192, 0}, {2, 128, 0}, {3, 128, 0}, {3, 128, 176}, {3, 8192, 176}, {2, 8192, 0}}, {0, 0, 8192, 8192},
     {0, 0, 0, 176}},
    {"tones 0 and 1 do not drag noise", {0xE7, 0x8F, 0x00, 0xAF, 0x00},
     {{3, 0, 0}, {0, 8192, 0}, {1, 8192, 0}}, {8192, 8192, 0, 0}, {0, 0, 0, 0}},
    {"rate 3 with tone 2 silent silences noise", {0xE5, 0xE7}, {{3, 10000, 0}, {3, 0, 0}},
     {0, 0, 0, 0}, {0, 0, 0, 0}},
};

TEST_F(PsgTest, ImmediateWrites) {
    for (const WriteCase &c : write_cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, so each starts by clearing the record, the periods
        // and the log, in place of a new SetUp.
        psg_reset(&psg);
        psg_reset_periods(&periods);
        sink_calls.clear();
        write(c.bytes);
        EXPECT_EQ(sink_calls, c.calls);
        EXPECT_EQ(frequencies(psg), c.frequency);
        EXPECT_EQ(volumes(psg), c.volume);
        // Immediate writes must leave no mark behind, or a later flush would hand the channel over
        // again.
        EXPECT_EQ(psg.changed, 0);
    }
}

// The record's bookkeeping fields after a few bytes: every command byte
// is the latch, data bytes leave it.
TEST_F(PsgTest, LatchAndNoiseModeFields) {
    write({0xC5});
    EXPECT_EQ(psg.latch, 0xC5);
    // The data byte 0x11 goes to the noise control because 0xE6 was latched last: its low two bits
    // give mode 1, and its clear bit 2 means periodic.
    write({0x93, 0xE6, 0x11});
    EXPECT_EQ(psg.latch, 0xE6);
    EXPECT_EQ(psg.noise_mode, 1) << "the data byte went to the noise control";
    EXPECT_EQ(psg.noise_periodic, 1) << "its bit 2 is clear";
    write({0xE6});
    EXPECT_EQ(psg.noise_mode, 2);
    EXPECT_EQ(psg.noise_periodic, 0);
    write({0xE2});
    EXPECT_EQ(psg.noise_mode, 2);
    EXPECT_EQ(psg.noise_periodic, 1);
    write({0xA0});
    EXPECT_EQ(psg.latch, 0xA0);
}

TEST_F(PsgTest, ResetClearsEverythingButReservedWords) {
    write({0x85, 0x12, 0x93, 0xE6});
    sync(1);
    // Written while deferring, so the reset finds both the deferred mode and a pending mark for
    // channel 1 to clear.
    write({0xB0});
    psg.reserved_00 = 0x11223344;
    sink_calls.clear();
    psg_reset(&psg);
    EXPECT_EQ(frequencies(psg), (Channels{0, 0, 0, 0}));
    EXPECT_EQ(volumes(psg), (Channels{0, 0, 0, 0}));
    EXPECT_EQ(psg.deferred, 0);
    EXPECT_EQ(psg.changed, 0);
    EXPECT_EQ(psg.latch, 0);
    EXPECT_EQ(psg.noise_mode, 0);
    EXPECT_EQ(psg.noise_periodic, 0);
    EXPECT_EQ(psg.reserved_00, 0x11223344u);
    // Reset calls no sink; the next change goes straight to the sink it is written with.
    EXPECT_TRUE(sink_calls.empty());
    write({0x93});
    EXPECT_EQ(sink_calls, (std::vector<SinkCall>{{0, 0, 192}}));
}

TEST_F(PsgTest, DeferredFrameIsHandedOverInChannelOrder) {
    sync(1);
    write({0x80, 0x10, 0xB5, 0xE5});
    EXPECT_TRUE(sink_calls.empty());
    // One bit per channel: 0x0B is channels 0, 1 and 3. Channel 0 has period 0x100, and 131072 /
    // 257 gives the 510 expected below.
    EXPECT_EQ(psg.changed, 0x0B);
    sync(2);
    EXPECT_EQ(sink_calls, (std::vector<SinkCall>{{0, 510, 0}, {1, 0, 160}, {3, 10000, 0}}));
    EXPECT_EQ(psg.changed, 0);
    // Flushing with mode 2 empties the marks but the chip goes on deferring.
    EXPECT_NE(psg.deferred, 0);
}

TEST_F(PsgTest, DeferredSkipsIntermediateValues) {
    sync(1);
    write({0x85, 0x12, 0x8F, 0x00, 0x93, 0x9F, 0x97});
    sync(2);
    // Only the last values arrive, in a single call: period 15 gives 8192, and attenuation 7 gives
    // (15 - 7) * 16 = 128.
    EXPECT_EQ(sink_calls, (std::vector<SinkCall>{{0, 8192, 128}}));
    sync(2);   // nothing changed since
    EXPECT_EQ(sink_calls.size(), 1u);
}

TEST_F(PsgTest, DeferredNoiseFollowingToneTwoMarksBoth) {
    sync(1);
    write({0xE7, 0xCF, 0x3F});
    // Bits 2 and 3: the noise follows tone 2, so changing that tone marks both channels. The flush
    // goes in channel order, tone 2 first, whereas immediate writes hand over the noise first.
    EXPECT_EQ(psg.changed, 0x0C);
    sync(2);
    EXPECT_EQ(sink_calls, (std::vector<SinkCall>{{2, 128, 0}, {3, 128, 0}}));
}

// Whether the noise is white or periodic (bit 2 of the noise byte) goes
// to the sink's noise operation just before each hand-over of channel 3,
// when changes are immediate, at the sync that hands them over, and when
// a channel is handed over as it stands (as a state load does).
struct KindLog {
    std::vector<std::string> calls;
};

// Logs into the same list as the noise operation, so that the order between the two kinds of call
// can be checked. The volume is left out.
void kind_log_channel(void *context, int channel, int32_t frequency, int32_t) {
    static_cast<KindLog *>(context)->calls.push_back("channel " + std::to_string(channel) + " " +
                                                     std::to_string(frequency));
}

void kind_log_noise(void *context, int periodic) {
    static_cast<KindLog *>(context)->calls.push_back(periodic ? "periodic" : "white");
}

TEST_F(PsgTest, NoiseKindGoesWithEveryHandOverOfTheNoise) {
    KindLog log;
    const PsgSink kind_sink{kind_log_channel, &log, kind_log_noise};
    // 0xE1 and 0xE5 differ only in bit 2, so the noise is handed over twice at 10000, with its
    // kind first each time. The volume write between them concerns channel 0 and sends no kind.
    for (uint8_t value : {0xE1, 0x93, 0xE5}) psg_write(&psg, &periods, kind_sink, value);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"periodic", "channel 3 10000", "channel 0 0", "white",
                                                    "channel 3 10000"}));
    log.calls.clear();
    psg_sync(&psg, kind_sink, 1);
    // 0xA0 alone gives period 0, which is silent and changes nothing; 0x01 makes it 16, and 131072
    // / 17 = 7710.
    for (uint8_t value : {0xE2, 0xA0, 0x01}) psg_write(&psg, &periods, kind_sink, value);
    EXPECT_TRUE(log.calls.empty());
    psg_sync(&psg, kind_sink, 2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"channel 1 7710", "periodic", "channel 3 5000"}));
    log.calls.clear();
    // Nothing is marked after the flush, yet both channels are handed over: this call ignores the
    // marks. Channel 2 goes out with frequency 0 and no noise kind.
    psg_hand_over(&psg, kind_sink, 3);
    psg_hand_over(&psg, kind_sink, 2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"periodic", "channel 3 5000", "channel 2 0"}));
}

// What a sync does, from the notification mode and marks it finds.
struct SyncCase {
    const char *name;
    int32_t deferred;
    uint8_t changed;
    int mode;
    // Channels expected to reach the sink, in ascending order; empty when the sync makes no call.
    std::vector<int> channels_called;
    int32_t deferred_after;
};

const SyncCase sync_cases[] = {
    {"flush keeps deferring", 1, 0x0B, 2, {0, 1, 3}, 1},
    {"mode 0 flushes and turns immediate", 1, 0x0F, 0, {0, 1, 2, 3}, 0},
    {"mode 1 from immediate only switches", 0, 0x05, 1, {}, 1},
    {"immediate flush calls nothing", 0, 0x0F, 2, {}, 0},
    {"nothing marked calls nothing", 1, 0x00, 2, {}, 1},
    {"marks above channel 3 are not channels", 1, 0xF4, 2, {2}, 1},
};

TEST_F(PsgTest, SyncModes) {
    for (const SyncCase &c : sync_cases) {
        SCOPED_TRACE(c.name);
        psg_reset(&psg);
        for (int channel = 0; channel < 4; channel++) {
            // Each channel gets its own values, so a call that mixes up channels shows: channel 3
            // must arrive as 103 and 48. They are set directly because writes would change the
            // marks too.
            psg.frequency[channel] = 100 + channel;
            psg.volume[channel] = 16 * channel;
        }
        psg.deferred = c.deferred;
        psg.changed = c.changed;
        sink_calls.clear();
        sync(c.mode);
        std::vector<SinkCall> expected;
        for (int channel : c.channels_called) expected.push_back({channel, 100 + channel, 16 * channel});
        EXPECT_EQ(sink_calls, expected);
        // Marks are cleared in every case, even where no channel is called, as when they are found
        // in immediate mode.
        EXPECT_EQ(psg.changed, 0);
        EXPECT_EQ(psg.deferred, c.deferred_after);
    }
}

TEST_F(PsgTest, ModeZeroMakesLaterWritesImmediate) {
    sync(1);
    write({0x93});
    sync(0);
    write({0xB5});
    // The first call comes from the switch to mode 0, which hands over the waiting change; the
    // second comes straight from the write.
    EXPECT_EQ(sink_calls, (std::vector<SinkCall>{{0, 0, 192}, {1, 0, 160}}));
}

// A state file may hold any latch byte. One without bit 7 names no tone
// channel (its arithmetic channel would be negative), so data is dropped.
TEST_F(PsgTest, LatchFromAStateFileWithoutBitSevenDropsData) {
    for (uint8_t latch : {0x01, 0x40, 0x45, 0x7F}) {
        SCOPED_TRACE(static_cast<int>(latch));
        psg_reset(&psg);
        psg.latch = latch;
        sink_calls.clear();
        write({0x12});
        EXPECT_TRUE(sink_calls.empty());
        EXPECT_EQ(frequencies(psg), (Channels{0, 0, 0, 0}));
    }
}

TEST_F(PsgTest, WithoutSinkWritesStillUpdateTheRecord) {
    psg_reset(&psg);
    sink = PsgSink{nullptr, nullptr};
    write({0x85, 0x12, 0x93});
    EXPECT_EQ(psg.frequency[0], 445);
    EXPECT_EQ(psg.volume[0], 192);
    sync(1);
    write({0xB5});
    sync(2);
    // The flush clears the mark for channel 1 although there is no function to call.
    EXPECT_EQ(psg.changed, 0);
    EXPECT_TRUE(sink_calls.empty());
}

// The periods kept beside the record: each channel's own, its low and high
// bits set by their own bytes in any order.
TEST_F(PsgTest, PeriodsKeepBothHalvesPerChannel) {
    // The last byte, 0x8C, returns to channel 0 after the others were written and replaces only
    // its low nibble: 0x203 becomes 0x20C. The high bits from 0x20 must have survived.
    write({0x83, 0x20, 0xA7, 0x01, 0xC0, 0x3F, 0x8C});
    EXPECT_EQ(periods.tone[0], 0x20C);
    EXPECT_EQ(periods.tone[1], 0x017);
    EXPECT_EQ(periods.tone[2], 0x3F0);
    EXPECT_EQ(frequencies(psg), (Channels{131072 / 0x20D, 131072 / 0x018, 131072 / 0x3F1, 0}));
}

// A record from an older state gives back periods whose frequencies are its own.
TEST_F(PsgTest, PeriodsFromARecordGiveItsFrequencies) {
    // Starts at 8 because period 7 would give 131072 / 8 = 16384, above the 15000 limit, so such a
    // tone is recorded as 0.
    for (int period = 8; period <= 1023; ++period) {
        psg.frequency[0] = 131072 / (period + 1);
        psg.frequency[1] = 0;
        psg_periods_from_record(&psg, &periods);
        // Compares frequencies, not periods, since the rounded division loses information: periods
        // 1022 and 1023 both give 128, and either is a valid answer.
        ASSERT_EQ(131072 / (periods.tone[0] + 1), psg.frequency[0]) << period;
        // A silent channel gives period 0, which stands for silence as well, since its frequency
        // would be above the limit.
        ASSERT_EQ(periods.tone[1], 0);
    }
}

}  // namespace
