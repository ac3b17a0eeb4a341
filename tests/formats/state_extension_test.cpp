// The extension after the save-state record: a machine using a banked
// cartridge, the Super Game Module and the read-ahead byte saved and
// restored; a record without it loading with power-on values; a damaged or
// unknown extension refused with the machine untouched; and the ".stz"
// form that a reader of the record alone still takes.
#include "formats/state_extension.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "formats/state_cart.h"
#include "formats/state_format.h"
#include "formats/state_sound.h"
#include "formats/state_gzip.h"
#include "formats/state_section.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct AyLog {
    int updates = 0;
    AyState last = {};
};

void ay_record(void *context, const AyState &ay) {
    AyLog *log = static_cast<AyLog *>(context);
    log->updates++;
    log->last = ay;
}

// Four banks, each byte of bank k is 0x10 + k; the fixed bank has a header.
Bytes banked_image() {
    Bytes image(4 * COLECO_BANK_SIZE);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(0x10 + i / COLECO_BANK_SIZE);
    image[3 * COLECO_BANK_SIZE] = 0x55;
    image[3 * COLECO_BANK_SIZE + 1] = 0xAA;
    return image;
}

// A machine with the module and, unless `banked` is false, the banked
// cartridge of banked_image().
std::unique_ptr<Machine> new_machine(AyLog *log, bool banked = true) {
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    std::vector<uint8_t> bios(COLECO_BIOS_SIZE, 0xB1);
    const MachineDesc desc = {bios.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine.get(), &desc);
    machine_set_sgm(machine.get(), 1);
    machine_set_ay_sink(machine.get(), AySink{ay_record, log});
    if (banked) {
        const Bytes image = banked_image();
        machine_insert_banked_cart(machine.get(), image.data(), image.size());
    }
    machine_reset(machine.get());
    return machine;
}

// A game that uses everything the extension holds.
void play(Machine *machine) {
    ColecoBankedBus bus{{machine}};
    bus.mem_write(0x6010, 0x61);   // console RAM, then covered by module RAM
    bus.port_write(0x53, 0x01);
    bus.port_write(0x7F, 0x0D);
    bus.mem_write(0x0100, 0x01);
    bus.mem_write(0x2345, 0x23);
    bus.mem_write(0x7FFF, 0x7F);
    bus.port_write(0x7F, 0x0F);    // lower RAM kept aside again, the BIOS back
    bus.mem_read(0xFFC2);          // bank 2
    const uint8_t regs[][2] = {{0, 0x54}, {1, 0x01}, {7, 0x38}, {8, 0x10}, {11, 0x20}, {12, 0x00}, {13, 0x0E}};
    for (const auto &r : regs) {
        bus.port_write(0x50, r[0]);
        bus.port_write(0x51, r[1]);
    }
    bus.port_write(0x50, 9);
    ay_envelope_advance(&machine->ay.envelope, 0x0E, 0x20, 5000);   // somewhere inside its first segment
    machine->vdp.vram[0x0800] = 0x5C;
    bus.port_write(0xBF, 0x00);
    bus.port_write(0xBF, 0x08);    // read address 0x0800: 0x5C fetched
    machine->vdp.vram[0x0800] = 0x00;
    const uint8_t tones[] = {0x8D, 0x3F, 0xA2, 0x01};   // periods 0x3FD and 0x012
    for (uint8_t b : tones) bus.port_write(0xFF, b);
}

Bytes encode(const Machine *machine) {
    Bytes out(state_extended_size());
    out.resize(state_encode_extended(machine, out.data()));
    return out;
}

// The record alone, as earlier builds saved every state.
Bytes record_only(const Machine *machine) {
    Bytes out(STATE_FILE_SIZE);
    state_encode(machine, out.data());
    return out;
}

TEST(StateExtension, EverythingTheGameChangedComesBack) {
    AyLog log;
    std::unique_ptr<Machine> saved = new_machine(&log);
    play(saved.get());
    ASSERT_TRUE(state_extension_needed(saved.get()));
    const Bytes bytes = encode(saved.get());
    // The tone periods the record cannot hold exactly bring the sound
    // section; the banked cartridge its own.
    ASSERT_EQ(bytes.size(), STATE_FILE_SIZE + STATE_EXTENSION_SIZE + STATE_SOUND_SIZE + STATE_CART_SECTION_SIZE);
    ASSERT_TRUE(state_check(bytes.data(), bytes.size()));

    AyLog restored_log;
    std::unique_ptr<Machine> restored = new_machine(&restored_log);
    ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), restored.get()));
    Machine *m = restored.get();
    EXPECT_EQ(m->bank, 2);
    EXPECT_EQ(m->sgm_map, SGM_MAP_UPPER);
    EXPECT_EQ(std::memcmp(m->memory, saved->memory, COLECO_MEMORY_SIZE), 0);
    EXPECT_EQ(std::memcmp(m->sgm_ram, saved->sgm_ram, SGM_RAM_SIZE), 0);
    EXPECT_EQ(std::memcmp(m->console_ram, saved->console_ram, COLECO_RAM_SIZE), 0);
    EXPECT_EQ(std::memcmp(m->ay.reg, saved->ay.reg, AY_REGISTER_COUNT), 0);
    EXPECT_EQ(m->ay.address, 9);
    EXPECT_EQ(m->ay.envelope.cycles, saved->ay.envelope.cycles);
    EXPECT_EQ(m->ay.envelope.step, saved->ay.envelope.step);
    EXPECT_EQ(m->ay.envelope.attack, saved->ay.envelope.attack);
    EXPECT_EQ(m->vdp.read_ahead, 0x5C);
    EXPECT_EQ(m->psg_periods.tone[0], 0x3FD);
    EXPECT_EQ(m->psg_periods.tone[1], 0x012);
    // The module's sound chip reached its sink at once, envelope and all.
    EXPECT_EQ(restored_log.updates, 1);
    EXPECT_EQ(restored_log.last.envelope_restarted, 1);
    EXPECT_EQ(restored_log.last.reg[AY_TONE_A_FINE], 0x54);

    // And the game goes on as it would have: what the bus shows is the same.
    ColecoBus a{saved.get()}, b{m};
    EXPECT_EQ(b.port_read(0xBE), 0x5C) << "the read-ahead byte, not the byte now in VRAM";
    EXPECT_EQ(a.port_read(0xBE), 0x5C);
    b.port_write(0x7F, 0x0D);
    a.port_write(0x7F, 0x0D);
    EXPECT_EQ(b.mem_read(0x0100), 0x01);
    b.port_write(0x53, 0x00);
    a.port_write(0x53, 0x00);
    EXPECT_EQ(b.mem_read(0x6010), 0x61);
    EXPECT_EQ(std::memcmp(m->memory, saved->memory, COLECO_MEMORY_SIZE), 0);
    EXPECT_EQ(encode(m), encode(saved.get()));
}

// Every shape that holds at its end (0-7, 9, 11, 13, 15) leaves the
// envelope past its last step once it has run out; a game saved after
// that loads again, and the envelope holds the same level.
TEST(StateExtension, AnEnvelopeThatRanOutLoadsAgain) {
    for (uint8_t shape : {0x00, 0x04, 0x09, 0x0B, 0x0D, 0x0F}) {
        SCOPED_TRACE(int(shape));
        AyLog log;
        std::unique_ptr<Machine> saved = new_machine(&log, false);
        ColecoBus bus{saved.get()};
        const uint8_t regs[][2] = {{7, 0x3E}, {8, 0x10}, {11, 0x01}, {12, 0x00}, {13, shape}};
        for (const auto &r : regs) {
            bus.port_write(0x50, r[0]);
            bus.port_write(0x51, r[1]);
        }
        ay_envelope_advance(&saved->ay.envelope, shape, 0x01, 1u << 20);   // far past the first segment
        ASSERT_EQ(saved->ay.envelope.holding, 1);
        const Bytes bytes = encode(saved.get());
        ASSERT_TRUE(state_check(bytes.data(), bytes.size())) << state_refusal_text(bytes.data(), bytes.size());
        AyLog restored_log;
        std::unique_ptr<Machine> restored = new_machine(&restored_log, false);
        ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), restored.get()));
        EXPECT_EQ(ay_envelope_level(restored->ay.envelope), ay_envelope_level(saved->ay.envelope));
        EXPECT_EQ(encode(restored.get()), bytes);
    }
}

// A record alone: the extension's parts as at power-on, whatever the
// machine held before the load.
TEST(StateExtension, RecordWithoutItLoadsPowerOnValues) {
    AyLog log;
    std::unique_ptr<Machine> plain = new_machine(&log, false);
    ASSERT_EQ(encode(plain.get()).size(), STATE_FILE_SIZE) << "nothing to extend: the record as it always was";
    const Bytes record = record_only(new_machine(&log).get());   // of the banked cartridge, as earlier builds saved it

    std::unique_ptr<Machine> machine = new_machine(&log);
    play(machine.get());
    log.updates = 0;
    ASSERT_TRUE(state_decode(record.data(), record.size(), machine.get()));
    EXPECT_EQ(machine->bank, 0);
    EXPECT_EQ(machine->memory[0xC000], 0x10) << "bank 0 shown";
    EXPECT_EQ(machine->sgm_map, 0);
    EXPECT_EQ(machine->sgm_ram[0x2345], 0xFF);
    for (uint8_t r : machine->ay.reg) EXPECT_EQ(r, 0);
    EXPECT_EQ(machine->ay.envelope.holding, 1);
    EXPECT_EQ(machine->vdp.read_ahead_held, 0);
    EXPECT_EQ(log.updates, 1);
    ColecoBus bus{machine.get()};
    bus.port_write(0x53, 0x01);
    EXPECT_EQ(bus.mem_read(0x2345), 0xFF);
}

TEST(StateExtension, TonePeriodsAloneNeedNoExtension) {
    AyLog log;
    std::unique_ptr<Machine> machine = new_machine(&log, false);
    ColecoBus bus{machine.get()};
    for (uint8_t b : {0x87, 0x35}) bus.port_write(0xFF, b);   // period 0x357
    EXPECT_FALSE(state_extension_needed(machine.get()));
    const Bytes record = encode(machine.get());
    EXPECT_EQ(record.size(), STATE_FILE_SIZE + STATE_SOUND_SIZE) << "the sound section holds the period";
    std::unique_ptr<Machine> again = new_machine(&log, false);
    ASSERT_TRUE(state_decode(record.data(), record.size(), again.get()));
    EXPECT_EQ(again->psg_periods.tone[0], 0x357);
}

// The CRC-32 over the payload after a change, so that only the value check
// is left to refuse it.
void recrc(Bytes *bytes) {
    uint8_t *ext = bytes->data() + STATE_FILE_SIZE;
    const uint32_t crc = uint32_t(crc32(0, ext + STATE_EXTENSION_HEADER_SIZE, uInt(STATE_EXTENSION_PAYLOAD_SIZE)));
    for (int i = 0; i < 4; ++i) ext[12 + i] = uint8_t(crc >> (8 * i));
}

struct Damage {
    const char *name;
    size_t at;          // offset inside the extension
    uint8_t value;      // stored there, or XORed in
    bool xor_in;
    bool fix_crc;
    size_t cut;         // bytes cut off the end
};

const Damage DAMAGES[] = {
    {"a payload byte changed", STATE_EXTENSION_HEADER_SIZE + 1060 + 77, 0x42, true, false, 0},
    {"the checksum changed", 12, 0x01, true, false, 0},
    {"version 2", 4, 2, false, false, 0},
    {"another header size", 6, 20, false, false, 0},
    {"another payload length", 8, 0x11, false, false, 0},
    {"cut short", 0, 'C', false, false, 100},
    {"only the magic", 0, 'C', false, false, STATE_EXTENSION_SIZE - 4},
    {"module map bit 2", STATE_EXTENSION_HEADER_SIZE + 2, 0x04, false, true, 0},
    {"flags bit 1", STATE_EXTENSION_HEADER_SIZE + 5, 0x02, false, true, 0},
    {"tone A coarse 0x10", STATE_EXTENSION_HEADER_SIZE + 6 + 1, 0x10, false, true, 0},
    {"shape 0x1F", STATE_EXTENSION_HEADER_SIZE + 6 + 13, 0x1F, false, true, 0},
    {"envelope step 17 (16 is a held segment that ran out)", STATE_EXTENSION_HEADER_SIZE + 26, 17, false, true, 0},
    {"envelope held level 16", STATE_EXTENSION_HEADER_SIZE + 29, 16, false, true, 0},
    {"tone period of 11 bits", STATE_EXTENSION_HEADER_SIZE + 31, 0x04, false, true, 0},
};

TEST(StateExtension, DamagedOrUnknownIsRefusedAndChangesNothing) {
    AyLog log;
    std::unique_ptr<Machine> saved = new_machine(&log);
    play(saved.get());
    Bytes good = encode(saved.get());
    good.resize(STATE_FILE_SIZE + STATE_EXTENSION_SIZE);   // the sound section has its own test
    for (const Damage &d : DAMAGES) {
        SCOPED_TRACE(d.name);
        Bytes bad = good;
        uint8_t &byte = bad[STATE_FILE_SIZE + d.at];
        byte = d.xor_in ? uint8_t(byte ^ d.value) : d.value;
        if (d.fix_crc) recrc(&bad);
        bad.resize(bad.size() - d.cut);
        EXPECT_FALSE(state_check(bad.data(), bad.size()));
        EXPECT_STREQ(state_refusal_text(bad.data(), bad.size()),
                     "the save state's extension is damaged or of an unknown version");
        std::unique_ptr<Machine> machine = new_machine(&log);
        const std::unique_ptr<Machine> before = std::make_unique<Machine>();
        std::memcpy(static_cast<void *>(before.get()), machine.get(), sizeof(Machine));
        const int updates = log.updates;
        EXPECT_FALSE(state_decode(bad.data(), bad.size(), machine.get()));
        EXPECT_EQ(std::memcmp(before.get(), machine.get(), sizeof(Machine)), 0);
        EXPECT_EQ(log.updates, updates);
    }
}

// Bytes after the record that do not start with the magic are not ours:
// ignored, as a longer file's tail always was.
TEST(StateExtension, TailWithoutTheMagicIsIgnored) {
    AyLog log;
    std::unique_ptr<Machine> machine = new_machine(&log);
    Bytes bytes = record_only(machine.get());
    for (const char *tail : {"x", "CWZ", "CWZY and more", "cwzx"}) {
        SCOPED_TRACE(tail);
        Bytes longer = bytes;
        longer.insert(longer.end(), tail, tail + strlen(tail));
        EXPECT_TRUE(state_check(longer.data(), longer.size()));
        EXPECT_TRUE(state_decode(longer.data(), longer.size(), machine.get()));
    }
}

// The ".stz" of an extended state: the record alone is what a reader of
// the record takes from it; the extended reader gets both.
TEST(StateExtension, CompressedFormKeepsTheRecordReadableAlone) {
    AyLog log;
    std::unique_ptr<Machine> machine = new_machine(&log);
    play(machine.get());
    const Bytes bytes = encode(machine.get());
    const size_t extension_size = bytes.size() - STATE_FILE_SIZE;
    Bytes stream(state_extended_gzip_capacity(extension_size));
    size_t written = 0;
    ASSERT_TRUE(state_gzip_extended(bytes.data(), bytes.data() + STATE_FILE_SIZE, extension_size, stream.data(),
                                    stream.size(), &written));
    stream.resize(written);

    Bytes record(STATE_FILE_SIZE);
    ASSERT_TRUE(state_gunzip(stream.data(), stream.size(), record.data()));
    EXPECT_TRUE(record == Bytes(bytes.begin(), bytes.begin() + STATE_FILE_SIZE));

    Bytes all(state_extended_size());
    size_t got = 0;
    ASSERT_TRUE(state_gunzip_extended(stream.data(), stream.size(), all.data(), all.size(), &got));
    all.resize(got);
    EXPECT_TRUE(all == bytes);

    // The record's first member alone, as earlier builds wrote it, reads the same way.
    Bytes old_stream(state_gzip_capacity());
    ASSERT_TRUE(state_gzip(bytes.data(), old_stream.data(), old_stream.size(), &written));
    old_stream.resize(written);
    all.assign(state_extended_size(), 0);
    ASSERT_TRUE(state_gunzip_extended(old_stream.data(), old_stream.size(), all.data(), all.size(), &got));
    EXPECT_EQ(got, STATE_FILE_SIZE);

    // A stream that gives more than an extension's worth is refused.
    Bytes small(STATE_FILE_SIZE + 10);
    EXPECT_FALSE(state_gunzip_extended(stream.data(), stream.size(), small.data(), small.size(), &got));
    // A cut stream is refused by both readers.
    const Bytes cut(stream.begin(), stream.end() - 20);
    EXPECT_FALSE(state_gunzip_extended(cut.data(), cut.size(), all.data(), all.size(), &got));
}

// A damaged ".stz" must not load with its extension silently dropped (the
// bank, module RAM and the module's sound chip back at power-on): once the
// record's member is followed by anything, that must be the extension's
// member and the record's trailer, and the extension must be valid.
TEST(StateExtension, AnythingAfterTheRecordsMemberIsAValidExtensionOrRefused) {
    AyLog log;
    std::unique_ptr<Machine> machine = new_machine(&log);
    play(machine.get());
    const Bytes bytes = encode(machine.get());
    const size_t extension_size = bytes.size() - STATE_FILE_SIZE;
    const auto pack = [&](const Bytes &extension) {
        Bytes stream(state_extended_gzip_capacity(extension.size()));
        size_t written = 0;
        EXPECT_TRUE(state_gzip_extended(bytes.data(), extension.data(), extension.size(), stream.data(),
                                        stream.size(), &written));
        stream.resize(written);
        return stream;
    };
    const Bytes extension(bytes.begin() + STATE_FILE_SIZE, bytes.end());
    const Bytes good = pack(extension);
    Bytes first(state_gzip_capacity());
    size_t first_size = 0;
    ASSERT_TRUE(state_gzip(bytes.data(), first.data(), first.size(), &first_size));
    first.resize(first_size);
    const Bytes trailer(good.end() - 8, good.end());
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes &part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    Bytes flipped_gzip_magic = good;
    flipped_gzip_magic[first_size + 1] ^= 0x04;
    Bytes flipped_magic = extension;
    flipped_magic[0] ^= 0x01;
    const Bytes second(good.begin() + long(first_size), good.end() - 8);
    const struct {
        const char *what;
        Bytes stream;
        bool loads;
    } rows[] = {
        {"the record and its extension", good, true},
        {"the record's member alone, as earlier builds wrote it", first, true},
        {"the second member cut at its start", join({first, trailer}), false},
        {"the second member's gzip magic with a bit flipped", flipped_gzip_magic, false},
        {"the extension's own magic with a bit flipped", pack(flipped_magic), false},
        {"the extension cut short inside its member", pack(Bytes(extension.begin(), extension.end() - 100)), false},
        {"the second member cut in its middle", join({first, Bytes(second.begin(), second.begin() + 40), trailer}),
         false},
        {"bytes that are no member", join({first, Bytes(40, 0x5A), trailer}), false},
        {"the record's trailer left out", Bytes(good.begin(), good.end() - 8), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Bytes all(state_extended_size());
        size_t got = 0;
        EXPECT_EQ(state_gunzip_extended(row.stream.data(), row.stream.size(), all.data(), all.size(), &got), row.loads);
        if (row.loads) {
            EXPECT_TRUE(state_check(all.data(), got));
        }
    }
    EXPECT_EQ(extension_size, extension.size());

    // Without an extension the sound section alone may follow, and only
    // whole: a plain cartridge's state whose tone periods need it.
    std::unique_ptr<Machine> plain = new_machine(&log, false);
    ColecoBus bus{plain.get()};
    for (uint8_t b : {0x87, 0x35}) bus.port_write(0xFF, b);
    const Bytes sound_state = encode(plain.get());
    ASSERT_EQ(sound_state.size(), STATE_FILE_SIZE + STATE_SOUND_SIZE);
    for (const size_t cut : {size_t(0), size_t(5)}) {
        SCOPED_TRACE(cut);
        const size_t tail = STATE_SOUND_SIZE - cut;
        Bytes stream(state_extended_gzip_capacity(tail));
        size_t written = 0;
        ASSERT_TRUE(state_gzip_extended(sound_state.data(), sound_state.data() + STATE_FILE_SIZE, tail, stream.data(),
                                        stream.size(), &written));
        Bytes all(state_extended_size());
        size_t got = 0;
        EXPECT_EQ(state_gunzip_extended(stream.data(), written, all.data(), all.size(), &got), cut == 0);
    }
}

// Where the cartridge section's header starts in a state (by its tag).
size_t cart_section_at(const Bytes &bytes) {
    StateSection section;
    if (!state_section_find(bytes.data() + STATE_FILE_SIZE, bytes.size() - STATE_FILE_SIZE, STATE_CART_TAG, &section)) {
        return 0;
    }
    return size_t(section.payload - bytes.data()) - STATE_SECTION_HEADER_SIZE;
}

// A banked cartridge's state names its cartridge in a section of its own
// after the extension (its length and CRC-32): the record stays byte for
// byte what it was, and the state loads only where that cartridge runs. A
// state of earlier builds, which names none, loads with any cartridge.
TEST(StateExtension, ABankedCartridgesStateNamesItsCartridge) {
    AyLog log;
    std::unique_ptr<Machine> saved = new_machine(&log);
    play(saved.get());
    const Bytes bytes = encode(saved.get());
    const size_t at = cart_section_at(bytes);
    ASSERT_NE(at, 0u);
    ASSERT_EQ(at + STATE_CART_SECTION_SIZE, bytes.size()) << "the last section";
    EXPECT_TRUE(Bytes(bytes.begin(), bytes.begin() + STATE_FILE_SIZE) == record_only(saved.get()));
    const uint8_t *section = bytes.data() + at;
    EXPECT_EQ(memcmp(section, "CWZC\x01\x00\x10\x00\x08\x00\x00\x00", 12), 0);
    const Bytes image = banked_image();
    const uint32_t crc = uint32_t(crc32(0, image.data(), uInt(image.size())));
    uint32_t named[2];
    memcpy(named, section + STATE_SECTION_HEADER_SIZE, sizeof named);
    EXPECT_EQ(named[0], image.size());
    EXPECT_EQ(named[1], crc);
    const StateCart cart = state_names_cart(bytes.data(), bytes.size());
    EXPECT_EQ(cart.size, image.size());
    EXPECT_EQ(cart.crc, crc);

    Bytes other_image = image;
    other_image[5] ^= 1;
    std::unique_ptr<Machine> other = new_machine(&log);
    machine_insert_banked_cart(other.get(), other_image.data(), other_image.size());
    const struct {
        const char *what;
        std::unique_ptr<Machine> machine;
        bool loads;
    } rows[] = {
        {"the same cartridge", new_machine(&log), true},
        {"another banked cartridge of that length", std::move(other), false},
        {"a plain cartridge", new_machine(&log, false), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(state_check(bytes.data(), bytes.size()));
        EXPECT_EQ(state_cart_runs(bytes.data(), bytes.size(), row.machine.get()), row.loads);
        const std::unique_ptr<Machine> before = std::make_unique<Machine>();
        std::memcpy(static_cast<void *>(before.get()), row.machine.get(), sizeof(Machine));
        EXPECT_EQ(state_decode(bytes.data(), bytes.size(), row.machine.get()), row.loads);
        if (row.loads) {
            EXPECT_EQ(row.machine->bank, 2);
        } else {
            EXPECT_EQ(std::memcmp(before.get(), row.machine.get(), sizeof(Machine)), 0);
        }
        // Without the section, as the first extended states were written: any cartridge.
        const Bytes without(bytes.begin(), bytes.begin() + long(at));
        EXPECT_EQ(state_names_cart(without.data(), without.size()).size, 0u);
        EXPECT_TRUE(state_decode(without.data(), without.size(), row.machine.get()));
    }
}

// The cartridge section damaged, of a version this program does not know,
// or cut short refuses the state; a section of another tag (one a later
// program writes) is stepped over, and the first cartridge section counts.
TEST(StateExtension, DamagedCartridgeSectionsAreRefused) {
    AyLog log;
    std::unique_ptr<Machine> machine = new_machine(&log);
    const Bytes good = encode(machine.get());
    const size_t at = cart_section_at(good);
    ASSERT_NE(at, 0u);
    const Bytes section(good.begin() + long(at), good.end());
    const auto changed = [&](size_t offset, uint8_t value) {
        Bytes bad = good;
        bad[at + offset] = value;
        return bad;
    };
    Bytes twice = good;
    twice.insert(twice.end(), section.begin(), section.end());
    Bytes no_bank_size = good;
    no_bank_size[at + STATE_SECTION_HEADER_SIZE + 1] = 0x80;   // 0x18000: six banks, no power of two
    const uint32_t crc = uint32_t(crc32(0, &no_bank_size[at + STATE_SECTION_HEADER_SIZE], uInt(STATE_CART_PAYLOAD_SIZE)));
    memcpy(&no_bank_size[at + 12], &crc, 4);
    Bytes later = good;
    const uint8_t unknown[STATE_SECTION_HEADER_SIZE + 2] = {'N', 'E', 'W', 'S', 1, 0, 16, 0, 2, 0, 0, 0};
    later.insert(later.begin() + long(at), unknown, unknown + sizeof unknown);
    const struct {
        const char *what;
        Bytes bytes;
        bool accepted;
        bool names;
    } rows[] = {
        {"as written", good, true, true},
        {"another tag: not ours, stepped over", changed(3, 'Q'), true, false},
        {"an unknown section before it", later, true, true},
        {"version 2", changed(4, 2), false, false},
        {"a wrong checksum", changed(12, uint8_t(good[at + 12] ^ 1)), false, false},
        {"a changed length, checksum unchanged", changed(STATE_SECTION_HEADER_SIZE, 0x01), false, false},
        {"no banked cartridge's length", no_bank_size, false, false},
        {"the section twice", twice, true, true},
        {"the section cut short", Bytes(good.begin(), good.end() - 3), false, false},
        {"only its header's first bytes", Bytes(good.begin(), good.begin() + long(at) + 6), false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(state_check(row.bytes.data(), row.bytes.size()), row.accepted);
        EXPECT_EQ(state_names_cart(row.bytes.data(), row.bytes.size()).size != 0, row.names);
        if (!row.accepted) {
            EXPECT_STREQ(state_refusal_text(row.bytes.data(), row.bytes.size()),
                         "a section of the save state's extension is damaged or of an unknown version");
            EXPECT_FALSE(state_decode(row.bytes.data(), row.bytes.size(), machine.get()));
        }
    }
}

}  // namespace
