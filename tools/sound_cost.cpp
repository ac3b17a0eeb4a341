// Plays one of the sound cases (tools/sound_cases.h) for a number of
// seconds and exits, for counting instructions: callgrind on this
// machine (bench/sound_cost.py), qemu with our plugin for the handheld's
// ARM CPU (tools/test_handheld.sh).
//
//     sound_cost CASE SECONDS
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tools/sound_cases.h"

int main(int argc, char **argv) {
    const SoundCase *sound_case = argc == 3 ? sound_case_find(argv[1]) : nullptr;
    if (sound_case == nullptr) {
        std::fprintf(stderr, "usage: sound_cost CASE SECONDS; cases:");
        for (size_t i = 0; i < sound_case_count; i++) std::fprintf(stderr, " %s", sound_cases[i].name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    sound_case_start(machine.get(), *sound_case);
    sound_case_play(machine.get(), static_cast<size_t>(std::atoi(argv[2])) * 44100);
    return 0;
}
