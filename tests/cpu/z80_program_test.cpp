// Runs the self-checking instruction exercisers of roms/cpu on the core.
//
// Each program checks itself and reports over output ports (the protocol is
// described in roms/include/z80_check.inc): mismatch records, the bytes it
// expects an OUT instruction to write, interrupt requests and a final
// pass/fail marker. This file plays the machine around the CPU: flat memory,
// port p reading p XOR 0xFF, and a slice end that delivers the requested
// interrupts and stops the run once the program is done.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "core/z80.h"
#include "test_bus.h"

namespace {

// Ports and markers of z80_check.inc.
constexpr uint8_t CHK_PORT_REPORT = 0x01;
constexpr uint8_t CHK_PORT_DONE = 0x02;
constexpr uint8_t CHK_PORT_OUT_WANT = 0x03;
constexpr uint8_t CHK_PORT_OUT_GOT = 0x04;
constexpr uint8_t CHK_PORT_IRQ = 0x05;
constexpr uint8_t CHK_PASS = 'P';
constexpr size_t CHK_REPORT_BYTES = 9;
constexpr size_t CHK_DONE_BYTES = 3;

// The programs are loaded at 0x0000 and keep their code below 0x8000.
constexpr size_t PROGRAM_MAX_BYTES = 0x8000;

// Budget for one run: the longest program (z80_flags53) needs about 40 million T-states.
constexpr long RUN_MAX_TSTATES = 100000000;

// One NTSC scanline and one whole NTSC frame: the long block instructions
// are suspended and resumed many times with the first, hardly with the second.
constexpr int SLICE_SCANLINE = 228;
constexpr int SLICE_FRAME = 59736;

const char *const EXERCISERS[] = {
    "z80_alu8",  "z80_alu16", "z80_daa",      "z80_rotate_shift", "z80_bit_ops",     "z80_block",
    "z80_index", "z80_index_cb", "z80_ed_misc", "z80_stack_jumps", "z80_loads", "z80_timing", "z80_flags53",
};

// What the slice end needs to know between calls.
struct ExerciserRun {
    size_t writes_seen;  // port writes already looked at
    size_t done_bytes;   // bytes written to the done port so far
    long slices_left;
};

ExerciserRun exerciser_run;

int32_t exerciser_slice_end(Z80State *, TestBus &bus) {
    int32_t vector = Z80_VEC_NONE;
    for (; exerciser_run.writes_seen < bus.port_writes.size(); ++exerciser_run.writes_seen) {
        const TestPortWrite &w = bus.port_writes[exerciser_run.writes_seen];
        if (w.port == CHK_PORT_DONE) ++exerciser_run.done_bytes;
        if (w.port == CHK_PORT_IRQ) vector = w.value;
    }
    bool done = exerciser_run.done_bytes >= CHK_DONE_BYTES;
    if (done || --exerciser_run.slices_left <= 0) return TEST_STOP;
    return vector;
}

// Everything the program wrote, sorted by port.
struct ExerciserOutput {
    std::vector<uint8_t> reports;
    std::vector<uint8_t> done;
    std::vector<std::string> out_errors;
};

ExerciserOutput collect_output() {
    ExerciserOutput out;
    std::deque<uint8_t> wanted;
    char text[96];
    for (const TestPortWrite &w : test_bus.port_writes) {
        if (w.port == CHK_PORT_REPORT) out.reports.push_back(w.value);
        if (w.port == CHK_PORT_DONE) out.done.push_back(w.value);
        if (w.port == CHK_PORT_OUT_WANT) wanted.push_back(w.value);
        if (w.port != CHK_PORT_OUT_GOT) continue;
        if (wanted.empty()) {
            std::snprintf(text, sizeof text, "unannounced OUT of 0x%02X", w.value);
            out.out_errors.push_back(text);
            continue;
        }
        if (wanted.front() != w.value) {
            std::snprintf(text, sizeof text, "OUT wrote 0x%02X, expected 0x%02X", w.value, wanted.front());
            out.out_errors.push_back(text);
        }
        wanted.pop_front();
    }
    for (uint8_t v : wanted) {
        std::snprintf(text, sizeof text, "OUT of 0x%02X announced but never written", v);
        out.out_errors.push_back(text);
    }
    return out;
}

// One mismatch record as a line: "case 12: F found 0x93 expected 0x83 ...".
std::string describe_report(const uint8_t *r) {
    auto word = [r](int at) { return unsigned(r[at] | r[at + 1] << 8); };
    unsigned found = word(5), expected = word(7), where = word(3);
    char what = char(r[2]);
    char text[128];
    if (what == 'F') {
        std::snprintf(text, sizeof text, "case %u: F found 0x%02X expected 0x%02X (bits compared 0x%02X)",
                      word(0), found & 0xFF, expected & 0xFF, found >> 8);
    } else if (what == 'U') {
        std::snprintf(text, sizeof text, "case %u: reached the check at 0x%04X that must not be reached",
                      word(0), where);
    } else if (what == 'M' || what == 'W') {
        std::snprintf(text, sizeof text, "case %u: memory at 0x%04X found 0x%04X expected 0x%04X", word(0),
                      where, found, expected);
    } else {
        std::snprintf(text, sizeof text, "case %u: %c found 0x%04X expected 0x%04X", word(0), what, found,
                      expected);
    }
    return text;
}

class Z80Program : public ::testing::TestWithParam<std::tuple<const char *, int>> {};

TEST_P(Z80Program, ReportsNoMismatch) {
    const std::string name = std::get<0>(GetParam());
    const int slice = std::get<1>(GetParam());
    test_bus_reset(test_bus);
    const size_t size = test_bus_load_rom(test_bus, name.c_str());
    ASSERT_GT(size, 0u) << "cannot read " << CV_ROM_DIR << "/" << name << ".rom";
    ASSERT_LE(size, PROGRAM_MAX_BYTES);

    for (int p = 0; p < 256; ++p) test_bus.port_in[p] = uint8_t(p ^ 0xFF);
    exerciser_run = ExerciserRun{0, 0, RUN_MAX_TSTATES / slice};
    test_bus.slice_end = exerciser_slice_end;
    test_cpu = Z80State{};
    test_cpu.cycles_per_slice = slice;
    z80_reset(&test_cpu);
    test_run(&test_cpu, test_bus);

    ExerciserOutput out = collect_output();
    ASSERT_EQ(out.done.size(), CHK_DONE_BYTES)
        << name << " did not finish; PC = 0x" << std::hex << test_cpu.pc.w;
    EXPECT_GT(out.done[1] | out.done[2] << 8, 0) << "no checks were made";
    EXPECT_EQ(out.reports.size() % CHK_REPORT_BYTES, 0u) << "a mismatch record was cut short";
    for (size_t at = 0; at + CHK_REPORT_BYTES <= out.reports.size(); at += CHK_REPORT_BYTES) {
        ADD_FAILURE() << name << " " << describe_report(&out.reports[at]);
    }
    for (const std::string &e : out.out_errors) ADD_FAILURE() << name << " " << e;
    EXPECT_EQ(out.done[0], CHK_PASS) << name << " ended with its fail marker";
}

std::string exerciser_name(const ::testing::TestParamInfo<Z80Program::ParamType> &info) {
    return std::string(std::get<0>(info.param)) + "_slice" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Exercisers, Z80Program,
                         ::testing::Combine(::testing::ValuesIn(EXERCISERS),
                                            ::testing::Values(SLICE_SCANLINE, SLICE_FRAME)),
                         exerciser_name);

}  // namespace
