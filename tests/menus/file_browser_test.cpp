// The file browser on real folder trees in the test's home folder, driven
// by scripted buttons: what a folder lists and in which order, walking the
// folders, the selection window, type-ahead on the keypad, deleting,
// choosing and loading (a plain cartridge, one inside a real zip), the
// previews from real comment files and thumbnails, and what is kept from
// one browse to the next.
#include <linux/capability.h>
#include <sys/syscall.h>

#include <gtest/gtest.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <minizip/zip.h>

#include "frontend/app.h"
#include "frontend/file_browser.h"
#include "frontend/game_path.h"
#include "frontend/keypad.h"
#include "menu_test_support.h"
#include "test_app.h"
#include "screen_run.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

constexpr int ZIP_MARK = 5000;

std::vector<char> file_bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileBrowser : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (HasFatalFailure()) return;
        app->browsing.anywhere = false;   // the handheld's browser; the desktop's is tested below
        demo = file_bytes(test_rom_path("default"));
        ASSERT_FALSE(demo.empty());
    }

    void make_dir(const std::string &name) { fs::create_directories(path(name)); }
    void make_cart(const std::string &name) {
        std::ofstream(path(name), std::ios::binary).write(demo.data(), static_cast<std::streamsize>(demo.size()));
    }
    void make_files(const std::string &folder, const Names &names) {
        make_dir(folder);
        for (const std::string &name : names) {
            if (name.back() == '/') {
                make_dir(folder + "/" + name);
            } else {
                write_file(folder + "/" + name, "x");
            }
        }
    }
    // A zip holding the demo cartridge as its one member, padded to 8 KB
    // (an archived cartridge is longer than 4 KB).
    void make_zip(const std::string &name, const std::string &member) {
        std::vector<char> image = demo;
        image.resize(8192, 0);
        image[ZIP_MARK] = 0x5A;   // tells this copy from the cartridge running
        zipFile zip = zipOpen(path(name).c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        ASSERT_EQ(zipOpenNewFileInZip(zip, member.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, image.data(), static_cast<unsigned>(image.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }

    Names listing() const {
        Names names;
        for (int i = 0; i < app->browser->count; i++) names.push_back(app->browser->order[i]->name);
        return names;
    }
    Names read_dir(FileKind kind, const char *folder) {
        app->browsing.kind = kind;
        browser_read_dir(app, folder);
        return listing();
    }
    // Runs the whole browse; the script must be used up by its end.
    int32_t choose(FileKind kind) {
        script_from_now();
        const int32_t result = run_browser(app, kind);
        EXPECT_TRUE(menu_script.steps.empty()) << "the browser left before the script's end";
        return result;
    }
    // Makes `folder` where the next browse of cartridges starts; a first
    // browse, cancelled at once, has set the six folders.
    void start_carts_in(const char *folder) {
        if (!app->browsing.folders_set) {
            script_tap(PAD_A);
            choose(KIND_JOY);
        }
        std::snprintf(app->browsing.folders[0], BROWSER_PATH_SIZE, "%s", folder);
    }
    void open_keypad_skin() {
        fs::copy(std::string(CV_PROGRAM_DIR) + "/graphics", path("graphics"), fs::copy_options::recursive);
        keypad_init(app, app->screen.surface);
        ASSERT_TRUE(keypad_load_skin(app)) << app->input.keypad.problem;
    }
    // Taps the character at keypad cell (col, row) with one face button.
    void type_on_keypad(int diagonal, int face) {
        if (diagonal < 0) {
            script_tap(face);
        } else {
            script_together({diagonal, face});
        }
    }
    // The cyan line of a picture of the list: its window line, -1 none.
    int selected_line(const FrameRgb &picture) {
        for (int k = 0; k < BROWSER_WINDOW; k++) {
            if (!picture_text(picture, 0, BROWSER_LIST_Y + 10 * k, 28, ink_cyan(app)).empty()) return k;
        }
        return -1;
    }
    std::string selected_name(const FrameRgb &picture) {
        const int line = selected_line(picture);
        return line < 0 ? "" : picture_text(picture, 0, BROWSER_LIST_Y + 10 * line, 28, ink_cyan(app));
    }

    std::vector<char> demo;
};

struct ListingRow {
    FileKind kind;
    Names expected;
};

// Folders first, hidden names never, and the files of the kind (extensions
// in any case), with archives where a cartridge could be meant.
TEST_F(FileBrowser, ListsFoldersFirstThenTheFilesOfTheKind) {
    make_files("roms", {"games/", "Zeta/", ".hidden/", ".secret.rom", "b.ROM", "a.col", "c.Zip", "notes.txt",
                        "x.KBD", "y.sta", "z.stz", "p.joy", "q.cht", "r.Set", "noextension"});
    fs::create_directory_symlink("games", path("roms/link"));
    const ListingRow rows[] = {
        {KIND_CART, {"..", "games/", "link/", "Zeta/", "a.col", "b.ROM", "c.Zip"}},
        {KIND_STATE, {"..", "games/", "link/", "Zeta/", "y.sta", "z.stz"}},
        {KIND_KBD, {"..", "games/", "link/", "Zeta/", "x.KBD"}},
        {KIND_JOY, {"..", "games/", "link/", "Zeta/", "p.joy"}},
        {KIND_CHEAT, {"..", "games/", "link/", "Zeta/", "c.Zip", "q.cht"}},
        {KIND_SET, {"..", "games/", "link/", "Zeta/", "c.Zip", "r.Set"}},
    };
    for (const ListingRow &row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(read_dir(row.kind, "./roms/"), row.expected);
    }
}

TEST_F(FileBrowser, WorkingDirectoryHasNoParentEntry) {
    const Names names = read_dir(KIND_CART, "./");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "cht/");
    EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "roms/"), 1);
}

TEST_F(FileBrowser, MissingFolderListsOnlyTheParent) {
    EXPECT_EQ(read_dir(KIND_CART, "./nowhere/"), Names{".."});
}

// Signed bytes: 0x82 and 0xE9 come before ASCII, a Shift-JIS pair keeps
// its second byte as it is (so "a" after it is not folded).
TEST_F(FileBrowser, SortsBySignedBytesWithShiftJisPairs) {
    make_files("roms", {"abc.rom", "\xE9t\xE9.rom", "\x82" "a.rom", "\x82" "B.rom", "ABD.rom"});
    EXPECT_EQ(read_dir(KIND_CART, "./roms/"),
              (Names{"..", "\x82" "B.rom", "\x82" "a.rom", "\xE9t\xE9.rom", "abc.rom", "ABD.rom"}));
}

TEST_F(FileBrowser, ListsEveryEntrySorted) {
    make_dir("roms/big");
    char name[32];
    for (int i = 0; i < 5000; i++) {
        std::snprintf(name, sizeof name, "roms/big/f%04d.rom", 4999 - i);
        write_file(name, "x");
    }
    const Names names = read_dir(KIND_CART, "./roms/big/");
    ASSERT_EQ(names.size(), 5001u);
    EXPECT_EQ(names.back(), "f4999.rom");
    EXPECT_EQ(names[0], "..");
    for (size_t i = 2; i < names.size(); i++) {
        ASSERT_LT(strcasecmp(names[i - 1].c_str(), names[i].c_str()), 0) << i;
    }
}

TEST_F(FileBrowser, TypeAheadStepsThroughARunOfOneLetter) {
    make_files("roms", {"Alpha.rom", "apple/", "Avenue.rom", "beta.rom"});
    read_dir(KIND_CART, "./roms/");
    const struct {
        int letter;
        bool again;
        int32_t found;
    } steps[] = {{'a', false, 1}, {'a', true, 2}, {'A', true, 3}, {'a', true, 1}, {'b', true, 4},
                 {'a', true, 1}, {'a', false, 1}, {'z', true, -1}, {'a', true, 1}};
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << char(step.letter) << " again " << step.again);
        EXPECT_EQ(browser_find_letter(app, step.letter, step.again), step.found);
    }
}

// On the keypad: "a" twice goes to Alpha.rom (apple/ first); a move with
// the keypad closed makes the next "a" search from the top again; the
// space chooses like X.
TEST_F(FileBrowser, KeypadLettersJumpAndTheSpaceChooses) {
    open_keypad_skin();
    make_files("roms", {"apple/", "Avenue.rom", "beta.rom"});
    make_cart("roms/Alpha.rom");
    script_tap(PAD_START);
    type_on_keypad(PAD_UP_LEFT, PAD_A);
    script_snapshot();
    type_on_keypad(PAD_UP_LEFT, PAD_A);
    script_snapshot();
    script_taps({PAD_START, PAD_DOWN, PAD_START});   // closed, on Avenue.rom, open again
    type_on_keypad(PAD_UP_LEFT, PAD_A);
    script_snapshot();
    type_on_keypad(PAD_UP_LEFT, PAD_A);
    type_on_keypad(-1, PAD_X);   // the centre cell's space
    EXPECT_EQ(choose(KIND_CART), 1);
    ASSERT_EQ(menu_script.snapshots.size(), 3u);
    EXPECT_EQ(selected_name(menu_script.snapshots[0]), "apple/");
    EXPECT_EQ(selected_name(menu_script.snapshots[1]), "Alpha.rom");
    EXPECT_EQ(selected_name(menu_script.snapshots[2]), "apple/");
    EXPECT_STREQ(app->session.GameName, "Alpha");
    expect_golden(menu_script.snapshots[1], "file_browser_keypad");
}

TEST_F(FileBrowser, KeypadClosesOnStartAndTheButtonsActAgain) {
    open_keypad_skin();
    make_files("roms", {"a.rom", "b.rom"});
    script_taps({PAD_START, PAD_DOWN});   // a move on the keypad only
    script_snapshot();
    script_taps({PAD_START, PAD_DOWN});
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_EQ(choose(KIND_CART), 0);
    ASSERT_EQ(menu_script.snapshots.size(), 2u);
    EXPECT_EQ(selected_line(menu_script.snapshots[0]), 0);
    EXPECT_EQ(selected_line(menu_script.snapshots[1]), 1);
}

// Y from roms/games lists roms with games/ selected, shown as the fourth
// line of a long list; Y at "./" does nothing.
TEST_F(FileBrowser, ParentSelectsTheFolderJustLeft) {
    char name[16];
    for (int i = 0; i < 30; i++) {
        for (char letter : {'a', 'm'}) {
            std::snprintf(name, sizeof name, "roms/%c%02d", letter, i);
            make_dir(name);
        }
    }
    make_dir("roms/games");
    start_carts_in("./roms/games/");
    script_tap(PAD_Y);
    script_snapshot();
    script_taps({PAD_Y, PAD_Y, PAD_Y});
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_EQ(choose(KIND_CART), 0);
    ASSERT_EQ(menu_script.snapshots.size(), 2u);
    EXPECT_EQ(selected_name(menu_script.snapshots[0]), "games/");
    EXPECT_EQ(selected_line(menu_script.snapshots[0]), 3);
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 0, BROWSER_LIST_Y, 28, ink_gray(app)), "cht/")
        << "at ./ the first entry is a folder, not ..";
    EXPECT_EQ(selected_name(menu_script.snapshots[1]), "roms/");
    EXPECT_STREQ(app->browsing.folders[0], "./roms/games/") << "cancelled: the folder stays";
}

// ".." goes up like Y; cancelling after walking keeps the kind's folder,
// choosing moves it, and the next browse starts there.
TEST_F(FileBrowser, KindFolderMovesOnlyWhenAFileIsChosen) {
    make_dir("roms/games");
    make_cart("roms/games/demo2.rom");
    script_taps({PAD_DOWN, PAD_B, PAD_A});
    EXPECT_EQ(choose(KIND_CART), 0);
    EXPECT_STREQ(app->browsing.folders[0], "./roms/");
    script_taps({PAD_B, PAD_X, PAD_DOWN, PAD_B});   // ".." up to "./" on roms/, back into roms, games
    script_taps({PAD_DOWN, PAD_B});
    EXPECT_EQ(choose(KIND_CART), 1);
    EXPECT_STREQ(app->browsing.folders[0], "./roms/games/");
    EXPECT_STREQ(app->session.GameName, "demo2");
    script_snapshot();
    script_tap(PAD_SELECT);
    EXPECT_EQ(choose(KIND_CART), 0);
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 0, BROWSER_LIST_Y + 10, 28, ink_cyan(app)), "demo2.rom")
        << "the next browse lists games/ with the selection kept";
    EXPECT_STREQ(app->browsing.folders[1], "./save/") << "another kind's folder is its own";
}

// After the fifth entry was chosen, another kind's browse highlights its
// fifth entry, or the first when it has fewer.
TEST_F(FileBrowser, SelectionCarriesOverToTheNextBrowse) {
    for (const char *name : {"roms/a.rom", "roms/b.rom", "roms/c.rom", "roms/d.rom", "roms/e.rom"}) make_cart(name);
    make_files("kbd", {"1.kbd", "2.kbd", "3.kbd", "4.kbd", "5.kbd"});
    make_files("joy", {"1.joy"});
    script_taps({PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_B});
    EXPECT_EQ(choose(KIND_CART), 1);
    EXPECT_STREQ(app->session.GameName, "d");
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_EQ(choose(KIND_KBD), 0);
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_EQ(choose(KIND_JOY), 0);
    ASSERT_EQ(menu_script.snapshots.size(), 2u);
    EXPECT_EQ(selected_name(menu_script.snapshots[0]), "4.kbd");
    EXPECT_EQ(selected_name(menu_script.snapshots[1]), "..");
}

struct MoveRow {
    int32_t from;
    std::vector<int> taps;   // -1: RIGHT with LTRIGGER held
    int32_t to;
    int line;                // where the window shows it
};

// 26 entries (".." and 25 files): the selection and its window of twenty.
TEST_F(FileBrowser, MovesStayWithinTheListAndTheWindowFollows) {
    char name[20];
    for (int i = 0; i < 25; i++) {
        std::snprintf(name, sizeof name, "roms/f%02d.rom", i);
        write_file(name, "x");
    }
    const MoveRow rows[] = {
        {0, {PAD_RIGHT}, 10, 10}, {20, {PAD_RIGHT}, 25, 19},        {25, {PAD_DOWN}, 25, 19},
        {15, {PAD_LEFT}, 5, 5},   {5, {PAD_LEFT}, 0, 0},            {0, {PAD_UP}, 0, 0},
        {3, {-1}, 3, 3},          {24, {PAD_UP, PAD_UP}, 22, 17},   {19, {PAD_DOWN}, 20, 19},
        {10, {PAD_RIGHT, PAD_RIGHT, PAD_LEFT}, 15, 9},
    };
    for (const MoveRow &row : rows) {
        SCOPED_TRACE(row.from);
        menu_script.snapshots.clear();
        app->browsing.selection = row.from;
        for (int tap : row.taps) {
            if (tap < 0) {
                script_together({PAD_L, PAD_RIGHT});
            } else {
                script_tap(tap);
            }
        }
        script_snapshot();
        script_tap(PAD_A);
        EXPECT_EQ(choose(KIND_CART), 0);
        EXPECT_EQ(app->browsing.selection, row.to);
        ASSERT_EQ(menu_script.snapshots.size(), 1u);
        std::snprintf(name, sizeof name, "f%02d.rom", row.to - 1);
        EXPECT_EQ(selected_name(menu_script.snapshots[0]), row.to == 0 ? ".." : name);
        EXPECT_EQ(selected_line(menu_script.snapshots[0]), row.line);
    }
}

// RTRIGGER asks; X deletes the file and the list closes up; anything else
// keeps it. Asking moves the kind's folder even when cancelled.
TEST_F(FileBrowser, DeleteAsksForXFirst) {
    make_files("roms/games", {"a.rom", "b.rom", "c.rom"});
    make_dir("roms/games/sub");
    start_carts_in("./roms/");
    script_taps({PAD_DOWN, PAD_B, PAD_DOWN, PAD_DOWN, PAD_DOWN});   // on b.rom
    script_tap(PAD_R);
    script_snapshot();
    script_tap(PAD_X);
    script_snapshot();
    script_taps({PAD_R, PAD_B});   // c.rom kept
    script_snapshot();
    script_taps({PAD_UP, PAD_UP, PAD_R});   // on sub/: nothing asked
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_EQ(choose(KIND_CART), 0);
    EXPECT_FALSE(fs::exists(path("roms/games/b.rom")));
    EXPECT_TRUE(fs::exists(path("roms/games/a.rom")));
    EXPECT_TRUE(fs::exists(path("roms/games/c.rom")));
    EXPECT_TRUE(fs::exists(path("roms/games/sub")));
    ASSERT_EQ(menu_script.snapshots.size(), 4u);
    const Ink red = screen_ink(app, 255, 0, 0);
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 190, 70, 13, red), "Delete a file");
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 170, 80, 20, red), "press X to confirm !");
    expect_golden(menu_script.snapshots[0], "file_browser_delete");
    EXPECT_EQ(selected_name(menu_script.snapshots[1]), "c.rom");
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 190, 70, 13, red), "");
    EXPECT_EQ(selected_name(menu_script.snapshots[2]), "c.rom");
    EXPECT_EQ(selected_name(menu_script.snapshots[3]), "sub/");
    EXPECT_EQ(picture_text(menu_script.snapshots[3], 190, 70, 13, red), "");
    EXPECT_STREQ(app->browsing.folders[0], "./roms/games/");
}

// Root passes over a folder's permissions: while one of these lives, the
// process does not (CAP_DAC_OVERRIDE out of its effective set), so a
// read-only folder fails a delete as root too.
struct FolderPermissionsHold {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2] = {};
    FolderPermissionsHold() {
        syscall(SYS_capget, &header, saved);
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        syscall(SYS_capset, &header, reduced);
    }
    ~FolderPermissionsHold() { syscall(SYS_capset, &header, saved); }
};

// A delete that fails (the folder is read-only) says so and keeps the
// entry; the next step takes the message down.
TEST_F(FileBrowser, AFailedDeleteSaysSoAndKeepsTheEntry) {
    make_files("roms/locked", {"a.rom", "b.rom"});
    start_carts_in("./roms/locked/");
    chmod(path("roms/locked").c_str(), 0555);
    const FolderPermissionsHold hold;
    script_taps({PAD_DOWN, PAD_R, PAD_X});   // on a.rom: delete, confirmed
    script_snapshot();
    script_tap(PAD_DOWN);
    script_snapshot();
    script_tap(PAD_A);
    EXPECT_EQ(choose(KIND_CART), 0);
    chmod(path("roms/locked").c_str(), 0755);
    EXPECT_TRUE(fs::exists(path("roms/locked/a.rom")));
    ASSERT_EQ(menu_script.snapshots.size(), 2u);
    const Ink red = screen_ink(app, 255, 0, 0);
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 170, 80, 19, red), "Can't delete file !");
    EXPECT_EQ(selected_name(menu_script.snapshots[0]), "a.rom");
    EXPECT_EQ(selected_name(menu_script.snapshots[1]), "b.rom") << "a.rom is still listed above";
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 170, 80, 19, red), "");
}

// A cartridge inside a zip loads when cartridges are browsed; a zip in the
// cheat browser, and a file gone before it is loaded, fail.
TEST_F(FileBrowser, LoadsByTheChosenFilesOwnKind) {
    make_zip("roms/game.zip", "inside.rom");
    make_files("cht", {"game.zip"});
    fs::copy_file(path("roms/game.zip"), path("cht/game.zip"), fs::copy_options::overwrite_existing);
    fs::create_symlink("nowhere.rom", path("roms/gone.rom"));
    script_taps({PAD_DOWN, PAD_B});
    EXPECT_EQ(choose(KIND_CART), 1);
    EXPECT_STREQ(app->session.GameName, "game");
    EXPECT_EQ(app->machine->memory[0x8000 + ZIP_MARK], 0x5A);
    script_taps({PAD_DOWN, PAD_B});
    EXPECT_EQ(choose(KIND_CHEAT), -1);
    script_taps({PAD_DOWN, PAD_DOWN, PAD_B});
    app->browsing.selection = 0;
    EXPECT_EQ(choose(KIND_CART), -1) << "a link to nothing";
}

// The settings, joystick and keyboard files load into the options.
TEST_F(FileBrowser, LoadsSettingsJoystickAndKeyboardFiles) {
    write_file("set/other.set", "cv_speed_limiter=30\n");
    write_file("joy/other.joy", "cv_auto_fire_period=3\n");
    write_file("kbd/other.kbd", "UP=5\n");
    script_taps({PAD_DOWN, PAD_B});
    EXPECT_EQ(choose(KIND_SET), 1);
    EXPECT_EQ(app->options.cv_speed_limiter, 30);
    script_taps({PAD_B});
    EXPECT_EQ(choose(KIND_JOY), 1);
    EXPECT_EQ(app->options.cv_auto_fire_period, 3);
    script_taps({PAD_B});
    EXPECT_EQ(choose(KIND_KBD), 1);
    EXPECT_EQ(app->keys.keymap[0], 5);
}

// Folders are entered however long their path grows (up to PATH_MAX); a
// cartridge whose name is the longest a name may be is listed, chosen and
// loaded.
TEST_F(FileBrowser, LongPathsAreWalkedAndTheLongestNameLoads) {
    const std::string outer(200, 'o');
    const std::string inner(60, 'i');
    const std::string file(251, 'f');
    make_dir("roms/" + outer + "/" + inner);
    make_cart("roms/" + file + ".rom");
    script_taps({PAD_DOWN, PAD_B, PAD_DOWN, PAD_B});   // from roms/ into outer/, then inner/
    script_snapshot();
    script_taps({PAD_B, PAD_Y});   // up twice: roms/ with outer/ selected
    script_snapshot();
    script_taps({PAD_DOWN, PAD_B});
    EXPECT_EQ(choose(KIND_CART), 1);
    EXPECT_EQ(std::string(app->session.GameName), file);
    ASSERT_EQ(menu_script.snapshots.size(), 2u);
    EXPECT_EQ(selected_name(menu_script.snapshots[0]), "..");
    EXPECT_EQ(selected_name(menu_script.snapshots[1]), outer.substr(0, 28));
    EXPECT_STREQ(app->browsing.folders[0], "./roms/");
}

// A game whose name is cut in its slot files' names (251 bytes: its
// "sav_<game>_1.png" would pass 255) still shows its thumbnail.
TEST_F(FileBrowser, ALongGameNamesThumbnailIsPreviewed) {
    const std::string game(251, 'G');
    make_cart("roms/" + game + ".rom");
    std::snprintf(app->session.GameName, sizeof app->session.GameName, "%s", game.c_str());
    char thumb_path[SETTINGS_PATH_SIZE];
    ASSERT_TRUE(game_slot_path(app, thumb_path, SLOT_FILE_THUMBNAIL, 1));
    FrameRgb thumb;
    thumb.width = APP_THUMB_WIDTH;
    thumb.height = APP_THUMB_HEIGHT;
    thumb.rgb.assign(static_cast<size_t>(thumb.width * thumb.height * 3), 200);
    ASSERT_TRUE(frame_png_write(thumb_path, thumb));
    preview_index_thumbs(app);
    EXPECT_TRUE(preview_load_thumb(app, ("roms/" + game + ".rom").c_str()));
    EXPECT_FALSE(preview_load_thumb(app, ("roms/" + game.substr(1) + ".rom").c_str()));
}

// The first line of the game's comment file (cut after 50 characters, on
// the screen's last text line) and
// its first slot thumbnail the folder lists; nothing for a folder or a
// game without them.
TEST_F(FileBrowser, PreviewsFromCommentsAndThumbnails) {
    make_files("roms", {"Alpha.rom", "Beta.rom", "Gamma.rom", "zone/"});
    write_file("txt/alpha.txt", "A game with a long comment line that goes on and on and on\r\nsecond line\n");
    write_file("txt/Gamma.TXT", "Short one\n");
    FrameRgb thumb;
    thumb.width = APP_THUMB_WIDTH;
    thumb.height = APP_THUMB_HEIGHT;
    thumb.rgb.resize(static_cast<size_t>(thumb.width * thumb.height * 3));
    for (size_t i = 0; i < thumb.rgb.size(); i += 3) {
        thumb.rgb[i] = 248;
        thumb.rgb[i + 1] = 0;
        thumb.rgb[i + 2] = 248;
    }
    ASSERT_TRUE(frame_png_write(path("save/sav_ALPHA_2.png").c_str(), thumb));
    write_file("save/sav_Beta_1.png", "not a picture");
    script_taps({PAD_DOWN, PAD_DOWN});
    script_snapshot();
    for (int i = 0; i < 3; i++) {
        script_tap(PAD_DOWN);
        script_snapshot();
    }
    script_tap(PAD_A);
    EXPECT_EQ(choose(KIND_CART), 0);
    ASSERT_EQ(menu_script.snapshots.size(), 4u);
    const Ink yellow = screen_ink(app, 255, 255, 0);
    const Ink magenta = screen_ink(app, 248, 0, 248);
    auto thumb_shown = [&](const FrameRgb &picture) {
        const size_t i = static_cast<size_t>(((125 + 50) * 320 + 170 + 60) * 3);
        return std::memcmp(&picture.rgb[i], magenta.rgb, 3) == 0;
    };
    EXPECT_EQ(selected_name(menu_script.snapshots[0]), "Alpha.rom");
    EXPECT_EQ(picture_text(menu_script.snapshots[0], 10, BROWSER_COMMENT_Y, 52, yellow),
              " A game with a long comment line that goes on and");
    EXPECT_TRUE(thumb_shown(menu_script.snapshots[0]));
    expect_golden(menu_script.snapshots[0], "file_browser");
    EXPECT_EQ(picture_text(menu_script.snapshots[1], 10, BROWSER_COMMENT_Y, 52, yellow), "") << "Beta has no comment";
    EXPECT_FALSE(thumb_shown(menu_script.snapshots[1])) << "nor a picture that loads";
    EXPECT_EQ(picture_text(menu_script.snapshots[2], 10, BROWSER_COMMENT_Y, 52, yellow), " Short one");
    EXPECT_FALSE(thumb_shown(menu_script.snapshots[2]));
    EXPECT_EQ(selected_name(menu_script.snapshots[3]), "Gamma.rom") << "the last entry stays";
}

TEST_F(FileBrowser, WindowCloseButtonCancels) {
    script_close();
    EXPECT_EQ(choose(KIND_CART), 0);
    EXPECT_TRUE(app->quit);
}

}  // namespace
