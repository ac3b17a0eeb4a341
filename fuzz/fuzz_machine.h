// A machine for the targets that run what they load: powered on without a
// BIOS, on the heap (a Machine is too large for a fuzzer's stack frames).
#pragma once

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
