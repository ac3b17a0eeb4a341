// The state readers on any bytes, four ways: the input as a ".stz" file's
// bytes (a gzip stream, or plain bytes as zlib's transparent reading takes
// them, with whatever follows the record), the input as a header in front
// of a memory image made from it (".sta"), that record through the ".stz"
// writer and back, and that record followed by an extension whose payload
// is the input again, under a correct header and checksum, so that every
// value check is reached, and one followed by a sound section made the
// same way; the extended one also with the spinners' section after it,
// its payload from the input under a correct checksum. A state that
// decodes is saved again (with its
// extension when it needs one) and must read back to the same bytes, and
// is run for a frame: nothing it holds may take the machine outside its
// memory or keep a frame from ending. A state that is refused changes
// nothing.
#include <zlib.h>

#include <cstring>
#include <vector>

#include "formats/state_extension.h"
#include "formats/state_format.h"
#include "formats/state_gzip.h"
#include "formats/state_section.h"
#include "formats/state_spinner.h"
#include "formats/state_sound.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"

// The header from the input (zero-padded), then memory and video memory
// made from the rest of it, repeated.
static void fuzz_state_image(const uint8_t *data, size_t size, std::vector<uint8_t> *image) {
    image->assign(STATE_FILE_SIZE, 0);
    const size_t header = size < STATE_HEADER_SIZE ? size : STATE_HEADER_SIZE;
    if (header > 0) memcpy(image->data(), data, header);
    if (size > header) {
        fuzz_fill_repeat(image->data() + STATE_HEADER_SIZE, STATE_FILE_SIZE - STATE_HEADER_SIZE, data + header,
                         size - header);
    }
}

// The machines of the process: the one a state goes into, its copy taken
// before, and the one the saved state is read back into.
enum { FUZZ_LOADED, FUZZ_BEFORE, FUZZ_AGAIN, FUZZ_MACHINES };

static void fuzz_decode_and_run(const uint8_t *record, size_t size, int ntsc) {
    static FuzzSink sink = {0};
    Machine *machine = fuzz_kept_machine<FUZZ_MACHINES>(FUZZ_LOADED, ntsc, &sink);
    // A byte copy, padding and all, for the byte comparison below.
    Machine *before = fuzz_kept_machine<FUZZ_MACHINES>(FUZZ_BEFORE, ntsc, &sink);
    const bool accepted = state_decode(record, size, machine);
    // A state naming a banked cartridge loads only where that cartridge
    // runs, which on these machines is never.
    fuzz_require(accepted == (state_check(record, size) && state_cart_runs(record, size, before)),
                 "decode and check disagree");
    fuzz_require(state_names_cart(record, size).size == 0 || !accepted, "a state loaded without its cartridge");
    if (!accepted) {
        fuzz_require(memcmp(before, machine, sizeof(Machine)) == 0, "a refused state changed the machine");
        fuzz_require(sink.calls == 0, "a refused state reached the sound sink");
        return;
    }
    fuzz_require(sink.calls == 4, "the four channels were not handed to the sink");
    fuzz_require(machine->vdp.mode < VDP_MODE_COUNT && machine->scanline < COLECO_PAL_LINES,
                 "a loaded state holds values the check refuses");

    static std::vector<uint8_t> saved, resaved;
    saved.resize(state_extended_size());
    saved.resize(state_encode_extended(machine, saved.data()));
    Machine *again = fuzz_kept_machine<FUZZ_MACHINES>(FUZZ_AGAIN, ntsc, nullptr);
    fuzz_require(state_decode(saved.data(), saved.size(), again), "a saved state is refused");
    resaved.resize(state_extended_size());
    resaved.resize(state_encode_extended(again, resaved.data()));
    fuzz_require(resaved == saved, "a saved state reads back differently");

    machine_run_frame(machine);
}

// The record, then an extension with a good header and checksum around a
// payload repeated from the input.
static void fuzz_extended(const std::vector<uint8_t> &record, const uint8_t *data, size_t size,
                          std::vector<uint8_t> *bytes) {
    *bytes = record;
    bytes->resize(STATE_FILE_SIZE + STATE_EXTENSION_SIZE);
    uint8_t *extension = bytes->data() + STATE_FILE_SIZE;
    uint8_t *payload = extension + STATE_EXTENSION_HEADER_SIZE;
    fuzz_fill_repeat(payload, STATE_EXTENSION_PAYLOAD_SIZE, data, size);
    const uint32_t crc = uint32_t(crc32(0, payload, uInt(STATE_EXTENSION_PAYLOAD_SIZE)));
    const uint32_t header[4] = {0, STATE_EXTENSION_VERSION | uint32_t(STATE_EXTENSION_HEADER_SIZE) << 16,
                                uint32_t(STATE_EXTENSION_PAYLOAD_SIZE), crc};
    memcpy(extension, header, sizeof header);
    memcpy(extension, STATE_EXTENSION_MAGIC, sizeof STATE_EXTENSION_MAGIC);
}

// The bytes, then a spinners' section whose payload is the input's last
// bytes (zero-padded).
static std::vector<uint8_t> fuzz_with_spinners(const std::vector<uint8_t> &bytes, const uint8_t *data, size_t size) {
    uint8_t payload[STATE_SPINNER_PAYLOAD_SIZE] = {};
    const size_t take = size < sizeof payload ? size : sizeof payload;
    if (take > 0) memcpy(payload, data + size - take, take);
    std::vector<uint8_t> out = bytes;
    out.resize(bytes.size() + STATE_SPINNER_SECTION_SIZE);
    state_section_write(out.data() + bytes.size(), STATE_SPINNER_TAG, STATE_SPINNER_VERSION, payload, sizeof payload);
    return out;
}

// The bytes, then a cartridge section naming the length and checksum of
// the input's first bytes (a banked size picked by its first byte), which
// no machine here runs.
static std::vector<uint8_t> fuzz_with_cart(const std::vector<uint8_t> &bytes, const uint8_t *data, size_t size) {
    uint8_t payload[STATE_CART_PAYLOAD_SIZE] = {};
    const uint32_t length = size > 0 ? uint32_t(COLECO_BANKED_MIN_SIZE) << (data[0] % 5) : uint32_t(size);
    const uint32_t crc = uint32_t(crc32(0, data, uInt(size)));
    memcpy(payload, &length, 4);
    memcpy(payload + 4, &crc, 4);
    std::vector<uint8_t> out = bytes;
    out.resize(bytes.size() + STATE_CART_SECTION_SIZE);
    state_section_write(out.data() + bytes.size(), STATE_CART_TAG, STATE_CART_VERSION, payload, sizeof payload);
    return out;
}

// The bytes, then a sound section with a good header and checksum around a
// payload repeated from the input, so its value checks are what is tried.
static std::vector<uint8_t> fuzz_sounded(const std::vector<uint8_t> &before, const uint8_t *data, size_t size) {
    uint8_t payload[STATE_SOUND_PAYLOAD_SIZE] = {};
    for (size_t i = 0; size > 0 && i < STATE_SOUND_PAYLOAD_SIZE; ++i) payload[i] = data[(i * 7) % size];
    std::vector<uint8_t> bytes = before;
    bytes.resize(before.size() + STATE_SOUND_SIZE);
    state_section_write(bytes.data() + before.size(), STATE_SOUND_MAGIC, STATE_SOUND_VERSION, payload, sizeof payload);
    return bytes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const int ntsc = size & 1;   // both standards' slice budgets
    static std::vector<uint8_t> record, image, extended, stream;
    record.assign(state_extended_size(), 0);
    size_t got = 0;
    if (state_gunzip_extended(data, size, record.data(), record.size(), &got)) {
        fuzz_decode_and_run(record.data(), got, ntsc);
    }
    record.assign(STATE_FILE_SIZE, 0);
    if (state_gunzip(data, size, record.data())) {
        fuzz_decode_and_run(record.data(), record.size(), ntsc);
    }

    fuzz_state_image(data, size, &image);
    fuzz_decode_and_run(image.data(), image.size(), ntsc);
    fuzz_extended(image, data, size, &extended);
    fuzz_decode_and_run(extended.data(), extended.size(), ntsc);
    const std::vector<uint8_t> spinners = fuzz_with_spinners(extended, data, size);
    fuzz_decode_and_run(spinners.data(), spinners.size(), ntsc);
    const std::vector<uint8_t> named = fuzz_with_cart(spinners, data, size);
    fuzz_decode_and_run(named.data(), named.size(), ntsc);
    const std::vector<uint8_t> sounded = fuzz_sounded(size & 2 ? extended : image, data, size);
    fuzz_decode_and_run(sounded.data(), sounded.size(), ntsc);

    stream.resize(state_gzip_capacity());
    size_t written = 0;
    fuzz_require(state_gzip(image.data(), stream.data(), stream.size(), &written), "a record could not be packed");
    fuzz_require(state_gunzip(stream.data(), written, record.data()) && record == image,
                 "a packed record did not unpack to itself");
    return 0;
}
