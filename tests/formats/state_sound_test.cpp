// The save state's sound section: a state saved while both chips play
// loads into another machine that then makes the same samples, bit for
// bit; a state without the section loads and plays; a damaged or unknown
// section is refused with the machine untouched.
#include "formats/state_sound.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/machine_sgm.h"
#include "formats/state_extension.h"
#include "formats/state_format.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;

// No BIOS, a JR $ at 0x0000 keeping the CPU idle, the module plugged in.
std::unique_ptr<Machine> idle_machine() {
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    const MachineDesc desc{nullptr, 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine.get(), &desc);
    machine_poke(machine.get(), 0x0000, 0x18);
    machine_poke(machine.get(), 0x0001, 0xFE);
    machine_set_sgm(machine.get(), 1);
    return machine;
}

// The samples of the next `frames` frames (what was made before is dropped).
Samples next_frames(Machine *machine, int frames) {
    Samples all;
    Samples piece(2 * MACHINE_AUDIO_QUEUE);
    machine_read_audio(machine, piece.data(), MACHINE_AUDIO_QUEUE);
    for (int f = 0; f < frames; ++f) {
        machine_run_frame(machine);
        const size_t got = machine_read_audio(machine, piece.data(), MACHINE_AUDIO_QUEUE);
        all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(2 * got));
    }
    return all;
}

Bytes encode(const Machine *machine) {
    Bytes out(state_extended_size());
    out.resize(state_encode_extended(machine, out.data()));
    return out;
}

void psg(Machine *machine, std::initializer_list<uint8_t> bytes) {
    ColecoBus bus{machine};
    for (uint8_t b : bytes) bus.port_write(0xFF, b);
}

void ay(Machine *machine, std::initializer_list<std::pair<uint8_t, uint8_t>> writes) {
    ColecoBus bus{machine};
    for (const auto &w : writes) {
        bus.port_write(SGM_PORT_AY_ADDRESS, w.first);
        bus.port_write(SGM_PORT_AY_WRITE, w.second);
    }
}

struct Playing {
    const char *name;
    void (*start)(Machine *machine);
};

const Playing PLAYINGS[] = {
    {"a tone and white noise", [](Machine *m) { psg(m, {0x8D, 0x0F, 0x90, 0xE4, 0xF2}); }},
    {"periodic noise after tone 2",
     [](Machine *m) { psg(m, {0xC3, 0x02, 0xD0, 0xE3, 0xF0}); }},
    {"the module's tone, noise and envelope",
     [](Machine *m) {
         ay(m, {{0, 0x40}, {6, 0x05}, {7, 0x36}, {8, 0x10}, {11, 0x20}, {12, 0x00}, {13, 0x0E}});
     }},
    // Made sample by sample and as box steps rather than by the kernel.
    {"a tone with no harmonic in the band, noise after tone 2 at period 1",
     [](Machine *m) { psg(m, {0x8A, 0x00, 0x90, 0xC1, 0x00, 0xD0, 0xE7, 0xF0}); }},
    {"the module's tone among noise and envelope at period 1",
     [](Machine *m) {
         ay(m, {{0, 6}, {2, 1}, {6, 1}, {7, 0x34}, {8, 0x10}, {9, 0x10}, {11, 1}, {12, 0}, {13, 0x0E}});
     }},
    {"the module's noise and envelope at period 1, half a step apart, no tone heard",
     [](Machine *m) {
         ay(m, {{6, 1}, {7, 0x37}, {8, 0x10}, {11, 1}, {12, 0}, {13, 0x0E}});
         m->ay.envelope.cycles = 16;
     }},
};

TEST(StateSound, LoadedStateMakesTheSameSamples) {
    for (const Playing &row : PLAYINGS) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Machine> saved = idle_machine();
        row.start(saved.get());
        next_frames(saved.get(), 5);
        const Bytes bytes = encode(saved.get());
        ASSERT_TRUE(state_check(bytes.data(), bytes.size()));
        const Samples going_on = next_frames(saved.get(), 4);
        ASSERT_TRUE(std::any_of(going_on.begin(), going_on.end(), [](int16_t s) { return s != 0; }));

        // Loaded, as the program loads, into a machine between two frames
        // (the record does not hold that its frame end is due).
        std::unique_ptr<Machine> loaded = idle_machine();
        next_frames(loaded.get(), 1);
        ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), loaded.get()));
        EXPECT_EQ(next_frames(loaded.get(), 4), going_on);
        EXPECT_EQ(encode(loaded.get()), encode(saved.get()));
    }
}

// An earlier program's state has no section: the chips start their
// counters afresh and play what the registers say.
TEST(StateSound, StateWithoutTheSectionLoadsAndPlays) {
    std::unique_ptr<Machine> saved = idle_machine();
    PLAYINGS[0].start(saved.get());
    next_frames(saved.get(), 2);
    Bytes bytes = encode(saved.get());
    ASSERT_EQ(bytes.size(), STATE_FILE_SIZE + STATE_SOUND_SIZE);
    bytes.resize(STATE_FILE_SIZE);
    std::unique_ptr<Machine> loaded = idle_machine();
    ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), loaded.get()));
    const Samples heard = next_frames(loaded.get(), 10);
    EXPECT_TRUE(std::any_of(heard.end() - 200, heard.end(), [](int16_t s) { return s != 0; }));
}

// The CRC-32 over the payload after a change, so that only the value check
// is left to refuse it.
void recrc(Bytes *bytes, size_t section) {
    uint8_t *at = bytes->data() + section;
    const uint32_t crc = uint32_t(crc32(0, at + STATE_SOUND_HEADER_SIZE, uInt(STATE_SOUND_PAYLOAD_SIZE)));
    for (int i = 0; i < 4; ++i) at[12 + i] = uint8_t(crc >> (8 * i));
}

struct Damage {
    const char *name;
    size_t at;       // offset inside the section
    uint8_t value;   // stored there, or XORed in
    bool xor_in;
    bool fix_crc;
    size_t cut;      // bytes cut off the end
};

constexpr size_t P = STATE_SOUND_HEADER_SIZE;   // where the payload starts
const Damage DAMAGES[] = {
    {"a payload byte changed", P + 90, 0x42, true, false, 0},
    {"the checksum changed", 12, 0x01, true, false, 0},
    {"version 2", 4, 2, false, false, 0},
    {"another header size", 6, 20, false, false, 0},
    {"another payload length", 8, 0x11, false, false, 0},
    {"cut short", 0, 'C', false, false, 10},
    {"only the magic", 0, 'C', false, false, STATE_SOUND_SIZE - 4},
    {"a tone counter past its longest period", P + 4 + 2, 0x80, false, true, 0},
    {"a flip-flop of 2", P + 21, 2, false, true, 0},
    {"a noise register of 16 bits", P + 25, 0x80, false, true, 0},
    {"a tone period of 11 bits", P + 27, 0x04, false, true, 0},
    {"a channel louder than its loudest", P + 32 + 1, 0x40, false, true, 0},
    {"a channel quieter than its quietest", P + 32 + 3, 0x80, false, true, 0},
    {"the module's noise register of 18 bits", P + 70, 0x02, false, true, 0},
    {"the output sum far out", P + 76 + 7, 0x40, false, true, 0},
};

TEST(StateSound, DamagedOrUnknownSectionIsRefusedAndChangesNothing) {
    std::unique_ptr<Machine> saved = idle_machine();
    PLAYINGS[0].start(saved.get());
    next_frames(saved.get(), 3);
    const Bytes good = encode(saved.get());
    ASSERT_EQ(good.size(), STATE_FILE_SIZE + STATE_SOUND_SIZE);
    for (const Damage &d : DAMAGES) {
        SCOPED_TRACE(d.name);
        Bytes bad = good;
        uint8_t &byte = bad[STATE_FILE_SIZE + d.at];
        byte = d.xor_in ? uint8_t(byte ^ d.value) : d.value;
        if (d.fix_crc) recrc(&bad, STATE_FILE_SIZE);
        bad.resize(bad.size() - d.cut);
        EXPECT_FALSE(state_check(bad.data(), bad.size()));
        EXPECT_STREQ(state_refusal_text(bad.data(), bad.size()),
                     "the save state's sound section is damaged or of an unknown version");
        std::unique_ptr<Machine> machine = idle_machine();
        next_frames(machine.get(), 1);
        const std::unique_ptr<Machine> before = std::make_unique<Machine>();
        std::memcpy(static_cast<void *>(before.get()), machine.get(), sizeof(Machine));
        EXPECT_FALSE(state_decode(bad.data(), bad.size(), machine.get()));
        EXPECT_EQ(std::memcmp(before.get(), machine.get(), sizeof(Machine)), 0);
    }
}

}  // namespace
