// The browser's order and the folders-only lister, on real folders and
// files in a temporary directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/browser.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory under the test's temporary folder, removed afterwards.
// Its name is made unique, so test runs of other builds at the same time
// never list or remove each other's trees.
struct TempTree {
    fs::path root;
    explicit TempTree(const std::string &name) {
        // mkdtemp replaces the six X's in the buffer it is given, so the pattern is a writable
        // std::string and the finished name is read back from it. TempDir() ends in a separator,
        // which is why "browser_" can follow it directly.
        std::string pattern = testing::TempDir() + "browser_" + name + "_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) root = pattern;
    }
    ~TempTree() { fs::remove_all(root); }
    void folder(const std::string &name) const { fs::create_directory(root / name); }
    void file(const std::string &name) const { std::ofstream(root / name) << "x"; }
};

// An entry store of its own for each listing, as big as the program's.
std::unique_ptr<BrowserStore> new_store() {
    return std::make_unique<BrowserStore>();
}

// The folder listed into an entry store the way the browser lists one
// (hidden names skipped, folders marked) and sorted.
std::vector<std::string> sorted_listing(const fs::path &folder) {
    // The store owns the entries that its order array points at and goes away with this function,
    // so the sorted names are copied out as strings.
    const std::unique_ptr<BrowserStore> store = new_store();
    browser_store_clear(store.get());
    DIR *dir = opendir(folder.c_str());
    if (dir == nullptr) return {};
    while (const dirent *entry = readdir(dir)) {
        // Testing the first character also drops "." and "..", which readdir returns along with
        // the real entries.
        if (entry->d_name[0] != '.') browser_store_append(store.get(), entry->d_name, entry->d_type == DT_DIR);
    }
    closedir(dir);
    // The sort takes its first and last index, both inclusive. An empty folder has count 0 and so
    // gives the range 0 to -1, which must sort nothing.
    browser_sort(store->order.data(), 0, store->count - 1);
    std::vector<std::string> names;
    for (int i = 0; i < store->count; i++) names.push_back(store->order[i]->name);
    return names;
}

std::vector<std::string> subfolders(const fs::path &folder, int max) {
    const std::unique_ptr<BrowserStore> store = new_store();
    // Each name handed back belongs to the caller, who frees it once it is copied. The array has
    // room for a full store plus one, however large max is, so a max of twice the store's size
    // relies on the lister stopping at the store's.
    std::vector<char *> out(BROWSER_MAX_ENTRIES + 1, nullptr);
    const int count = list_subfolders(store.get(), folder.c_str(), max, out.data());
    std::vector<std::string> names;
    for (int i = 0; i < count; i++) {
        names.push_back(out[i]);
        std::free(out[i]);
    }
    return names;
}

struct KindCase {
    const char *name;
    FileKind kind;
};

// What follows the last dot decides, in capitals or not: "game.rom.bak" is judged by "bak", and
// "./roms/game" by "/roms/game", as its last dot is the one in front. "game." leaves an empty
// extension and has no kind, while ".rom" needs nothing before its dot.
const KindCase KIND_CASES[] = {
    {"game.rom", KIND_CART},      {"GAME.COL", KIND_CART},    {"sav_game_0.stz", KIND_STATE},
    {"old.Sta", KIND_STATE},      {"pad.kbd", KIND_KBD},      {"stick.joy", KIND_JOY},
    {"codes.cht", KIND_CHEAT},    {"games.ZIP", KIND_ZIP},    {"game.set", KIND_SET},
    {"readme", KIND_NONE},        {"notes.txt", KIND_NONE},   {"game.rom.bak", KIND_NONE},
    {"./roms/game", KIND_NONE},   {"game.", KIND_NONE},       {".rom", KIND_CART},
};

TEST(FileKind, ByTheExtensionAfterTheLastDot) {
    for (const KindCase &c : KIND_CASES) {
        EXPECT_EQ(file_kind_of(c.name), c.kind) << c.name;
    }
}

// Two entries of one folder and the order they must come in, whatever
// the shuffle does.
struct OrderCase {
    const char *why;
    const char *first;
    bool first_is_folder;
    const char *second;
    bool second_is_folder;
};

// The bytes compare as signed values, with letters folded to capitals. Folded, "abc" starts with
// 0x41 and goes before "_" (0x5F); unfolded, 0x61 would go after it. 0xE9 reads as -23, ahead of
// "A" at 65. In the pairs 0x82 0x42 and 0x82 0x61 the second byte is left alone; folding 0x61 to
// 0x41 would turn the two round.
const OrderCase ORDER_CASES[] = {
    {"folders before files", "zeta", true, "alpha.rom", false},
    {"letters compare as capitals", "apple.rom", false, "Banana.rom", false},
    {"capitals compare with folded letters", "APPLE.rom", false, "banana.rom", false},
    {"folding puts letters before _", "abc", false, "_x", false},
    {"Z comes before _", "Zed", false, "_x", false},
    {"a shorter prefix comes first", "abc", false, "abcd", false},
    {"0xE9 is negative as a signed byte", "\xE9t\xE9", false, "A", false},
    {"0x80 comes before punctuation", "\x80", false, "!", false},
    {"a Shift-JIS pair keeps its second byte", "\x82" "B", false, "\x82" "a", false},
    {"folders among themselves by name", "Apps", true, "bin", true},
};

TEST(BrowserSort, OrdersPairsOfEntries) {
    for (const OrderCase &c : ORDER_CASES) {
        TempTree tree("pair");
        c.first_is_folder ? tree.folder(c.first) : tree.file(c.first);
        c.second_is_folder ? tree.folder(c.second) : tree.file(c.second);
        const std::string first = std::string(c.first) + (c.first_is_folder ? "/" : "");
        const std::string second = std::string(c.second) + (c.second_is_folder ? "/" : "");
        for (unsigned seed = 1; seed <= 4; seed++) {
            // Fixed seeds make the four rounds repeatable and give std::rand four sequences, so an
            // order that comes out right by luck in one of them is caught in another.
            std::srand(seed);
            EXPECT_EQ(sorted_listing(tree.root), (std::vector<std::string>{first, second})) << c.why;
        }
    }
}

TEST(BrowserSort, MixedFolderWithFoldersFirst) {
    TempTree tree("mixed");
    for (const char *name : {"Zork.rom", "games", "arcade.zip", "Beta", "b.col", "Alpha.ROM"}) {
        std::string s = name;
        s.find('.') == std::string::npos ? tree.folder(s) : tree.file(s);
    }
    const std::vector<std::string> expected = {"Beta/", "games/", "Alpha.ROM", "arcade.zip", "b.col", "Zork.rom"};
    EXPECT_EQ(sorted_listing(tree.root), expected);
}

TEST(BrowserSort, LongListingAlreadyInOrder) {
    std::vector<BrowserEntry> entries(BROWSER_MAX_ENTRIES);
    std::vector<BrowserEntry *> pointers;
    for (int i = 0; i < BROWSER_MAX_ENTRIES; i++) {
        char name[32];
        // The zero padding makes name order equal number order (game0002 before game0010), so the
        // input is already sorted, the classic worst case of a quicksort with a fixed pivot. The
        // sort moves the pointers and leaves the entries where they are, so comparing addresses is
        // enough below.
        std::snprintf(name, sizeof name, "game%04d.rom", i);
        entries[i] = BrowserEntry{name, false, browser_sort_key(name)};
        pointers.push_back(&entries[i]);
    }
    browser_sort(pointers.data(), 0, BROWSER_MAX_ENTRIES - 1);
    for (int i = 0; i < BROWSER_MAX_ENTRIES; i++) {
        ASSERT_EQ(pointers[i], &entries[i]) << i;
    }
}

TEST(BrowserSort, EmptyAndSingleRangesStayAsTheyAre) {
    BrowserEntry only{};
    BrowserEntry *pointers[1] = {&only};
    browser_sort(pointers, 0, -1);
    browser_sort(pointers, 0, 0);
    EXPECT_EQ(pointers[0], &only);
}

TEST(ListSubfolders, FoldersOnlySortedWithSlashes) {
    TempTree tree("skins");
    tree.folder("zeta");
    tree.folder("Default");
    tree.folder("alpha");
    tree.folder(".hidden");
    tree.file("keys.png");
    tree.file(".profile");
    EXPECT_EQ(subfolders(tree.root, 128), (std::vector<std::string>{"alpha/", "Default/", "zeta/"}));
}

TEST(ListSubfolders, MissingFolderGivesNothing) {
    TempTree tree("missing");
    EXPECT_TRUE(subfolders(tree.root / "no_such_folder", 128).empty());
}

TEST(ListSubfolders, TakesAtMostMax) {
    TempTree tree("max");
    for (const char *name : {"e", "d", "c", "b", "a"}) tree.folder(name);
    // Which three of the five come back is left open; their number and their order are what is
    // checked.
    const std::vector<std::string> names = subfolders(tree.root, 3);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(subfolders(tree.root, 0).empty());
}

TEST(ListSubfolders, StopsAtTheStoreSize) {
    TempTree tree("many");
    for (int i = 0; i < BROWSER_MAX_ENTRIES + 10; i++) tree.folder("f" + std::to_string(i));
    // The max asked for is twice the store's size and there are ten folders too many, so the
    // store's size is the limit that takes effect.
    EXPECT_EQ(subfolders(tree.root, BROWSER_MAX_ENTRIES * 2).size(), static_cast<size_t>(BROWSER_MAX_ENTRIES));
}

// A folder name of 255 bytes, the longest a name may be, is listed with its
// "/" like any other.
TEST(ListSubfolders, ListsAFolderOfTheLongestName) {
    TempTree tree("long");
    tree.folder(std::string(255, 'x'));
    tree.folder(std::string(254, 'y'));
    EXPECT_EQ(subfolders(tree.root, 128),
              (std::vector<std::string>{std::string(255, 'x') + "/", std::string(254, 'y') + "/"}));
}

}  // namespace
