// The cartridge readers on any bytes. The input's first two bytes give an
// image size (little-endian) and the rest, repeated, fills it, so that
// every size rule is reached; that image is taken as a plain ".rom" file
// and as the one entry of an archive made by minizip's zip writer in
// memory, whose entry name is the text before the first newline of the
// rest. The input itself is also taken as an archive, and, repeated to
// 64 KB, as a banked cartridge. A cartridge that is
// accepted has a valid header, and is then started through its start
// address on a machine without a BIOS and run for a frame.
#include <minizip/zip.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/cart.h"
#include "formats/cart_image.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"

static void fuzz_cart_image(const uint8_t *data, size_t size, std::vector<uint8_t> *image) {
    image->clear();
    if (size < 2) {
        return;
    }
    image->resize(size_t(data[0] | data[1] << 8));
    fuzz_fill_repeat(image->data(), image->size(), data + 2, size - 2);
}

// A cartridge-sized buffer kept for the process: the readers are handed
// the largest capacity a cartridge needs, as the program hands them.
static std::vector<uint8_t> &fuzz_cart_buffer(int which) {
    static std::vector<uint8_t> buffers[3];
    buffers[which].resize(CART_MAX_BYTES);
    return buffers[which];
}

static void fuzz_run_cart(const uint8_t *bytes, size_t placed) {
    Machine *machine = fuzz_kept_machine<1>(0, 1, nullptr);
    if (cart_banked_size(placed)) {
        fuzz_require(cart_banked_accepted(bytes, placed), "an accepted banked cartridge without a header");
        machine_insert_banked_cart(machine, bytes, placed);
    } else {
        fuzz_require(placed >= 2 && placed <= CART_MAX_SIZE, "an accepted cartridge of a strange size");
        fuzz_require(cart_header_valid(bytes[0], bytes[1]), "an accepted cartridge without a header");
        machine_insert_cart(machine, bytes, placed);
    }
    machine->cpu.pc.w = uint16_t(machine->memory[0x800A] | machine->memory[0x800B] << 8);
    machine_run_frame(machine);
}

// The input repeated over the smallest banked size: when its last bank
// starts with a header it runs, banks switching as its code reads the top.
static void fuzz_banked(const uint8_t *data, size_t size) {
    if (size == 0) {
        return;
    }
    static std::vector<uint8_t> image(COLECO_BANKED_MIN_SIZE);
    fuzz_fill_repeat(image.data(), image.size(), data, size);
    fuzz_require(cart_banked_size(image.size()) && !cart_size_refused(image.size()), "64 KB is a banked size");
    size_t image_placed = 0;
    const CartImageVerdict verdict = cart_image_plain(image.data(), image.size(), &image_placed);
    if (!cart_banked_accepted(image.data(), image.size())) {
        fuzz_require(verdict == CART_IMAGE_REFUSED, "a banked image without a header taken as a file");
        return;
    }
    fuzz_require(verdict == CART_IMAGE_ACCEPTED && image_placed == image.size(), "a banked file not taken whole");
    Machine *machine = fuzz_kept_machine<1>(0, 1, nullptr);
    machine_insert_banked_cart(machine, image.data(), image.size());
    machine->cpu.pc.w = uint16_t(machine->memory[0x800A] | machine->memory[0x800B] << 8);
    machine_run_frame(machine);
    fuzz_require(machine->bank < machine->bank_count, "a bank outside the cartridge");
}

// The archive as minizip's writer makes it, kept in a growing buffer that
// stands in for the file.
struct FuzzZipFile {
    std::vector<uint8_t> bytes;
    size_t position;
};

static voidpf fuzz_zip_open(voidpf opaque, const void *, int) { return opaque; }

static uLong fuzz_zip_read(voidpf, voidpf stream, void *buf, uLong size) {
    auto *file = static_cast<FuzzZipFile *>(stream);
    const size_t left = file->position < file->bytes.size() ? file->bytes.size() - file->position : 0;
    const size_t got = left < size ? left : size;
    memcpy(buf, file->bytes.data() + file->position, got);
    file->position += got;
    return uLong(got);
}

static uLong fuzz_zip_write(voidpf, voidpf stream, const void *buf, uLong size) {
    auto *file = static_cast<FuzzZipFile *>(stream);
    if (file->position + size > file->bytes.size()) file->bytes.resize(file->position + size);
    memcpy(file->bytes.data() + file->position, buf, size);
    file->position += size;
    return size;
}

static ZPOS64_T fuzz_zip_tell(voidpf, voidpf stream) { return static_cast<FuzzZipFile *>(stream)->position; }

static long fuzz_zip_seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto *file = static_cast<FuzzZipFile *>(stream);
    const size_t base = origin == ZLIB_FILEFUNC_SEEK_CUR ? file->position
                        : origin == ZLIB_FILEFUNC_SEEK_END ? file->bytes.size() : 0;
    file->position = base + size_t(offset);
    return 0;
}

static int fuzz_zip_close(voidpf, voidpf) { return 0; }
static int fuzz_zip_error(voidpf, voidpf) { return 0; }

static std::vector<uint8_t> fuzz_zip(const std::string &entry_name, const std::vector<uint8_t> &image) {
    FuzzZipFile file = {{}, 0};
    zlib_filefunc64_def functions = {fuzz_zip_open, fuzz_zip_read, fuzz_zip_write, fuzz_zip_tell,
                                     fuzz_zip_seek, fuzz_zip_close, fuzz_zip_error, &file};
    zipFile zip = zipOpen2_64("archive in memory", APPEND_STATUS_CREATE, nullptr, &functions);
    fuzz_require(zip != nullptr, "cannot make the archive");
    fuzz_require(zipOpenNewFileInZip(zip, entry_name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, Z_BEST_SPEED) == ZIP_OK,
                 "cannot add the entry");
    fuzz_require(zipWriteInFileInZip(zip, image.data(), unsigned(image.size())) == ZIP_OK, "cannot write the entry");
    fuzz_require(zipCloseFileInZip(zip) == ZIP_OK && zipClose(zip, nullptr) == ZIP_OK, "cannot close the archive");
    return file.bytes;
}

static bool fuzz_is_folder(const char *name) {
    const size_t length = strlen(name);
    return length == 0 || name[length - 1] == '/' || name[length - 1] == '\\';
}

// The program's archive load on `archive`: the first matching entry, read
// into a cartridge buffer, placed by the entry rule. The entry's length,
// or -1 when no entry was read.
static long fuzz_load_archive(const std::vector<uint8_t> &archive, std::string *name,
                              std::vector<uint8_t> *entry) {
    char found[CART_PATH_SIZE];
    if (!zip_find_cart_entry(archive.data(), archive.size(), CART_ENTRY_PATTERNS, found, sizeof found)) {
        return -1;
    }
    fuzz_require(zip_is_archive(archive.data(), archive.size()), "an entry found in no archive");
    fuzz_require(memchr(found, '\0', sizeof found) != nullptr, "an entry name without terminator");
    *name = found;
    entry->resize(CART_MAX_BYTES);
    size_t entry_size = 0;
    if (!zip_read_entry(archive.data(), archive.size(), found, entry->data(), entry->size(), &entry_size)) {
        fuzz_require(entry_size == 0, "a refused entry has a length");
        return -1;
    }
    const size_t stored = entry_size < entry->size() ? entry_size : entry->size();
    bool accepted = false;
    const size_t placed = cart_entry_placed(entry->data(), stored, entry_size, &accepted);
    fuzz_require(placed <= stored, "more placed than read");
    fuzz_require(!accepted || entry_size <= CART_MAX_BYTES, "an entry longer than any cartridge accepted");
    if (accepted) fuzz_run_cart(entry->data(), placed);
    return long(entry_size);
}

// The program's choice among the entries: whatever it takes is a
// cartridge, and when the first candidate is one, it is that one.
static void fuzz_choose_entry(const std::vector<uint8_t> &archive, bool first_accepted, const std::string &first) {
    std::vector<uint8_t> &out = fuzz_cart_buffer(0);
    size_t placed = 0;
    char name[CART_PATH_SIZE];
    const bool loaded = zip_load_cart_entry(archive.data(), archive.size(), CART_ENTRY_PATTERNS, out.data(),
                                            out.size(), &placed, name, sizeof name);
    fuzz_require(loaded || placed == 0, "nothing loaded, yet bytes placed");
    fuzz_require(!first_accepted || (loaded && first == name), "the first candidate is a cartridge but not taken");
    std::vector<uint8_t> &shared = fuzz_cart_buffer(2);   // a fresh 1 MB for each would cost more than the load
    size_t shared_placed = 0;
    size_t shared_entry = 0;
    const bool shared_loaded = cart_image_zip_entry(archive.data(), archive.size(), shared.data(), shared.size(),
                                                    &shared_placed, &shared_entry);
    fuzz_require(shared_loaded == loaded && (!loaded || shared_placed == placed), "cart_image_zip chose otherwise");
    fuzz_require(!shared_loaded || shared_entry >= shared_placed, "an entry shorter than what it placed");
    if (loaded) fuzz_run_cart(out.data(), placed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static std::vector<uint8_t> image;
    fuzz_cart_image(data, size, &image);
    bool accepted = false;
    const size_t placed = cart_plain_placed(image.data(), image.size(), &accepted);
    fuzz_require(placed <= image.size() && placed <= CART_MAX_SIZE, "more placed than the file holds");
    if (accepted) fuzz_run_cart(image.data(), placed);
    // Below 64 KB no size is refused and none is banked: the file rule is
    // the plain one.
    size_t file_placed = 0;
    const CartImageVerdict verdict = cart_image_plain(image.data(), image.size(), &file_placed);
    fuzz_require(verdict == (accepted ? CART_IMAGE_ACCEPTED : CART_IMAGE_REFUSED) &&
                     (!accepted || file_placed == placed),
                 "the file rule differs from the plain rule below 64 KB");
    fuzz_require(!accepted || cart_image_cut(image.size(), file_placed) == (image.size() > CART_MAX_SIZE),
                 "a file above 32 KB loaded without being told as cut");

    // The image as the one entry of an archive: found when its name holds a
    // pattern, and then read back whole unless the name was cut or names a
    // folder.
    const char *rest = size > 2 ? reinterpret_cast<const char *>(data + 2) : "";
    const size_t rest_size = size > 2 ? size - 2 : 0;
    const void *newline = memchr(rest, '\n', rest_size);
    const std::string entry_name(rest, newline ? static_cast<const char *>(newline) - rest : 0);
    const std::vector<uint8_t> archive = fuzz_zip(entry_name, image);
    fuzz_require(zip_is_archive(archive.data(), archive.size()), "a written archive does not open");
    std::string found;
    std::vector<uint8_t> &entry = fuzz_cart_buffer(1);
    const long entry_size = fuzz_load_archive(archive, &found, &entry);
    const std::string stored_name = entry_name.c_str();   // the writer takes the name up to a NUL
    if (!found.empty() && found == stored_name && !fuzz_is_folder(found.c_str())) {
        if (image.size() <= CART_MAX_BYTES) {
            fuzz_require(entry_size == (image.empty() ? -1 : long(image.size())), "the entry's length is wrong");
        } else {
            fuzz_require(entry_size > long(CART_MAX_BYTES) && entry_size < long(image.size()) + 1 &&
                             entry_size <= long(CART_MAX_BYTES) + 8192,
                         "a long entry is not read just past the largest cartridge");
        }
        const size_t stored = image.size() < CART_MAX_SIZE ? image.size() : CART_MAX_SIZE;
        fuzz_require(stored == 0 || memcmp(entry.data(), image.data(), stored) == 0, "the entry's bytes are wrong");
    }

    bool first_accepted = false;
    if (entry_size > 0) {
        const size_t stored = size_t(entry_size) < entry.size() ? size_t(entry_size) : entry.size();
        cart_entry_placed(entry.data(), stored, size_t(entry_size), &first_accepted);
    }
    fuzz_choose_entry(archive, first_accepted && found == stored_name, found);

    // The input itself as an archive.
    const std::vector<uint8_t> input(data, data + size);
    fuzz_load_archive(input, &found, &entry);
    fuzz_choose_entry(input, false, found);
    fuzz_banked(data, size);
    return 0;
}
