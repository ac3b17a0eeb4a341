// The editor screen on a real App (SDL's dummy video driver) with scripted
// buttons and a clock that moves with every read: the repeat timing, both
// button tables and the keypad, leaving with and without saving, reopening
// a file, and the picture it draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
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
#include "screen_run.h"

namespace fs = std::filesystem;

namespace {

// The scripted clock starts here and button times are written as offsets from it. A test that runs
// the editor again on the same App installs its script at a later start, so time does not run
// backwards for it.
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
            // The bands are four pixels wide along x + y: in the top row, pixels 0 to 3 are in a
            // band, 4 to 7 are not, and 8 starts the next one.
            const bool band = ((x + y) / 4) % 2 == 0;
            p[0] = band ? 160 : 40;
            p[1] = band ? 40 : 40;
            p[2] = band ? 96 : 64;
        }
    }
    return picture;
}

// Valid only while a test is running. The fixture's members are built then, so the directory can
// take the name of its test.
std::string test_name() {
    return testing::UnitTest::GetInstance()->current_test_info()->name();
}

class EditorScreen : public testing::Test {
protected:
    Platform saved = platform;
    EditorTempDir dir{test_name(), true};
    App *app = nullptr;

    // The order matters. The drivers must be chosen before SDL starts, the pictures must be on
    // disk before they are loaded, and keypad_init needs the surface that opening the screen
    // creates. The 0 given to setenv keeps a driver already chosen in the environment.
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
        // Makes ./txt/default.txt the comment of the current game, the one file whose saving
        // changes session.comment_exists.
        std::strcpy(app->session.GameName, "default");
    }

    // googletest calls this even when an ASSERT in SetUp has failed, so app can still be null. The
    // editor is released first because that needs a living App.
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
            app->editor_screen = new EditorScreenState();
        }
        std::error_code ignored;
        fs::remove(path, ignored);
        editor_doc_new(app->editor, path.c_str());
        doc_set(app->editor, text);
        return app->editor;
    }

    // A run the program ended left its buttons down: the next one starts
    // with none.
    void forget_buttons() {
        app->input.reader = ButtonReaderState{};
        app->input.frame = InputFrame{};
    }

    void run(const std::string &path) {
        run_editor(app, path.c_str());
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

// Each inner vector of chords is a set of buttons held together, with the shoulder first and the
// button that acts last; the chords follow one another with a pause between them.
struct KeyCase {
    const char *what;
    std::string before;
    std::vector<std::vector<int>> chords;
    std::string after;
};

// Some cases use one action to make another visible. In the one for L with DOWN or X, the cursor
// goes to "|d", Y joins that line to "c", L with UP goes to the top, and L with X must come down
// again to column 0 of "cd". A selection includes the character at the cursor: two steps right
// from "|abcd" copy "abc", and one step right cuts "ab".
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
        // Starts the clock and the event list over, so no press of the case before is left and the
        // times can again count from START_MS.
        script_install(START_MS);
        uint32_t at = START_MS + 50;
        for (const std::vector<int> &chord : c.chords) {
            // script_chord returns the time at which its buttons are up again; the 50 ms added
            // keep this chord apart from the next.
            at = script_chord(chord, at) + 50;
        }
        // R with START opens the keypad: START leaves it again.
        if (c.chords.back().back() == SDL_START) {
            at = script_tap({SDL_START}, at) + 50;
        }
        // A plain SELECT leaves the editor. The last case shows that SELECT with L does not: the
        // chords after it would otherwise go unread.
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

// The expected text tells which button won. With L, X goes to the last line, where B would stop at
// the end of "ab"; with R, Y leaves "abc" whole, where X would cut it to "c". UP from "e|f" lands
// in column 0 because placing the cursor with preset sets no goal column.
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
        EditorScreenState screen = {};
        const ScreenStep step = editor_handle(app, doc, &screen, c.mask, app->input.frame);
        EXPECT_EQ(doc_show(doc), c.after);
        EXPECT_EQ(step.move, SCREEN_STAY);
    }
    EXPECT_EQ(app->editor->clipboard, std::vector<std::string>{"ab"}) << "copied, not cut";
}

TEST_F(EditorScreen, TheKeypadTypesAndLeavingSavesTheComment) {
    const std::string path = "./txt/default.txt";
    // Starts at 0, so the 1 expected below has to come from the save.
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
    // A direction alone picks a cell but types nothing; once it is released the centre cell is
    // active again, which the B that follows relies on.
    at = script_chord({SDL_DOWN}, at) + 50;
    at = script_chord({SDL_B}, at) + 50;                                       // centre B on page 1: "5"
    at = script_tap({SDL_START}, at) + 50;                                     // close it
    script_tap({SDL_SELECT}, at);
    run(path);
    // The typed tab stays a tab, and the new line becomes CR LF, as does the end of the last line.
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
    // The cursor has to reach the end first: Y deletes before the cursor and would do nothing at
    // column 0. Two of them then empty "ab".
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
    // The inner tap is set up first, and its end plus 50 ms is the time of the outer one: B types
    // a space, then SELECT leaves.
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
    // Saving would turn this bare line feed into CR LF, so finding the same bytes afterwards
    // proves that the file was not written.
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
    // With both shoulders START does not open the keypad but ends the program: app->quit is set,
    // the file keeps its old text, and modified stays 1 because the typed space was not saved.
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
    // The second run only leaves again, so cursor, scroll and text can come from nowhere but the
    // document kept in app->editor.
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

// ---- One pass at a time: the screen's update on synthetic input.

struct Pass {
    ButtonMask down;       // went down in the pass (and held after it)
    std::vector<int32_t> typed;
    bool quit = false;     // the window's close button
};

Pass press(ButtonMask buttons) { return Pass{buttons, {}}; }
Pass typed(std::vector<int32_t> keys) { return Pass{0, std::move(keys)}; }
Pass closing() { return Pass{0, {}, true}; }

struct UpdateRow {
    const char *what;
    std::string before;
    bool modified;
    std::vector<Pass> passes;
    std::string after;
    ScreenMove move;            // of the last pass
    AppActionKind action;
    EditorPrompt prompt;
};

const UpdateRow UPDATE_ROWS[] = {
    {"characters are typed at the cursor", "ab|c", false, {typed({'h', 'i'})}, "abhi|c", SCREEN_STAY,
     APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"a Latin-1 letter is typed as its byte", "ab|c", false, {typed({0xE9})}, "ab\xE9|c", SCREEN_STAY,
     APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"what Latin-1 does not hold is not typed", "ab|c", false, {typed({0x263A, 0x85})}, "ab|c", SCREEN_STAY,
     APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"Enter splits the line", "ab|c", false, {typed({-INPUT_EDIT_ENTER})}, "ab\n|c", SCREEN_STAY,
     APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"Backspace and Delete", "ab|cd", false, {typed({-INPUT_EDIT_BACKSPACE, -INPUT_EDIT_DELETE})}, "a|d",
     SCREEN_STAY, APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"the arrows move", "ab\n|cd", false, {typed({-INPUT_EDIT_UP, -INPUT_EDIT_RIGHT})}, "a|b\ncd", SCREEN_STAY,
     APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"Home and End go to the line's ends", "ab|c", false, {typed({-INPUT_EDIT_HOME, -INPUT_EDIT_RIGHT})}, "a|bc",
     SCREEN_STAY, APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"End", "a|bc", false, {typed({-INPUT_EDIT_END})}, "abc|", SCREEN_STAY, APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"SELECT over nothing changed leaves", "ab|c", false, {press(BUTTON_SELECT)}, "ab|c", SCREEN_POP,
     APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"SELECT over a change asks for the save", "ab|c", true, {press(BUTTON_SELECT)}, "ab|c", SCREEN_STAY,
     APP_ACTION_SAVE_TEXT, EDITOR_PROMPT_NONE},
    {"START with both shoulders ends the program", "ab|c", true,
     {press(BUTTON_START | BUTTON_LTRIGGER | BUTTON_RTRIGGER)}, "ab|c", SCREEN_QUIT, APP_ACTION_NONE,
     EDITOR_PROMPT_NONE},
    {"closing over nothing unsaved ends the program", "ab|c", false, {closing()}, "ab|c", SCREEN_QUIT,
     APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"closing over unsaved text asks", "ab|c", true, {closing()}, "ab|c", SCREEN_STAY, APP_ACTION_NONE,
     EDITOR_PROMPT_QUIT},
    {"... Y ends it without saving", "ab|c", true, {closing(), typed({'y'})}, "ab|c", SCREEN_QUIT, APP_ACTION_NONE,
     EDITOR_PROMPT_NONE},
    {"... X saves first", "ab|c", true, {closing(), press(BUTTON_X)}, "ab|c", SCREEN_STAY, APP_ACTION_SAVE_TEXT,
     EDITOR_PROMPT_NONE},
    {"... anything else stays with the text", "ab|c", true, {closing(), press(BUTTON_B)}, "ab|c", SCREEN_STAY,
     APP_ACTION_NONE, EDITOR_PROMPT_NONE},
    {"... a second close is the answer", "ab|c", true, {closing(), closing()}, "ab|c", SCREEN_QUIT,
     APP_ACTION_NONE, EDITOR_PROMPT_QUIT},
};

class EditorUpdate : public EditorScreen {
protected:
    uint32_t serial = 5000;
    uint32_t now = START_MS;

    InputFrame frame_of(const Pass &pass) {
        InputFrame frame = {};
        frame.serial = ++serial;
        now += 200;
        frame.now_ms = now;
        frame.held = pass.down;
        frame.pressed = pass.down;
        frame.quit = pass.quit;
        if (pass.down != 0) {
            frame.presses[frame.press_count++] = InputPress{pass.down, pass.down, now};
        }
        for (int32_t key : pass.typed) input_take_typed(&frame, key);
        return frame;
    }
    void open(const std::string &path) {
        std::snprintf(app->editor_screen->open_path, EDITOR_PATH_SIZE, "%s", path.c_str());
        SCREEN_OPS_EDITOR.enter(app, frame_of(Pass{}), 0, false);
    }
    ScreenStep pass(const Pass &pass) {
        InputFrame frame = frame_of(pass);
        return SCREEN_OPS_EDITOR.update(app, &frame);
    }
    // Releases whatever the last pass pressed.
    void let_go() { pass(Pass{}); }
};

TEST_F(EditorUpdate, EachPassEditsLeavesOrAsks) {
    for (const UpdateRow &row : UPDATE_ROWS) {
        SCOPED_TRACE(row.what);
        const std::string path = dir.file("update.txt");
        EditorDocument *doc = preset(path, row.before);
        doc->modified = row.modified ? 1 : 0;
        open(path);
        ScreenStep step = SCREEN_STEP_STAY;
        for (const Pass &p : row.passes) {
            step = pass(p);
            let_go();
        }
        EXPECT_EQ(doc_show(doc), row.after);
        EXPECT_EQ(step.move, row.move);
        EXPECT_EQ(step.action.kind, row.action);
        EXPECT_EQ(app->editor_screen->prompt, row.prompt);
        EXPECT_FALSE(file_exists(path)) << "the update itself writes nothing";
    }
}

// The save carried out, then the next pass goes on with what it was for;
// a failed one keeps the editor and asks.
TEST_F(EditorUpdate, AfterTheSaveTheEditorGoesOrAsksAgain) {
    const std::string path = dir.file("saved.txt");
    preset(path, "ab|c")->modified = 1;
    open(path);
    ScreenStep step = pass(press(BUTTON_SELECT));
    ASSERT_EQ(step.action.kind, APP_ACTION_SAVE_TEXT);
    EXPECT_EQ(SCREEN_OPS_EDITOR.wait_ms(app, frame_of(Pass{})), SCREEN_RUNS_FRAMES) << "goes on at once";
    EXPECT_TRUE(app_do(app, step.action));
    EXPECT_EQ(read_file(path), "abc\r\n");
    EXPECT_EQ(pass(Pass{}).move, SCREEN_POP);

    write_file(dir.file("plain"), "a file, not a folder");
    const std::string blocked = dir.file("plain/game.txt");
    preset(blocked, "ab|c")->modified = 1;
    open(blocked);
    step = pass(press(BUTTON_SELECT));
    EXPECT_TRUE(app_do(app, step.action));
    EXPECT_EQ(app->screen_outcome, SCREEN_OUTCOME_FAILED);
    EXPECT_EQ(pass(Pass{}).move, SCREEN_STAY);
    EXPECT_EQ(app->editor_screen->prompt, EDITOR_PROMPT_FAILED);
    EXPECT_EQ(app->editor->note.rfind("Can't save: Not a directory !", 0), 0u) << app->editor->note;
}

// The blink's wait: until just past the half-period, or the repeat when
// sooner.
TEST_F(EditorUpdate, WaitsForTheBlinkOrTheRepeat) {
    const std::string path = dir.file("wait.txt");
    preset(path, "ab|c");
    open(path);
    InputFrame frame = frame_of(Pass{});
    SCREEN_OPS_EDITOR.update(app, &frame);
    EXPECT_EQ(SCREEN_OPS_EDITOR.wait_ms(app, frame), EDITOR_BLINK_MS + 1 - (frame.now_ms - app->editor->blink_time));
    frame = frame_of(press(BUTTON_RIGHT));
    SCREEN_OPS_EDITOR.update(app, &frame);
    EXPECT_EQ(SCREEN_OPS_EDITOR.wait_ms(app, frame), INPUT_REPEAT_MS + 1);
}

// ---- Unsaved text in the way: opening another file, closing the window.

struct OtherFileRow {
    const char *what;
    int answer;                 // the button pressed at the question
    std::string first_after;    // a.txt on disk afterwards ("" none)
    std::string shown;          // the document at the end
};

TEST_F(EditorScreen, AnotherFileOverUnsavedTextAsksFirst) {
    const OtherFileRow rows[] = {
        {"X saves the text, then opens the other file", SDL_X, "mine\r\n", "|theirs"},
        {"Y drops the text and opens the other file", SDL_Y, "", "|theirs"},
        {"anything else stays with the text", SDL_B, "", "mine|"},
    };
    for (const OtherFileRow &row : rows) {
        SCOPED_TRACE(row.what);
        const std::string first = dir.file("a.txt");
        const std::string second = dir.file("b.txt");
        preset(first, "mine|")->modified = 1;
        write_file(second, "theirs\r\n");
        forget_buttons();
        script_install(START_MS);
        uint32_t at = script_tap({row.answer}, START_MS + 50) + 50;
        script_chord({SDL_L, SDL_R, SDL_START}, at);   // ends the run, saving nothing more
        run(second);
        EXPECT_EQ(file_exists(first) ? read_file(first) : "", row.first_after);
        EXPECT_EQ(doc_show(app->editor), row.shown);
        EXPECT_EQ(read_file(second), "theirs\r\n");
        app->quit = false;
    }
}

SDL_Event window_close() {
    SDL_Event event = {};
    event.type = SDL_QUIT;
    return event;
}

struct CloseRow {
    const char *what;
    std::vector<int> answer;    // buttons after the close; empty: a second close
    bool ends;
    std::string on_disk;
};

TEST_F(EditorScreen, ClosingTheWindowOverUnsavedTextAsksFirst) {
    const CloseRow rows[] = {
        {"X saves, then the program ends", {SDL_X}, true, "ab \r\n"},
        {"Y ends it without saving", {SDL_Y}, true, "before\r\n"},
        {"a second close ends it without saving", {}, true, "before\r\n"},
        {"anything else stays (the answer types nothing); SELECT then saves and leaves", {SDL_B, SDL_SELECT},
         false, "ab \r\n"},
    };
    for (const CloseRow &row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = dir.file("close.txt");
        preset(path, "");
        write_file(path, "before\r\n");
        editor_load(app->editor, path.c_str());
        doc_set(app->editor, "ab|");
        app->editor->modified = 1;
        app->quit = false;
        forget_buttons();
        script_install(START_MS);
        uint32_t at = script_tap({SDL_B}, START_MS + 50) + 50;   // a space typed
        button_script.events.push_back({at, window_close()});
        at += 100;
        if (row.answer.empty()) {
            button_script.events.push_back({at, window_close()});
            button_script.last_ms = at;
        }
        for (int button : row.answer) at = script_tap({button}, at) + 50;
        run_editor(app, path.c_str());
        EXPECT_EQ(app->quit, row.ends);
        EXPECT_EQ(read_file(path), row.on_disk);
    }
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

// Gives the raw 16-bit value, to be compared with gfx_map_rgb, which maps to the same screen
// format. Nothing checks the range, so x and y must lie on the screen.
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
    editor_draw(app);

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
    uint32_t now = START_MS;
    doc->blink_on = 1;
    doc->blink_time = now;
    struct Step {
        uint32_t after_ms;
        bool shown;
    };
    const Step steps[] = {{0, true}, {500, true}, {1, false}, {500, false}, {1, true}};
    for (const Step &step : steps) {
        now += step.after_ms;
        editor_blink(doc, now);
        editor_draw(app);
        EXPECT_EQ(pixel(app, EDITOR_TEXT_X, 5) == cyan, step.shown) << "at " << now;
    }
    doc->cursor_shown = 1;   // a movement shows it whatever the blinking
    editor_draw(app);
    EXPECT_EQ(pixel(app, EDITOR_TEXT_X, 5), cyan);
}

}  // namespace

namespace {

// The cell at (x, y) shows glyph `code` in `ink`: ink exactly where the
// font has a bit.
bool cell_shows(App *app, int x, int y, uint8_t code, uint16_t ink) {
    for (int row = 0; row < 10; row++) {
        for (int col = 0; col < 6; col++) {
            // A glyph has ten bytes, one for each row, and its six pixels are the low bits with
            // bit 5 leftmost: column 0 shifts by 5, column 5 by 0. The glyph of code 119 therefore
            // starts at byte 1190.
            const bool bit = (gfx_font.glyphs[10 * code + row] >> (5 - col)) & 1;
            // Fails both for missing ink and for ink where the font has none, so another glyph, or
            // the cursor's bar in the cell, makes the answer false.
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
    editor_draw(app);
    EXPECT_TRUE(cell_shows(app, EDITOR_TEXT_X, 0, 'w', cyan)) << "row 7, column 2";
    EXPECT_TRUE(cell_shows(app, EDITOR_TEXT_X + 12, 0, '7', cyan));
    EXPECT_TRUE(cell_shows(app, EDITOR_TEXT_X + 12, 230, '3', cyan)) << "the 24th row is line 30";
    EXPECT_TRUE(cell_shows(app, EDITOR_TEXT_X + 18, 230, '0', cyan));
}

TEST_F(EditorScreen, APathTooLongForTheDocumentIsNotOpened) {
    const std::string path = dir.file(std::string(PATH_MAX, 'p'));
    script_tap({SDL_B}, START_MS + 50);
    run_editor(app, path.c_str());
    ASSERT_NE(app->editor, nullptr);
    EXPECT_EQ(std::string(app->editor->path), "");
    EXPECT_EQ(script_pending_events(), 2u) << "the editor did not read the buttons";
}

}  // namespace
