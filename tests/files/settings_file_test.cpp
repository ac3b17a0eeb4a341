// The settings file ".set" and the joystick file ".joy": what is written,
// how lines are read, and what a load applies.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/game_path.h"
#include "frontend/settings.h"
#include "platform/hw.h"
#include "tests/files/files_test_support.h"

namespace {

// Checks the settings and joystick files from both ends: what a save writes, byte for byte, and
// what a load does to the options, the emulated machine and the hardware clock. SetUp puts known
// marker values in the options, a test then saves or loads a file in the test's own folders, and a
// marker still in place afterwards shows that a line was ignored. Loads go two ways: load() passes
// a path to settings_load_file, which changes nothing when the file is missing, while
// settings_load finds the game's own file and falls back to the built-in values. The last tests
// cover how file names are built from the game name, and the lines that are written only when
// needed.
class SettingsFile : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // Distinct values, so a test sees which field a line went to.
        app_->options.psp_cpu_clock = 201;
        // Kept equal to psp_cpu_clock: a load compares against the clock in use, so a file saying
        // 201 counts as no change and one saying 450 as a change.
        app_->current_cpu_clock = 201;
        app_->options.psp_reverse_analog = 2;
        app_->options.psp_skip_max_frame = 3;
        app_->options.cv_view_fps = 4;
        app_->options.cv_snd_enable = 5;
        app_->options.cv_render_mode = 6;
        app_->options.cv_vsync = 7;
        app_->options.cv_ntsc = 1;
        app_->options.cv_speed_limiter = 9;
        app_->options.cv_auto_fire_period = 10;
        app_->options.cv_run_ahead = 2;
        app_->options.cv_fast_forward = 8;
        // Marker for whether a load took effect: a load that read its file sets this to 0, a
        // missing chosen file leaves 11.
        app_->present.skip_countdown = 11;
        // Puts the machine in step with cv_ntsc=1 above, so PAL timing seen after a load can only
        // come from the file's cv_ntsc=0.
        machine_set_video_standard(app_->machine, 1);
    }
    // Loads `text` as a chosen settings file (the game's own starts from
    // the built-in values first: AGameWithoutAFileStartsFromTheDefaults).
    int load(const std::string &text) {
        // EXPECT rather than ASSERT: a fatal gtest assertion returns without a value, which does
        // not compile in a function returning int.
        EXPECT_TRUE(write_text(path("set/default.set"), text));
        return settings_load_file(app_, path("set/default.set").c_str());
    }
};

TEST_F(SettingsFile, WritesTheTwelveLinesInOrder) {
    ASSERT_EQ(settings_save(app_), 0);
    // A save writes the fields as they stand, even out of range (cv_snd_enable=5): the ranges are
    // enforced on reading. The comparison covers the whole text, so it also shows that the
    // optional lines, such as cv_sgm_off, are absent while their options are 0.
    EXPECT_EQ(read_text(path("set/default.set")),
              "psp_cpu_clock=201\n"
              "psp_reverse_analog=2\n"
              "psp_skip_max_frame=3\n"
              "cv_view_fps=4\n"
              "cv_snd_enable=5\n"
              "cv_render_mode=6\n"
              "cv_vsync=7\n"
              "cv_ntsc=1\n"
              "cv_speed_limiter=9\n"
              "cv_auto_fire_period=10\n"
              "cv_run_ahead=2\n"
              "cv_fast_forward=8\n");
    EXPECT_EQ(folder_entries(path("set")), std::vector<std::string>{"default.set"});
}

TEST_F(SettingsFile, SavedFileLoadsBackTheSameValues) {
    app_->options.cv_ntsc = 0;
    app_->options.cv_speed_limiter = 80;
    app_->options.cv_auto_fire_period = 19;
    ASSERT_EQ(settings_save(app_), 0);
    // Other values go in between save and load, so a load that did nothing would fail the checks
    // below. The saved 80 and 19 are the highest values a load accepts, so they also show that the
    // limits themselves pass unchanged.
    app_->options.cv_ntsc = 1;
    app_->options.cv_speed_limiter = 60;
    app_->options.cv_auto_fire_period = 6;
    ASSERT_EQ(settings_load(app_), 0);
    EXPECT_EQ(app_->options.cv_ntsc, 0);
    EXPECT_EQ(app_->options.cv_speed_limiter, 80);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 19);
}

// Every number read from a file ends up within what the menus offer; the
// on/off options read any non-zero value as on.
TEST_F(SettingsFile, ValuesFromAFileAreKeptWithinTheMenusRanges) {
    const struct {
        const char *text;
        // A pointer to member lets one loop check a different option in each row.
        int32_t Options::*field;
        int32_t expected;
    } rows[] = {
        {"psp_skip_max_frame=2147483647\n", &Options::psp_skip_max_frame, 25},
        {"psp_skip_max_frame=-3\n", &Options::psp_skip_max_frame, 0},
        {"psp_skip_max_frame=25\n", &Options::psp_skip_max_frame, 25},
        {"psp_cpu_clock=5000\n", &Options::psp_cpu_clock, 800},
        {"psp_cpu_clock=0\n", &Options::psp_cpu_clock, 60},
        {"psp_cpu_clock=795\n", &Options::psp_cpu_clock, 795},
        {"cv_speed_limiter=81\n", &Options::cv_speed_limiter, 80},
        {"cv_speed_limiter=-1\n", &Options::cv_speed_limiter, 0},
        {"cv_auto_fire_period=20\n", &Options::cv_auto_fire_period, 19},
        {"cv_auto_fire_period=-2147483648\n", &Options::cv_auto_fire_period, 0},
        {"cv_ntsc=-1\n", &Options::cv_ntsc, 1},
        {"cv_ntsc=0\n", &Options::cv_ntsc, 0},
        {"cv_snd_enable=1023\n", &Options::cv_snd_enable, 1},
        {"cv_render_mode=2\n", &Options::cv_render_mode, 1},
        {"cv_view_fps=7\n", &Options::cv_view_fps, 1},
        {"cv_vsync=0\n", &Options::cv_vsync, 0},
        {"psp_reverse_analog=9\n", &Options::psp_reverse_analog, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_EQ(load(row.text), 0);
        EXPECT_EQ(app_->options.*row.field, row.expected);
        if (row.field == &Options::psp_cpu_clock) {
            EXPECT_EQ(app_->current_cpu_clock, row.expected);   // the clock applied is the kept one
        }
    }
    // The joystick file follows the same rules through joy_load: 99 is cut to the limit 19, and -4
    // is not raised to 0 but read as on, because the option is a switch.
    ASSERT_TRUE(write_text(path("joy/default.joy"), "cv_auto_fire_period=99\npsp_reverse_analog=-4\n"));
    ASSERT_EQ(joy_load(app_), 0);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 19);
    EXPECT_EQ(app_->options.psp_reverse_analog, 1);
}

// Files written by hand: a byte-order mark first, blanks around keys and
// values, tabs, Windows line ends.
TEST_F(SettingsFile, HandWrittenFilesAreRead) {
    // Each line mixes several irregularities: the limiter's value has a blank on both sides and a
    // carriage return after it, and CV_NTSC has upper case and a blank before the equals sign.
    // Nothing of this may end up in the key or stop the number from being read.
    ASSERT_EQ(load("\xEF\xBB\xBF# my settings\r\n  cv_speed_limiter = 50 \r\n\tpsp_skip_max_frame\t=\t2\r\n"
                   "CV_NTSC =0\r\n"),
              0);
    EXPECT_EQ(app_->options.cv_speed_limiter, 50);
    EXPECT_EQ(app_->options.psp_skip_max_frame, 2);
    EXPECT_EQ(app_->options.cv_ntsc, 0);
    // The fixture began in the other standard, so this shows that the key was recognised and also
    // applied to the machine.
    EXPECT_EQ(app_->machine->line_cycles, COLECO_PAL_LINE_CYCLES);
}

// The line rules, shown on cv_speed_limiter (9 before every row).
struct LineCase {
    const char *name;
    // A std::string because two rows are put together from long pieces; an expected value of 9 in
    // a row means the line was ignored.
    std::string text;
    int32_t speed_limiter;
};

// Fills one read exactly, so whatever follows it starts the next read and is treated as a line of
// its own. It holds no equals sign and so sets nothing itself. It must stay defined before
// LINE_CASES, whose initialisation uses it.
const std::string LONG_PIECE(511, 'x');   // a whole 511-character read

// The long-line rows depend on exact lengths. "cv_speed_limiter=4" is 18 characters, and 493 times
// y brings it to 511, one whole read: the conversion stops at the first y and gives 4. The 5 lands
// in the next read, has no equals sign and is dropped, so the result is neither 45 nor 5. The
// cv_speed row shows that a key must match whole, not just as the start of a longer one.
const LineCase LINE_CASES[] = {
    {"plain line", "cv_speed_limiter=5\n", 5},
    {"key in any case", "CV_Speed_LIMITER=5\n", 5},
    {"blank before the equals sign", "cv_speed_limiter =5\n", 5},
    {"blank before the key", " cv_speed_limiter=5\n", 5},
    {"comment holding a valid setting", "#cv_speed_limiter=5\n", 9},
    {"no equals sign", "cv_speed_limiter 5\n", 9},
    {"unknown key", "cv_speed=5\n", 9},
    {"later line wins", "cv_speed_limiter=5\ncv_speed_limiter=7\n", 7},
    {"blanks and a sign before the number", "cv_speed_limiter=  +12\n", 12},
    {"conversion stops at a non-digit", "cv_speed_limiter=42abc\n", 42},
    {"split at the first equals sign", "cv_speed_limiter=1=2\n", 1},
    {"no digits give 0", "cv_speed_limiter=abc\n", 0},
    {"empty value gives 0", "cv_speed_limiter=\n", 0},
    {"carriage return and line feed", "cv_speed_limiter=8\r\n", 8},
    {"last line without a line end", "cv_vsync=1\ncv_speed_limiter=8", 8},
    {"empty lines", "\n\n\ncv_speed_limiter=8\n\n", 8},
    {"rest of a long line read as a line", LONG_PIECE + "cv_speed_limiter=33\n", 33},
    {"first piece of a long line", "cv_speed_limiter=4" + std::string(511 - 18, 'y') + "5\n", 4},
    {"empty file", "", 9},
};

TEST_F(SettingsFile, LineRules) {
    for (const LineCase &row : LINE_CASES) {
        SCOPED_TRACE(row.name);
        // Needed before every row: a load leaves an option without a line as it was, so the value
        // of the row before would otherwise show through.
        app_->options.cv_speed_limiter = 9;
        // Lines that are skipped are no error: the load returns 0 for an unknown key and even for
        // an empty file.
        EXPECT_EQ(load(row.text), 0);
        EXPECT_EQ(app_->options.cv_speed_limiter, row.speed_limiter);
    }
}

TEST_F(SettingsFile, EveryKeyReachesItsField) {
    // The on/off options start at 0 here, so each line shows where it went.
    app_->options.psp_reverse_analog = 0;
    app_->options.cv_view_fps = 0;
    app_->options.cv_snd_enable = 0;
    app_->options.cv_render_mode = 0;
    app_->options.cv_vsync = 0;
    // All values lie within their ranges, so each must arrive unchanged. The number options get
    // four different values (450, 22, 28, 17), which shows up a line that went to another number's
    // field.
    ASSERT_EQ(load("psp_cpu_clock=450\npsp_reverse_analog=1\npsp_skip_max_frame=22\ncv_view_fps=1\n"
                   "cv_snd_enable=1\ncv_render_mode=1\ncv_vsync=1\ncv_ntsc=1\ncv_speed_limiter=28\n"
                   "cv_auto_fire_period=17\n"),
              0);
    EXPECT_EQ(app_->options.psp_cpu_clock, 450);
    EXPECT_EQ(app_->options.psp_reverse_analog, 1);
    EXPECT_EQ(app_->options.psp_skip_max_frame, 22);
    EXPECT_EQ(app_->options.cv_view_fps, 1);
    EXPECT_EQ(app_->options.cv_snd_enable, 1);
    EXPECT_EQ(app_->options.cv_render_mode, 1);
    EXPECT_EQ(app_->options.cv_vsync, 1);
    EXPECT_EQ(app_->options.cv_ntsc, 1);
    EXPECT_EQ(app_->options.cv_speed_limiter, 28);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 17);
}

TEST_F(SettingsFile, LoadAppliesVideoStandardClockAndSkipCountdown) {
    // Set to the clock in use before the load, so the 450 checked below must have been passed on
    // to the hardware layer by the load.
    hw_state.cpu_clock_mhz = 201;
    ASSERT_EQ(load("CV_NTSC=0\npsp_cpu_clock=450\n"), 0);
    EXPECT_EQ(app_->machine->line_cycles, COLECO_PAL_LINE_CYCLES);
    EXPECT_EQ(app_->machine->frame_cycles, COLECO_PAL_FRAME_CYCLES);
    EXPECT_EQ(app_->current_cpu_clock, 450);
    EXPECT_EQ(hw_state.cpu_clock_mhz, 450);
    EXPECT_EQ(app_->present.skip_countdown, 0);
}

TEST_F(SettingsFile, UnchangedClockLeavesTheHardwareAlone) {
    // With 201 both in the file and in current_cpu_clock the load makes no hardware call. The 123
    // matches neither, so a call would be seen as an overwrite.
    hw_state.cpu_clock_mhz = 123;   // what the hardware layer would overwrite
    ASSERT_EQ(load("psp_cpu_clock=201\n"), 0);
    EXPECT_EQ(hw_state.cpu_clock_mhz, 123);
    EXPECT_EQ(app_->current_cpu_clock, 201);
}

TEST_F(SettingsFile, MissingChosenFileChangesNothing) {
    hw_state.cpu_clock_mhz = 123;
    // The return value 1 comes with every marker intact: limiter 9, countdown 11, clock 123.
    // settings_load also returns 1 for a missing file, but has then put the built-in values in
    // place, so the two results cannot be treated alike.
    EXPECT_EQ(settings_load_file(app_, path("set/other.set").c_str()), 1);
    EXPECT_EQ(app_->options.cv_speed_limiter, 9);
    EXPECT_EQ(app_->present.skip_countdown, 11);
    EXPECT_EQ(hw_state.cpu_clock_mhz, 123);
}

// A game without a settings file starts from the built-in values, not from
// the game before; the joystick file's keys, cv_vsync and the frame skip
// stay.
TEST_F(SettingsFile, AGameWithoutAFileStartsFromTheDefaults) {
    app_->options.cv_sgm_off = 1;
    // Both the option and the machine are switched off first, since the defaults have to reach
    // both: an option back at 0 with the module still out would leave the two apart.
    machine_set_sgm(app_->machine, false);
    EXPECT_EQ(settings_load(app_), 1);
    EXPECT_EQ(app_->options.cv_sgm_off, 0);
    EXPECT_EQ(app_->machine->sgm_present, 1);
    EXPECT_EQ(app_->options.cv_speed_limiter, 60);
    EXPECT_EQ(app_->options.cv_snd_enable, 1);
    EXPECT_EQ(app_->options.cv_view_fps, 0);
    EXPECT_EQ(app_->options.psp_cpu_clock, 300);
    // The fixture's 2 and 10 survive here because these two keys belong to the joystick file,
    // which is loaded separately. settings_defaults, in contrast, resets them to 0 and 6.
    EXPECT_EQ(app_->options.psp_reverse_analog, 2);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 10);
    EXPECT_EQ(app_->options.cv_vsync, 7);
    EXPECT_EQ(app_->options.psp_skip_max_frame, 3);
    EXPECT_EQ(app_->present.skip_countdown, 0);
}

TEST_F(SettingsFile, DefaultsKeepVsyncAndFrameSkip) {
    app_->input.auto_fire_mode = 1;
    app_->input.auto_fire_phase = 1;
    app_->options.active_joystick = 1;
    app_->session.screenshot_counter = 7;
    // Deliberately out of step with cv_ntsc, which is still 1: the NTSC timing checked below shows
    // that the defaults set the machine again even though the option's value does not change.
    machine_set_video_standard(app_->machine, 0);
    settings_defaults(app_);
    EXPECT_EQ(app_->options.cv_speed_limiter, 60);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 6);
    EXPECT_EQ(app_->options.psp_cpu_clock, 300);
    EXPECT_EQ(app_->current_cpu_clock, 300);
    EXPECT_EQ(app_->options.active_joystick, 0);
    EXPECT_EQ(app_->options.cv_snd_enable, 1);
    EXPECT_EQ(app_->options.cv_render_mode, 0);
    EXPECT_EQ(app_->options.cv_ntsc, 1);
    EXPECT_EQ(app_->machine->line_cycles, COLECO_NTSC_LINE_CYCLES);
    EXPECT_EQ(app_->input.auto_fire_mode, 0);
    EXPECT_EQ(app_->input.auto_fire_phase, 0);
    EXPECT_EQ(app_->options.psp_reverse_analog, 0);
    EXPECT_EQ(app_->session.screenshot_counter, 0);
    EXPECT_EQ(app_->options.cv_view_fps, 0);
    EXPECT_EQ(app_->options.cv_vsync, 7);
    EXPECT_EQ(app_->options.psp_skip_max_frame, 3);
}

TEST_F(SettingsFile, JoystickFileHoldsTheTwoJoystickFields) {
    ASSERT_EQ(joy_save(app_), 0);
    EXPECT_EQ(read_text(path("joy/default.joy")), "psp_reverse_analog=2\ncv_auto_fire_period=10\n");

    // Five lines, one effect: the first is read despite its upper case, the second is a comment,
    // the third has no equals sign, and the last two are settings keys that a joystick file may
    // not change. So auto-fire stays at 10, the limiter at 9 and cv_ntsc at 1.
    ASSERT_TRUE(write_text(path("joy/default.joy"),
                           "PSP_REVERSE_ANALOG=1\n#cv_auto_fire_period=3\ncv_auto_fire_period 4\ncv_speed_limiter=1\ncv_ntsc=0\n"));
    EXPECT_EQ(joy_load(app_), 0);
    EXPECT_EQ(app_->options.psp_reverse_analog, 1);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 10);
    EXPECT_EQ(app_->options.cv_speed_limiter, 9);   // not a joystick key
    EXPECT_EQ(app_->options.cv_ntsc, 1);
}

TEST_F(SettingsFile, MissingJoystickFileIsNotRead) {
    // Unlike settings_load, joy_load has no fallback to built-in values: with no file the two
    // fields keep what they held.
    EXPECT_NE(joy_load(app_), 0);
    EXPECT_EQ(joy_load_file(app_, path("joy/none.joy").c_str()), 1);
    EXPECT_EQ(app_->options.psp_reverse_analog, 2);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 10);
}

// Per-game names.
TEST_F(SettingsFile, PerGameNames) {
    std::snprintf(app_->session.HomeDir, sizeof app_->session.HomeDir, ".");
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "pacman");
    // The path functions are given no size, so the buffer needs the full SETTINGS_PATH_SIZE. Their
    // result must be checked, as they return false when a path does not fit.
    char name[SETTINGS_PATH_SIZE];
    const struct {
        GameFileKind kind;
        const char *expected;
    } rows[] = {
        {GAME_FILE_SETTINGS, "./set/pacman.set"}, {GAME_FILE_JOYSTICK, "./joy/pacman.joy"},
        {GAME_FILE_KEYBOARD, "./kbd/pacman.kbd"}, {GAME_FILE_CHEATS, "./cht/pacman.cht"},
        {GAME_FILE_COMMENT, "./txt/pacman.txt"},
    };
    for (const auto &row : rows) {
        ASSERT_TRUE(game_file_path(app_, name, row.kind));
        EXPECT_STREQ(name, row.expected);
    }
    ASSERT_TRUE(game_slot_path(app_, name, SLOT_FILE_STATE, 3));
    EXPECT_STREQ(name, "./save/sav_pacman_3.stz");
    ASSERT_TRUE(game_slot_path(app_, name, SLOT_FILE_THUMBNAIL, 0));
    EXPECT_STREQ(name, "./save/sav_pacman_0.png");
}

// The file's own name after the last "/".
std::string file_name_of(const char *path) {
    // A path without a slash is returned whole, as its own file name.
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// A file name holds 255 bytes: a game name that fits is used as it is, a
// longer one is cut for that file and tagged with a hash of the whole
// name, so names that share their start keep files of their own.
TEST_F(SettingsFile, LongGameNamesMakeFileNamesOf255Bytes) {
    // A short home keeps the limit on whole paths out of play, so only the 255 bytes of the file
    // name count here.
    std::snprintf(app_->session.HomeDir, sizeof app_->session.HomeDir, ".");
    const std::string g251(251, 'g');
    const struct {
        const char *what;
        std::string game;
        // ".set" adds 4 bytes, so a game name of 251 just fits (255) and 252 is cut.
        bool settings_as_is;   // "<game>.set" is the name
        // "sav_" and "_0.stz" add 10 bytes, so 245 just fits (255) and 246 is cut: one game can
        // have its settings name whole and its slot names cut.
        bool state_as_is;      // "sav_<game>_0.stz" is the name
    } rows[] = {
        {"245 bytes: every name as it is", std::string(245, 'g'), true, true},
        {"246 bytes: the slot names cut", std::string(246, 'g'), true, false},
        {"251 bytes (a 255-byte \"<game>.rom\")", g251, true, false},
        {"252 bytes: every name cut", std::string(252, 'g'), false, false},
        {"255 bytes, the longest", std::string(255, 'g'), false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "%s", row.game.c_str());
        char set[SETTINGS_PATH_SIZE], state[SETTINGS_PATH_SIZE], thumb[SETTINGS_PATH_SIZE], other[SETTINGS_PATH_SIZE];
        ASSERT_TRUE(game_file_path(app_, set, GAME_FILE_SETTINGS));
        ASSERT_TRUE(game_slot_path(app_, state, SLOT_FILE_STATE, 0));
        ASSERT_TRUE(game_slot_path(app_, thumb, SLOT_FILE_THUMBNAIL, 0));
        ASSERT_TRUE(game_slot_path(app_, other, SLOT_FILE_STATE, 4));
        EXPECT_EQ(file_name_of(set) == row.game + ".set", row.settings_as_is);
        EXPECT_EQ(file_name_of(state) == "sav_" + row.game + "_0.stz", row.state_as_is);
        for (const char *made : {set, state, thumb, other}) {
            const std::string name = file_name_of(made);
            EXPECT_LE(name.size(), 255u) << name;
            // Compares addresses, not text: only the settings name lacks the "sav_" prefix. Its
            // first bytes show that a cut name still begins with the game's name.
            EXPECT_EQ(name.substr(0, 4), made == set ? std::string("gggg") : std::string("sav_"));
        }
        // The extension and the slot number must outlast the cut. Otherwise a thumbnail would land
        // on its state, or a save in slot 4 on that in slot 0.
        EXPECT_STRNE(state, thumb);
        EXPECT_STRNE(state, other);
        if (!row.state_as_is) {
            EXPECT_EQ(file_name_of(state).size(), 255u) << "the cut keeps as much of the name as fits";
        }
    }
    // Long names that differ only at their end name different files.
    char first[SETTINGS_PATH_SIZE], second[SETTINGS_PATH_SIZE];
    // At 252 bytes both names are too long for a slot file, and their only difference, the last
    // byte, is lost in the cut. What still separates them is the hash of the whole name.
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "%sa", g251.c_str());
    ASSERT_TRUE(game_slot_path(app_, first, SLOT_FILE_STATE, 0));
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "%sb", g251.c_str());
    ASSERT_TRUE(game_slot_path(app_, second, SLOT_FILE_STATE, 0));
    EXPECT_STRNE(first, second);
}

// A cut is never made inside a UTF-8 character.
TEST(GameFileStem, CutsBetweenCharacters) {
    std::string game;
    for (int i = 0; i < 126; i++) game += "\xC3\xA9";   // an e with an acute accent 126 times: 252 bytes
    char stem[SETTINGS_NAME_SIZE];
    // The tag takes 9 bytes, "~" and 8 more, which leaves 91 of the 100 for the name. Every
    // character here is 2 bytes long, so the cut steps back to 90 and the result is 90 + 9 = 99
    // bytes, with the "~" at index 90.
    game_file_stem(game.c_str(), 100, stem);
    const std::string cut = stem;
    ASSERT_EQ(cut.size(), 99u) << "91 bytes of name would split a character";
    EXPECT_EQ(cut.substr(0, 90), game.substr(0, 90));
    EXPECT_EQ(cut[90], '~');
    // A name within the limit is copied as it is, without a tag.
    game_file_stem("short", 100, stem);
    EXPECT_STREQ(stem, "short");
}

// A path past PATH_MAX is refused, not cut: nothing is written.
TEST_F(SettingsFile, APathPastTheSystemsLimitSavesNothing) {
    // Makes the home 8 bytes shorter than the path buffer. "/set/default.set" alone needs 16, so
    // no file path fits, though the home itself does.
    const std::string home = path("") + std::string(SETTINGS_PATH_SIZE - path("").size() - 8, 'h');
    std::snprintf(app_->session.HomeDir, sizeof app_->session.HomeDir, "%s", home.c_str());
    char name[SETTINGS_PATH_SIZE];
    EXPECT_FALSE(game_file_path(app_, name, GAME_FILE_SETTINGS));
    EXPECT_FALSE(game_slot_path(app_, name, SLOT_FILE_STATE, 0));
    // The savers turn a refused path into their ordinary failure result, 1.
    EXPECT_EQ(settings_save(app_), 1);
    EXPECT_EQ(joy_save(app_), 1);
}

}  // namespace

// The Super Game Module's line: written only when the module is taken
// out; a file without it plugs the module in, whatever came before.
TEST_F(SettingsFile, ModuleLineOnlyWhenTakenOut) {
    app_->options.cv_sgm_off = 1;
    ASSERT_EQ(settings_save(app_), 0);
    const std::string text = read_text(path("set/default.set"));
    // The line is 13 characters long with its line end, and comes last here because the controller
    // options are 0 and have no lines.
    EXPECT_EQ(text.substr(text.size() - 13), "cv_sgm_off=1\n");
    // Set against the file's value, so the 1 below must come from the load.
    app_->options.cv_sgm_off = 0;
    ASSERT_EQ(settings_load(app_), 0);
    EXPECT_EQ(app_->options.cv_sgm_off, 1);
    EXPECT_EQ(app_->machine->sgm_present, 0);
    // For this key a missing line means 0, whereas an option such as cv_speed_limiter keeps its
    // value when its line is missing.
    ASSERT_EQ(load("cv_speed_limiter=5\n"), 0);
    EXPECT_EQ(app_->options.cv_sgm_off, 0);
    EXPECT_EQ(app_->machine->sgm_present, 1);
    app_->options.cv_sgm_off = 1;
    EXPECT_NE(settings_load_file(app_, path("set/missing.set").c_str()), 0);
    EXPECT_EQ(app_->options.cv_sgm_off, 1) << "no file, nothing changed";
}

// A file written before run-ahead and fast-forward had lines shows no frame
// ahead; the lines read back kept in their ranges.
TEST_F(SettingsFile, RunAheadAndFastForwardLines) {
    app_->options.cv_run_ahead = 2;
    ASSERT_EQ(load("cv_ntsc=1\n"), 0);
    EXPECT_EQ(app_->options.cv_run_ahead, 0) << "an older file";
    ASSERT_EQ(load("cv_run_ahead=7\ncv_fast_forward=99\n"), 0);
    // The ranges differ at the low end: run-ahead goes from 0 to 2, so 7 becomes 2, while
    // fast-forward goes from 1 to 8, so 99 becomes 8 and the 0 further down becomes 1.
    EXPECT_EQ(app_->options.cv_run_ahead, 2);
    EXPECT_EQ(app_->options.cv_fast_forward, 8);
    ASSERT_EQ(load("cv_run_ahead=1\ncv_fast_forward=0\n"), 0);
    EXPECT_EQ(app_->options.cv_run_ahead, 1);
    EXPECT_EQ(app_->options.cv_fast_forward, 1);
}

// The controller lines and the two options after them: each written only
// when it is not 0, read back kept in range, 0 when the file has no line
// (every file written before them), and applied to the machine's ports.
struct ControllerLinesCase {
    const char *what;
    const char *file;              // the optional lines of the file
    // A device number that a port does not accept becomes 0, not the nearest valid one: 9 gives 0
    // in port 1, and 2 is accepted in port 1 but not in port 2. The mouse number is limited in the
    // usual way, 99 to the maximum.
    int32_t port1, port2;          // what the options read
    int32_t roller_joystick, mouse_pixels;
};

TEST_F(SettingsFile, ControllerLinesReadKeptInRangeAndApplied) {
    const ControllerLinesCase cases[] = {
        {"an older file", "", 0, 0, 0, 0},
        {"roller in both ports", "cv_controller1=3\ncv_controller2=3\n", 3, 3, 0, 0},
        {"wheel and super action", "cv_controller1=2\ncv_controller2=1\n", 2, 1, 0, 0},
        {"the wheel in port 2 is no device", "cv_controller2=2\n", 0, 0, 0, 0},
        {"a number beyond the devices", "cv_controller1=9\ncv_controller2=-1\n", 0, 0, 0, 0},
        {"switch and mouse", "cv_roller_joystick=5\ncv_mouse_pixels=99\n", 0, 0, 1, SETTINGS_MOUSE_PIXELS_MAX},
    };
    for (const ControllerLinesCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Every field starts at something other than 0, so a 0 afterwards shows that the load
        // cleared it for want of a line.
        app_->options.controllers = {1, 1};
        app_->options.cv_roller_joystick = 1;
        app_->options.cv_mouse_pixels = 7;
        ASSERT_EQ(load(std::string("cv_ntsc=1\n") + c.file), 0);
        EXPECT_EQ(app_->options.controllers.cv_controller1, c.port1);
        EXPECT_EQ(app_->options.controllers.cv_controller2, c.port2);
        EXPECT_EQ(app_->options.cv_roller_joystick, c.roller_joystick);
        EXPECT_EQ(app_->options.cv_mouse_pixels, c.mouse_pixels);
        // The machine counts its ports from 0, the option names from 1.
        EXPECT_EQ(machine_controller_device(app_->machine, 0), c.port1);
        EXPECT_EQ(machine_controller_device(app_->machine, 1), c.port2);
    }
}

TEST_F(SettingsFile, ControllerLinesWrittenOnlyWhenNotZero) {
    ASSERT_EQ(settings_save(app_), 0);
    const std::string plain = read_text(path("set/default.set"));
    EXPECT_EQ(plain.find("cv_controller"), std::string::npos);
    EXPECT_EQ(plain.find("cv_roller"), std::string::npos);
    EXPECT_EQ(plain.find("cv_mouse"), std::string::npos);
    app_->options.controllers = {3, 1};
    app_->options.cv_mouse_pixels = 2;
    ASSERT_EQ(settings_save(app_), 0);
    // The optional lines follow the fixed ones, which stay unchanged. cv_roller_joystick is still
    // 0 and so has no line between the controllers and the mouse.
    EXPECT_EQ(read_text(path("set/default.set")),
              plain + "cv_controller1=3\ncv_controller2=1\ncv_mouse_pixels=2\n");
    app_->options.controllers = {0, 0};
    ASSERT_EQ(settings_load(app_), 0);
    EXPECT_EQ(app_->options.controllers.cv_controller1, 3);
    // The device was only put in the options before the save; it is the load that plugs it into
    // the machine's second port.
    EXPECT_EQ(machine_controller_device(app_->machine, 1), CONTROLLER_SUPER_ACTION);
}
