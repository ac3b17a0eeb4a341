// Cheat files, the lines of the shared cheat list and cheat application.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/machine.h"
#include "frontend/cheat.h"
#include "tests/files/files_test_support.h"

namespace {

// Fixture for the cheat tests. A test either writes a cheat file under the cht folder and loads
// it, or fills the session's cheat table by hand, then checks the table, the saved text or the
// machine's memory.
class CheatFile : public FilesTest {
protected:
    // Replaces the game's own cheat file with the text and returns what cheat_load gives. The
    // write is checked with EXPECT because the fatal ASSERT macros need a function that returns
    // void.
    int load(const std::string &text) {
        EXPECT_TRUE(write_text(path("cht/default.cht"), text));
        return cheat_load(app_);
    }
    // Counts the slots in use wherever they lie, so it also shows cheats that landed in a slot a
    // test does not look at.
    int count() const {
        int n = 0;
        for (const Cheat &cheat : app_->session.cheats) n += cheat.state != CHEAT_EMPTY;
        return n;
    }
};

// One line of a ".cht" file and the cheat it gives (state 0: dropped).
struct CheatLineCase {
    const char *line;
    uint8_t state;
    uint16_t address;
    uint8_t value;
    const char *name;
};

// State is read as decimal, address and value as hex, and each number ends at the first character
// that does not fit, so "6000zz" gives 0x6000. What is too wide loses its high bits: 8123 keeps 15
// bits and becomes 0x0123, 1FF becomes 0xFF, and state 256 becomes 0, which drops the line. The
// third comma is required even when the name after it is empty. Names are cut at 24 characters.
const CheatLineCase CHEAT_LINES[] = {
    {"1,7020,5,Lives", 1, 0x7020, 0x05, "Lives"},
    {"2,7020,5,Lives", 2, 0x7020, 0x05, "Lives"},
    {"0,7020,5,Lives", 0, 0, 0, ""},
    {"1,8123,1FF,High", 1, 0x0123, 0xFF, "High"},
    {"1,6000,a,", 1, 0x6000, 0x0A, ""},
    {"1,6000,a,Name, with, commas", 1, 0x6000, 0x0A, "Name, with, commas"},
    {"1,6000,a,Twenty-five characters long", 1, 0x6000, 0x0A, "Twenty-five characters l"},
    {"1x,6000zz,aq,Tail text", 1, 0x6000, 0x0A, "Tail text"},
    {" 1, 6000, a,Blanks", 1, 0x6000, 0x0A, "Blanks"},
    {"1,6000,a,Windows\r", 1, 0x6000, 0x0A, "Windows"},
    {"1,6000,a", 0, 0, 0, ""},
    {"1,6000", 0, 0, 0, ""},
    {"#1,6000,a,Comment", 0, 0, 0, ""},
    {"x,6000,a,Bad state", 0, 0, 0, ""},
    {"1,g000,a,Bad address", 0, 0, 0, ""},
    {"1,6000,,No value", 0, 0, 0, ""},
    {"256,6000,a,State 0 in 8 bits", 0, 0, 0, ""},
    {"4294967296,6000,a,A 33-bit state, 0 in 8 bits", 0, 0, 0, ""},
    {"1,100006000,10a,Numbers longer than 32 bits", 1, 0x6000, 0x0A, "Numbers longer than 32 b"},
    {"", 0, 0, 0, ""},
};

TEST_F(CheatFile, LineRules) {
    for (const CheatLineCase &row : CHEAT_LINES) {
        SCOPED_TRACE(row.line);
        // An old cheat in the slot makes the dropped lines meaningful: their zeros appear only if
        // loading clears what was there.
        app_->session.cheats[0] = Cheat{1, 0x1234, 0x56, "old", {}};
        // A dropped line is no failure, so the load returns 0 for these rows too.
        ASSERT_EQ(load(std::string(row.line) + "\n"), 0);
        const Cheat &cheat = app_->session.cheats[0];
        EXPECT_EQ(cheat.state, row.state);
        EXPECT_EQ(cheat.address, row.address);
        EXPECT_EQ(cheat.value, row.value);
        EXPECT_STREQ(cheat.name, row.name);
        EXPECT_EQ(count(), row.state != 0 ? 1 : 0);
    }
}

TEST_F(CheatFile, TwelveValidLinesLoadTheFirstTen) {
    // Neither of these two lines may use up a slot, or "cheat 0" would not land in slot 0.
    std::string text = "# a header comment\n0,7000,1,dropped\n";
    for (int i = 0; i < 12; ++i) {
        // The decimal digits are read back as hex: 7009 becomes 0x7009, while the eleventh line,
        // 7010, would be 0x7010 and not 0x700A.
        text += "1," + std::to_string(7000 + i) + ",1,cheat " + std::to_string(i) + "\n";
    }
    ASSERT_EQ(load(text), 0);
    ASSERT_EQ(count(), CHEAT_COUNT);
    EXPECT_EQ(app_->session.cheats[0].address, 0x7000);
    EXPECT_STREQ(app_->session.cheats[0].name, "cheat 0");
    EXPECT_EQ(app_->session.cheats[9].address, 0x7009);
    EXPECT_STREQ(app_->session.cheats[9].name, "cheat 9");
}

TEST_F(CheatFile, MissingFileEmptiesTheTable) {
    app_->session.cheats[3] = Cheat{1, 0x6000, 1, "left over", {}};
    // A game without a cheat file is normal, so this returns 0, whereas cheat_load_file returns 1
    // for a missing file.
    EXPECT_EQ(cheat_load(app_), 0);
    for (const Cheat &cheat : app_->session.cheats) {
        const Cheat empty = {};
        // Comparing whole structs also catches remains of the old name, which a check of the state
        // alone would miss.
        EXPECT_EQ(std::memcmp(&cheat, &empty, sizeof cheat), 0);
    }
}

// A chosen file that cannot be read whole (a link to a device, a folder)
// fails and leaves the table as it was.
TEST_F(CheatFile, AFileThatFailsToLoadChangesNothing) {
    const struct {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*make)(const std::string &path);
    } cases[] = {
        {"a link to /dev/zero", [](const std::string &p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
        {"a folder", [](const std::string &p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
        {"missing", [](const std::string &) {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new name per case, bad0 to bad2, because symlink and mkdir fail on a path that already
        // exists.
        const std::string file = path("cht/bad" + std::to_string(n++) + ".cht");
        c.make(file);
        app_->session.cheats[3] = Cheat{1, 0x6000, 1, "kept", {}};
        EXPECT_EQ(cheat_load_file(app_, file.c_str()), 1);
        EXPECT_EQ(count(), 1);
        EXPECT_STREQ(app_->session.cheats[3].name, "kept");
    }
}

// The game's own file failing at its start gives no cheats, and says so.
TEST_F(CheatFile, TheGamesFileFailingGivesAnEmptyTable) {
    ASSERT_EQ(symlink("/dev/zero", path("cht/default.cht").c_str()), 0);
    app_->session.cheats[3] = Cheat{1, 0x6000, 1, "other game", {}};
    // Unlike cheat_load_file, a failing cheat_load still empties the table, so cheats of the
    // previous game cannot act on this one.
    EXPECT_EQ(cheat_load(app_), 1);
    EXPECT_EQ(count(), 0);
}

TEST_F(CheatFile, SaveWritesNonEmptyCheatsAndLoadsBack) {
    app_->session.cheats[0] = Cheat{1, 0x7020, 0x05, "Lives", {}};
    app_->session.cheats[2] = Cheat{2, 0x0123, 0xFF, "Twenty-four characters!!", {}};
    ASSERT_EQ(cheat_save(app_), 0);
    // The empty slot 1 leaves no line, and numbers are written as lower-case hex without leading
    // zeros: 0x0123 becomes 123.
    EXPECT_EQ(read_text(path("cht/default.cht")), "1,7020,5,Lives\n2,123,ff,Twenty-four characters!!\n");
    ASSERT_EQ(cheat_load(app_), 0);
    EXPECT_EQ(count(), 2);
    // Slots are not kept across a save: the cheat from slot 2 is the second line and so comes back
    // in slot 1.
    EXPECT_EQ(app_->session.cheats[1].state, 2);
    EXPECT_EQ(app_->session.cheats[1].address, 0x0123);
    EXPECT_EQ(app_->session.cheats[1].value, 0xFF);
    EXPECT_STREQ(app_->session.cheats[1].name, "Twenty-four characters!!");
}

// A line of "cheat.txt" and the cheat it gives, or none.
struct ListLineCase {
    const char *line;
    // The expected return value; the columns after it are compared only when it is true.
    bool ok;
    uint16_t address;
    uint8_t value;
    const char *name;
};

// Addresses keep 15 bits here as well, so F020 becomes 0x7020. Unlike in a ".cht" line, blanks
// before the name are skipped and the name may be missing altogether. The long name is cut after
// 24 characters, the last being a blank.
const ListLineCase LIST_LINES[] = {
    {"7020-05 Infinite lives", true, 0x7020, 0x05, "Infinite lives"},
    {"7020-05    Blanks skipped", true, 0x7020, 0x05, "Blanks skipped"},
    {"F020-1FF Masked", true, 0x7020, 0xFF, "Masked"},
    {"100007020-100000005 Longer than 32 bits", true, 0x7020, 0x05, "Longer than 32 bits"},
    {"7020-05", true, 0x7020, 0x05, ""},
    {"7020-05 A name much longer than twenty-four", true, 0x7020, 0x05, "A name much longer than "},
    {"7020-05 Line end\r\n", true, 0x7020, 0x05, "Line end"},
    {"7020 05 No dash", false, 0, 0, ""},
    {"Lives 7020-05", false, 0, 0, ""},
    {"7020-", false, 0, 0, ""},
    {"", false, 0, 0, ""},
};

TEST_F(CheatFile, ListLines) {
    for (const ListLineCase &row : LIST_LINES) {
        SCOPED_TRACE(row.line);
        const Cheat old = {2, 0x1111, 0x22, "old", {}};
        // Set again for each row, so that a refused line can be shown to leave the slot byte for
        // byte as it was.
        app_->session.cheats[4] = old;
        ASSERT_EQ(cheat_from_list_line(app_, 4, row.line), row.ok);
        const Cheat &cheat = app_->session.cheats[4];
        if (row.ok) {
            EXPECT_EQ(cheat.state, CHEAT_ENABLED);
            EXPECT_EQ(cheat.address, row.address);
            EXPECT_EQ(cheat.value, row.value);
            EXPECT_STREQ(cheat.name, row.name);
        } else {
            EXPECT_EQ(std::memcmp(&cheat, &old, sizeof cheat), 0);
        }
    }
    // Both lines are well formed, so only the slot number can be the reason for refusal.
    EXPECT_FALSE(cheat_from_list_line(app_, CHEAT_COUNT, "7020-05 Past the table"));
    EXPECT_FALSE(cheat_from_list_line(app_, -1, "7020-05 Before the table"));
}

TEST_F(CheatFile, ApplySetsEnabledRamCheatsInEveryMirror) {
    boot_demo(app_, 0);
    ColecoBus bus{app_->machine};
    bus.mem_write(0x6000, 0x11);   // the game's own write reaches every mirror
    bus.mem_write(0x6001, 0x22);
    app_->session.cheats[0] = Cheat{CHEAT_ENABLED, 0x6000, 0x99, "on", {}};
    app_->session.cheats[1] = Cheat{CHEAT_DISABLED, 0x6001, 0x77, "off", {}};
    // 0x7C02 is 0x6002 plus 0x1C00, seven steps of 1 KB, so this cheat must show at 0x6002 too.
    app_->session.cheats[2] = Cheat{CHEAT_ENABLED, 0x7C02, 0x33, "last mirror", {}};
    cheat_apply(app_);
    for (int k = 0; k < COLECO_RAM_MIRRORS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bus.mem_read(static_cast<uint16_t>(0x6000 + k * COLECO_RAM_SIZE)), 0x99);
        // The disabled cheat would have put 0x77 here; the game's own 0x22 must remain.
        EXPECT_EQ(bus.mem_read(static_cast<uint16_t>(0x6001 + k * COLECO_RAM_SIZE)), 0x22);
        EXPECT_EQ(bus.mem_read(static_cast<uint16_t>(0x6002 + k * COLECO_RAM_SIZE)), 0x33);
    }
}

// The BIOS and the unused area are no RAM: a cheat there changes nothing,
// so nothing of it reaches a save state either.
TEST_F(CheatFile, ApplyPassesOverCheatsOutsideRam) {
    boot_demo(app_, 0);
    const std::vector<uint8_t> before(app_->machine->memory, app_->machine->memory + COLECO_MEMORY_SIZE);
    // Includes the edges: 0x1FFF and 0x2000 on both sides of the BIOS end, and 0x5FFF just below
    // the RAM.
    const uint16_t outside[] = {0x0000, 0x0A12, 0x1FFF, 0x2000, 0x2345, 0x5FFF};
    int slot = 0;
    for (uint16_t address : outside) {
        app_->session.cheats[slot++] = Cheat{CHEAT_ENABLED, address, 0x42, "outside", {}};
    }
    cheat_apply(app_);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), app_->machine->memory));
    for (uint16_t address : outside) {
        EXPECT_FALSE(cheat_address_in_ram(app_->machine, address)) << std::hex << address;
    }
    // The first and last RAM addresses must be accepted, which a check that refuses everything
    // would fail.
    EXPECT_TRUE(cheat_address_in_ram(app_->machine, 0x6000));
    EXPECT_TRUE(cheat_address_in_ram(app_->machine, 0x7FFF));
}

// Where the Super Game Module maps its RAM, a cheat sets that RAM; where it
// does not, the BIOS and the unused area stay out of reach.
TEST_F(CheatFile, ApplySetsTheModulesRamWhereItIsMapped) {
    boot_demo(app_, 0);
    machine_set_sgm(app_->machine, 1);
    const struct {
        uint8_t map;
        uint16_t address;
        // Expected both as the answer of cheat_address_in_ram and as the effect of cheat_apply, so
        // the two must agree.
        bool reached;
    } rows[] = {
        {0, 0x0A12, false},
        {0, 0x2345, false},
        {SGM_MAP_UPPER, 0x2345, true},
        {SGM_MAP_UPPER, 0x6000, true},
        {SGM_MAP_UPPER, 0x0A12, false},
        {SGM_MAP_LOWER, 0x0A12, true},
        {SGM_MAP_LOWER, 0x2345, false},
        {SGM_MAP_UPPER | SGM_MAP_LOWER, 0x1FFF, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "map " << int(row.map) << " at " << std::hex << row.address);
        machine_sgm_map(app_->machine, row.map);
        // Read after the mapping is set, since the map decides which memory answers at this
        // address.
        const uint8_t before = app_->machine->memory[row.address];
        // The XOR gives a value that differs from the present one whatever that is, 0x00 becoming
        // 0x5A and 0xFF becoming 0xA5, so a write that lands cannot go unnoticed.
        app_->session.cheats[0] = Cheat{CHEAT_ENABLED, row.address, static_cast<uint8_t>(before ^ 0x5A), "module", {}};
        EXPECT_EQ(cheat_address_in_ram(app_->machine, row.address), row.reached);
        cheat_apply(app_);
        EXPECT_EQ(app_->machine->memory[row.address], row.reached ? (before ^ 0x5A) : before);
    }
}

}  // namespace
