// The desktop key file on buffers: which lines give a binding its key name,
// and the written form read back.
#include <gtest/gtest.h>

#include <string>

#include "formats/desktop_keys.h"

namespace {

// Exercises the key file's parser and writer against a small set of binding names. A name's
// position in this array is also the index of its key in DesktopKeyNames, so the two must stay in
// step. The parser fills in only entries the text names, which is why the tests start from zeroed
// or deliberately filled keys. START and START_2 share a beginning, so names must match whole.
const char *const NAMES[] = {"UP", "START", "START_2", "VOL_UP_2"};
constexpr int COUNT = 4;

struct KeyCase {
    const char *what;
    std::string text;
    const char *up;
    const char *start;
    const char *vol_up_2;
};

TEST(DesktopKeys, LinesGiveTheirBindingsKeyNames) {
    // With its closing NUL this key needs one byte more than DESKTOP_KEYS_NAME_SIZE. The case
    // expects it to be dropped, not shortened.
    const std::string long_key(DESKTOP_KEYS_NAME_SIZE, 'k');
    // The NUL case passes its length, 15, because a plain literal would end at the NUL after
    // "UP=X" and lose the START line.
    const KeyCase cases[] = {
        {"plain", "UP=W\nSTART=Return\n", "W", "Return", ""},
        {"blanks around the name and the key", "  up =  Keypad Enter \t\n", "Keypad Enter", "", ""},
        {"names ignore case", "start=Tab\n", "", "Tab", ""},
        {"a key named =", "VOL_UP_2==\n", "", "", "="},
        {"a later line wins", "UP=A\nUP=B\n", "B", "", ""},
        {"CR LF", "UP=A\r\nSTART=B\r\n", "A", "B", ""},
        {"byte-order mark", "\xEF\xBB\xBFUP=Q\n", "Q", "", ""},
        {"comment", "# UP=Q\n  #START=A\n", "", "", ""},
        {"unknown binding", "DOWN=Q\nUP_2=A\n", "", "", ""},
        {"no =", "UP Q\n", "", "", ""},
        {"empty key", "UP=\nSTART= \n", "", "", ""},
        {"empty name", "=Q\n", "", "", ""},
        {"key name too long", "UP=" + long_key + "\n", "", "", ""},
        {"last line without its end", "UP=Space", "Space", "", ""},
        {"NUL ends the line's text", std::string("UP=X\0Y\nSTART=Z\n", 15), "X", "Z", ""},
    };
    for (const KeyCase &c : cases) {
        // Zeroed afresh for each case, since a key left from the previous one would survive
        // parsing.
        DesktopKeyNames keys = {};
        desktop_keys_parse(c.text.data(), c.text.size(), NAMES, COUNT, &keys);
        EXPECT_STREQ(keys.key[0], c.up) << c.what;
        EXPECT_STREQ(keys.key[1], c.start) << c.what;
        // No case names START_2, so a key here would mean that a START line matched by its
        // beginning alone.
        EXPECT_STREQ(keys.key[2], "") << c.what;
        EXPECT_STREQ(keys.key[3], c.vol_up_2) << c.what;
    }
}

TEST(DesktopKeys, EntriesTheTextLeavesOutKeepTheirKey) {
    DesktopKeyNames keys = {};
    std::snprintf(keys.key[1], sizeof keys.key[1], "Return");
    const std::string text = "UP=W\n";
    desktop_keys_parse(text.data(), text.size(), NAMES, COUNT, &keys);
    EXPECT_STREQ(keys.key[0], "W");
    EXPECT_STREQ(keys.key[1], "Return");
}

TEST(DesktopKeys, WrittenBindingsReadBack) {
    DesktopKeyNames keys = {};
    std::snprintf(keys.key[0], sizeof keys.key[0], "Up");
    std::snprintf(keys.key[2], sizeof keys.key[2], "Keypad Enter");
    std::snprintf(keys.key[3], sizeof keys.key[3], "=");
    char text[DESKTOP_KEYS_CAPACITY];
    const size_t length = desktop_keys_format(NAMES, COUNT, keys, text, sizeof text);
    // START has no key and gets no line. The last line splits at its first =, leaving the second
    // as the key.
    EXPECT_EQ(std::string(text, length), "UP=Up\nSTART_2=Keypad Enter\nVOL_UP_2==\n") << "no line for no key";
    DesktopKeyNames back = {};
    desktop_keys_parse(text, length, NAMES, COUNT, &back);
    for (int i = 0; i < COUNT; i++) {
        EXPECT_STREQ(back.key[i], keys.key[i]) << NAMES[i];
    }
    // The text is 6 + 21 + 11 = 38 characters. A capacity of 38 leaves no room for the NUL, so
    // nothing is reported as written.
    EXPECT_EQ(desktop_keys_format(NAMES, COUNT, keys, text, length), 0u) << "one byte short of the NUL";
}

}  // namespace
