// A machine for the targets that run what they load: powered on without a
// BIOS, on the heap (a Machine is too large for a fuzzer's stack frames).
// The targets keep their machines for the whole process and put them back
// to power-on before each use (fuzz_machine_fresh): building and powering
// on 1.2 MB for every input would cost more than the input's own work.
#pragma once

#include <cstring>
#include <memory>

#include "core/machine.h"

// Counts the sound chip's channel changes handed to the machine's sink.
struct FuzzSink {
    int calls;
};

inline void fuzz_sink_channel(void *context, int, int32_t, int32_t) {
    static_cast<FuzzSink *>(context)->calls++;
}

inline std::unique_ptr<Machine> fuzz_machine(int ntsc, FuzzSink *sink) {
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    const MachineDesc desc = {nullptr, ntsc, nullptr, {sink ? fuzz_sink_channel : nullptr, sink}};
    machine_power_on(machine.get(), &desc);
    return machine;
}

// `machine` exactly as fuzz_machine(ntsc, sink) makes one (sink->calls
// set to 0), from a machine powered on once per standard. `machine` must
// come from fuzz_machine itself (fuzz_kept_machine's do). Everything but
// the 1 MB banked image is copied; of that image only what a banked
// cartridge filled since the last call (its bank count, which only such a
// cartridge sets, tells how much) is put back to power-on's zeros, so a
// reset costs about 200 KB instead of 1.2 MB. The sink, the one pointer in
// a Machine, is then set; a Machine holds no pointer into itself.
inline void fuzz_machine_fresh(Machine *machine, int ntsc, FuzzSink *sink) {
    static FuzzSink pristine_sink = {0};
    static const std::unique_ptr<Machine> pristine[2] = {fuzz_machine(0, &pristine_sink),
                                                         fuzz_machine(1, &pristine_sink)};
    const Machine *from = pristine[ntsc ? 1 : 0].get();
    const size_t banks_used = size_t(machine->bank_count) * COLECO_BANK_SIZE;
    const auto *base = reinterpret_cast<const uint8_t *>(from);
    const size_t banks_at = size_t(reinterpret_cast<const uint8_t *>(from->cart_banks) - base);
    const size_t banks_end = banks_at + sizeof from->cart_banks;
    auto *to = reinterpret_cast<uint8_t *>(static_cast<void *>(machine));
    memcpy(to, base, banks_at);
    memcpy(to + banks_end, base + banks_end, sizeof(Machine) - banks_end);
    memset(machine->cart_banks, 0, banks_used < sizeof machine->cart_banks ? banks_used : sizeof machine->cart_banks);
    machine->sound.channel = sink ? fuzz_sink_channel : nullptr;
    machine->sound.context = sink;
    if (sink) sink->calls = 0;
}

// One of `count` machines kept for the whole process, fresh as above.
template <int count>
inline Machine *fuzz_kept_machine(int which, int ntsc, FuzzSink *sink) {
    static std::unique_ptr<Machine> kept[count];
    if (!kept[which]) kept[which] = fuzz_machine(ntsc, nullptr);
    fuzz_machine_fresh(kept[which].get(), ntsc, sink);
    return kept[which].get();
}

// `out` filled with `data` repeated (zeros when there is none), doubling
// the copied part each step: the fills of whole images stay a handful of
// calls instead of a loop of a million instrumented steps.
inline void fuzz_fill_repeat(uint8_t *out, size_t length, const uint8_t *data, size_t size) {
    if (size == 0) {
        memset(out, 0, length);
        return;
    }
    size_t done = size < length ? size : length;
    memcpy(out, data, done);
    while (done < length) {
        const size_t step = done < length - done ? done : length - done;
        memcpy(out + done, out, step);
        done += step;
    }
}
