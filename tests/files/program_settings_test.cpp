// The program-wide settings file colecowiz.cfg: what a file says and what
// is read from it, every value written read back the same, and its option
// lines as the defaults a game's own file still overrides.
#include <gtest/gtest.h>

#include <string>

#include "files_test_support.h"
#include "frontend/audio.h"
#include "frontend/program_settings.h"
#include "frontend/settings.h"

namespace {

struct ReadRow {
    const char *what;
    const char *text;   // nullptr: no file
    int32_t volume, window_scale, fullscreen;
    int32_t render_mode, ntsc;   // two of the options; PROGRAM_OPTION_ABSENT when not in the file
};

constexpr int32_t ABSENT = PROGRAM_OPTION_ABSENT;

const ReadRow READ_ROWS[] = {
    {"no file: the built-in values", nullptr, 50, 0, 0, ABSENT, ABSENT},
    {"the program's own three", "volume=76\nwindow_scale=2\nfullscreen=1\n", 76, 2, 1, ABSENT, ABSENT},
    {"option lines are defaults", "cv_render_mode=1\ncv_ntsc=0\n", 50, 0, 0, 1, 0},
    {"out of range: kept to the range", "volume=500\nwindow_scale=99\nfullscreen=7\ncv_render_mode=9\n", 100, 8, 1,
     1, ABSENT},
    {"below range", "volume=-4\nwindow_scale=-1\n", 0, 0, 0, ABSENT, ABSENT},
    {"unknown keys and junk lines are passed over", "colour=red\nno equals sign\nvolume=10\n", 10, 0, 0, ABSENT,
     ABSENT},
};

class ProgramSettingsFile : public FilesTest {
protected:
    std::string file() const { return path(PROGRAM_SETTINGS_FILE); }
};

TEST_F(ProgramSettingsFile, WhatIsReadFromEachFile) {
    for (const ReadRow &row : READ_ROWS) {
        SCOPED_TRACE(row.what);
        std::remove(file().c_str());
        if (row.text != nullptr) {
            ASSERT_TRUE(write_text(file(), row.text));
        }
        ProgramSettings settings = program_settings_builtin();
        EXPECT_EQ(program_settings_read(file().c_str(), &settings), row.text != nullptr ? 0 : 1);
        EXPECT_EQ(settings.volume, row.volume);
        EXPECT_EQ(settings.window_scale, row.window_scale);
        EXPECT_EQ(settings.fullscreen, row.fullscreen);
        EXPECT_EQ(settings.options.cv_render_mode, row.render_mode);
        EXPECT_EQ(settings.options.cv_ntsc, row.ntsc);
    }
}

TEST_F(ProgramSettingsFile, EveryValueWrittenIsReadBack) {
    struct Row {
        const char *what;
        int32_t volume, window_scale, fullscreen, render_mode, auto_fire_period;
    } rows[] = {
        {"the built-in values", 50, 0, 0, ABSENT, ABSENT},
        {"lowest", 0, 1, 0, 0, 0},
        {"highest", 100, 8, 1, 1, 19},
        {"a few options only", 34, 3, 1, ABSENT, 7},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ProgramSettings written = program_settings_builtin();
        written.volume = row.volume;
        written.window_scale = row.window_scale;
        written.fullscreen = row.fullscreen;
        written.options.cv_render_mode = row.render_mode;
        written.options.cv_auto_fire_period = row.auto_fire_period;
        ASSERT_EQ(program_settings_write(file().c_str(), written), 0);
        ProgramSettings read = program_settings_builtin();
        ASSERT_EQ(program_settings_read(file().c_str(), &read), 0);
        EXPECT_EQ(read.volume, row.volume);
        EXPECT_EQ(read.window_scale, row.window_scale);
        EXPECT_EQ(read.fullscreen, row.fullscreen);
        EXPECT_EQ(read.options.cv_render_mode, row.render_mode);
        EXPECT_EQ(read.options.cv_auto_fire_period, row.auto_fire_period);
        EXPECT_EQ(read.options.cv_ntsc, ABSENT) << "an option never set is not written";
    }
}

// A game without a file of its own starts with the program's option lines;
// a game's file overrides them; options the program file lacks start from
// their built-in values, never from the game before.
TEST_F(ProgramSettingsFile, OptionLinesAreTheDefaultsAGamesFileOverrides) {
    ASSERT_TRUE(write_text(file(), "cv_render_mode=1\ncv_auto_fire_period=12\n"));
    program_settings_start(app_);
    app_->options.cv_render_mode = 0;
    app_->options.cv_auto_fire_period = 3;
    app_->options.cv_view_fps = 1;
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "nofile");
    settings_load(app_);
    EXPECT_EQ(app_->options.cv_render_mode, 1);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 12);
    EXPECT_EQ(app_->options.cv_view_fps, 0) << "not in the program's file: the built-in value";
    ASSERT_TRUE(write_text(path("set/withfile.set"), "cv_auto_fire_period=5\n"));
    std::snprintf(app_->session.GameName, sizeof app_->session.GameName, "withfile");
    settings_load(app_);
    EXPECT_EQ(app_->options.cv_render_mode, 1);
    EXPECT_EQ(app_->options.cv_auto_fire_period, 5) << "the game's file overrides";
}

// The volume stays from one run to the next.
TEST_F(ProgramSettingsFile, TheVolumeOfOneRunIsTheNextOnesStart) {
    program_settings_start(app_);
    EXPECT_EQ(audio_get_volume(&app_->audio), AUDIO_VOLUME_START);
    audio_volume_up(&app_->audio);
    program_settings_end(app_);
    audio_set_volume(&app_->audio, 0);
    program_settings_start(app_);
    EXPECT_EQ(audio_get_volume(&app_->audio), AUDIO_VOLUME_START + AUDIO_VOLUME_STEP);
    EXPECT_NE(read_text(file()).find("volume=52"), std::string::npos);
}

}  // namespace
