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
#include <memory>
#include <vector>

#include "formats/state_cart.h"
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

// The machines of the process: the one a state goes into and the one the
// saved state is read back into, kept (fuzz_kept_machine), and for each
// standard a machine as fresh as those, never changed, that a refused
// state must leave the first one equal to.
enum { FUZZ_AGAIN, FUZZ_MACHINES };

static FuzzSink fuzz_sink = {0};

static const Machine *fuzz_before(int ntsc) {
    static const std::unique_ptr<Machine> before[2] = {fuzz_machine(0, &fuzz_sink), fuzz_machine(1, &fuzz_sink)};
    return before[ntsc ? 1 : 0].get();
}

// The loaded machine as fresh as the one before. A refused state left it
// as it was (which fuzz_decode_and_run makes sure of), so it is made fresh
// again only after a state loaded into it or for the other standard.
static int fuzz_fresh_standard = -1;   // the standard the loaded machine is fresh for; -1: none

static Machine *fuzz_loaded() {
    static const std::unique_ptr<Machine> kept = fuzz_machine(0, nullptr);
    return kept.get();
}

static Machine *fuzz_fresh_loaded(int ntsc) {
    Machine *machine = fuzz_loaded();
    if (fuzz_fresh_standard != ntsc) {
        fuzz_machine_fresh(machine, ntsc, &fuzz_sink);
        fuzz_fresh_standard = ntsc;
    }
    fuzz_sink.calls = 0;
    return machine;
}

// Whether the machines are the same bytes, padding and all, outside the
// banked cartridge's 1 MB, which nothing here fills (fuzz_banks_untouched
// checks it once an input).
static bool fuzz_same_machine(const Machine *a, const Machine *b) {
    const auto *x = reinterpret_cast<const uint8_t *>(a);
    const auto *y = reinterpret_cast<const uint8_t *>(b);
    const size_t banks_at = size_t(reinterpret_cast<const uint8_t *>(a->cart_banks) - x);
    const size_t banks_end = banks_at + sizeof a->cart_banks;
    return memcmp(x, y, banks_at) == 0 && memcmp(x + banks_end, y + banks_end, sizeof(Machine) - banks_end) == 0;
}

// No state, loaded or refused, and no frame run from one, writes into the
// banked cartridge's image (no cartridge is inserted here).
static void fuzz_banks_untouched(int ntsc) {
    const Machine *machine = fuzz_loaded();
    fuzz_require(memcmp(machine->cart_banks, fuzz_before(ntsc)->cart_banks, sizeof machine->cart_banks) == 0,
                 "a state wrote into the cartridge's banks");
}

// Whether the state loaded.
static bool fuzz_decode_and_run(const uint8_t *record, size_t size, int ntsc) {
    Machine *machine = fuzz_fresh_loaded(ntsc);
    const bool accepted = state_decode(record, size, machine);
    // A state naming a banked cartridge loads only where that cartridge
    // runs, which on these machines is never. (Each check sums the whole
    // extension: the target checks once, and asks who runs only when a
    // cartridge is named.)
    const bool valid = state_check(record, size);
    const StateCart named = valid ? state_cart_named(record + STATE_FILE_SIZE, size - STATE_FILE_SIZE) : StateCart{0, 0};
    fuzz_require(named.size == 0 || !state_cart_runs(record, size, fuzz_before(ntsc)),
                 "a named cartridge runs on a machine without one");
    fuzz_require(accepted == (valid && named.size == 0), "decode and check disagree");
    if (!accepted) {
        fuzz_require(fuzz_same_machine(fuzz_before(ntsc), machine), "a refused state changed the machine");
        fuzz_require(fuzz_sink.calls == 0, "a refused state reached the sound sink");
        return false;
    }
    fuzz_fresh_standard = -1;
    fuzz_require(fuzz_sink.calls == 4, "the four channels were not handed to the sink");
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
    return true;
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
// bytes (zero-padded), into `out`.
static void fuzz_with_spinners(const std::vector<uint8_t> &bytes, const uint8_t *data, size_t size,
                               std::vector<uint8_t> *out) {
    uint8_t payload[STATE_SPINNER_PAYLOAD_SIZE] = {};
    const size_t take = size < sizeof payload ? size : sizeof payload;
    if (take > 0) memcpy(payload, data + size - take, take);
    out->assign(bytes.begin(), bytes.end());
    out->resize(bytes.size() + STATE_SPINNER_SECTION_SIZE);
    state_section_write(out->data() + bytes.size(), STATE_SPINNER_TAG, STATE_SPINNER_VERSION, payload, sizeof payload);
}

// The bytes, then a cartridge section naming the length and checksum of
// the input's first bytes (a banked size picked by its first byte), which
// no machine here runs, into `out`.
static void fuzz_with_cart(const std::vector<uint8_t> &bytes, const uint8_t *data, size_t size,
                           std::vector<uint8_t> *out) {
    uint8_t payload[STATE_CART_PAYLOAD_SIZE] = {};
    const uint32_t length = size > 0 ? uint32_t(COLECO_BANKED_MIN_SIZE) << (data[0] % 5) : uint32_t(size);
    const uint32_t crc = uint32_t(crc32(0, data, uInt(size)));
    memcpy(payload, &length, 4);
    memcpy(payload + 4, &crc, 4);
    out->assign(bytes.begin(), bytes.end());
    out->resize(bytes.size() + STATE_CART_SECTION_SIZE);
    state_section_write(out->data() + bytes.size(), STATE_CART_TAG, STATE_CART_VERSION, payload, sizeof payload);
}

// The bytes, then a sound section with a good header and checksum around a
// payload repeated from the input, so its value checks are what is tried,
// into `out`.
static void fuzz_sounded(const std::vector<uint8_t> &before, const uint8_t *data, size_t size,
                         std::vector<uint8_t> *out) {
    uint8_t payload[STATE_SOUND_PAYLOAD_SIZE] = {};
    for (size_t i = 0; size > 0 && i < STATE_SOUND_PAYLOAD_SIZE; ++i) payload[i] = data[(i * 7) % size];
    out->assign(before.begin(), before.end());
    out->resize(before.size() + STATE_SOUND_SIZE);
    state_section_write(out->data() + before.size(), STATE_SOUND_MAGIC, STATE_SOUND_VERSION, payload, sizeof payload);
}

// The record followed by the extension, the spinners' and cartridge
// sections and the sound section, each decoded and run.
static void fuzz_variants(const std::vector<uint8_t> &image, const uint8_t *data, size_t size, int ntsc) {
    static std::vector<uint8_t> extended;
    fuzz_extended(image, data, size, &extended);
    fuzz_decode_and_run(extended.data(), extended.size(), ntsc);
    // Built in buffers kept for the process: a fresh 80 KB buffer for each
    // would cost the sanitizer's allocator more than the decode.
    static std::vector<uint8_t> spinners, named, sounded;
    fuzz_with_spinners(extended, data, size, &spinners);
    fuzz_decode_and_run(spinners.data(), spinners.size(), ntsc);
    fuzz_with_cart(spinners, data, size, &named);
    fuzz_decode_and_run(named.data(), named.size(), ntsc);
    fuzz_sounded(size & 2 ? extended : image, data, size, &sounded);
    fuzz_decode_and_run(sounded.data(), sounded.size(), ntsc);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const int ntsc = size & 1;   // both standards' slice budgets
    static std::vector<uint8_t> record, image, stream;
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
    // The record alone is refused only for its header, which refuses
    // every state built on it before its tail is looked at: those are not
    // built.
    if (fuzz_decode_and_run(image.data(), image.size(), ntsc)) {
        fuzz_variants(image, data, size, ntsc);
    }
    fuzz_banks_untouched(ntsc);

    stream.resize(state_gzip_capacity());
    size_t written = 0;
    fuzz_require(state_gzip(image.data(), stream.data(), stream.size(), &written), "a record could not be packed");
    fuzz_require(state_gunzip(stream.data(), written, record.data()) && record == image,
                 "a packed record did not unpack to itself");
    return 0;
}
