// The recent-games list: what a damaged or hand-edited file reads as, and
// how a start moves a game to the front.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/recent_list.h"

namespace {

using Paths = std::vector<std::string>;

// Passes the size explicitly, so a NUL inside the text reaches the parser instead of ending it.
RecentList parse(const std::string &text) {
    return recent_list_parse(text.data(), text.size());
}

struct ParseCase {
    const char *name;
    std::string text;
    Paths paths;
};

TEST(RecentList, ReadsWhatAFileHolds) {
    // One character past the limit, the shortest path that must be passed over.
    const std::string too_long(RECENT_PATH_MAX + 1, 'a');
    // A repeated path keeps its first place. The NUL case needs its count of 20 (11 for the first
    // line, 9 for the second), and the whole first line is dropped, not cut at the NUL.
    const ParseCase cases[] = {
        {"empty", "", {}},
        {"lf lines", "/g/a.rom\n/g/b.col\n", {"/g/a.rom", "/g/b.col"}},
        {"crlf lines, no end", "/g/a.rom\r\n/g/b.col", {"/g/a.rom", "/g/b.col"}},
        {"blank lines passed over", "\n\r\n/g/a.rom\n\n", {"/g/a.rom"}},
        {"a twice kept first", "/g/a.rom\n/g/b.rom\n/g/a.rom\n", {"/g/a.rom", "/g/b.rom"}},
        {"overlong line passed over", too_long + "\n/g/a.rom\n", {"/g/a.rom"}},
        {"nul in a line", std::string("/g/a\0b.rom\n/g/c.rom\n", 20), {"/g/c.rom"}},
        {"spaces kept", "/g/my game.rom\n", {"/g/my game.rom"}},
    };
    for (const ParseCase &c : cases) {
        EXPECT_EQ(parse(c.text).paths, c.paths) << c.name;
    }
}

TEST(RecentList, KeepsTheFirstTen) {
    std::string text;
    for (int i = 0; i < 15; i++) {
        text += "/g/" + std::to_string(i) + ".rom\n";
    }
    const RecentList list = parse(text);
    ASSERT_EQ(list.paths.size(), static_cast<size_t>(RECENT_MAX));
    EXPECT_EQ(list.paths.front(), "/g/0.rom");
    EXPECT_EQ(list.paths.back(), "/g/9.rom");
}

TEST(RecentList, AStartMovesTheGameToTheFront) {
    RecentList list = parse("/g/a.rom\n/g/b.rom\n/g/c.rom\n");
    EXPECT_TRUE(recent_list_add(&list, "/g/c.rom"));
    // The game moves instead of being added twice, and the others keep their order.
    EXPECT_EQ(list.paths, (Paths{"/g/c.rom", "/g/a.rom", "/g/b.rom"}));
    EXPECT_TRUE(recent_list_add(&list, "/g/new.rom"));
    EXPECT_EQ(list.paths.front(), "/g/new.rom");
    EXPECT_EQ(list.paths.size(), 4u);

    // Twelve starts overflow the ten places: the four earlier games go first, then /h/0 and /h/1,
    // leaving /h/11 down to /h/2.
    for (int i = 0; i < 12; i++) {
        recent_list_add(&list, "/h/" + std::to_string(i));
    }
    EXPECT_EQ(list.paths.size(), static_cast<size_t>(RECENT_MAX));
    EXPECT_EQ(list.paths.front(), "/h/11");
    EXPECT_EQ(list.paths.back(), "/h/2");
}

TEST(RecentList, RefusesWhatNoLineCanHold) {
    RecentList list = parse("/g/a.rom\n");
    // Written out, none of these would read back as the same path: an empty line is skipped, a
    // line feed splits the path in two, a final CR is taken as part of the line end, and an
    // overlong line is passed over.
    const std::string refused[] = {"", "/g/two\nlines", "/g/cr\r", std::string(RECENT_PATH_MAX + 1, 'x')};
    for (const std::string &path : refused) {
        EXPECT_FALSE(recent_list_add(&list, path));
    }
    EXPECT_EQ(list.paths, (Paths{"/g/a.rom"}));
}

TEST(RecentList, WritesWhatItReads) {
    RecentList list;
    recent_list_add(&list, "/g/b.rom");
    recent_list_add(&list, "/g/a b.col");
    const std::string text = recent_list_format(list);
    // The path added last is written first, so reading the file from the top restores the same
    // order.
    EXPECT_EQ(text, "/g/a b.col\n/g/b.rom\n");
    EXPECT_EQ(parse(text).paths, list.paths);
}

}  // namespace
