// The browser screen's update, one pass of input at a time, on a real
// folder: (selection, input) -> (selection, folder, next, action), with
// the delete question, the keypad and typed letters; then what the files
// family's actions leave in the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/app_do_files.h"
#include "frontend/file_browser.h"
#include "menu_test_support.h"
#include "test_app.h"

namespace fs = std::filesystem;

namespace {

// One pass as the gatherer makes it: the buttons that went down (with the
// held set after them), what is held at its end, what was typed.
struct Pass {
    ButtonMask down;
    ButtonMask held;
    std::vector<int32_t> typed;
};

Pass press(ButtonMask button) { return Pass{button, button, {}}; }
Pass release() { return Pass{0, 0, {}}; }
Pass typing(std::vector<int32_t> typed) { return Pass{0, 0, std::move(typed)}; }

// The selection on "roms/" in the home folder's listing.
constexpr int32_t ROMS_ENTRY = -1;

struct Row {
    const char *what;
    int32_t selection;             // before; the listing: "..", games/, a.rom, b.rom, c.rom
    std::vector<Pass> passes;
    int32_t selection_after;
    const char *folder_after;
    ScreenMove move;               // of the last pass
    AppActionKind action;          // of the last pass
    bool asking;
};

const Row ROWS[] = {
    {"DOWN moves one entry", 0, {press(BUTTON_DOWN)}, 1, "./roms/", SCREEN_STAY, APP_ACTION_NONE, false},
    {"UP stops at the first", 0, {press(BUTTON_UP)}, 0, "./roms/", SCREEN_STAY, APP_ACTION_NONE, false},
    {"RIGHT moves ten, within the list", 1, {press(BUTTON_RIGHT)}, 4, "./roms/", SCREEN_STAY, APP_ACTION_NONE,
     false},
    {"B on a file chooses it: the browser goes, the load is asked", 2, {press(BUTTON_B)}, 2, "./roms/", SCREEN_POP,
     APP_ACTION_LOAD_FILE, false},
    {"X on a folder enters it", 1, {press(BUTTON_X)}, 0, "./roms/games/", SCREEN_STAY, APP_ACTION_NONE, false},
    {"Y goes up, the folder left selected", 0, {press(BUTTON_Y)}, ROMS_ENTRY, "./", SCREEN_STAY, APP_ACTION_NONE, false},
    {"A cancels", 3, {press(BUTTON_A)}, 3, "./roms/", SCREEN_POP, APP_ACTION_NONE, false},
    {"SELECT cancels", 3, {press(BUTTON_SELECT)}, 3, "./roms/", SCREEN_POP, APP_ACTION_NONE, false},
    {"R on a file asks", 3, {press(BUTTON_RTRIGGER)}, 3, "./roms/", SCREEN_STAY, APP_ACTION_NONE, true},
    {"R on a folder asks nothing", 1, {press(BUTTON_RTRIGGER)}, 1, "./roms/", SCREEN_STAY, APP_ACTION_NONE, false},
    {"R held does not answer its own question", 3, {press(BUTTON_RTRIGGER), Pass{0, BUTTON_RTRIGGER, {}}}, 3,
     "./roms/", SCREEN_STAY, APP_ACTION_NONE, true},
    {"X answers yes: the delete is asked", 3, {press(BUTTON_RTRIGGER), release(), press(BUTTON_X)}, 3, "./roms/",
     SCREEN_STAY, APP_ACTION_DELETE_FILE, false},
    {"anything else answers no", 3, {press(BUTTON_RTRIGGER), release(), press(BUTTON_B)}, 3, "./roms/",
     SCREEN_STAY, APP_ACTION_NONE, false},
    {"a typed x answers yes", 3, {press(BUTTON_RTRIGGER), release(), typing({'x'})}, 3, "./roms/", SCREEN_STAY,
     APP_ACTION_DELETE_FILE, false},
    {"a typed letter jumps to its entry", 0, {typing({'c'})}, 4, "./roms/", SCREEN_STAY, APP_ACTION_NONE, false},
    {"the same letter again goes on", 0, {typing({'g', 'g'})}, 1, "./roms/", SCREEN_STAY, APP_ACTION_NONE, false},
    {"typed Enter chooses", 3, {typing({-INPUT_EDIT_ENTER})}, 3, "./roms/", SCREEN_POP, APP_ACTION_LOAD_FILE,
     false},
    {"typed Down and Up move", 0, {typing({-INPUT_EDIT_DOWN, -INPUT_EDIT_DOWN, -INPUT_EDIT_UP})}, 1, "./roms/",
     SCREEN_STAY, APP_ACTION_NONE, false},
    {"typed End goes to the last entry", 0, {typing({-INPUT_EDIT_END})}, 4, "./roms/", SCREEN_STAY,
     APP_ACTION_NONE, false},
    {"typed Backspace goes up", 0, {typing({-INPUT_EDIT_BACKSPACE})}, ROMS_ENTRY, "./", SCREEN_STAY, APP_ACTION_NONE, false},
    {"typed Delete asks", 2, {typing({-INPUT_EDIT_DELETE})}, 2, "./roms/", SCREEN_STAY, APP_ACTION_NONE, true},
};

class BrowserScreenTest : public MenuTest {
protected:
    uint32_t serial = 1000;
    uint32_t now = 200000;

    void SetUp() override {
        MenuTest::SetUp();
        if (HasFatalFailure()) return;
        app->browsing.anywhere = false;   // the handheld's: its top is the data folder
        fs::create_directories(path("roms/games"));
        for (const char *name : {"roms/a.rom", "roms/b.rom", "roms/c.rom"}) write_file(name, "x");
    }
    InputFrame frame_of(const Pass &pass) {
        InputFrame frame = {};
        frame.serial = ++serial;
        now += 200;
        frame.now_ms = now;
        frame.held = pass.held;
        frame.pressed = pass.down;
        if (pass.down != 0) {
            frame.presses[frame.press_count++] = InputPress{pass.down, pass.held, now};
        }
        for (int32_t typed : pass.typed) input_take_typed(&frame, typed);
        return frame;
    }
    void open(int32_t selection, const char *folder = nullptr) {
        app->browsing.selection = selection;
        app->browsing.folders_set = false;
        if (folder != nullptr) {
            std::snprintf(browser_kind_folder(&app->browsing, KIND_CART), BROWSER_PATH_SIZE, "%s", folder);
        }
        const InputFrame frame = frame_of(release());
        SCREEN_OPS_BROWSER.enter(app, frame, KIND_CART, false);
    }
    ScreenStep pass(const Pass &pass) {
        InputFrame frame = frame_of(pass);
        return SCREEN_OPS_BROWSER.update(app, &frame);
    }
};

TEST_F(BrowserScreenTest, EachPassMovesChoosesOrAsks) {
    for (const Row &row : ROWS) {
        SCOPED_TRACE(row.what);
        open(row.selection);
        ASSERT_EQ(app->browsing.selection, row.selection);
        ScreenStep step = SCREEN_STEP_STAY;
        for (const Pass &p : row.passes) step = pass(p);
        if (row.selection_after == ROMS_ENTRY) {
            EXPECT_EQ(app->browser->order[app->browsing.selection]->name, "roms/");
        } else {
            EXPECT_EQ(app->browsing.selection, row.selection_after);
        }
        EXPECT_STREQ(app->browsing.screen.folder, row.folder_after);
        EXPECT_EQ(step.move, row.move);
        EXPECT_EQ(step.action.kind, row.action);
        EXPECT_EQ(app->browsing.screen.asking, row.asking);
    }
}

// What is chosen or asked about stays in the browser for the action, and
// its folder becomes the kind's; a cancel keeps the kind's folder.
TEST_F(BrowserScreenTest, TheChosenPathWaitsForTheAction) {
    open(0);
    pass(press(BUTTON_X));   // into games/
    pass(release());
    pass(press(BUTTON_A));
    EXPECT_STREQ(app->browsing.folders[0], "./roms/") << "cancelled";
    open(3);
    const ScreenStep step = pass(press(BUTTON_B));
    EXPECT_EQ(step.action.kind, APP_ACTION_LOAD_FILE);
    EXPECT_STREQ(app->browsing.chosen, "./roms/b.rom");
    EXPECT_STREQ(app->browsing.folders[0], "./roms/");
}

// The delete carried out: the entry goes, or stays with the refusal shown
// until the next press.
TEST_F(BrowserScreenTest, TheDeleteActionLeavesTheListAsTheDiskIs) {
    open(3);
    pass(press(BUTTON_RTRIGGER));
    pass(release());
    ScreenStep step = pass(press(BUTTON_X));
    ASSERT_EQ(step.action.kind, APP_ACTION_DELETE_FILE);
    EXPECT_TRUE(app_do_files(app, step.action));
    EXPECT_EQ(app->screen_outcome, SCREEN_OUTCOME_DONE);
    EXPECT_FALSE(fs::exists(path("roms/b.rom")));
    EXPECT_EQ(app->browser->count, 4);
    EXPECT_EQ(app->browser->order[3]->name, "c.rom");

    pass(release());
    pass(press(BUTTON_RTRIGGER));
    pass(release());
    step = pass(press(BUTTON_X));
    fs::remove(path("roms/c.rom"));   // gone behind the browser's back: the delete fails
    EXPECT_TRUE(app_do_files(app, step.action));
    EXPECT_EQ(app->screen_outcome, SCREEN_OUTCOME_FAILED);
    EXPECT_EQ(app->browser->count, 4) << "the entry stays";
    EXPECT_STREQ(app->browsing.screen.note, "Can't delete file !");
    pass(release());
    pass(press(BUTTON_UP));
    EXPECT_EQ(app->browsing.screen.note, nullptr);
}

// Waiting: for ever with nothing held, until the repeat is due with a
// button held.
TEST_F(BrowserScreenTest, WaitsForEventsOrTheRepeat) {
    open(0);
    InputFrame frame = frame_of(release());
    EXPECT_EQ(SCREEN_OPS_BROWSER.wait_ms(app, frame), PLATFORM_WAIT_FOREVER);
    frame = frame_of(press(BUTTON_DOWN));
    SCREEN_OPS_BROWSER.update(app, &frame);
    EXPECT_EQ(SCREEN_OPS_BROWSER.wait_ms(app, frame), INPUT_REPEAT_MS + 1);
}

// The desktop's browser goes up past the data folder, to "/" at most, and
// a cartridge anywhere is chosen by its whole path.
TEST_F(BrowserScreenTest, TheDesktopGoesUpToAnyFolder) {
    app->browsing.anywhere = true;
    const fs::path home_path = fs::canonical(home);
    const fs::path outside = home_path.parent_path() / (home_path.filename().string() + "_outside");
    fs::create_directories(outside);
    fs::copy_file(test_rom_path("default"), outside / "far.rom", fs::copy_options::overwrite_existing);

    open(0, "./");
    EXPECT_EQ(app->browser->order[0]->name, "..") << "the data folder has a parent here";
    pass(press(BUTTON_Y));
    EXPECT_EQ(std::string(app->browsing.screen.folder), home_path.parent_path().string() + "/");
    EXPECT_EQ(app->browser->order[app->browsing.selection]->name, home_path.filename().string() + "/");
    EXPECT_EQ(std::string(app->browsing.screen.shown_folder), app->browsing.screen.folder);

    pass(release());
    open(0, "/");
    EXPECT_NE(app->browser->order[0]->name, "..") << "nothing above the root";
    pass(press(BUTTON_Y));
    EXPECT_STREQ(app->browsing.screen.folder, "/");

    open(1, (outside.string() + "/").c_str());
    const ScreenStep step = pass(press(BUTTON_B));
    ASSERT_EQ(step.action.kind, APP_ACTION_LOAD_FILE);
    EXPECT_EQ(std::string(app->browsing.chosen), (outside / "far.rom").string());
    EXPECT_TRUE(app_do_files(app, step.action));
    EXPECT_EQ(app->browsing.result, 1);
    EXPECT_STREQ(app->session.GameName, "far");
    fs::remove_all(outside);
}

// The desktop's picture adds the folder's line on top and the keys' line
// below the list, and nothing else.
TEST_F(BrowserScreenTest, TheDesktopNamesTheFolderAndItsKeys) {
    open(0);
    browser_draw(app);
    const FrameRgb handheld = screen_picture(app);
    app->browsing.anywhere = true;
    open(0);
    EXPECT_EQ(std::string(app->browsing.screen.shown_folder), fs::canonical(home).string() + "/roms/");
    browser_draw(app);
    const FrameRgb desktop = screen_picture(app);
    std::vector<int> rows_changed;
    for (int y = 0; y < desktop.height; y++) {
        const size_t row = static_cast<size_t>(y * desktop.width * 3);
        if (!std::equal(desktop.rgb.begin() + row, desktop.rgb.begin() + row + desktop.width * 3,
                        handheld.rgb.begin() + row)) {
            rows_changed.push_back(y);
        }
    }
    ASSERT_FALSE(rows_changed.empty());
    for (int y : rows_changed) {
        EXPECT_TRUE((y >= 3 && y < 13) || (y >= 217 && y < 227)) << "row " << y;
    }
}

}  // namespace
