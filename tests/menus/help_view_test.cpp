// The help viewer on real help files: how the file is cut into lines, the
// page it shows, and scrolling on a 30-line and a 100-line file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/help_view.h"
#include "menu_test_support.h"
#include "screen_run.h"
#include "platform/platform.h"

namespace {

class HelpView : public MenuTest {
protected:
    // A help file of `count` lines "line 0", "line 1", ...
    void write_numbered(int count) {
        std::string text;
        for (int i = 0; i < count; i++) text += "line " + std::to_string(i) + "\n";
        write_file("help.txt", text);
    }
    // The viewer as the program's start has it: nothing read yet.
    void forget_text() {
        app->menus.help.lines.clear();
        app->menus.help.line_count = -1;
        app->menus.help.top = 0;
    }
    void run() {
        script_from_now();
        EXPECT_TRUE(run_menu_screen(app, SCREEN_HELP));
        EXPECT_TRUE(menu_script.steps.empty()) << "the viewer left before the script's end";
    }
    std::string row(const FrameRgb &picture, int r) { return picture_text(picture, 0, 10 * r, 53, ink_cyan(app)); }
};

struct ScrollRow {
    int lines;
    int top;
    std::initializer_list<int> buttons;   // pressed together
    int top_after;
};

const ScrollRow SCROLL_ROWS[] = {
    // A page is the 23 rows shown: the next one starts with the row after
    // the last one seen, none skipped.
    {30, 28, {PAD_DOWN}, 29},  {30, 29, {PAD_DOWN}, 29},    {30, 0, {PAD_RIGHT}, 23},   {30, 23, {PAD_RIGHT}, 23},
    {30, 5, {PAD_LEFT}, 0},    {30, 29, {PAD_LEFT}, 6},     {30, 0, {PAD_UP}, 0},       {30, 3, {PAD_UP}, 2},
    {100, 0, {PAD_RIGHT}, 23}, {100, 72, {PAD_RIGHT}, 95},  {100, 96, {PAD_RIGHT}, 96}, {100, 96, {PAD_LEFT}, 73},
    {100, 23, {PAD_LEFT}, 0},  {100, 24, {PAD_LEFT}, 1},    {100, 50, {PAD_B, PAD_LEFT}, 50},
    {100, 50, {PAD_B, PAD_RIGHT}, 50}, {100, 50, {PAD_B, PAD_UP}, 49}, {100, 50, {PAD_A, PAD_DOWN}, 51},
    {100, 50, {PAD_A}, 50},    {100, 50, {PAD_B}, 50},
};

TEST_F(HelpView, ScrollsByLinesAndPages) {
    for (const ScrollRow &r : SCROLL_ROWS) {
        SCOPED_TRACE(testing::Message() << r.lines << " lines, top " << r.top << ", first button "
                                        << *r.buttons.begin());
        menu_script.snapshots.clear();
        write_numbered(r.lines);
        forget_text();
        // Reading ahead of the visit lets the row choose its own top; forget_text() has to come
        // earlier because it sets top to 0.
        help_read(app);
        app->menus.help.top = r.top;
        script_together(r.buttons);
        script_snapshot();
        script_tap(PAD_SELECT);
        run();
        EXPECT_EQ(app->menus.help.top, r.top_after);
        ASSERT_EQ(menu_script.snapshots.size(), 1u);
        const FrameRgb &page = menu_script.snapshots[0];
        EXPECT_EQ(row(page, 0), "line " + std::to_string(r.top_after));
        // Row 22 (y 220) is the page's last: the text routine draws no row at y 230.
        const int last = r.top_after + 22;
        EXPECT_EQ(row(page, 22), last < r.lines ? "line " + std::to_string(last) : "");
    }
}

// The page stays where it was between visits, and the file is read once.
TEST_F(HelpView, PageAndTextAreKeptBetweenVisits) {
    write_numbered(100);
    forget_text();
    script_taps({PAD_RIGHT, PAD_SELECT});
    run();
    write_numbered(10);
    script_snapshot();
    script_tap(PAD_SELECT);
    run();
    EXPECT_EQ(app->menus.help.top, 23);
    EXPECT_EQ(app->menus.help.line_count, 100);
    EXPECT_EQ(row(menu_script.snapshots[0], 0), "line 23");
}

// The screen's update, one pass at a time: the held buttons of the entry
// pass wait for their release, a held DOWN steps again only after 150 ms,
// SELECT ends the viewer.
struct HelpPass {
    ButtonMask down;   // went down in the pass
    ButtonMask held;   // held at its end
    uint32_t after_ms; // since the pass before
};

struct HelpUpdateRow {
    const char *what;
    ButtonMask held_at_entry;
    std::vector<HelpPass> passes;
    int32_t top_after;
    ScreenMove move;   // of the last pass
};

TEST_F(HelpView, EachPassScrollsOrLeaves) {
    const HelpUpdateRow rows[] = {
        {"DOWN scrolls a line", 0, {{BUTTON_DOWN, BUTTON_DOWN, 10}}, 11, SCREEN_STAY},
        {"held, it steps again after 150 ms", 0, {{BUTTON_DOWN, BUTTON_DOWN, 10}, {0, BUTTON_DOWN, 100},
                                                  {0, BUTTON_DOWN, 51}}, 12, SCREEN_STAY},
        {"a release and a new press always act", 0, {{BUTTON_DOWN, BUTTON_DOWN, 10}, {0, 0, 20},
                                                     {BUTTON_DOWN, BUTTON_DOWN, 20}}, 12, SCREEN_STAY},
        {"what is held at the entry waits for its release", BUTTON_DOWN, {{0, BUTTON_DOWN, 400}}, 10, SCREEN_STAY},
        {"SELECT leaves", 0, {{BUTTON_SELECT, BUTTON_SELECT, 10}}, 10, SCREEN_POP},
    };
    write_numbered(100);
    for (const HelpUpdateRow &r : rows) {
        SCOPED_TRACE(r.what);
        uint32_t serial = 100, now = 5000;
        InputFrame frame = {};
        frame.serial = serial;
        frame.now_ms = now;
        frame.held = r.held_at_entry;
        SCREEN_OPS_HELP.enter(app, frame, 0, false);
        app->menus.help.top = 10;
        ScreenStep step = SCREEN_STEP_STAY;
        for (const HelpPass &p : r.passes) {
            frame = InputFrame{};
            frame.serial = ++serial;
            frame.now_ms = now += p.after_ms;
            frame.held = p.held;
            frame.pressed = p.down;
            if (p.down != 0) frame.presses[frame.press_count++] = InputPress{p.down, p.held, now};
            step = SCREEN_OPS_HELP.update(app, &frame);
        }
        EXPECT_EQ(app->menus.help.top, r.top_after);
        EXPECT_EQ(step.move, r.move);
    }
}

struct FileRow {
    const char *why;
    std::string text;
    std::vector<std::string> lines;
};

const std::string LONG_80(80, 'a');
// The letter changes exactly at the 511 limit, so a cut one character off would put a wrong letter
// in one of the two pieces.
const std::string LONG_600 = std::string(511, 'b') + std::string(89, 'c');

// Text between a carriage return and the next newline is dropped, which is why "tail" is not
// expected. A final newline adds no empty line.
const FileRow FILE_ROWS[] = {
    {"empty lines count", "one\n\nthree\n", {"one", "", "three"}},
    {"carriage returns cut the line", "dos\r\nmac\rtail\n", {"dos", "mac"}},
    {"no newline at the end", "a\nb", {"a", "b"}},
    {"a line over 511 characters is read as two", LONG_600 + "\n", {std::string(511, 'b'), std::string(89, 'c')}},
};

TEST_F(HelpView, FileIsCutIntoLines) {
    for (const FileRow &r : FILE_ROWS) {
        SCOPED_TRACE(r.why);
        write_file("help.txt", r.text);
        forget_text();
        help_read(app);
        EXPECT_EQ(app->menus.help.lines, r.lines);
        EXPECT_EQ(app->menus.help.line_count, static_cast<int>(r.lines.size()));
    }
}

TEST_F(HelpView, AtMost4096LinesAreKept) {
    write_numbered(5000);
    forget_text();
    help_read(app);
    EXPECT_EQ(app->menus.help.line_count, 4096);
    EXPECT_EQ(app->menus.help.lines.back(), "line 4095");
}

// Rows show 53 characters; UTF-8 Latin-1 letters are one character each.
TEST_F(HelpView, RowsShowTheFirst53Characters) {
    write_file("help.txt", LONG_80 + "\n" + "caf\xC3\xA9\n");
    forget_text();
    script_snapshot();
    script_tap(PAD_SELECT);
    run();
    EXPECT_EQ(row(menu_script.snapshots[0], 0), std::string(53, 'a'));
    // The two bytes C3 A9 come out as the single character E9. Its place on row 1 also shows that
    // the 27 characters cut from the long line do not wrap.
    EXPECT_EQ(row(menu_script.snapshots[0], 1), "caf\xE9");
}

TEST_F(HelpView, MissingFileShowsOneLineAndIsNotTriedAgain) {
    std::remove(path("help.txt").c_str());
    forget_text();
    script_snapshot();
    script_tap(PAD_SELECT);
    run();
    EXPECT_EQ(row(menu_script.snapshots[0], 0), "no help file found !");
    EXPECT_EQ(row(menu_script.snapshots[0], 1), "");
    // A readable file now exists, but forget_text() is left out on purpose: the failed read has to
    // be remembered. Snapshots add up over both visits, so the second one is at index 1.
    write_numbered(30);
    script_snapshot();
    script_tap(PAD_SELECT);
    run();
    EXPECT_EQ(row(menu_script.snapshots[1], 0), "no help file found !");
}

// The shipped help text on the help picture, without a title.
TEST_F(HelpView, Screen) {
    forget_text();
    script_snapshot();
    script_tap(PAD_SELECT);
    run();
    ASSERT_EQ(menu_script.snapshots.size(), 1u);
    EXPECT_EQ(row(menu_script.snapshots[0], 0), "ColecoWiz 1.1.0 - a ColecoVision emulator");
    // Each build's program folder has its own help text: the desktop's names its keys.
    expect_golden(menu_script.snapshots[0], platform_is_desktop() ? "help_view_desktop" : "help_view");
}

}  // namespace
