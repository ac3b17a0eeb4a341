// The CPU's section after the extension: memptr comes back when the
// extension is written, the record itself never holds it, a state without
// the section loads with memptr 0, and a damaged section is refused.
#include "formats/state_cpu.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "formats/state_extension.h"
#include "formats/state_format.h"
#include "formats/state_section.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A console whose read-ahead byte is held, so that its state needs the
// extension, with memptr as BIT n,(HL) would show it.
std::unique_ptr<Machine> new_machine(uint16_t memptr) {
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    std::vector<uint8_t> bios(COLECO_BIOS_SIZE, 0x00);
    const MachineDesc desc = {bios.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine.get(), &desc);
    machine->vdp.read_ahead_held = 1;
    machine->cpu.memptr = memptr;
    return machine;
}

Bytes encode(const Machine *machine) {
    Bytes out(state_extended_size());
    out.resize(state_encode_extended(machine, out.data()));
    return out;
}

TEST(StateCpu, MemptrComesBackWithTheExtension) {
    const std::unique_ptr<Machine> saved = new_machine(0x2B5C);
    const Bytes bytes = encode(saved.get());
    ASSERT_EQ(bytes.size(), STATE_FILE_SIZE + STATE_EXTENSION_SIZE + STATE_CPU_SECTION_SIZE);
    EXPECT_EQ(bytes[offsetof(Z80State, memptr)], 0) << "the record leaves memptr to the section";
    EXPECT_EQ(bytes[offsetof(Z80State, memptr) + 1], 0);
    const std::unique_ptr<Machine> restored = new_machine(0);
    ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), restored.get()));
    EXPECT_EQ(restored->cpu.memptr, 0x2B5C);
}

TEST(StateCpu, WithoutTheSectionMemptrIsZero) {
    const std::unique_ptr<Machine> saved = new_machine(0x2B5C);
    Bytes bytes = encode(saved.get());
    bytes.resize(STATE_FILE_SIZE + STATE_EXTENSION_SIZE);   // as an older program wrote it
    const std::unique_ptr<Machine> restored = new_machine(0x1234);
    ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), restored.get()));
    EXPECT_EQ(restored->cpu.memptr, 0);
    bytes.resize(STATE_FILE_SIZE);                          // the record alone
    ASSERT_TRUE(state_decode(bytes.data(), bytes.size(), restored.get()));
    EXPECT_EQ(restored->cpu.memptr, 0);
}

TEST(StateCpu, ADamagedSectionIsRefused) {
    const std::unique_ptr<Machine> saved = new_machine(0x2B5C);
    const Bytes good = encode(saved.get());
    const size_t section = STATE_FILE_SIZE + STATE_EXTENSION_SIZE;
    const struct {
        const char *damage;
        size_t at;
        uint8_t value;
    } rows[] = {
        {"version 2", section + 4, 2},
        {"a payload byte changed, checksum not", section + 16, 0x5D},
        {"a reserved byte set", section + 16 + 2, 1},
    };
    for (const auto &row : rows) {
        Bytes bad = good;
        bad[row.at] = row.value;
        if (row.at == section + 16 + 2) {
            const uint8_t payload[STATE_CPU_PAYLOAD_SIZE] = {bad[section + 16], bad[section + 17], 1, 0};
            state_section_write(bad.data() + section, STATE_CPU_TAG, STATE_CPU_VERSION, payload, sizeof payload);
        }
        EXPECT_FALSE(state_check(bad.data(), bad.size())) << row.damage;
    }
}

}  // namespace
