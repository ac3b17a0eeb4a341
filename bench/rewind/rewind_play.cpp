/*
 * Reads the boot ROM and a cartridge into static arrays, powers a zeroed machine on with them,
 * then steps it frame by frame with input worked out from the frame number alone, so equal runs
 * get equal input.
 */
#include "rewind_play.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

size_t rewind_play_read(const std::string &path, uint8_t *out, size_t capacity) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    const size_t got = std::fread(out, 1, capacity, file);
    std::fclose(file);
    return got;
}

}  // namespace

Machine *rewind_play_boot(const char *stem) {
    // Static, so the pointer passed in desc outlives this call; a later boot overwrites both
    // arrays.
    static uint8_t bios[COLECO_BIOS_SIZE];
    static uint8_t cart[COLECO_CART_SIZE];
    if (rewind_play_read(CV_ROM_DIR "/boot.rom", bios, sizeof bios) != sizeof bios) return nullptr;
    const size_t size = rewind_play_read(std::string(CV_ROM_DIR "/") + stem + ".rom", cart, sizeof cart);
    if (size == 0) return nullptr;
    Machine *machine = static_cast<Machine *>(std::calloc(1, sizeof(Machine)));
    if (!machine) return nullptr;
    const MachineDesc desc{bios, 1, nullptr, PsgSink{nullptr, nullptr}};
    machine_power_on(machine, &desc);
    machine_insert_cart(machine, cart, size);
    return machine;
}

void rewind_play_frame(Machine *machine, uint32_t frame) {
    // A direction held for a while, fire now and then.
    static const ControllerState held[] = {CONTROLLER_IDLE, 0xFEFF, 0xFDFF, 0xFFBF, 0xFBFF, 0xF7FF, 0xBFFF};
    machine_run_frame(machine);
    static int16_t samples[2 * MACHINE_AUDIO_QUEUE];
    machine_read_audio(machine, samples, MACHINE_AUDIO_QUEUE);
    // Seven entries held 11 frames each repeat after 77: frame 10 is idle, 11 gives 0xFEFF, 77 is
    // idle again.
    machine->controller[0] = held[(frame / 11) % (sizeof held / sizeof held[0])];
}
