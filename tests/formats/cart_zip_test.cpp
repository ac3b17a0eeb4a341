// Cartridge bytes: the placement rules as counts of bytes, and archives
// held in memory, written by minizip's own zip writer into real files.
#include "formats/cart.h"
#include "formats/cart_image.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/formats/formats_test_support.h"

namespace {

// The header defaults to 55 AA. AA 55 is accepted as well, and the refused cases pass other pairs.
// Images of zero or one byte get only as much of the header as fits.
Bytes cart_image(size_t size, uint8_t first = 0x55, uint8_t second = 0xAA) {
    Bytes image = noise_bytes(size, uint32_t(size));
    if (size > 0) image[0] = first;
    if (size > 1) image[1] = second;
    return image;
}

// A banked cartridge's image: its header at the start of the last 16 KB.
Bytes banked_cart_image(size_t size) {
    // Zeros at the start leave the last bank as the only place with a header. For 65536 bytes the
    // header goes to offset 65536 - 16384 = 49152. The size must be at least one bank, or the
    // subtraction wraps.
    Bytes image = cart_image(size, 0, 0);
    image[size - COLECO_BANK_SIZE] = 0x55;
    image[size - COLECO_BANK_SIZE + 1] = 0xAA;
    return image;
}

// The plain_ fields are what cart_plain_placed must give, the entry_ fields what cart_entry_placed
// must give. The two rules part only on input that is too short: 4095 bytes count as 4095 in a
// plain file but as 0 in an archive entry.
struct PlacedCase {
    const char *what;
    Bytes bytes;
    size_t plain_placed;
    bool plain_accepted;
    size_t entry_placed;
    bool entry_accepted;
};

// The same bytes as a plain file and as an archive entry of that length.
TEST(CartRules, HowManyBytesArePlacedAndWhetherTheyAreACartridge) {
    const PlacedCase cases[] = {
        {"empty", {}, 0, false, 0, false},
        {"one byte", {0x55}, 1, false, 0, false},
        {"refused header", cart_image(8192, 0x12, 0x34), 2, false, 2, false},
        {"refused header, short", cart_image(4096, 0x55, 0x55), 2, false, 2, false},
        {"4095 bytes", cart_image(4095), 4095, false, 0, false},
        {"4096 bytes", cart_image(4096, 0xAA, 0x55), 4096, true, 4096, true},
        {"4097 bytes", cart_image(4097), 4097, true, 4097, true},
        {"40000 bytes: cut", cart_image(40000), CART_MAX_SIZE, true, CART_MAX_SIZE, true},
        {"48 KB: cut", cart_image(49152), CART_MAX_SIZE, true, CART_MAX_SIZE, true},
        {"63 KB: cut", cart_image(64512), CART_MAX_SIZE, true, CART_MAX_SIZE, true},
        {"32768 bytes", cart_image(32768), CART_MAX_SIZE, true, CART_MAX_SIZE, true},
    };
    for (const PlacedCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Preset to the opposite of the expected answer, so a call that never writes the flag
        // fails the check.
        bool accepted = !c.plain_accepted;
        EXPECT_EQ(cart_plain_placed(c.bytes.data(), c.bytes.size(), &accepted), c.plain_placed);
        EXPECT_EQ(accepted, c.plain_accepted);
        // An entry reaches the rule in two parts: the bytes that fitted the buffer, and the length
        // of the whole entry. For 40000 bytes, 32768 are stored and 40000 is passed as the length.
        const size_t stored = c.bytes.size() < CART_MAX_SIZE ? c.bytes.size() : CART_MAX_SIZE;
        accepted = !c.entry_accepted;
        EXPECT_EQ(cart_entry_placed(c.bytes.data(), stored, c.bytes.size(), &accepted), c.entry_placed);
        EXPECT_EQ(accepted, c.entry_accepted);
        // Exactly 32768 bytes is not cut; 40000, 49152 and 64512 are.
        EXPECT_EQ(cart_size_cut(c.bytes.size()), c.bytes.size() > CART_MAX_SIZE) << "every case is below 64 KB";
    }
}

// A whole plain file: a banked size whole, any other by the plain rule,
// and a refused size not at all; the accepted bytes land where they belong.
TEST(CartRules, AWholeFileIsTakenBankedPlainOrNotAtAll) {
    // Banks are 16 KB, so 65536 bytes make 4 and 1 MB makes 64; a plain cartridge has a bank count
    // of 0. The placed and banks values are compared for accepted rows only.
    const struct {
        const char *what;
        Bytes bytes;
        bool accepted;
        size_t placed;
        uint16_t banks;   // the machine's bank count once inserted
    } cases[] = {
        {"4096 bytes", cart_image(4096), true, 4096, 0},
        {"40000 bytes: the first 32 KB", cart_image(40000), true, CART_MAX_SIZE, 0},
        {"64 KB banked", banked_cart_image(65536), true, 65536, 4},
        {"1 MB banked", banked_cart_image(1u << 20), true, 1u << 20, 64},
        {"64 KB, header only at the start", cart_image(65536), false, 65536, 0},
        {"96 KB: no banked size", cart_image(98304), false, 0, 0},
        {"2 MB", banked_cart_image(2u << 20), false, 0, 0},
        {"no header", cart_image(8192, 0x12, 0x34), false, 2, 0},
        {"empty", {}, false, 0, 0},
    };
    std::unique_ptr<Machine> machine(new Machine());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A value no row expects, so an accepted file whose placed count was left unwritten shows
        // up.
        size_t placed = 12345;
        EXPECT_EQ(cart_image_plain(c.bytes.data(), c.bytes.size(), &placed) == CART_IMAGE_ACCEPTED, c.accepted);
        if (!c.accepted) continue;
        EXPECT_EQ(placed, c.placed);
        const MachineDesc desc{nullptr, 1, nullptr, PsgSink{nullptr, nullptr}};
        // One machine serves every accepted row, so it is powered on again before each insert.
        machine_power_on(machine.get(), &desc);
        cart_image_insert(machine.get(), c.bytes.data(), placed);
        EXPECT_EQ(machine->bank_count, c.banks);
        // A banked cartridge shows its last bank at COLECO_CART_START: for 64 KB, bytes 49152 to
        // 65535 of the file. A plain one lies there from its first byte, for as many bytes as were
        // placed.
        const uint8_t *fixed = c.banks ? &c.bytes[placed - COLECO_BANK_SIZE] : c.bytes.data();
        EXPECT_EQ(std::memcmp(machine->memory + COLECO_CART_START, fixed, c.banks ? COLECO_BANK_SIZE : placed), 0);
    }
}

// A folder is a member whose name ends in a slash and whose data is empty.
struct Member {
    std::string name;
    Bytes data;
};

// Both builders write a real file through minizip and hand back its bytes, since the functions
// under test take an archive as a pointer and a length. A failed write is reported by the EXPECT
// lines here, not by a return value.
class ZipMemory : public FormatsTest {
protected:
    // The archive minizip writes to a file, deflated, members in this order.
    Bytes archive(const std::vector<Member> &members) {
        // Each call creates the same file anew. Archives made earlier in a test stay valid because
        // the caller holds their bytes, not the file.
        const std::string file = path("archive.zip");
        zipFile zip = zipOpen(file.c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(zip, nullptr);
        // Names are written as given, duplicates included; the test of a name shared by two
        // entries relies on that.
        for (const Member &m : members) {
            EXPECT_EQ(zipOpenNewFileInZip(zip, m.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_BEST_SPEED),
                      ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(zip, m.data.data(), unsigned(m.data.size())), ZIP_OK);
            EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        }
        // Closing writes the central directory and the end record, so the file can be read back
        // only after it.
        EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
        Bytes bytes;
        EXPECT_TRUE(read_file(file, &bytes));
        return bytes;
    }
    // One entry whose deflate data the test gives, recorded as `size` bytes.
    Bytes raw_archive(const std::string &name, const Bytes &deflated, size_t size, uint32_t crc) {
        const std::string file = path("raw.zip");
        zipFile zip = zipOpen(file.c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(zip, nullptr);
        // The last argument, 1, selects raw mode: minizip stores the given bytes without
        // compressing them and cannot work out the length or checksum itself.
        EXPECT_EQ(zipOpenNewFileInZip2(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zip, deflated.data(), unsigned(deflated.size())), ZIP_OK);
        // In raw mode the uncompressed size and the CRC come from the caller, so they may disagree
        // with the data on purpose.
        EXPECT_EQ(zipCloseFileInZipRaw(zip, size, crc), ZIP_OK);
        EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
        Bytes bytes;
        EXPECT_TRUE(read_file(file, &bytes));
        return bytes;
    }
};

// The terminating zero is not part of the bytes.
Bytes text(const char *t) { return Bytes(t, t + strlen(t)); }

// Recognising an archive and finding an entry are checked apart: an archive may open and still
// hold no matching name, while bytes that do not open must give no entry either.
TEST_F(ZipMemory, TheFirstEntryNamingAPatternInAnyCaseIsFound) {
    const Bytes game = cart_image(8192);
    const Bytes good = archive({{"readme.txt", text("hi")}, {"b.bin", game}, {"Game.COL", game}, {"x.rom", game}});
    // The central directory lies at the end of a zip, so the first half lacks it.
    const Bytes cut(good.begin(), good.begin() + good.size() / 2);
    Bytes broken_end = good;
    // The end record is 22 bytes long when the archive has no comment, as here, so this offset is
    // the first byte of its signature.
    broken_end[broken_end.size() - 22] ^= 0xFF;   // the end-of-directory signature
    // In the first row b.bin is passed over and x.rom comes too late, which checks the order as
    // well as the case. "Coleco/game.bin" matches through the letters "col" in its folder.
    const struct {
        const char *what;
        Bytes bytes;
        bool archive;
        const char *found;   // nullptr: none
    } rows[] = {
        {"third of four entries, mixed case", good, true, "Game.COL"},
        {"a pattern inside a folder name", archive({{"Coleco/game.bin", game}}), true, "Coleco/game.bin"},
        {"no entry names a pattern", archive({{"notes.txt", text("x")}, {"image.bin", game}}), true, nullptr},
        {"empty archive (minizip opens none)", archive({}), false, nullptr},
        {"cut in half", cut, false, nullptr},
        {"end record damaged", broken_end, false, nullptr},
        {"a cartridge, not an archive", game, false, nullptr},
        {"no bytes", {}, false, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(zip_is_archive(row.bytes.data(), row.bytes.size()), row.archive);
        char name[CART_PATH_SIZE] = "old";
        const bool found = zip_find_cart_entry(row.bytes.data(), row.bytes.size(), CART_ENTRY_PATTERNS, name, sizeof name);
        EXPECT_EQ(found, row.found != nullptr);
        if (row.found) {
            EXPECT_STREQ(name, row.found);
        }
    }
}

// Names are cut to the buffer (PATH_MAX) and matched as cut.
TEST_F(ZipMemory, LongNamesAreCutToTheBuffer) {
    // The letters stand at the front here and survive the cut. In the second name they stand at
    // the end and are cut off, so that entry does not match although it comes first in the
    // archive.
    const std::string first = "rom" + std::string(CART_PATH_SIZE + 40, 'x');
    const std::string second = std::string(CART_PATH_SIZE + 40, 'y') + ".col";
    const Bytes bytes = archive({{second, cart_image(8192)}, {first, cart_image(8192)}});
    char name[CART_PATH_SIZE];
    ASSERT_TRUE(zip_find_cart_entry(bytes.data(), bytes.size(), CART_ENTRY_PATTERNS, name, sizeof name));
    // One byte of the buffer goes to the terminating zero.
    EXPECT_EQ(std::string(name), first.substr(0, CART_PATH_SIZE - 1));
    size_t entry_size = 1;
    uint8_t out[16];
    // The cut name equals no stored name, so reading by it fails, and the size must go from 1 to
    // 0.
    EXPECT_FALSE(zip_read_entry(bytes.data(), bytes.size(), name, out, sizeof out, &entry_size));
    EXPECT_EQ(entry_size, 0u);
}

// An entry is read by its name however long the name is, up to the name
// buffer (minizip's own lookup stops at 255 bytes).
TEST_F(ZipMemory, EntriesWithLongNamesAreReadByName) {
    std::vector<Member> members;
    for (size_t length : {size_t(255), size_t(256), size_t(300), size_t(CART_PATH_SIZE - 1)}) {
        // Four characters of each length are the ".rom". The letter and the data size change with
        // each member, 5255 bytes for the first and 5256 for the second, so reading the wrong
        // entry is noticed.
        members.push_back({std::string(length - 4, char('a' + members.size())) + ".rom", cart_image(5000 + length)});
    }
    const Bytes bytes = archive(members);
    for (const Member &m : members) {
        SCOPED_TRACE(m.name.size());
        Bytes out(CART_MAX_SIZE);
        size_t entry_size = 0;
        ASSERT_TRUE(zip_read_entry(bytes.data(), bytes.size(), m.name.c_str(), out.data(), out.size(), &entry_size));
        EXPECT_EQ(entry_size, m.data.size());
        EXPECT_TRUE(Bytes(out.begin(), out.begin() + entry_size) == m.data);
    }
}

// A cut cartridge's entry is told as cut however it is named: its length
// is that of the entry read, not of an entry found again by its name,
// which a cut name does not find and a shared name finds first.
TEST_F(ZipMemory, TheTakenEntrysLengthIsItsOwn) {
    // 63 KB is no banked size, so it falls under the plain rule and only its first 32 KB are
    // placed.
    const Bytes cut = cart_image(64512);
    const std::string long_name = "rom" + std::string(CART_PATH_SIZE + 40, 'x') + ".rom";   // found as "romxxx..."
    const struct {
        const char *what;
        // In the shared-name row the first game.rom is too short at 100 bytes and is passed over.
        // A length looked up again by name would give 100 instead of 64512.
        std::vector<Member> members;
    } rows[] = {
        {"a name longer than the buffer", {{long_name, cut}}},
        {"a name two entries share", {{"game.rom", cart_image(100)}, {"game.rom", cut}}},
        {"the plain case", {{"game.rom", cut}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const Bytes bytes = archive(row.members);
        Bytes out(CART_MAX_BYTES);
        size_t placed = 0, entry_size = 0;
        ASSERT_TRUE(cart_image_zip_entry(bytes.data(), bytes.size(), out.data(), out.size(), &placed, &entry_size));
        EXPECT_EQ(placed, CART_MAX_SIZE);
        EXPECT_EQ(entry_size, cut.size());
        EXPECT_TRUE(cart_image_cut(entry_size, placed));
        char name[CART_PATH_SIZE];
        // Cleared so that the length left by cart_image_zip_entry cannot satisfy the check on
        // zip_load_cart_entry.
        entry_size = 0;
        ASSERT_TRUE(zip_load_cart_entry(bytes.data(), bytes.size(), CART_ENTRY_PATTERNS, out.data(), out.size(),
                                        &placed, name, sizeof name, &entry_size));
        EXPECT_EQ(entry_size, cut.size());
    }
}

TEST_F(ZipMemory, AnEntryIsStoredUpToTheCapacityAndCountedWhole) {
    const Bytes big = cart_image(40000);
    // The folder and the empty entry exist in the archive, yet reading either must fail just as a
    // missing name does.
    const Bytes bytes = archive({{"a.txt", text("abc")}, {"dir/", {}}, {"empty.rom", {}}, {"dir/b.rom", big}});
    const struct {
        const char *what;
        const char *name;
        size_t capacity;
        bool ok;
        size_t size;
    } rows[] = {
        {"into a cartridge buffer", "dir/b.rom", CART_MAX_SIZE, true, 40000},
        {"into a buffer of 1000", "dir/b.rom", 1000, true, 40000},
        {"into no buffer", "dir/b.rom", 0, true, 40000},
        {"into a larger buffer", "dir/b.rom", 50000, true, 40000},
        {"a small one", "a.txt", CART_MAX_SIZE, true, 3},
        {"names are matched with case", "A.TXT", CART_MAX_SIZE, false, 0},
        {"no such entry", "b.rom", CART_MAX_SIZE, false, 0},
        {"a folder", "dir/", CART_MAX_SIZE, false, 0},
        {"an empty entry", "empty.rom", CART_MAX_SIZE, false, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // One byte more than the capacity, filled with EE, serves as a guard behind the buffer.
        // With a capacity of 0 it is the only byte there is.
        Bytes out(row.capacity + 1, 0xEE);
        // A failed read has to set the size to 0, not leave it as it was.
        size_t entry_size = 12345;
        EXPECT_EQ(zip_read_entry(bytes.data(), bytes.size(), row.name, out.data(), row.capacity, &entry_size), row.ok);
        EXPECT_EQ(entry_size, row.size);
        if (row.ok && std::string(row.name) == "dir/b.rom") {
            // With room for 1000 bytes, 1000 are compared; with room for 50000, the entry's 40000.
            const size_t stored = row.capacity < big.size() ? row.capacity : big.size();
            EXPECT_TRUE(Bytes(out.begin(), out.begin() + stored) == Bytes(big.begin(), big.begin() + stored));
            EXPECT_EQ(out[row.capacity], 0xEE) << "written past the capacity";
        }
    }
}

// The entry's deflate data turns bad after 20000 good bytes: the entry
// counts as the 8192-byte pieces read whole before the damage.
TEST_F(ZipMemory, ADamagedEntryGivesItsWholePiecesBeforeTheDamage) {
    const Bytes image = cart_image(20000);
    z_stream stream = {};
    // Negative window bits make raw deflate data without the zlib header and trailer, the form a
    // zip entry holds.
    ASSERT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound does not count the marker a sync flush adds, so there are 16 bytes to spare.
    Bytes deflated(deflateBound(&stream, uLong(image.size())) + 16);
    stream.next_in = const_cast<Bytef *>(image.data());
    stream.avail_in = uInt(image.size());
    stream.next_out = deflated.data();
    stream.avail_out = uInt(deflated.size());
    // A sync flush puts out all 20000 bytes and ends on a byte boundary without a final block. The
    // next byte appended is therefore read as the start of a new block.
    ASSERT_EQ(deflate(&stream, Z_SYNC_FLUSH), Z_OK);
    deflated.resize(stream.total_out);
    deflateEnd(&stream);
    // 07 is 111 in binary: the lowest bit marks the block as final, the next two give type 3,
    // which inflate rejects.
    deflated.push_back(0x07);   // a final block of the reserved type 3
    // Recorded as 30000 bytes, more than the 20000 present, so the reader still expects data when
    // it reaches the bad block.
    const Bytes bytes = raw_archive("bad.rom", deflated, 30000, 0);
    Bytes out(CART_MAX_SIZE);
    size_t entry_size = 0;
    ASSERT_TRUE(zip_read_entry(bytes.data(), bytes.size(), "bad.rom", out.data(), out.size(), &entry_size));
    // 20000 is two pieces of 8192 and 3616 bytes more. The third piece runs into the damage and is
    // dropped whole, which leaves 16384.
    EXPECT_EQ(entry_size, 16384u);
    EXPECT_TRUE(Bytes(out.begin(), out.begin() + 16384) == Bytes(image.begin(), image.begin() + 16384));
}

// An entry far longer than any cartridge, deflated to a few kilobytes, is
// read only one piece past the largest cartridge, whatever its header
// claims, and refused.
TEST_F(ZipMemory, AHugeEntryIsReadOnlyPastTheLargestCartridgeAndRefused) {
    const size_t huge = size_t(80) << 20;
    const std::string file = path("bomb.zip");
    zipFile zip = zipOpen(file.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip(zip, "bomb.rom", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_SPEED),
              ZIP_OK);
    // The same 1 MB piece is written 80 times. Its first two bytes give the entry a good header at
    // the start, so a bad header there is not what gets it refused.
    Bytes zeros(1 << 20, 0);
    zeros[0] = 0x55;
    zeros[1] = 0xAA;
    for (size_t done = 0; done < huge; done += zeros.size()) {
        ASSERT_EQ(zipWriteInFileInZip(zip, zeros.data(), unsigned(zeros.size())), ZIP_OK);
    }
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    Bytes bytes;
    ASSERT_TRUE(read_file(file, &bytes));
    // Makes sure the archive really is small beside its contents: under 838861 bytes for 80 MB.
    ASSERT_LT(bytes.size(), huge / 100);

    Bytes out(CART_MAX_BYTES);
    size_t entry_size = 0;
    ASSERT_TRUE(zip_read_entry(bytes.data(), bytes.size(), "bomb.rom", out.data(), out.size(), &entry_size));
    // The size reported is the count of bytes read, not the 80 MB recorded. It must pass the
    // limit, since that is how cart_entry_placed learns that the entry is too long.
    EXPECT_GT(entry_size, CART_MAX_BYTES);
    EXPECT_LE(entry_size, CART_MAX_BYTES + 8192);
    bool accepted = true;
    EXPECT_EQ(cart_entry_placed(out.data(), out.size(), entry_size, &accepted), 0u);
    EXPECT_FALSE(accepted);
    // Starts at 1 to show that a refused load sets it to 0.
    size_t placed = 1;
    char name[CART_PATH_SIZE];
    EXPECT_FALSE(zip_load_cart_entry(bytes.data(), bytes.size(), CART_ENTRY_PATTERNS, out.data(), out.size(), &placed,
                                     name, sizeof name));
    EXPECT_EQ(placed, 0u);
}

// Which entry is taken: names ending in ".rom" or ".col" before names that
// only hold the letters, folders and entries that are no cartridge skipped.
TEST_F(ZipMemory, TheFirstEntryThatIsACartridgeIsTaken) {
    const Bytes game = cart_image(8192);
    // The other accepted header, AA 55, and another length, so the two good images cannot be taken
    // for each other.
    const Bytes other = cart_image(9000, 0xAA, 0x55);
    const Bytes bad = cart_image(8192, 0x12, 0x34);
    // zip_find_cart_entry goes by names alone, while zip_load_cart_entry also reads the entry and
    // moves on when it is no cartridge. That is why the two columns differ for "a.rom" with a
    // refused header followed by "b.rom". "chromatic" and "promo" hold the letters "rom" without
    // being extensions, so they rank behind real ones.
    const struct {
        const char *what;
        std::vector<Member> members;
        const char *first;    // what zip_find_cart_entry gives; nullptr: none
        const char *loaded;   // what zip_load_cart_entry takes; nullptr: none
    } rows[] = {
        {"a name with the letters before the game", {{"Game (Coleco).txt", text("notes")}, {"game.rom", game}},
         "game.rom", "game.rom"},
        {"chromatic notes", {{"chromatic_notes.txt", text("la")}, {"x.COL", game}}, "x.COL", "x.COL"},
        {"a folder entry", {{"roms/", {}}, {"roms/game.col", game}}, "roms/game.col", "roms/game.col"},
        {"a refused header, then a good one", {{"a.rom", bad}, {"b.rom", game}}, "a.rom", "b.rom"},
        {"too short, then only the letters", {{"a.rom", cart_image(4095)}, {"promo.bin", game}}, "a.rom", "promo.bin"},
        {"too long, then a good one", {{"big.rom", cart_image(CART_MAX_BYTES + 1)}, {"b.col", game}}, "big.rom",
         "b.col"},
        {"the largest", {{"big.rom", banked_cart_image(CART_MAX_BYTES)}}, "big.rom", "big.rom"},
        {"the smallest banked one", {{"bank.rom", banked_cart_image(64 * 1024)}}, "bank.rom", "bank.rom"},
        {"the largest size, its header at the start only, then a good one",
         {{"big.rom", cart_image(CART_MAX_BYTES)}, {"b.col", game}}, "big.rom", "b.col"},
        {"a size between banked ones, then a good one", {{"odd.rom", banked_cart_image(96 * 1024)}, {"b.col", game}},
         "odd.rom", "b.col"},
        {"first of two good ones", {{"one.col", other}, {"two.rom", game}}, "one.col", "one.col"},
        {"\".rom\" alone is no extension", {{".rom", game}, {"z.rom", other}}, "z.rom", "z.rom"},
        {"nothing loads", {{"a.rom", bad}, {"notes.txt", game}}, "a.rom", nullptr},
        {"nothing matches", {{"notes.txt", game}}, nullptr, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const Bytes bytes = archive(row.members);
        char name[CART_PATH_SIZE] = "old";
        EXPECT_EQ(zip_find_cart_entry(bytes.data(), bytes.size(), CART_ENTRY_PATTERNS, name, sizeof name),
                  row.first != nullptr);
        // When nothing matches, the name must be emptied, not left at "old".
        EXPECT_STREQ(name, row.first ? row.first : "");
        Bytes out(CART_MAX_BYTES);
        size_t placed = 0;
        const bool loaded = zip_load_cart_entry(bytes.data(), bytes.size(), CART_ENTRY_PATTERNS, out.data(),
                                                out.size(), &placed, name, sizeof name);
        EXPECT_EQ(loaded, row.loaded != nullptr);
        if (!row.loaded) continue;
        EXPECT_STREQ(name, row.loaded);
        const Bytes *expected = nullptr;
        // Names within a row are distinct, so the name alone tells which member's data to expect.
        for (const Member &m : row.members) {
            if (m.name == row.loaded) expected = &m.data;
        }
        ASSERT_NE(expected, nullptr);
        // The entries loaded in these rows are all placed whole; cut ones have their own test
        // above.
        ASSERT_EQ(placed, expected->size());
        EXPECT_TRUE(Bytes(out.begin(), out.begin() + placed) == *expected);
    }
}

// An archive of many entries named like cartridges, none of them one, is
// given up after a few: each would be inflated.
TEST_F(ZipMemory, OnlySoManyEntriesAreTried) {
    std::vector<Member> members;
    // These entries of 10 bytes use up every try, so good.rom, one place further on, must not be
    // reached.
    for (int i = 0; i < ZIP_CART_TRIES; i++) members.push_back({"bad" + std::to_string(i) + ".rom", cart_image(10)});
    members.push_back({"good.rom", cart_image(8192)});
    Bytes bytes = archive(members);
    Bytes out(CART_MAX_BYTES);
    size_t placed = 0;
    char name[CART_PATH_SIZE];
    EXPECT_FALSE(zip_load_cart_entry(bytes.data(), bytes.size(), CART_ENTRY_PATTERNS, out.data(), out.size(), &placed,
                                     name, sizeof name));
    // With one bad entry fewer, good.rom is the last one tried. The two halves together fix the
    // limit exactly: one try more or fewer would fail one of them.
    members.erase(members.begin());
    bytes = archive(members);
    EXPECT_TRUE(zip_load_cart_entry(bytes.data(), bytes.size(), CART_ENTRY_PATTERNS, out.data(), out.size(), &placed,
                                    name, sizeof name));
    EXPECT_STREQ(name, "good.rom");
}

// The archive in memory reads as minizip reads the same bytes from a file
// with its own file functions, however it is cut or damaged.
TEST_F(ZipMemory, DamagedArchivesReadAsMinizipReadsThemFromAFile) {
    const Bytes good = archive({{"readme.txt", noise_bytes(3000, 1)}, {"Game.col", cart_image(20000)}});
    const std::string file = path("damaged.zip");
    // What minizip gives from the file: whether it opens, and the entry's
    // length read in the program's 8192-byte pieces.
    auto from_file = [&](const Bytes &bytes, bool *opens) {
        // The same file is overwritten for each damaged copy, so it must be closed again before
        // the next call.
        EXPECT_TRUE(write_file(file, bytes));
        size_t total = 0;
        unzFile zip = unzOpen(file.c_str());
        *opens = zip != nullptr;
        if (zip && unzLocateFile(zip, "Game.col", 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
            Bytes chunk(8192);
            // A read that fails returns a negative number and ends the loop, so a piece broken by
            // damage adds nothing to the total, as in zip_read_entry.
            int got;
            while ((got = unzReadCurrentFile(zip, chunk.data(), 8192)) > 0) total += size_t(got);
            // minizip reports a wrong CRC here, at the close. The result is not used, so an entry
            // whose only fault is its checksum counts with its full length.
            unzCloseCurrentFile(zip);
        }
        if (zip) unzClose(zip);
        return total;
    };
    std::vector<Bytes> damaged;
    // Cuts at 0, 53, 106 and so on, the empty file included, reach into the headers, the data and
    // the directory.
    for (size_t length = 0; length < good.size(); length += 53) damaged.emplace_back(good.begin(), good.begin() + length);
    for (size_t at = 0; at < good.size(); at += 41) {
        damaged.push_back(good);
        // Two bits are flipped in one byte of each copy, so the byte always changes and the length
        // stays the same.
        damaged.back()[at] ^= 0x24;
    }
    for (const Bytes &bytes : damaged) {
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
        bool opens = false;
        const size_t expected = from_file(bytes, &opens);
        EXPECT_EQ(zip_is_archive(bytes.data(), bytes.size()), opens);
        Bytes out(CART_MAX_SIZE);
        size_t entry_size = 0;
        // A damaged entry still counts as read if at least one piece came out; only a total of 0
        // is a failure.
        EXPECT_EQ(zip_read_entry(bytes.data(), bytes.size(), "Game.col", out.data(), out.size(), &entry_size),
                  expected > 0);
        EXPECT_EQ(entry_size, expected);
    }
}

}  // namespace
