// A machine running one of our cartridges (roms/) on our boot ROM, the way
// the program runs it, for the rewind and run-ahead tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/machine.h"

struct MachineFree {
    void operator()(Machine *machine) const { std::free(machine); }
};
using RewindMachine = std::unique_ptr<Machine, MachineFree>;

inline std::vector<uint8_t> rewind_read_file(const std::string &path) {
    std::vector<uint8_t> bytes;
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

// CV_ROM_DIR/<stem>.rom booted on boot.rom; empty when either is missing.
inline RewindMachine rewind_boot(const char *stem) {
    const std::vector<uint8_t> bios = rewind_read_file(CV_ROM_DIR "/boot.rom");
    const std::vector<uint8_t> cart = rewind_read_file(std::string(CV_ROM_DIR "/") + stem + ".rom");
    if (bios.size() != COLECO_BIOS_SIZE || cart.empty()) return nullptr;
    RewindMachine machine(static_cast<Machine *>(std::calloc(1, sizeof(Machine))));
    const MachineDesc desc{bios.data(), 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine.get(), &desc);
    if (cart.size() >= COLECO_BANKED_MIN_SIZE) {
        machine_insert_banked_cart(machine.get(), cart.data(), cart.size());
        machine_reset(machine.get());
    } else {
        machine_insert_cart(machine.get(), cart.data(), cart.size());
    }
    return machine;
}

inline RewindMachine rewind_copy(const Machine *machine) {
    RewindMachine copy(static_cast<Machine *>(std::malloc(sizeof(Machine))));
    std::memcpy(copy.get(), machine, sizeof(Machine));
    return copy;
}

// A changing controller 1: a direction or fire every few frames, the same
// for the same frame number.
inline ControllerState rewind_input(int frame) {
    static const ControllerState held[] = {CONTROLLER_IDLE, 0xFEFF /* up */, 0xFDFF /* right */,
                                           0xFFBF /* fire 1 */, 0xBFFF /* fire 2 */, 0xF7FF /* left */};
    return held[(frame / 7) % (sizeof held / sizeof held[0])];
}

// One pass of the program's loop: the frame, its samples taken (into
// `samples` when given), then the input gathered for the next frame and the
// sound's skew nudged as the audio feed does.
inline void rewind_run_frame(Machine *machine, int frame, std::vector<int16_t> *samples = nullptr) {
    machine_run_frame(machine);
    static int16_t out[2 * MACHINE_AUDIO_QUEUE];
    const size_t got = machine_read_audio(machine, out, MACHINE_AUDIO_QUEUE);
    if (samples) samples->assign(out, out + 2 * got);
    machine->controller[0] = rewind_input(frame);
    machine_set_audio_skew(machine, (frame % 9 - 4) * 250);
}

inline bool rewind_same(const Machine *a, const Machine *b) { return std::memcmp(a, b, sizeof(Machine)) == 0; }
