// The spinners' section after the extension: a step latched and steps
// planned come back; states without the section (older ones) load with the
// spinners idle; sections this program does not know are skipped; a
// damaged section is refused with the machine untouched; the record stays
// what it always was.
#include "formats/state_spinner.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/controllers.h"
#include "formats/state_cpu.h"
#include "formats/state_extension.h"
#include "formats/state_format.h"
#include "formats/state_sound.h"
#include "formats/state_section.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A plain console running DI, JR $ with a Super Action Controller in
// port 1 and the roller's half in port 2.
std::unique_ptr<Machine> new_machine() {
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    std::vector<uint8_t> bios(COLECO_BIOS_SIZE, 0x00);
    bios[0] = 0xF3;
    bios[1] = 0x18;
    bios[2] = 0xFE;
    const MachineDesc desc = {bios.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine.get(), &desc);
    machine_set_controller_device(machine.get(), 0, CONTROLLER_SUPER_ACTION);
    machine_set_controller_device(machine.get(), 1, CONTROLLER_ROLLER);
    return machine;
}

// A frame in which the game takes no step: port 1 ends with one latched
// and one planned, port 2 with one latched and five planned.
void turn(Machine *machine) {
    machine_add_spinner_steps(machine, 0, 2);
    machine_add_spinner_steps(machine, 1, -6);
    machine_run_frame(machine);
}

Bytes encode(const Machine *machine) {
    Bytes out(state_extended_size());
    out.resize(state_encode_extended(machine, out.data()));
    return out;
}

TEST(StateSpinner, LatchedAndPlannedStepsComeBack) {
    std::unique_ptr<Machine> saved = new_machine();
    turn(saved.get());
    ASSERT_EQ(saved->spinners.int_line, 1);
    const Bytes bytes = encode(saved.get());
    // The frame's sound and jumps left the sound's and the CPU's sections
    // before it.
    ASSERT_EQ(bytes.size(), STATE_FILE_SIZE + STATE_EXTENSION_SIZE + STATE_SOUND_SIZE + STATE_CPU_SECTION_SIZE +
                                STATE_SPINNER_SECTION_SIZE);

    // The record is the record alone, byte for byte, with no request that
    // a reader of the record only could never clear.
    Bytes record(STATE_FILE_SIZE);
    state_encode(saved.get(), record.data());
    EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin()));
    StateHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(header.cpu.pending_vector, Z80_VEC_NONE);

    std::unique_ptr<Machine> restored = new_machine();
    ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), restored.get()));
    for (int port = 0; port < SPINNER_PORTS; ++port) {
        SCOPED_TRACE(port);
        const SpinnerPort &a = saved->spinners.port[port];
        const SpinnerPort &b = restored->spinners.port[port];
        EXPECT_EQ(b.planned, a.planned);
        EXPECT_EQ(b.raised, a.raised);
        EXPECT_EQ(b.pending, 1);
        EXPECT_EQ(b.direction, a.direction);
    }
    EXPECT_EQ(restored->spinners.int_line, 1);
    EXPECT_EQ(restored->cpu.pending_vector, SPINNER_INT_VECTOR);
    EXPECT_EQ(encode(restored.get()), bytes);
    ColecoBus bus{restored.get()};
    bus.port_write(0xC0, 0);
    EXPECT_EQ(bus.port_read(0xFC), 0x6F) << "port 1's step, to the right";
    EXPECT_EQ(bus.port_read(0xFF), 0x4F) << "port 2's step, to the left";
    EXPECT_EQ(restored->spinners.int_line, 0);
}

// Older states: the record alone, or with an extension and no section.
TEST(StateSpinner, StatesWithoutTheSectionLoadWithIdleSpinners) {
    std::unique_ptr<Machine> idle = new_machine();
    const Bytes record = encode(idle.get());
    ASSERT_EQ(record.size(), STATE_FILE_SIZE) << "idle spinners add nothing";
    Bytes extended = record;
    extended.resize(STATE_FILE_SIZE + STATE_EXTENSION_SIZE);
    state_extension_encode(idle.get(), extended.data() + STATE_FILE_SIZE);

    const Bytes *files[] = {&record, &extended};
    for (const Bytes *bytes : files) {
        std::unique_ptr<Machine> machine = new_machine();
        turn(machine.get());
        ASSERT_TRUE(state_decode(bytes->data(), bytes->size(), machine.get()));
        EXPECT_EQ(machine->spinners.int_line, 0);
        EXPECT_EQ(machine->spinners.port[0].pending, 0);
        EXPECT_EQ(machine->spinners.port[1].planned, 0);
        EXPECT_EQ(machine_controller_device(machine.get(), 0), CONTROLLER_SUPER_ACTION) << "the host's setting";
    }
}

// Another part's section, written the same way.
Bytes other_section() {
    const uint8_t tag[4] = {'Z', 'Z', 'Z', 'Z'};
    const uint8_t payload[5] = {1, 2, 3, 4, 5};
    Bytes out(STATE_SECTION_HEADER_SIZE + sizeof payload);
    state_section_write(out.data(), tag, 7, payload, sizeof payload);
    return out;
}

TEST(StateSpinner, SectionsOfOtherPartsAreSkipped) {
    std::unique_ptr<Machine> saved = new_machine();
    turn(saved.get());
    const Bytes bytes = encode(saved.get());
    const size_t sections = STATE_FILE_SIZE + STATE_EXTENSION_SIZE;
    const Bytes other = other_section();
    Bytes before(bytes.begin(), bytes.begin() + sections);
    before.insert(before.end(), other.begin(), other.end());
    before.insert(before.end(), bytes.begin() + sections, bytes.end());
    Bytes after = bytes;
    after.insert(after.end(), other.begin(), other.end());
    Bytes cut = bytes;
    cut.resize(cut.size() - 3);   // no whole section: a tail that is not ours

    struct Row {
        const char *what;
        const Bytes *bytes;
        uint8_t line;
    };
    const Row rows[] = {{"another section first", &before, 1}, {"another section after", &after, 1},
                        {"the section cut short", &cut, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(state_check(row.bytes->data(), row.bytes->size()));
        std::unique_ptr<Machine> machine = new_machine();
        ASSERT_TRUE(state_decode(row.bytes->data(), row.bytes->size(), machine.get()));
        EXPECT_EQ(machine->spinners.int_line, row.line);
    }
}

// A plugged device with a smaller cap drops the planned steps beyond it;
// without a spinner the latched step stays until the game reads it.
TEST(StateSpinner, TheDevicePluggedInNowKeepsItsCap) {
    std::unique_ptr<Machine> saved = new_machine();
    turn(saved.get());
    const Bytes bytes = encode(saved.get());
    std::unique_ptr<Machine> machine = new_machine();
    machine_set_controller_device(machine.get(), 1, CONTROLLER_SUPER_ACTION);
    machine_set_controller_device(machine.get(), 0, CONTROLLER_HAND);
    ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), machine.get()));
    EXPECT_EQ(machine->spinners.port[0].planned, 0);
    EXPECT_EQ(machine->spinners.port[0].pending, 1);
    EXPECT_EQ(machine->spinners.port[1].planned, -SUPER_ACTION_CAP);
    EXPECT_LE(machine->spinners.port[1].raised, SUPER_ACTION_CAP);
}

struct Damage {
    const char *name;
    size_t at;        // offset inside the section
    uint8_t value;
    bool fix_crc;     // a correct checksum, so the value check must refuse it
};

const size_t PAYLOAD = STATE_SECTION_HEADER_SIZE;
const Damage DAMAGES[] = {
    {"the checksum", 12, 0x5A, false},
    {"a payload byte without a new checksum", PAYLOAD + 1, 0x40, false},
    {"version 2", 4, 2, false},
    {"a payload length of 15", 8, 15, false},
    {"planned 128", PAYLOAD + 0, 0x80, true},
    {"raised beyond planned", PAYLOAD + 2, 9, true},
    {"flags bit 2", PAYLOAD + 4, 0x05, true},
    {"contact 2", PAYLOAD + 5, 2, true},
    {"the line high with a step latched", PAYLOAD + 12, 0, true},
    {"a reserved byte", PAYLOAD + 15, 1, true},
};

TEST(StateSpinner, ADamagedSectionIsRefusedAndChangesNothing) {
    std::unique_ptr<Machine> saved = new_machine();
    turn(saved.get());
    const Bytes good = encode(saved.get());
    const size_t section = size_t(std::search(good.begin(), good.end(), STATE_SPINNER_TAG, STATE_SPINNER_TAG + 4) -
                                  good.begin());
    ASSERT_LT(section, good.size());
    for (const Damage &damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        Bytes bytes = good;
        bytes[section + damage.at] = damage.value;
        if (damage.fix_crc) {
            const uint32_t crc = uint32_t(crc32(0, bytes.data() + section + PAYLOAD, uInt(STATE_SPINNER_PAYLOAD_SIZE)));
            for (int i = 0; i < 4; ++i) bytes[section + 12 + i] = uint8_t(crc >> (8 * i));
        }
        EXPECT_FALSE(state_check(bytes.data(), bytes.size()));
        EXPECT_STREQ(state_refusal_text(bytes.data(), bytes.size()),
                     "a section of the save state's extension is damaged or of an unknown version");
        std::unique_ptr<Machine> machine = new_machine();
        machine->memory[0x6000] = 0x77;
        EXPECT_FALSE(state_decode(bytes.data(), bytes.size(), machine.get()));
        EXPECT_EQ(machine->memory[0x6000], 0x77);
    }
}

}  // namespace
