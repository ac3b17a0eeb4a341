// Cartridge loading from real files and real zip archives written into a
// temporary folder: the header and size rules, the entry search, the
// ".zip" retry and what a load does to the current game.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <minizip/zip.h>

#include "core/machine.h"
#include "formats/cart.h"
#include "frontend/app.h"
#include "frontend/cart_file.h"
#include "frontend/game_path.h"
#include "frontend/settings.h"
#include "frontend/state.h"
#include "test_app.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Empty images still need a valid pointer for fwrite and the zip writer.
const uint8_t *bytes_of(const Bytes &data) {
    static const uint8_t none = 0;
    return data.empty() ? &none : data.data();
}

constexpr uint8_t UNTOUCHED = 0xFF;   // all memory of a machine powered on without a BIOS

// A cartridge image of `size` bytes: the header, then a pattern that
// differs per seed and per position, so misplaced or stale bytes show.
Bytes cart_image(size_t size, uint8_t first = 0x55, uint8_t second = 0xAA, uint8_t seed = 1) {
    Bytes image(size);
    for (size_t i = 0; i < size; i++) image[i] = static_cast<uint8_t>(i * 7 + (i >> 8) + seed * 31);
    if (size > 0) image[0] = first;
    if (size > 1) image[1] = second;
    return image;
}

Bytes text_bytes(const char *text) { return Bytes(text, text + strlen(text)); }

struct ZipMember {
    std::string name;
    Bytes data;
};

Bytes read_file(const std::string &path) {
    Bytes data;
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr) return data;
    uint8_t chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) data.insert(data.end(), chunk, chunk + got);
    fclose(file);
    return data;
}

// Whether the archive file has an entry that names a cartridge, looked for
// in its bytes with the program's patterns and name buffer; the first such
// name is then in `name`.
bool find_cart_entry(const std::string &archive, char (&name)[CART_PATH_SIZE]) {
    const Bytes bytes = read_file(archive);
    return zip_find_cart_entry(bytes.data(), bytes.size(), CART_ENTRY_PATTERNS, name, sizeof name);
}

void write_file(const std::string &path, const Bytes &data) {
    FILE *file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(fwrite(bytes_of(data), 1, data.size(), file), data.size());
    fclose(file);
}

// A deflated archive with the members in this directory order.
void write_zip(const std::string &path, const std::vector<ZipMember> &members) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr) << path;
    for (const ZipMember &member : members) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, member.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                      Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, bytes_of(member.data), static_cast<unsigned>(member.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// One stored member whose recorded checksum is wrong.
void write_zip_with_bad_crc(const std::string &path, const std::string &name, const Bytes &data) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip2(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, bytes_of(data), static_cast<unsigned>(data.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZipRaw(zip, data.size(), 0xDEADBEEF), ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// A machine powered on without a BIOS, HomeDir the test's own folder (the
// loads look for the game's files there).
class CartTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cv_cart_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        app = test_app_new();
        ASSERT_NE(app, nullptr);
        app_machine_power_on(app, nullptr);
        memory = app->machine->memory;
        snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", dir.c_str());
        app->machine->controller[0] = 0x1234;   // a reset puts it back to idle
        strcpy(app->session.GameName, "before");
    }
    void TearDown() override {
        test_app_delete(app);
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }
    std::string file(const std::string &name, const Bytes &data) {
        std::string path = dir + "/" + name;
        write_file(path, data);
        return path;
    }
    std::string zip(const std::string &name, const std::vector<ZipMember> &members) {
        std::string path = dir + "/" + name;
        write_zip(path, members);
        return path;
    }
    Bytes memory_range(size_t from, size_t to) const { return Bytes(memory + from, memory + to); }
    void clear_memory() { memset(memory, UNTOUCHED, COLECO_MEMORY_SIZE); }
    // The cartridge area holds `image` (cut at 32 KB) and 0xFF after it.
    void expect_cart(const Bytes &image) {
        size_t used = image.size() < CART_MAX_SIZE ? image.size() : CART_MAX_SIZE;
        EXPECT_EQ(memory_range(0x8000, 0x8000 + used), Bytes(image.begin(), image.begin() + used));
        EXPECT_EQ(memory_range(0x8000 + used, COLECO_MEMORY_SIZE), Bytes(CART_MAX_SIZE - used, UNTOUCHED));
    }
    bool was_reset() const { return app->machine->controller[0] == CONTROLLER_IDLE; }
    const char *game_name() const { return app->session.GameName; }

    std::string dir;
    App *app = nullptr;
    uint8_t *memory = nullptr;
};

// The header and size rules for the same bytes as a plain file and as an
// archive entry, which a cartridge meets alike: 4096 bytes at least, and
// one above 32 KB and below 64 KB cut to its first 32 KB.
struct ImageCase {
    const char *name;
    Bytes image;
    bool file_loads;
    bool entry_loads;
};

const ImageCase image_cases[] = {
    {"4095 bytes", cart_image(4095), false, false},
    {"exactly 4096 bytes", cart_image(4096), true, true},
    {"4097 bytes", cart_image(4097), true, true},
    {"16 KB", cart_image(16384), true, true},
    {"40000 bytes: cut at 32 KB", cart_image(40000), true, true},
    {"48 KB: cut at 32 KB", cart_image(49152), true, true},
    {"63 KB: cut at 32 KB", cart_image(64512), true, true},
    {"32 KB", cart_image(32768), true, true},
    {"header 0xAA 0x55", cart_image(8192, 0xAA, 0x55), true, true},
    {"header 0x00 0x00", cart_image(8192, 0x00, 0x00), false, false},
    {"header 0x55 0x55", cart_image(8192, 0x55, 0x55), false, false},
    {"header 0xAA 0xAA", cart_image(8192, 0xAA, 0xAA), false, false},
    {"one byte", cart_image(1), false, false},
    {"empty", Bytes(), false, false},
};

TEST_F(CartTest, PlainFileRules) {
    for (const ImageCase &c : image_cases) {
        SCOPED_TRACE(c.name);
        clear_memory();
        std::string path = file("game.rom", c.image);
        EXPECT_EQ(cart_load_file(app, path.c_str()), c.file_loads);
        if (c.file_loads) {
            expect_cart(c.image);
        }
    }
}

TEST_F(CartTest, ArchiveEntryRules) {
    for (const ImageCase &c : image_cases) {
        SCOPED_TRACE(c.name);
        clear_memory();
        app->machine->controller[0] = 0x1234;
        std::string path = zip("game.zip", {{"game.col", c.image}});
        EXPECT_EQ(cart_load(app, path.c_str(), true), c.entry_loads ? 0 : 1);
        EXPECT_EQ(was_reset(), c.entry_loads);
        if (c.entry_loads) {
            expect_cart(c.image);
        }
    }
}

// A cartridge cut to 32 KB loads, and says so: on standard error, and in
// the note the menu shows instead of "File loaded !". A load that cut
// nothing leaves no note.
TEST_F(CartTest, ACutCartridgeIsSaid) {
    const struct {
        const char *what;
        size_t size;
        bool cut;
    } rows[] = {
        {"32 KB", 32768, false}, {"32 KB and one byte", 32769, true}, {"48 KB", 49152, true},
        {"63 KB", 64512, true},  {"16 KB", 16384, false},
    };
    for (const auto &row : rows) {
        for (const bool zipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.what << (zipped ? " zipped" : " bare"));
            const std::string path = zipped ? zip("Cut.zip", {{"cut.rom", cart_image(row.size)}})
                                            : file("Cut.rom", cart_image(row.size));
            app->session.load_note = "stale";
            testing::internal::CaptureStderr();
            EXPECT_EQ(cart_load(app, path.c_str(), zipped), 0);
            const std::string said = testing::internal::GetCapturedStderr();
            if (row.cut) {
                EXPECT_EQ(said, path + ": " + CART_CUT_TEXT + "\n");
                EXPECT_STREQ(app->session.load_note, CART_CUT_SHORT_TEXT);
            } else {
                EXPECT_EQ(said, "");
                EXPECT_EQ(app->session.load_note, nullptr);
            }
        }
    }
}

// A refused file is checked before it reaches memory: not one byte of it
// lands, whatever made it fail.
TEST_F(CartTest, RefusedFileLeavesTheCartridgeAreaAlone) {
    const Bytes refused[] = {cart_image(8192, 0x12, 0x34), cart_image(1000), cart_image(1)};
    for (const Bytes &image : refused) {
        SCOPED_TRACE(image.size());
        clear_memory();
        EXPECT_FALSE(cart_load_file(app, file("bad.rom", image).c_str()));
        EXPECT_EQ(memory_range(0x8000, COLECO_MEMORY_SIZE), Bytes(CART_MAX_SIZE, UNTOUCHED));
    }
}

TEST_F(CartTest, ShorterCartridgeKeepsTheRestOfTheLongerOne) {
    Bytes big = cart_image(32768, 0x55, 0xAA, 1);
    Bytes small = cart_image(16384, 0xAA, 0x55, 2);
    ASSERT_TRUE(cart_load_file(app, file("big.rom", big).c_str()));
    ASSERT_TRUE(cart_load_file(app, file("small.rom", small).c_str()));
    EXPECT_EQ(memory_range(0x8000, 0xC000), small);
    EXPECT_EQ(memory_range(0xC000, COLECO_MEMORY_SIZE), Bytes(big.begin() + 0x4000, big.end()));
}

TEST_F(CartTest, CartridgeAreaOnlyIsWritten) {
    ASSERT_TRUE(cart_load_file(app, file("big.rom", cart_image(40000)).c_str()));
    EXPECT_EQ(memory_range(0, 0x8000), Bytes(0x8000, UNTOUCHED));
}

TEST_F(CartTest, MissingFiles) {
    std::string missing = dir + "/missing";
    EXPECT_FALSE(cart_load_file(app, (missing + ".rom").c_str()));
    EXPECT_EQ(cart_load(app, (missing + ".rom").c_str(), false), 1);
    EXPECT_STREQ(game_name(), "before");
    strcpy(app->session.GameName, "before");
    EXPECT_EQ(cart_load(app, (missing + ".zip").c_str(), true), 1);
    EXPECT_STREQ(game_name(), "before");    // no archive, no entry, no name
    EXPECT_FALSE(was_reset());
    const Bytes none = read_file(missing + ".zip");   // nothing to read
    Bytes entry(CART_MAX_SIZE);
    size_t size = 1;
    EXPECT_FALSE(zip_read_entry(none.data(), none.size(), "game.rom", entry.data(), entry.size(), &size));
    EXPECT_EQ(size, 0u);
}

TEST_F(CartTest, NotAnArchive) {
    std::string path = file("plain.zip", cart_image(8192));
    EXPECT_EQ(cart_load(app, path.c_str(), true), 1);
}

// Which entry the search takes: names ending in ".rom" or ".col" (any
// case) first, then names holding the letters, in directory order; the
// first of them that is a cartridge loads.
struct EntryCase {
    const char *name;
    std::vector<ZipMember> members;
    const char *found;   // nullptr: none
    int load_result;
};

const EntryCase entry_cases[] = {
    {"readme first, then the game", {{"readme.txt", text_bytes("hello")}, {"Game.COL", cart_image(8192)}},
     "Game.COL", 0},
    {"promo.txt holds the letters rom", {{"promo.txt", text_bytes("buy it")}, {"game.rom", cart_image(8192)}},
     "game.rom", 0},
    {"third entry, upper case", {{"a.txt", text_bytes("a")}, {"b.bin", cart_image(8192)},
                                 {"GAME.ROM", cart_image(8192, 0xAA, 0x55)}}, "GAME.ROM", 0},
    {"first match wins", {{"one.col", cart_image(8192, 0xAA, 0x55, 3)}, {"two.rom", cart_image(8192)}}, "one.col", 0},
    {"pattern in a folder name", {{"Coleco/game.bin", cart_image(8192)}}, "Coleco/game.bin", 0},
    {"a folder entry is skipped", {{"roms/", Bytes()}, {"roms/game.col", cart_image(8192)}}, "roms/game.col", 0},
    {"an entry that is no cartridge is skipped", {{"demo.rom", cart_image(8192, 0, 0)}, {"Game.Col", cart_image(8192)}},
     "demo.rom", 0},
    {"only entries that are no cartridge", {{"demo.rom", cart_image(8192, 0, 0)}, {"x.col", cart_image(100)}},
     "demo.rom", 1},
    {"no matching entry", {{"notes.txt", text_bytes("x")}, {"image.bin", cart_image(8192)}}, nullptr, 1},
    {"empty archive", {}, nullptr, 1},
};

TEST_F(CartTest, EntrySearch) {
    for (const EntryCase &c : entry_cases) {
        SCOPED_TRACE(c.name);
        std::string archive = zip("set.zip", c.members);
        char found[CART_PATH_SIZE];
        const bool any = find_cart_entry(archive, found);
        if (c.found) {
            ASSERT_TRUE(any);
            EXPECT_STREQ(found, c.found);
        } else {
            EXPECT_FALSE(any);
        }
        EXPECT_EQ(cart_load(app, archive.c_str(), true), c.load_result);
    }
}

// Names longer than the name buffer (PATH_MAX) come back cut and
// terminated; the entry is read where it lies, so it still loads.
TEST_F(CartTest, OverlongEntryNameIsCut) {
    std::string long_name = "rom" + std::string(CART_PATH_SIZE + 40, 'x');
    std::string archive = zip("long.zip", {{long_name, cart_image(8192)}});
    char found[CART_PATH_SIZE];
    ASSERT_TRUE(find_cart_entry(archive, found));
    EXPECT_EQ(std::string(found), long_name.substr(0, CART_PATH_SIZE - 1));
    EXPECT_EQ(cart_load(app, archive.c_str(), true), 0);
}

TEST_F(CartTest, EntryLoadsTheMatchingMembersBytes) {
    Bytes image = cart_image(20000, 0xAA, 0x55, 7);
    std::string archive = zip("pick.zip", {{"readme.txt", text_bytes("hi")}, {"Game.COL", image},
                                           {"other.rom", cart_image(8192)}});
    ASSERT_EQ(cart_load(app, archive.c_str(), true), 0);
    expect_cart(image);
}

TEST_F(CartTest, ReadEntryByName) {
    Bytes image = cart_image(40000);   // several read chunks
    std::string archive = zip("r.zip", {{"a.txt", text_bytes("abc")}, {"dir/b.rom", image}});
    const Bytes bytes = read_file(archive);
    Bytes data(image.size());   // room for the whole entry
    size_t size = 0;
    ASSERT_TRUE(zip_read_entry(bytes.data(), bytes.size(), "dir/b.rom", data.data(), data.size(), &size));
    ASSERT_EQ(size, image.size());
    EXPECT_EQ(data, image);
    EXPECT_FALSE(zip_read_entry(bytes.data(), bytes.size(), "nothing.rom", data.data(), data.size(), &size));
    // names are located case-sensitively
    EXPECT_FALSE(zip_read_entry(bytes.data(), bytes.size(), "A.TXT", data.data(), data.size(), &size));
    EXPECT_FALSE(zip_read_entry(nullptr, 0, "a.txt", data.data(), data.size(), &size));
    char name[CART_PATH_SIZE];
    EXPECT_FALSE(zip_find_cart_entry(nullptr, 0, CART_ENTRY_PATTERNS, name, sizeof name));
}

TEST_F(CartTest, BadChecksumStillLoads) {
    Bytes image = cart_image(8192);
    std::string archive = dir + "/crc.zip";
    write_zip_with_bad_crc(archive, "game.rom", image);
    ASSERT_EQ(cart_load(app, archive.c_str(), true), 0);
    expect_cart(image);
}

// The game is named after the file without folder and extension, and a
// successful load resets the console.
struct NameCase {
    const char *file_name;
    bool is_zip;
    const char *game_name;
};

const NameCase name_cases[] = {
    {"Space Panic.rom", false, "Space Panic"},
    {"Mr. Do.v2.col", false, "Mr. Do.v2"},
    {"Pac.zip", true, "Pac"},
    {"sav_Frogger_1.rom", false, "Frogger"},
};

TEST_F(CartTest, GameNameAfterLoad) {
    for (const NameCase &c : name_cases) {
        SCOPED_TRACE(c.file_name);
        app->machine->controller[0] = 0x1234;
        std::string path = c.is_zip ? zip(c.file_name, {{"x.rom", cart_image(8192)}}) : file(c.file_name, cart_image(8192));
        ASSERT_EQ(cart_load(app, path.c_str(), c.is_zip), 0);
        EXPECT_STREQ(game_name(), c.game_name);
        EXPECT_TRUE(was_reset());
    }
}

// A refused cartridge changes nothing of the running game: its bytes, its
// name (where the next save would land) and its slot table stay.
TEST_F(CartTest, FailedLoadChangesNothing) {
    const Bytes image = cart_image(16384, 0xAA, 0x55, 5);
    ASSERT_EQ(cart_load(app, file("Good.rom", image).c_str(), false), 0);
    mkdir((dir + "/save").c_str(), 0700);
    write_file(dir + "/save/sav_Good_2.stz", text_bytes("a state"));
    game_files_select(app, "Good");
    ASSERT_EQ(app->session.slots[2].used, 1);
    const std::string folder = dir + "/folder.rom";
    mkdir(folder.c_str(), 0700);
    const struct {
        const char *what;
        std::string path;
        bool is_zip;
    } rows[] = {
        {"too short", file("Short.rom", cart_image(1000)), false},
        {"bad header", file("Bad.col", cart_image(8192, 1, 2)), false},
        {"missing", dir + "/Missing.rom", false},
        {"a folder", folder, false},
        {"no cartridge in the archive", zip("Bad.zip", {{"bad.rom", cart_image(8192, 1, 2)}}), true},
        {"an entry of no cartridge's size", zip("Long.zip", {{"long.rom", cart_image(70000)}}), true},
        {"not an archive", file("Plain.zip", cart_image(8192)), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        app->machine->controller[0] = 0x1234;
        EXPECT_EQ(cart_load(app, row.path.c_str(), row.is_zip), 1);
        EXPECT_STREQ(game_name(), "Good");
        EXPECT_EQ(app->session.slots[2].used, 1);
        EXPECT_FALSE(was_reset());
        expect_cart(image);
    }
}

// A path that is no regular file is refused at once: a FIFO would block
// the open until someone writes to it.
TEST_F(CartTest, NotARegularFileIsRefusedAtOnce) {
    const std::string fifo = dir + "/pipe.rom";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(cart_load_file(app, fifo.c_str()));
    EXPECT_EQ(cart_load(app, fifo.c_str(), false), 1);
    const std::string fifo_zip = dir + "/pipe.zip";
    ASSERT_EQ(mkfifo(fifo_zip.c_str(), 0600), 0);
    EXPECT_EQ(cart_load(app, fifo_zip.c_str(), true), 1);
    EXPECT_EQ(cart_load(app, (dir + "/pipe").c_str(), true), 1);   // through the ".zip" retry
    EXPECT_STREQ(game_name(), "before");
}

// A path of exactly `length` characters in nested folders of `dir`, its
// last name 100 characters at most.
std::string nested_path(const std::string &dir, size_t length) {
    std::string path = dir;
    while (path.size() + 251 < length - 5) {
        path += "/" + std::string(250, 'd');
        mkdir(path.c_str(), 0700);
    }
    while (path.size() + 101 < length - 5) {
        path += "/" + std::string(100, 'd');
        mkdir(path.c_str(), 0700);
    }
    path += "/";
    path += std::string(length - path.size(), 'g');
    return path;
}

// Any path the system opens loads (PATH_MAX - 1 characters); a longer one
// is refused, not cut: the cut name could be another file.
TEST_F(CartTest, OverlongPathIsRefused) {
    std::string cut = nested_path(dir, CART_PATH_SIZE - 1);
    write_file(cut, cart_image(8192));
    std::string longer = cut + "_more.rom";
    EXPECT_EQ(cart_load(app, longer.c_str(), false), 1);
    EXPECT_EQ(cart_load(app, longer.c_str(), true), 1);
    EXPECT_EQ(cart_load(app, cut.c_str(), false), 0);
}

// A cartridge whose file name has the 255 bytes a name may have loads, and
// its game's files are made: the settings file under the game's name, the
// state (whose name would pass 255 bytes) under a cut one, and the state
// loads back.
TEST_F(CartTest, TheLongestFileNameLoadsAndItsFilesAreMade) {
    const std::string game(251, 'G');
    const Bytes image = cart_image(8192);
    ASSERT_EQ(cart_load(app, file(game + ".rom", image).c_str(), false), 0);
    EXPECT_EQ(std::string(game_name()), game);
    game_files_make_folders(app);
    ASSERT_EQ(settings_save(app), 0);
    EXPECT_EQ(read_file(dir + "/set/" + game + ".set").empty(), false);
    ASSERT_EQ(state_save_slot(app, 0), 0);
    game_files_select(app, game.c_str());
    EXPECT_EQ(app->session.slots[0].used, 1);
    clear_memory();
    ASSERT_EQ(state_load_slot(app, 0), 0);
    expect_cart(image);
}

TEST_F(CartTest, ZipSuffixRetry) {
    struct {
        size_t length;
        bool retried;
    } rows[] = {
        {CART_PATH_SIZE - 6, true},    // PATH_MAX - 2 characters with ".zip"
        {CART_PATH_SIZE - 5, true},    // PATH_MAX - 1: the longest path there is
        {CART_PATH_SIZE - 4, false},   // PATH_MAX would not fit: no retry
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.length);
        std::string base = nested_path(dir, row.length);
        ASSERT_EQ(base.size(), row.length);
        const Bytes image = cart_image(8192, 0xAA, 0x55, static_cast<uint8_t>(row.length));
        if (row.retried) write_zip(base + ".zip", {{"game.rom", image}});   // no file has a longer path

        // The loader appends ".zip" in its own PATH_MAX buffer; the
        // sanitizer build catches a write past it.
        clear_memory();
        strcpy(app->session.GameName, "before");
        EXPECT_EQ(cart_load(app, base.c_str(), true), row.retried ? 0 : 1);
        // The entry was found (the game named) only through the longer name...
        EXPECT_EQ(strcmp(game_name(), "before") != 0, row.retried);
        // ...and what was loaded is that archive's entry.
        if (row.retried) {
            expect_cart(image);
            EXPECT_EQ(std::string(game_name()), base.substr(base.rfind('/') + 1));
        } else {
            EXPECT_EQ(memory_range(0x8000, COLECO_MEMORY_SIZE), Bytes(CART_MAX_SIZE, UNTOUCHED));
        }
    }
}

// Banked cartridges: a power of two times 16 KB from 64 KB to 1 MB, with
// the header at the start of the last 16 KB; 64 KB or more of any other
// size is refused and places nothing.
struct BankedCase {
    const char *name;
    size_t size;
    bool header_in_last_bank;
    bool loads;
};

const BankedCase banked_cases[] = {
    {"64 KB", 64 * 1024, true, true},
    {"128 KB", 128 * 1024, true, true},
    {"1 MB", 1024 * 1024, true, true},
    {"128 KB, header at the start only", 128 * 1024, false, false},
    {"96 KB is no banked size", 96 * 1024, true, false},
    {"64 KB and one byte", 64 * 1024 + 1, true, false},
    {"2 MB", 2048 * 1024, true, false},
};

Bytes banked_image(const BankedCase &c) {
    Bytes image(c.size);
    for (size_t i = 0; i < c.size; i++) image[i] = static_cast<uint8_t>(i / COLECO_BANK_SIZE * 3 + i);
    const size_t header = c.header_in_last_bank ? (c.size / COLECO_BANK_SIZE - 1) * COLECO_BANK_SIZE : 0;
    image[header] = 0xAA;
    image[header + 1] = 0x55;
    return image;
}

TEST_F(CartTest, BankedFilesAndEntries) {
    for (const BankedCase &c : banked_cases) {
        for (bool as_zip : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (as_zip ? " in a zip" : " as a file"));
            clear_memory();
            app->machine->controller[0] = 0x1234;
            const Bytes image = banked_image(c);
            const std::string path = as_zip ? zip("big.zip", {{"big.rom", image}}) : file("big.rom", image);
            EXPECT_EQ(cart_load(app, path.c_str(), as_zip), c.loads ? 0 : 1);
            EXPECT_EQ(was_reset(), c.loads);
            if (c.loads) {
                const size_t last = c.size - COLECO_BANK_SIZE;
                EXPECT_EQ(app->machine->bank_count, c.size / COLECO_BANK_SIZE);
                EXPECT_EQ(memory_range(0x8000, 0xC000), Bytes(image.begin() + last, image.end()));
                EXPECT_EQ(memory_range(0xC000, 0x10000), Bytes(image.begin(), image.begin() + COLECO_BANK_SIZE));
            } else {
                EXPECT_EQ(memory_range(0x8000, COLECO_MEMORY_SIZE), Bytes(CART_MAX_SIZE, UNTOUCHED));
            }
        }
    }
}

// After a banked game a plain one is plain again: no bank follows reads.
TEST_F(CartTest, PlainCartridgeAfterABankedOne) {
    const BankedCase big = {"128 KB", 128 * 1024, true, true};
    ASSERT_EQ(cart_load(app, file("big.rom", banked_image(big)).c_str(), false), 0);
    const Bytes small = cart_image(32768);
    ASSERT_EQ(cart_load(app, file("small.rom", small).c_str(), false), 0);
    EXPECT_EQ(app->machine->bank_count, 0);
    ColecoBankedBus bus{{app->machine}};
    bus.mem_read(0xFFC1);
    expect_cart(small);
}

}  // namespace
