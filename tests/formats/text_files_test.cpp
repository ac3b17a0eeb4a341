// The text files on buffers: the line rules of the "key=value" files where
// only bytes show them (line ends, long lines, NUL bytes), and the written
// forms of the cheat table and the key maps read back.
#include <climits>
#include <cstring>
#include <string>

#include "formats/cheat_file.h"
#include "formats/config_lines.h"
#include "formats/kbd_file.h"
#include "tests/formats/formats_test_support.h"

namespace {

// Takes the length instead of looking for a NUL, so the comparison covers exactly the bytes that
// the formatter reported.
std::string text_of(const char *bytes, size_t size) { return std::string(bytes, size); }

// Two keys read from one text; -1 means the key was not set.
struct LineCase {
    const char *what;
    // A std::string and not a char pointer, because some cases hold NUL bytes and need their full
    // length kept.
    std::string text;
    int32_t k;
    int32_t j;
};

TEST(ConfigLines, LinesAreTakenAsFgetsTakesThemFromAFile) {
    // With "k=3" in front this makes 3 + 508 = 511 characters, the most that fgets puts into a
    // 512-byte buffer. The "j=9" behind it therefore starts a new line.
    const std::string spaces(508, ' ');
    // The cases with NUL bytes give their length, since the string would otherwise end at the
    // first NUL. In "k=1\0002" the octal escape takes three digits, so the bytes are k, =, 1, NUL,
    // 2. In the long comment, # and 510 x fill the 511 characters, and the rest reads as k=7 with
    // the value ending at the first x.
    const LineCase cases[] = {
        {"LF", "k=1\nj=2\n", 1, 2},
        {"CR LF", "k=1\r\nj=2\r\n", 1, 2},
        {"a CR ends the line's text, not the line", "k=1\rj=2\n", 1, -1},
        {"last line without a line end", "k=1\nj=2", 1, 2},
        {"a later line wins", "k=1\nk=3\n", 3, -1},
        {"any case, blanks around the key", "K=4\n j =5\n", 4, 5},
        {"tabs and blanks around key and value", "\t k\t= 6 \t\n j\t=\t7\r\n", 6, 7},
        {"a byte-order mark", "\xEF\xBB\xBFk=8\nj=9\n", 8, 9},
        {"a byte-order mark only at the start", "k=8\n\xEF\xBB\xBFj=9\n", 8, -1},
        {"a cut byte-order mark", "\xEF\xBBk=8\nj=9\n", -1, 9},
        {"an indented comment", "  #k=1\nj=2\n", -1, 2},
        {"a key of blanks only", " =3\n", -1, -1},
        {"511 characters, then the rest as a line of its own", "k=3" + spaces + "j=9\n", 3, 9},
        {"a 600-character comment's tail is read as a line",
         "#" + std::string(510, 'x') + "k=7" + std::string(87, 'x') + "\n", 7, -1},
        {"a NUL ends the line's text", std::string("k=1\0j=2\nj=3\n", 12), 1, 3},
        {"a NUL first makes an empty line", std::string("\0k=5\nj=6", 8), -1, 6},
        {"a NUL inside the value", std::string("k=1\0002\n", 6), 1, -1},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.what);
        int32_t k = -1, j = -1;
        const ConfigKey keys[] = {{"k", &k}, {"j", &j}};
        config_parse(c.text.data(), c.text.size(), keys, 2);
        EXPECT_EQ(k, c.k);
        EXPECT_EQ(j, c.j);
    }
}

// A value keeps the low 32 bits of the number, saturated at 64 bits, on
// every machine: a 32-bit long would saturate first.
TEST(ConfigLines, ValuesKeepTheLow32BitsOfLongNumbers) {
    // 4294967297 is 2^32 + 1, so its low half is 1. 3000000000 has the top bit of 32 set and reads
    // as 3000000000 - 4294967296 = -1294967296. The 20-digit numbers saturate first: INT64_MAX
    // ends in 32 one bits, which is -1, and INT64_MIN ends in 32 zero bits.
    const struct {
        const char *text;
        int32_t value;
    } cases[] = {
        {"k=4294967297\n", 1},
        {"k=3000000000\n", -1294967296},
        {"k=-4294967297\n", -1},
        {"k=99999999999999999999\n", -1},     // INT64_MAX's low half
        {"k=-99999999999999999999\n", 0},     // INT64_MIN's
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 7, which no row expects, so a key that was never set fails the check.
        int32_t k = 7;
        const ConfigKey keys[] = {{"k", &k}};
        config_parse(c.text, strlen(c.text), keys, 1);
        EXPECT_EQ(k, c.value);
    }
}

TEST(ConfigLines, FormatWritesTableOrderAndNeedsRoomForItsNul) {
    // INT32_MIN has the longest decimal form of an int32_t, 11 characters with its sign.
    int32_t a = INT32_MIN, b = 0, c = INT32_MAX;
    const ConfigKey keys[] = {{"cv_alpha", &a}, {"b", &b}, {"cv_gamma", &c}};
    const std::string expected = "cv_alpha=-2147483648\nb=0\ncv_gamma=2147483647\n";
    char out[128];
    ASSERT_LE(config_format_capacity(keys, 3), sizeof out);
    EXPECT_GE(config_format_capacity(keys, 3), expected.size() + 1);
    ASSERT_EQ(config_format(keys, 3, out, sizeof out), expected.size());
    EXPECT_EQ(std::string(out), expected);
    // A buffer of just the text's length has no room for the NUL, so nothing is reported as
    // written. One byte more is enough, and that second call also fills out again for the parse
    // below.
    EXPECT_EQ(config_format(keys, 3, out, expected.size()), 0u);
    EXPECT_EQ(config_format(keys, 3, out, expected.size() + 1), expected.size());

    // Started at 1, a value none of the originals has, so even b=0 must really be read from the
    // text.
    int32_t a2 = 1, b2 = 1, c2 = 1;
    const ConfigKey back[] = {{"cv_alpha", &a2}, {"b", &b2}, {"cv_gamma", &c2}};
    config_parse(out, expected.size(), back, 3);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(c2, c);
}

// The struct is cleared before it is filled because the tests compare whole cheats with memcmp,
// and leftover bytes behind a short name would count as a difference. snprintf cuts a name that is
// too long for the field and still ends it with a NUL.
Cheat cheat(uint8_t state, uint16_t address, uint8_t value, const char *name) {
    Cheat c = {};
    c.state = state;
    c.address = address;
    c.value = value;
    snprintf(c.name, sizeof c.name, "%s", name);
    return c;
}

// Tables, the text the program writes for them, and what reading that gives
// (the written cheats one after the other).
TEST(CheatText, WrittenTablesReadBack) {
    Cheat full[CHEAT_COUNT];
    for (int i = 0; i < CHEAT_COUNT; ++i) {
        full[i] = cheat(uint8_t(255 - i), uint16_t(0x7FFF - i), 0xFF, "Twenty-four characters!!");
    }
    // Slot 7 has address 0, value 0 and no name but must still be written: only the state marks a
    // slot as empty. The name with a comma shows that the last field runs to the end of the line.
    Cheat gaps[CHEAT_COUNT] = {};
    gaps[1] = cheat(CHEAT_ENABLED, 0x7020, 0x05, "Lives, with a comma");
    gaps[7] = cheat(CHEAT_DISABLED, 0x0000, 0x00, "");
    Cheat empty[CHEAT_COUNT] = {};
    const struct {
        const char *what;
        const Cheat *table;
        const char *text;   // nullptr: not spelled out here
    } rows[] = {
        {"ten of the longest lines", full, nullptr},
        {"gaps close up", gaps, "1,7020,5,Lives, with a comma\n2,0,0,\n"},
        {"no cheats", empty, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        char out[CHEAT_FILE_CAPACITY];
        const size_t length = cheat_format(row.table, out, sizeof out);
        if (row.text) {
            EXPECT_EQ(text_of(out, length), row.text);
        } else {
            EXPECT_EQ(length, CHEAT_FILE_CAPACITY - 1);   // the capacity is tight, not just enough
        }
        Cheat back[CHEAT_COUNT];
        // Filled with a pattern so that slots the text does not mention pass only if the parser
        // clears them.
        memset(back, 0xA5, sizeof back);
        cheat_parse(out, length, back);
        // Counts the written cheats apart from the table index: in the table with gaps, slot 1
        // comes back in slot 0 and slot 7 in slot 1.
        int next = 0;
        for (int i = 0; i < CHEAT_COUNT; ++i) {
            if (row.table[i].state == CHEAT_EMPTY) continue;
            EXPECT_EQ(memcmp(&back[next], &row.table[i], sizeof(Cheat)), 0) << "cheat " << i;
            ++next;
        }
        for (; next < CHEAT_COUNT; ++next) {
            const Cheat none = {};
            EXPECT_EQ(memcmp(&back[next], &none, sizeof(Cheat)), 0) << "slot " << next;
        }
    }
    // Room for one line but not for the full table: the result is 0, not the length of a part that
    // fitted.
    char small[CHEAT_LINE_MAX];
    EXPECT_EQ(cheat_format(full, small, sizeof small), 0u);
}

TEST(KbdText, WrittenMapsReadBackOverOtherMaps) {
    KbdFileMaps maps;
    for (int m = 0; m < KBD_FILE_MAP_COUNT; ++m) {
        // Mixes the longest number with small ones, some negative. Map 0 entry 0 gives 0 % 3 == 0
        // and so INT32_MIN; map 1 entry 0 gives 17 % 3 == 2 and so 100 - 3 = 97; map 2 entry 16
        // gives 50 % 3 == 2 and so 200 + 16 - 3 = 213. These are the three entries looked for in
        // the text.
        for (int i = 0; i < KBD_FILE_MAP_SIZE; ++i) maps.map[m][i] = (m * 17 + i) % 3 == 0 ? INT32_MIN : 100 * m + i - 3;
    }
    char out[KBD_FILE_CAPACITY];
    const size_t length = kbd_file_format(&maps, out, sizeof out);
    ASSERT_GT(length, 0u);
    const std::string text = text_of(out, length);
    EXPECT_EQ(text.substr(0, 15), "UP=-2147483648\n");
    // The newline in front ties the match to the start of a line, so the end of a longer name
    // cannot match.
    EXPECT_NE(text.find("\nL_UP=97\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 15), "R_JOY_LEFT=213\n");

    KbdFileMaps back;
    // The pattern makes an entry that the parser skipped differ from the original.
    memset(&back, 0x5A, sizeof back);
    kbd_file_parse(out, length, &back);
    EXPECT_EQ(memcmp(&back, &maps, sizeof maps), 0);

    // Every entry at its longest still fits the capacity.
    for (auto &row : maps.map) {
        for (int32_t &value : row) value = INT32_MIN;
    }
    EXPECT_GT(kbd_file_format(&maps, out, sizeof out), 0u);
}

// Entries a file leaves out keep what the maps held; "L_A =5", blank and
// all, is the last word on L_A.
TEST(KbdText, AFileNamingSomeEntriesLeavesTheOthers) {
    KbdFileMaps maps;
    for (auto &row : maps.map) {
        for (int32_t &value : row) value = 7;
    }
    const std::string text = "l_a=22\nR_JOY_LEFT=9\nJOY_FIRE=99\n#UP=1\nL_A =5\n";
    kbd_file_parse(text.data(), text.size(), &maps);
    for (int m = 0; m < KBD_FILE_MAP_COUNT; ++m) {
        for (int i = 0; i < KBD_FILE_MAP_SIZE; ++i) {
            // L_A is entry 7 of map 1, R_JOY_LEFT entry 16 of map 2 and JOY_FIRE entry 12 of map
            // 0. The rest must still hold 7, UP among them because its line is a comment.
            const int32_t expected = m == 1 && i == 7 ? 5 : m == 2 && i == 16 ? 9 : m == 0 && i == 12 ? 99 : 7;
            EXPECT_EQ(maps.map[m][i], expected) << kbd_file_button_names[m][i];
        }
    }
}

}  // namespace
