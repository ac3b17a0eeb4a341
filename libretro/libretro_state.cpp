// Save states for the frontend (its slots, rewind, run-ahead, netplay):
// the program's state as it writes it (formats/state_format.h: the record,
// its extension and the sections the machine needs, the sound's among
// them), zeros after it up to the largest such state so that the size is
// fixed, and then a trailer of this core's own: the program's part's
// length, what lies between two frames that it does not keep, and a
// checksum of everything before it, so that a damaged or foreign state is
// refused before the machine is touched.
//
// Trailer, little-endian: "CWZL", version 2 (2 bytes), payload size (2),
// the payload:
//
// | offset | size | content |
// |--------|------|---------|
// | 0      | 4    | bytes of the program's state at the start |
// | 4      | 1    | 1: the frame end is due (machine_finish_frame runs first next frame) |
// | 5      | 1    | the first byte of a half-written control-port pair |
//
// and the CRC-32 of all bytes before it (4).
#include <zlib.h>

#include <cstring>

#include "formats/state_format.h"
#include "libretro/libretro_core.h"

constexpr uint8_t LIBRETRO_STATE_MAGIC[4] = {'C', 'W', 'Z', 'L'};
constexpr uint16_t LIBRETRO_STATE_VERSION = 2;
constexpr size_t LIBRETRO_TRAILER_PAYLOAD = 6;
constexpr size_t LIBRETRO_TRAILER_SIZE = 4 + 2 + 2 + LIBRETRO_TRAILER_PAYLOAD + 4;

// The largest state the program writes.
static size_t libretro_record_size() {
    return state_extended_size();
}

size_t libretro_state_size() {
    return libretro_record_size() + LIBRETRO_TRAILER_SIZE;
}

static uint32_t libretro_crc(const uint8_t *bytes, size_t size) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(size)));
}

bool libretro_state_write(const LibretroCore *core, uint8_t *out, size_t size) {
    if (!out || size < libretro_state_size()) {
        return false;
    }
    const Machine *machine = core->machine;
    std::memset(out, 0, libretro_record_size());
    const uint32_t used = static_cast<uint32_t>(state_encode_extended(machine, out));
    uint8_t *trailer = out + libretro_record_size();
    std::memcpy(trailer, LIBRETRO_STATE_MAGIC, 4);
    const uint16_t version = LIBRETRO_STATE_VERSION;
    const uint16_t payload_size = LIBRETRO_TRAILER_PAYLOAD;
    std::memcpy(trailer + 4, &version, 2);
    std::memcpy(trailer + 6, &payload_size, 2);
    std::memcpy(trailer + 8, &used, 4);
    trailer[12] = machine->frame_end_pending;
    trailer[13] = machine->vdp.first_byte;
    const uint32_t crc = libretro_crc(out, libretro_state_size() - 4);
    std::memcpy(out + libretro_state_size() - 4, &crc, 4);
    return true;
}

// Ours, whole and undamaged, and a program's state that it takes.
static bool libretro_state_valid(const uint8_t *bytes, size_t size) {
    if (!bytes || size != libretro_state_size()) {
        return false;
    }
    const uint8_t *trailer = bytes + libretro_record_size();
    uint16_t version = 0, payload_size = 0;
    uint32_t used = 0, crc = 0;
    std::memcpy(&version, trailer + 4, 2);
    std::memcpy(&payload_size, trailer + 6, 2);
    std::memcpy(&used, trailer + 8, 4);
    std::memcpy(&crc, bytes + size - 4, 4);
    return std::memcmp(trailer, LIBRETRO_STATE_MAGIC, 4) == 0 && version == LIBRETRO_STATE_VERSION &&
           payload_size == LIBRETRO_TRAILER_PAYLOAD && crc == libretro_crc(bytes, size - 4) &&
           used >= STATE_FILE_SIZE && used <= libretro_record_size() && trailer[12] <= 1 && state_check(bytes, used);
}

bool libretro_state_read(LibretroCore *core, const uint8_t *bytes, size_t size) {
    if (!libretro_state_valid(bytes, size)) {
        libretro_log(RETRO_LOG_WARN, "save state refused: not this core's, or damaged");
        return false;
    }
    Machine *machine = core->machine;
    const uint8_t *trailer = bytes + libretro_record_size();
    uint32_t used = 0;
    std::memcpy(&used, trailer + 8, 4);
    if (!state_decode(bytes, used, machine)) {
        return false;   // state_check passed above, so this does not happen
    }
    machine->frame_end_pending = trailer[12];
    machine->vdp.first_byte = trailer[13];
    // Line 0 is drawn when the blank slice ends, so the first frame after
    // power-on leaves the top of the picture as power-on made it: a state
    // saved before that frame brings that picture back too.
    if (!machine->frame_end_pending && machine->scanline == 0) {
        std::memset(machine->vdp.frame, 0, sizeof machine->vdp.frame);
    }
    libretro_memory_after_frame(core);
    return true;
}
