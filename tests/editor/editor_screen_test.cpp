// The editor screen on a real App (SDL's dummy video driver) with scripted
// buttons and a clock that moves with every read: the repeat timing, both
// button tables and the keypad, leaving with and without saving, reopening
// a file, and the picture it draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/editor.h"
#include "frontend/editor_doc.h"
#include "frontend/editor_move.h"
#include "frontend/editor_screen.h"
#include "frontend/keypad.h"
#include "platform/platform_surface.h"
#include "test_app.h"
#include "tests/editor/editor_test_support.h"
#include "tools/frame_png.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t START_MS = 100000;

// A help picture of our own, so the screen's picture depends on nothing
// but the editor: dark diagonal bands, which show through inverted letters.
FrameRgb test_help_picture() {
    FrameRgb picture;
    picture.width = 320;
    picture.height = 240;
    picture.rgb.resize(320 * 240 * 3);
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 320; x++) {
            uint8_t *p = &picture.rgb[(y * 320 + x) * 3];
            const bool band = ((x + y) / 4) % 2 == 0;
            p[0] = band ? 160 : 40;
            p[1] = band ? 40 : 40;
            p[2] = band ? 96 : 64;
        }
    }
    return picture;
}

std::string test_name() {
    return testing::UnitTest::GetInstance()->current_test_info()->name();
}

class EditorScreen : public testing::Test {
protected:
    Platform saved = platform;
    EditorTempDir dir{test_name(), true};
    App *app = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(frame_png_write("help.png", test_help_picture()));
        fs::copy(fs::path(CV_PROGRAM_DIR) / "graphics", "graphics", fs::copy_options::recursive);
        fs::create_directories("txt");
        script_install(START_MS);
        app = test_app_new();
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(test_app_open_screen(app));
        ASSERT_TRUE(keypad_load_skin(app));
        keypad_init(app, app->screen.surface);
        std::strcpy(app->session.GameName, "default");
    }

    void TearDown() override {
        if (app != nullptr) {
            editor_release(app);
            test_app_delete(app);
        }
        platform = saved;
    }

    // The document of the run, made as the editor makes it, bound to `path`
    // and holding `text` (the notation of editor_test_support.h). It is a
    // new file: one a case before saved there goes.
    EditorDocument *preset(const std::string &path, const std::string &text) {
        if (app->editor == nullptr) {
            app->editor = editor_doc_create();
        }
        std::error_code ignored;
        fs::remove(path, ignored);
        editor_doc_new(app->editor, path.c_str());
        doc_set(app->editor, text);
        return app->editor;
    }

    void run(const std::string &path) {
        editor_run(app, path.c_str());
        EXPECT_FALSE(button_script.gave_up) << "the editor did not leave";
    }
};

TEST_F(EditorScreen, HoldingRightMovesOneColumnEvery150ms) {
    const std::string path = dir.file("long.txt");
    preset(path, "|" + std::string(50, 'r'));
    // Handled at the press and then whenever more than 150 ms have passed:
    // 0, 151, 302, 453, 604, 755 and 906 ms; released at 1000 ms.
    script_tap({SDL_RIGHT}, START_MS + 100, 1000);
    script_tap({SDL_SELECT}, START_MS + 1500);
    run(path);
    EXPECT_EQ(app->editor->cursor_col, 7);
}

// The editor keeps the program's one repeat rule even after a stall: the
// held button acts once when the clock has leapt, then every 150 ms again.
TEST_F(EditorScreen, AfterAStallHeldButtonsGoOnEvery150ms) {
    const std::string path = dir.file("stall.txt");
    preset(path, "|" + std::string(50, 'r'));
    // Moves at 0 and 151 ms; the clock then leaps from 200 to 600 ms: one
    // move at 600, the next at 751; released at 850 ms.
    script_tap({SDL_RIGHT}, START_MS + 100, 850);
    script_jump(START_MS + 300, 400);
    script_tap({SDL_SELECT}, START_MS + 1500);
    run(path);
    EXPECT_EQ(app->editor->cursor_col, 4);
}

struct KeyCase {
    const char *what;
    std::string before;
    std::vector<std::vector<int>> chords;
    std::string after;
};

const KeyCase KEY_CASES[] = {
    {"UP and DOWN move by lines, aiming at the last column reached", "a|bc\ndef\nghi",
     {{SDL_RIGHT}, {SDL_DOWN}, {SDL_DOWN}, {SDL_UP}}, "abc\nde|f\nghi"},
    {"LEFT and RIGHT move by characters", "ab|c", {{SDL_LEFT}, {SDL_LEFT}, {SDL_RIGHT}}, "a|bc"},
    {"Y deletes before the cursor", "ab|c", {{SDL_Y}}, "a|c"},
    {"A deletes at the cursor", "ab|c", {{SDL_A}}, "ab|"},
    {"B types a space", "ab|c", {{SDL_B}}, "ab |c"},
    {"X starts a new line", "ab|c", {{SDL_X}}, "ab\n|c"},
    {"L with RIGHT or B: end of the line", "|abc\ndefg", {{SDL_L, SDL_RIGHT}, {SDL_DOWN}, {SDL_L, SDL_B}},
     "abc\ndefg|"},
    {"L with LEFT or A: start of the line", "ab|c\ndefg", {{SDL_L, SDL_LEFT}, {SDL_DOWN}, {SDL_RIGHT}, {SDL_L, SDL_A}},
     "abc\n|defg"},
    {"L with DOWN or X: end of the document, UP or Y: its top", "a|b\nc\nd",
     {{SDL_L, SDL_DOWN}, {SDL_Y}, {SDL_L, SDL_UP}, {SDL_L, SDL_X}}, "ab\n|cd"},
    {"R with RIGHT and LEFT: by words", "|one two three", {{SDL_R, SDL_RIGHT}, {SDL_R, SDL_RIGHT}, {SDL_R, SDL_LEFT}},
     "one |two three"},
    {"R with SELECT, a move, R with Y, then R with B: copy and paste", "|abcd",
     {{SDL_R, SDL_SELECT}, {SDL_RIGHT}, {SDL_RIGHT}, {SDL_R, SDL_Y}, {SDL_L, SDL_RIGHT}, {SDL_R, SDL_B}}, "abcdabc|"},
    {"R with X cuts the selection", "|abcd", {{SDL_R, SDL_SELECT}, {SDL_RIGHT}, {SDL_R, SDL_X}}, "|cd"},
    {"Y with a selection cuts it", "a|bcd", {{SDL_R, SDL_SELECT}, {SDL_RIGHT}, {SDL_Y}}, "a|d"},
    {"R with A re-wraps the paragraph", "ab~\ncd|", {{SDL_R, SDL_A}}, "ab cd|"},
    {"with a shoulder held the plain meanings do nothing", "ab|c", {{SDL_L, SDL_SELECT}, {SDL_R, SDL_START}},
     "ab|c"},
};

TEST_F(EditorScreen, ButtonsActAsTheirTablesSay) {
    for (const KeyCase &c : KEY_CASES) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("keys.txt");
        preset(path, c.before);
        script_install(START_MS);
        uint32_t at = START_MS + 50;
        for (const std::vector<int> &chord : c.chords) {
            at = script_chord(chord, at) + 50;
        }
        // R with START opens the keypad: START leaves it again.
        if (c.chords.back().back() == SDL_START) {
            at = script_tap({SDL_START}, at) + 50;
        }
        script_tap({SDL_SELECT}, at);
        run(path);
        EXPECT_EQ(doc_show(app->editor), c.after);
    }
}

// Several buttons in one mask: the first entry of the table wins.
struct MaskCase {
    const char *what;
    std::string before;
    ButtonMask mask;
    std::string after;
};

const MaskCase MASK_CASES[] = {
    {"with L the d-pad comes before Y", "a|b\nc\nd", BUTTON_LTRIGGER | BUTTON_Y | BUTTON_DOWN, "ab\nc\n|d"},
    {"with L, X before B", "a|b\nc", BUTTON_LTRIGGER | BUTTON_B | BUTTON_X, "ab\n|c"},
    {"with R the d-pad comes before B", "|ab cd", BUTTON_RTRIGGER | BUTTON_B | BUTTON_RIGHT, "ab |cd"},
    {"with R, Y (copy) before X (cut)", "|abc", BUTTON_RTRIGGER | BUTTON_X | BUTTON_Y, "a|bc"},
    {"plain UP comes before Y", "ab\ncd\ne|f", BUTTON_UP | BUTTON_Y, "ab\n|cd\nef"},
    {"plain A comes before B", "a|bc", BUTTON_A | BUTTON_B, "a|c"},
    {"plain B comes before X", "a|bc", BUTTON_B | BUTTON_X, "a |bc"},
    {"with L, the plain meanings are gone", "a|bc", BUTTON_LTRIGGER | BUTTON_SELECT, "a|bc"},
};

TEST_F(EditorScreen, SeveralButtonsActInTheirTablesOrder) {
    for (const MaskCase &c : MASK_CASES) {
        SCOPED_TRACE(c.what);
        EditorDocument *doc = preset("mask.txt", c.before);
        if (c.mask & BUTTON_RTRIGGER) {
            editor_select_toggle(doc);
            editor_move(doc, EDITOR_MOVE_CHAR_RIGHT);
        }
        EditorLoop loop = {};
        editor_handle(app, doc, &loop, c.mask);
        EXPECT_EQ(doc_show(doc), c.after);
        EXPECT_FALSE(loop.leave);
    }
    EXPECT_EQ(app->editor->clipboard, std::vector<std::string>{"ab"}) << "copied, not cut";
}

TEST_F(EditorScreen, TheKeypadTypesAndLeavingSavesTheComment) {
    const std::string path = "./txt/default.txt";
    app->session.comment_exists = 0;
    uint32_t at = script_tap({SDL_START}, START_MS + 50) + 50;                // open the keypad
    at = script_tap({SDL_A}, at) + 50;                                         // centre cell, A: "m"
    at = script_chord({SDL_UP, SDL_LEFT, SDL_A}, at) + 50;                     // top-left, A: "a"
    at = script_chord({SDL_R, SDL_B}, at) + 50;                                // capitals, centre B: "N"
    at = script_chord({SDL_L}, at) + 50;                                       // the number page
    at = script_chord({SDL_UP, SDL_LEFT, SDL_B}, at) + 50;                     // "1"
    at = script_chord({SDL_DOWN, SDL_RIGHT, SDL_Y}, at) + 50;                  // 0x0F: nothing
    at = script_chord({SDL_LEFT, SDL_Y}, at) + 50;                             // 0x0E: a tab
    at = script_chord({SDL_RIGHT, SDL_Y}, at) + 50;                            // 0x0A: a new line
    at = script_chord({SDL_DOWN}, at) + 50;
    at = script_chord({SDL_B}, at) + 50;                                       // centre B on page 1: "5"
    at = script_tap({SDL_START}, at) + 50;                                     // close it
    script_tap({SDL_SELECT}, at);
    run(path);
    EXPECT_EQ(read_file(path), "maN1\t\r\n5\r\n");
    EXPECT_EQ(app->session.comment_exists, 1);
    EXPECT_FALSE(app->quit);
}

TEST_F(EditorScreen, KeypadCodesClearTheLineAndGoToTheTop) {
    const std::string path = dir.file("codes.txt");
    preset(path, "first\nsec|ond");
    uint32_t at = script_tap({SDL_START}, START_MS + 50) + 50;
    at = script_chord({SDL_L}, at) + 50;
    at = script_tap({SDL_A}, at) + 50;                                         // 0x11: clear the line
    at = script_chord({SDL_RIGHT, SDL_X}, at) + 50;                            // 0x12: top of the document
    at = script_tap({SDL_Y}, at) + 50;                                         // 0x09: backspace (nothing at the top)
    at = script_tap({SDL_SELECT}, at) + 50;                                    // SELECT closes the keypad
    at = script_tap({SDL_B}, at) + 50;                                         // a plain B again: a space
    script_tap({SDL_SELECT}, at);
    run(path);
    // The empty last line is one line end more, and reads back as it was.
    EXPECT_EQ(read_file(path), " first\r\n\r\n");
}

// A save that fails keeps the editor open with the text and asks: X tries
// again, Y leaves without saving, anything else goes back to the text. A
// folder in the way of the path fails as root too.
TEST_F(EditorScreen, AFailedSaveSaysWhyAndKeepsTheTextUntilLeftExplicitly) {
    write_file(dir.file("plain"), "a file, not a folder");
    const std::string path = dir.file("plain/game.txt");
    preset(path, "ab|c");
    uint32_t at = script_tap({SDL_B}, START_MS + 50) + 50;
    at = script_tap({SDL_SELECT}, at) + 50;   // fails: the question
    at = script_tap({SDL_B}, at) + 50;        // back to the text, unchanged by the answer
    at = script_tap({SDL_B}, at) + 50;        // a space
    at = script_tap({SDL_SELECT}, at) + 50;   // fails again
    at = script_tap({SDL_X}, at) + 50;        // the retry fails too
    script_tap({SDL_Y}, at);                  // leaves without saving
    run(path);
    EXPECT_EQ(doc_show(app->editor), "ab  |c");
    EXPECT_EQ(app->editor->modified, 1) << "the text is still to be saved";
    EXPECT_EQ(read_file(dir.file("plain")), "a file, not a folder");
}

// Another program's save since the file was read is not overwritten
// without X; Y leaves with the text kept for the next visit.
TEST_F(EditorScreen, AFileChangedSinceReadingIsSavedOverOnlyWhenConfirmed) {
    const std::string path = dir.file("both.txt");
    preset(path, "mine|");
    write_file(path, "theirs\r\n");
    uint32_t at = script_tap({SDL_B}, START_MS + 50) + 50;
    at = script_tap({SDL_SELECT}, at) + 50;   // the question
    script_tap({SDL_Y}, at);                  // leave without saving
    run(path);
    EXPECT_EQ(read_file(path), "theirs\r\n");
    EXPECT_EQ(app->editor->modified, 1);
    script_install(START_MS);
    at = script_tap({SDL_SELECT}, START_MS + 50) + 50;
    script_tap({SDL_X}, at);                  // yes
    run(path);
    EXPECT_EQ(read_file(path), "mine \r\n");
    EXPECT_EQ(app->editor->modified, 0);
}

TEST_F(EditorScreen, EmptyingTheCommentDeletesItsFile) {
    const std::string path = "./txt/default.txt";
    write_file(path, "ab\r\n");
    app->session.comment_exists = 1;
    uint32_t at = script_chord({SDL_L, SDL_RIGHT}, START_MS + 50) + 50;
    at = script_tap({SDL_Y}, at) + 50;
    at = script_tap({SDL_Y}, at) + 50;
    script_tap({SDL_SELECT}, at);
    run(path);
    EXPECT_FALSE(file_exists(path));
    EXPECT_EQ(app->session.comment_exists, 0);
}

TEST_F(EditorScreen, SavingAnotherFileLeavesTheCommentFlagAlone) {
    const std::string path = "./cheat.txt";
    app->session.comment_exists = 0;
    script_tap({SDL_SELECT}, script_tap({SDL_B}, START_MS + 50) + 50);
    run(path);
    EXPECT_EQ(read_file(path), " \r\n");
    EXPECT_EQ(app->session.comment_exists, 0);
}

TEST_F(EditorScreen, LeavingWithoutAChangeWritesNothing) {
    const std::string missing = dir.file("none.txt");
    script_tap({SDL_SELECT}, script_tap({SDL_RIGHT}, START_MS + 50) + 50);
    run(missing);
    EXPECT_FALSE(file_exists(missing));

    const std::string kept = dir.file("kept.txt");
    write_file(kept, "two  spaces\n");
    script_install(START_MS);
    script_tap({SDL_SELECT}, script_tap({SDL_DOWN}, START_MS + 50) + 50);
    run(kept);
    EXPECT_EQ(read_file(kept), "two  spaces\n");
}

TEST_F(EditorScreen, StartWithBothShouldersEndsTheProgramWithoutSaving) {
    const std::string path = dir.file("quit.txt");
    write_file(path, "before\r\n");
    uint32_t at = script_tap({SDL_B}, START_MS + 50) + 50;
    script_chord({SDL_L, SDL_R, SDL_START}, at);
    run(path);
    EXPECT_TRUE(app->quit);
    EXPECT_EQ(read_file(path), "before\r\n");
    EXPECT_EQ(app->editor->modified, 1);
}

TEST_F(EditorScreen, ReopeningTheSameFileKeepsCursorAndScroll) {
    const std::string path = dir.file("long.txt");
    std::string text;
    for (int i = 0; i < 60; i++) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    write_file(path, text);
    uint32_t at = script_chord({SDL_L, SDL_DOWN}, START_MS + 50) + 50;
    at = script_tap({SDL_UP}, at) + 50;
    at = script_tap({SDL_RIGHT}, at) + 50;
    script_tap({SDL_SELECT}, at);
    run(path);
    EXPECT_EQ(app->editor->cursor_line, 58);
    EXPECT_EQ(app->editor->cursor_col, 1);
    EXPECT_EQ(app->editor->top, 36);

    // The file changes behind the editor's back: the document in memory stays.
    write_file(path, "other\r\n");
    script_install(START_MS + 10000);
    script_tap({SDL_SELECT}, START_MS + 10050);
    run(path);
    EXPECT_EQ(app->editor->cursor_line, 58);
    EXPECT_EQ(app->editor->cursor_col, 1);
    EXPECT_EQ(app->editor->top, 36);
    EXPECT_EQ(std::string(editor_line_text(app->editor, 58)), "line 58");

    // Another file replaces it.
    const std::string other = dir.file("other.txt");
    write_file(other, "short\r\n");
    script_install(START_MS + 20000);
    script_tap({SDL_SELECT}, START_MS + 20050);
    run(other);
    EXPECT_EQ(doc_show(app->editor), "|short");
    EXPECT_EQ(app->editor->top, 0);
}

// ---- The picture.

// Expanded with the program's own rule, not SDL_GetRGB, whose rounding
// differs between SDL versions (the handheld's libraries round otherwise).
FrameRgb screen_picture(App *app) {
    SDL_Surface *screen = app->screen.surface;
    FrameRgb picture;
    picture.width = screen->w;
    picture.height = screen->h;
    picture.rgb.resize(static_cast<size_t>(screen->w * screen->h * 3));
    for (int y = 0; y < screen->h; y++) {
        const uint16_t *row = reinterpret_cast<const uint16_t *>(static_cast<const uint8_t *>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; x++) {
            uint8_t *p = &picture.rgb[static_cast<size_t>((y * screen->w + x) * 3)];
            platform_unmap_rgb(screen, row[x], p);
        }
    }
    return picture;
}

uint16_t pixel(App *app, int x, int y) {
    SDL_Surface *screen = app->screen.surface;
    return reinterpret_cast<const uint16_t *>(static_cast<const uint8_t *>(screen->pixels) + y * screen->pitch)[x];
}

// Text in cyan at (1 + 6 x column, 10 x row); a selection from "brown" to
// "jumps" drawn in black around the picture's own colours; the cursor a
// cyan bar one pixel wide and 11 tall at the left of its cell; a tab as
// the diamond.
TEST_F(EditorScreen, DrawsTheTextTheSelectionAndTheCursorOverTheHelpPicture) {
    EditorDocument *doc = preset("pic.txt",
                                 "The quick brown fox~\njumps over the lazy dog.\n\n\ttabbed |line\n" +
                                     std::string(60, '=') + "\nlast");
    doc->sel_active = 1;
    doc->sel_start_line = 0;
    doc->sel_start_col = 10;
    doc->sel_end_line = 1;
    doc->sel_end_col = 4;
    doc->blink_on = 1;
    doc->blink_time = platform.ticks_ms();
    EditorLoop loop = {};
    editor_draw(app, doc, &loop, gfx_map_rgb(app, 0, 255, 255));

    const uint16_t cyan = gfx_map_rgb(app, 0, 255, 255);
    const int cursor_x = EDITOR_TEXT_X + 6 * 8, cursor_y = 30;
    for (int y = cursor_y; y <= cursor_y + 10; y++) {
        EXPECT_EQ(pixel(app, cursor_x, y), cyan) << "cursor row " << y;
    }
    // The text stops at column 53 of the long line.
    EXPECT_NE(pixel(app, EDITOR_TEXT_X + 6 * 52 + 2, 40 + 4), pixel(app, EDITOR_TEXT_X + 6 * 53 + 2, 40 + 4));

    const FrameRgb picture = screen_picture(app);
    const std::string golden = std::string(CV_EDITOR_DATA) + "/editor_screen.png";
    if (std::getenv("CV_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(frame_png_write(golden.c_str(), picture));
    }
    FrameRgb expected;
    ASSERT_TRUE(frame_png_read(golden.c_str(), &expected)) << "no picture " << golden
                                                            << " (run with CV_UPDATE_GOLDEN=1 to make it)";
    EXPECT_EQ(expected.width, picture.width);
    EXPECT_EQ(expected.height, picture.height);
    EXPECT_TRUE(expected.rgb == picture.rgb) << "the editor screen differs from " << golden;
}

TEST_F(EditorScreen, TheCursorBlinksEvery500msWhileNothingIsPressed) {
    EditorDocument *doc = preset("blink.txt", "|abc");
    const uint16_t cyan = gfx_map_rgb(app, 0, 255, 255);
    EditorLoop loop = {};
    doc->blink_on = 1;
    doc->blink_time = button_script.now_ms;
    struct Step {
        uint32_t after_ms;
        bool shown;
    };
    const Step steps[] = {{0, true}, {500, true}, {1, false}, {500, false}, {1, true}};
    for (const Step &step : steps) {
        button_script.now_ms += step.after_ms;
        editor_draw(app, doc, &loop, cyan);
        EXPECT_EQ(pixel(app, EDITOR_TEXT_X, 5) == cyan, step.shown) << "at " << button_script.now_ms;
    }
    doc->cursor_shown = 1;   // a movement shows it whatever the blinking
    editor_draw(app, doc, &loop, cyan);
    EXPECT_EQ(pixel(app, EDITOR_TEXT_X, 5), cyan);
}

}  // namespace

namespace {

// The cell at (x, y) shows glyph `code` in `ink`: ink exactly where the
// font has a bit.
bool cell_shows(App *app, int x, int y, uint8_t code, uint16_t ink) {
    for (int row = 0; row < 10; row++) {
        for (int col = 0; col < 6; col++) {
            const bool bit = (gfx_font.glyphs[10 * code + row] >> (5 - col)) & 1;
            if (bit != (pixel(app, x + col, y + row) == ink)) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(EditorScreen, TheViewStartsAtTheFirstLineAndColumnShown) {
    std::string text;
    for (int i = 0; i < 40; i++) {
        text += "row " + std::to_string(i) + (i == 30 ? "|" : "") + "\n";
    }
    EditorDocument *doc = preset("view.txt", text + "end");
    doc->top = 7;
    doc->left = 2;
    const uint16_t cyan = gfx_map_rgb(app, 0, 255, 255);
    EditorLoop loop = {};
    editor_draw(app, doc, &loop, cyan);
    EXPECT_TRUE(cell_shows(app, EDITOR_TEXT_X, 0, 'w', cyan)) << "row 7, column 2";
    EXPECT_TRUE(cell_shows(app, EDITOR_TEXT_X + 12, 0, '7', cyan));
    EXPECT_TRUE(cell_shows(app, EDITOR_TEXT_X + 12, 230, '3', cyan)) << "the 24th row is line 30";
    EXPECT_TRUE(cell_shows(app, EDITOR_TEXT_X + 18, 230, '0', cyan));
}

TEST_F(EditorScreen, APathTooLongForTheDocumentIsNotOpened) {
    const std::string path = dir.file(std::string(PATH_MAX, 'p'));
    script_tap({SDL_B}, START_MS + 50);
    editor_run(app, path.c_str());
    ASSERT_NE(app->editor, nullptr);
    EXPECT_EQ(std::string(app->editor->path), "");
    EXPECT_EQ(script_pending_events(), 2u) << "the editor did not read the buttons";
}

}  // namespace
